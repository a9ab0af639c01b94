// The folder lock: one holder at a time, released with its holder, and a clear error for a folder
// that cannot be locked.
#include "storage/folder_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "storage/file_error.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace fof2 {
namespace {

TEST(FolderLock, OneHolderAtATimeUntilItGoes) {
  const test::TempDir dir;
  std::optional<FolderLock> held;
  held.emplace(dir.path().string());
  try {
    const FolderLock second(dir.path().string());
    ADD_FAILURE() << "locked twice";
  } catch (const RebuildRunning& error) {
    EXPECT_EQ(std::string(error.what()), "another rebuild is running in " + dir.path().string());
  }
  held.reset();
  EXPECT_NO_THROW(FolderLock again(dir.path().string()));
  // Nothing of the lock is left in the folder.
  EXPECT_TRUE(test::NamesIn(dir.path()).empty());
}

// Readers hold a folder together; a writer is refused beside them, and names them as readers, and
// a reader is refused beside a writer.
TEST(FolderLock, ReadersTogetherAWriterAlone) {
  const test::TempDir dir;
  const std::string folder = dir.path().string();
  std::optional<FolderReadLock> first;
  first.emplace(folder);
  EXPECT_NO_THROW(FolderReadLock second(folder));
  try {
    const FolderLock writer(folder);
    ADD_FAILURE() << "written while read";
  } catch (const FolderBeingRead& error) {
    EXPECT_EQ(std::string(error.what()),
              folder +
                  " is being read by another run (a build of the monthly medians); try "
                  "again when it has finished");
  }
  first.reset();
  std::optional<FolderLock> writer;
  writer.emplace(folder);
  EXPECT_THROW(FolderReadLock reader(folder), FolderBeingWritten);
  // A second writer is told of a writer, not of readers.
  try {
    const FolderLock second(folder);
    ADD_FAILURE() << "locked twice";
  } catch (const RebuildRunning& error) {
    EXPECT_EQ(std::string(error.what()), "another rebuild is running in " + folder);
  }
  writer.reset();
  EXPECT_NO_THROW(FolderReadLock reader(folder));
  EXPECT_NO_THROW(FolderReadLock missing(folder + "/none"));
  EXPECT_TRUE(test::NamesIn(dir.path()).empty());
}

TEST(FolderLock, AFolderThatCannotBeOpenedIsNamed) {
  const test::TempDir dir;
  test::WriteFile(dir / "file", "");
  const struct {
    std::string folder;
    std::string message;
  } cases[] = {
      {dir / "missing", ": could not be opened to lock it (No such file or directory)"},
      {dir / "file", ": could not be opened to lock it (Not a directory)"},
  };
  for (const auto& c : cases) {
    try {
      const FolderLock lock(c.folder);
      ADD_FAILURE() << c.folder << " locked";
    } catch (const FileError& error) {
      EXPECT_EQ(std::string(error.what()), c.folder + c.message);
      EXPECT_EQ(error.path(), c.folder);
    }
  }
}

}  // namespace
}  // namespace fof2
