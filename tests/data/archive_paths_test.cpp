// Where the archives are looked for: the path strings, the drive roots, the listing of a year.
#include "data/archive_paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/daily_record.h"
#include "support/temp_dir.h"

namespace fof2 {
namespace {

TEST(ArchivePaths, FollowTheArchiveLayoutBelowEachRoot) {
  const ArchiveRoots roots{"/r/f", "/r/d"};
  EXPECT_EQ(DailyRecordPath(roots, 1990, 1, 1), "/r/f/d-disk/dbi/1990/19900101.dbi");
  EXPECT_EQ(DailyRecordPath(roots, 1959, 12, 31), "/r/f/d-disk/dbi/1959/19591231.dbi");
  EXPECT_EQ(DailyRecordListPath(roots, 1960), "/r/f/d-disk/dbi/1960/*.dbi");
  EXPECT_EQ(DailyRecordListedPath(roots, 1960, "19600229.DBI"),
            "/r/f/d-disk/dbi/1960/19600229.DBI");
  EXPECT_EQ(IndexFilePath(roots, 1961), "/r/d/2024/zelvar.v53/ggf/gfz/gfz_1961.dat");
  EXPECT_EQ(StationFilePath(roots, 1948), "/r/d/2024/zelvar.v53/ggf/Canada/ca_1948.dat");
}

// Sets or unsets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

struct EnvCase {
  const char* driveF;  // nullptr: unset
  const char* driveD;
  const char* expectedF;
  const char* expectedD;
};

TEST(ArchiveRoots, ComeFromTheEnvironmentOrDefault) {
  const EnvCase cases[] = {
      {nullptr, nullptr, "/mnt/f", "/mnt/d"},
      {"/data/f", nullptr, "/data/f", "/mnt/d"},
      {nullptr, "/data/d", "/mnt/f", "/data/d"},
      {"", "", "/mnt/f", "/mnt/d"},                 // empty counts as unset
      {"/data/f/", "rel/d//", "/data/f", "rel/d"},  // trailing separators dropped
      {"/", "/", "", ""},                           // the root folder itself
  };
  for (const EnvCase& c : cases) {
    const ScopedEnv f("FOF2TREND_DRIVE_F", c.driveF);
    const ScopedEnv d("FOF2TREND_DRIVE_D", c.driveD);
    const ArchiveRoots roots = ArchiveRoots::FromEnvironment();
    EXPECT_EQ(roots.driveF, c.expectedF) << (c.driveF ? c.driveF : "(unset)");
    EXPECT_EQ(roots.driveD, c.expectedD) << (c.driveD ? c.driveD : "(unset)");
  }
  const ScopedEnv f("FOF2TREND_DRIVE_F", "/");
  EXPECT_EQ(DailyRecordPath(ArchiveRoots::FromEnvironment(), 1960, 3, 1),
            "/d-disk/dbi/1960/19600301.dbi");
}

// A root given on the command line takes the place of its variable; the other root is untouched.
TEST(ArchiveRoots, GivenOnTheCommandLineTakeThePlaceOfTheEnvironment) {
  const ScopedEnv f("FOF2TREND_DRIVE_F", "/env/f");
  const ScopedEnv d("FOF2TREND_DRIVE_D", "/env/d");
  struct Case {
    std::optional<std::string> driveF;
    std::optional<std::string> driveD;
    const char* expectedF;
    const char* expectedD;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, "/env/f", "/env/d"},
      {"/opt/f/", std::nullopt, "/opt/f", "/env/d"},
      {std::nullopt, "rel d", "/env/f", "rel d"},
      {"a", "b//", "a", "b"},
      {"/", "/", "", ""},
  };
  for (const Case& c : cases) {
    const ArchiveRoots roots = ArchiveRoots::FromOptions(c.driveF, c.driveD);
    EXPECT_EQ(roots.driveF, c.expectedF) << c.driveF.value_or("(none)");
    EXPECT_EQ(roots.driveD, c.expectedD) << c.driveD.value_or("(none)");
  }
}

TEST(ListDailyRecords, ListsRegularDbiFilesOfAnyCaseInByteOrder) {
  test::TempDir dir;
  const ArchiveRoots roots{dir.path().string(), "/unused"};
  const std::string year = "d-disk/dbi/1960/";
  for (const char* name :
       {"19600102.dbi", "19600101.dbi", "19600103.DBI", "a.Dbi", "B.dbi", ".hidden.dbi", ".dbi",
        "notes.txt", "19600105.dbi.bak", "19600106dbi", "dbi"})
    dir.Write(year + name, "x");
  std::filesystem::create_directories(dir.path() / year / "x.dbi");
  dir.Write("d-disk/dbi/1961/19610101.dbi", "other year");
  std::filesystem::create_symlink(dir.path() / year / "19600101.dbi",
                                  dir.path() / year / "link.dbi");
  std::filesystem::create_symlink(dir.path() / year / "x.dbi", dir.path() / year / "dirlink.dbi");
  std::filesystem::create_symlink(dir.path() / "nowhere", dir.path() / year / "broken.dbi");

  const std::string folder = dir.path().string() + "/" + year;
  const std::vector<std::string> expected = {folder + "19600101.dbi", folder + "19600102.dbi",
                                             folder + "19600103.DBI", folder + "B.dbi",
                                             folder + "a.Dbi",        folder + "link.dbi"};
  EXPECT_EQ(ListDailyRecords(roots, 1960), expected);
}

TEST(ListDailyRecords, EmptyForAMissingOrEmptyFolder) {
  test::TempDir dir;
  const ArchiveRoots roots{dir.path().string(), "/unused"};
  std::filesystem::create_directories(dir.path() / "d-disk/dbi/1960/sub.dbi");
  dir.Write("d-disk/dbi/1960/readme.txt", "x");
  EXPECT_TRUE(ListDailyRecords(roots, 1960).empty());
  EXPECT_TRUE(ListDailyRecords(roots, 1959).empty());
  EXPECT_TRUE(ListDailyRecords(ArchiveRoots{(dir.path() / "none").string(), ""}, 1960).empty());
}

}  // namespace
}  // namespace fof2
