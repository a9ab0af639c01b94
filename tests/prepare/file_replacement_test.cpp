// Replacing a set of files together: all of them or, when one cannot be written, none.
#include "prepare/file_replacement.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "data/data_directory.h"
#include "data/file_error.h"
#include "prepare_fixtures.h"

namespace fof2 {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

// Each case runs with unnamed temporaries and with the named ones a file system without unnamed
// files gets.
class ReplaceFilesStaged : public testing::TestWithParam<Staging> {};

TEST_P(ReplaceFilesStaged, ReplacesAndCreatesAllFilesTogether) {
  test::TempDir dir;
  WriteFile(dir / "a.dat", "old a");
  const std::vector<NewFileContent> files = {{dir / "a.dat", "new a\n"}, {dir / "b.dat", ""}};
  ReplaceFiles(files, GetParam());
  EXPECT_EQ(ReadFile(dir / "a.dat"), "new a\n");
  EXPECT_EQ(ReadFile(dir / "b.dat"), "");
  EXPECT_EQ(test::NamesIn(dir.path()), (std::set<std::string>{"a.dat", "b.dat"}));
}

// The last file cannot be written: the two before it, already written beside their targets, are
// taken back, and no target changes.
TEST_P(ReplaceFilesStaged, ChangesNothingWhenOneFileCannotBeWritten) {
  test::TempDir dir;
  WriteFile(dir / "a.dat", "old a");
  WriteFile(dir / "b.dat", "old b");
  const std::vector<NewFileContent> files = {
      {dir / "a.dat", "new a"}, {dir / "b.dat", "new b"}, {dir / "missing/c.dat", "new c"}};
  try {
    ReplaceFiles(files, GetParam());
    ADD_FAILURE() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), dir / "missing/c.dat");
  }
  EXPECT_EQ(ReadFile(dir / "a.dat"), "old a");
  EXPECT_EQ(ReadFile(dir / "b.dat"), "old b");
  EXPECT_EQ(test::NamesIn(dir.path()), (std::set<std::string>{"a.dat", "b.dat"}));
}

TEST_P(ReplaceFilesStaged, RefusesATargetThatIsNotAFileBeforeWritingAny) {
  test::TempDir dir;
  WriteFile(dir / "a.dat", "old a");
  fs::create_directory(dir / "b.dat");
  const std::vector<NewFileContent> files = {{dir / "a.dat", "new a"}, {dir / "b.dat", "new b"}};
  EXPECT_THROW(ReplaceFiles(files), FileError);
  EXPECT_EQ(ReadFile(dir / "a.dat"), "old a");
  EXPECT_TRUE(fs::is_empty(dir / "b.dat"));
  EXPECT_EQ(test::NamesIn(dir.path()), (std::set<std::string>{"a.dat", "b.dat"}));
}

TEST_P(ReplaceFilesStaged, KeepsALinkAndThePermissionsOfTheFileReplaced) {
  test::TempDir dir;
  WriteFile(dir / "data/real.dat", "old");
  fs::permissions(dir / "data/real.dat", fs::perms(0640));
  fs::create_symlink(dir / "data/real.dat", dir / "link.dat");
  const NewFileContent file{dir / "link.dat", "new"};
  ReplaceFiles({&file, 1}, GetParam());
  EXPECT_TRUE(fs::is_symlink(dir / "link.dat"));
  EXPECT_EQ(ReadFile(dir / "data/real.dat"), "new");
  EXPECT_EQ(fs::status(dir / "data/real.dat").permissions(), fs::perms(0640));
  EXPECT_EQ(test::NamesIn(dir.path() / "data"), std::set<std::string>{"real.dat"});
}

INSTANTIATE_TEST_SUITE_P(Stagings, ReplaceFilesStaged,
                         testing::Values(Staging::PreferUnnamed, Staging::NamedOnly),
                         [](const testing::TestParamInfo<Staging>& info) {
                           return info.param == Staging::NamedOnly ? "Named" : "Unnamed";
                         });

TEST(ReplaceFiles, NamesTheBareFileInTheWorkingDirectory) {
  EXPECT_EQ(PathInDirectory(".", "ABCf2.dat"), "ABCf2.dat");
  EXPECT_EQ(PathInDirectory("", "ABCf2.dat"), "ABCf2.dat");
  EXPECT_EQ(PathInDirectory("/data/out", "ABCf2.dat"), "/data/out/ABCf2.dat");
  EXPECT_EQ(TemporaryPathFor("/data/out/ABCf2.dat"), "/data/out/.ABCf2.dat.partial");
}

}  // namespace
}  // namespace fof2
