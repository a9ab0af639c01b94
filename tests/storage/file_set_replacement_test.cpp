// Replacing a set of files together: all of them or, when one cannot be written or renamed, or the
// run is killed part-way, none.
#include "storage/file_set_replacement.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "storage/file_error.h"
#include "storage/folder_lock.h"
#include "storage/journal.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace fof2 {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

TEST(ReplaceFiles, ReplacesAndCreatesAllFilesTogether) {
  test::TempDir dir;
  WriteFile(dir / "a.dat", "old a");
  const std::vector<NewFileContent> files = {{dir / "a.dat", "new a\n"}, {dir / "b.dat", ""}};
  const FolderLock lock(dir.path());
  ReplaceFiles(lock, files);
  EXPECT_EQ(ReadFile(dir / "a.dat"), "new a\n");
  EXPECT_EQ(ReadFile(dir / "b.dat"), "");
  EXPECT_EQ(test::NamesIn(dir.path()), (std::set<std::string>{"a.dat", "b.dat"}));
}

// The last file cannot be written: the two before it, already written beside their targets, are
// taken back, and no target changes.
TEST(ReplaceFiles, ChangesNothingWhenOneFileCannotBeWritten) {
  test::TempDir dir;
  WriteFile(dir / "a.dat", "old a");
  WriteFile(dir / "b.dat", "old b");
  const std::vector<NewFileContent> files = {
      {dir / "a.dat", "new a"}, {dir / "b.dat", "new b"}, {dir / "missing/c.dat", "new c"}};
  try {
    const FolderLock lock(dir.path());
    ReplaceFiles(lock, files);
    ADD_FAILURE() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), dir / "missing/c.dat");
  }
  EXPECT_EQ(ReadFile(dir / "a.dat"), "old a");
  EXPECT_EQ(ReadFile(dir / "b.dat"), "old b");
  EXPECT_EQ(test::NamesIn(dir.path()), (std::set<std::string>{"a.dat", "b.dat"}));
}

// A link is never written through, live or dangling, nor is what is not a file replaced; the
// refusal names the target (and where a link points) before any file is written.
TEST(ReplaceFiles, RefusesALinkOrWhatIsNotAFileBeforeWritingAny) {
  struct Case {
    const char* name;
    std::function<void(const test::TempDir&)> make;  // makes dir/b.dat
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"folder", [](const test::TempDir& d) { fs::create_directory(d / "b.dat"); },
       "b.dat: is not a regular file"},
      {"live link",
       [](const test::TempDir& d) {
         WriteFile(d / "elsewhere/real.dat", "protected");
         fs::create_symlink(d / "elsewhere/real.dat", d / "b.dat");
       },
       "b.dat: is a symbolic link to "},
      {"dangling link",
       [](const test::TempDir& d) { fs::create_symlink(d / "nowhere/x.dat", d / "b.dat"); },
       "/nowhere/x.dat; a rebuild does not write through a link"},
      {"link to another target of the set",
       [](const test::TempDir& d) { fs::create_symlink("a.dat", d / "b.dat"); },
       "b.dat: is a symbolic link to a.dat;"},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    WriteFile(dir / "a.dat", "old a");
    c.make(dir);
    const auto before = test::NamesIn(dir.path());
    const std::vector<NewFileContent> files = {{dir / "a.dat", "new a"}, {dir / "b.dat", "new b"}};
    try {
      const FolderLock lock(dir.path());
      ReplaceFiles(lock, files);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const FileError& error) {
      EXPECT_NE(std::string(error.what()).find(c.shown), std::string::npos)
          << c.name << ": " << error.what();
    }
    EXPECT_EQ(ReadFile(dir / "a.dat"), "old a") << c.name;
    EXPECT_EQ(test::NamesIn(dir.path()), before) << c.name;
    if (fs::exists(dir / "elsewhere/real.dat")) {
      EXPECT_EQ(ReadFile(dir / "elsewhere/real.dat"), "protected");
    }
  }
}

TEST(ReplaceFiles, KeepsThePermissionsOwnerAndGroupOfTheFileReplaced) {
  test::TempDir dir;
  WriteFile(dir / "real.dat", "old");
  fs::permissions(dir / "real.dat", fs::perms(0640));
  const bool root = ::geteuid() == 0;
  // Root gives the file to another owner and group; another user keeps his own.
  const uid_t owner = root ? 65534 : ::geteuid();
  const gid_t group = root ? 4 : ::getegid();
  ASSERT_EQ(::chown((dir / "real.dat").c_str(), owner, group), 0);
  const NewFileContent file{dir / "real.dat", "new"};
  std::vector<std::string> notices;
  const FolderLock lock(dir.path());
  ReplaceFiles(lock, {&file, 1}, [&](const std::string& n) { notices.push_back(n); });
  EXPECT_EQ(ReadFile(dir / "real.dat"), "new");
  struct stat status {};
  ASSERT_EQ(::stat((dir / "real.dat").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(status.st_uid, owner);
  EXPECT_EQ(status.st_gid, group);
  EXPECT_TRUE(notices.empty()) << notices.front();
}

// Names killed runs leave (of this naming and of the earlier one) go; a user's look-alikes stay.
TEST(ReplaceFiles, RemovesWhatKilledRunsLeftAndNothingElse) {
  test::TempDir dir;
  WriteFile(dir / "a.dat", "old a");
  for (const char* name :
       {".a.dat.partial", ".a.dat.1234-0badf00d.new", ".a.dat.77-deadbeef.old", ".a.dat.mine.old",
        ".a.dat.1234-0badf00d.new.keep", ".b.dat.1-00000000.new"}) {
    WriteFile(dir / name, "left");
  }
  const NewFileContent file{dir / "a.dat", "new a"};
  const FolderLock lock(dir.path());
  ReplaceFiles(lock, {&file, 1});
  EXPECT_EQ(test::NamesIn(dir.path()),
            (std::set<std::string>{"a.dat", ".a.dat.mine.old", ".a.dat.1234-0badf00d.new.keep",
                                   ".b.dat.1-00000000.new"}));
}

// A set of six: four files that exist, one of which is to be removed, and two that are new.
struct SixFiles {
  test::TempDir dir;
  std::vector<NewFileContent> files;
  SixFiles() {
    for (int i = 0; i < 6; ++i) {
      const std::string path = dir / ("f" + std::to_string(i) + ".dat");
      if (i % 3 != 2) WriteFile(path, "old " + std::to_string(i));
      files.push_back({path, "new " + std::to_string(i), i == 4});
    }
  }
  // "old N" or "none" for each file.
  std::vector<std::string> Contents() const {
    std::vector<std::string> contents;
    for (const NewFileContent& f : files) {
      contents.push_back(fs::exists(f.path) ? ReadFile(f.path) : std::string("none"));
    }
    return contents;
  }
  static std::vector<std::string> Old() {
    return {"old 0", "old 1", "none", "old 3", "old 4", "none"};
  }
  static std::vector<std::string> New() {
    return {"new 0", "new 1", "new 2", "new 3", "none", "new 5"};
  }
  std::set<std::string> OldNames() const { return {"f0.dat", "f1.dat", "f3.dat", "f4.dat"}; }
};

// How the old files are kept while the set is renamed: swapped with the new ones, kept by a hard
// link where names cannot be swapped, moved aside where there are no hard links either (FAT).
struct FileSystemKind {
  const char* name;
  bool swaps;
  bool links;
};
constexpr FileSystemKind FileSystemKinds[] = {
    {"", true, true}, {" by links", false, true}, {" moved aside", false, false}};

// An exception out of a step: no memory for a message, say.
struct Thrown {};

// A run on a file system of `kind` where one step goes wrong: step `at` is the rename of file
// `at`, or, at the set's size, the commit after the last rename.
struct OneStepWrong final : ReplacementHooks {
  enum class What { Fails, Killed, Throws };
  FileSystemKind kind;
  std::size_t at;
  What what;
  std::size_t count = 6;

  OneStepWrong(const FileSystemKind& k, std::size_t step, What w) : kind(k), at(step), what(w) {}
  int BeforeRename(std::size_t index, const std::string&) const override { return Step(index); }
  int BeforeCommit(const std::string&) const override { return Step(count); }
  bool SwapsNames() const override { return kind.swaps; }
  bool HardLinks() const override { return kind.links; }

  int Step(std::size_t step) const {
    if (step != at) return 0;
    if (what == What::Killed) ::raise(SIGKILL);
    if (what == What::Throws) throw Thrown{};
    return EPERM;
  }
};
using What = OneStepWrong::What;

// The replacement of `set` as `hooks` have it, in a child killed part-way.
void KillPartWay(const SixFiles& set, const ReplacementHooks& hooks, const std::string& where) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    try {
      const FolderLock lock(set.dir.path());
      ReplaceFiles(lock, set.files, {}, hooks);
    } catch (...) {
    }
    ::_exit(3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << where;
}

// What the next lock of the folder says.
std::vector<std::string> NoticesOfTheNextLock(const SixFiles& set) {
  std::vector<std::string> notices;
  const FolderLock lock(set.dir.path(), [&](const std::string& n) { notices.push_back(n); });
  return notices;
}

// A rename that fails part-way (a file made immutable, another user's file in a sticky folder):
// those already renamed are put back, at every place of the set, and the error names the file.
TEST(ReplaceFiles, ARenameFailingPartWayPutsBackTheFilesAlreadyReplaced) {
  for (const FileSystemKind& kind : FileSystemKinds) {
    for (std::size_t at = 0; at <= 6; ++at) {
      SixFiles set;
      const OneStepWrong hooks(kind, at, What::Fails);
      std::string message;
      try {
        const FolderLock lock(set.dir.path());
        ReplaceFiles(lock, set.files, {}, hooks);
      } catch (const FileError& error) {
        message = error.what();
      }
      const std::string where = "failing at " + std::to_string(at) + kind.name;
      EXPECT_EQ(set.Contents(), SixFiles::Old()) << where;
      EXPECT_EQ(test::NamesIn(set.dir.path()), set.OldNames()) << where;
      const std::string named = at < 6 ? set.files[at].path : set.dir.path().string();
      EXPECT_EQ(message.rfind(named + ": ", 0), 0u) << where << ": " << message;
      EXPECT_NE(message.find("(Operation not permitted); none of the files was changed"),
                std::string::npos)
          << message;
    }
  }
}

// The folder cannot be synced once the journal is gone: too late to undo, so the new set stands,
// nothing of the run is left, and the notice names the folder.
struct SyncFailsAfterTheCommit final : ReplacementHooks {
  int AfterCommit(const std::string&) const override { return EIO; }
};

TEST(ReplaceFiles, AFolderSyncFailingAfterTheCommitIsToldAndTheNewSetStands) {
  SixFiles set;
  std::vector<std::string> notices;
  {
    const FolderLock lock(set.dir.path());
    ReplaceFiles(
        lock, set.files, [&](const std::string& n) { notices.push_back(n); },
        SyncFailsAfterTheCommit{});
  }
  EXPECT_EQ(set.Contents(), SixFiles::New());
  EXPECT_EQ(test::NamesIn(set.dir.path()),
            (std::set<std::string>{"f0.dat", "f1.dat", "f2.dat", "f3.dat", "f5.dat"}));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], set.dir.path().string() +
                            ": could not be written to disk (Input/output error) once the new "
                            "files were in place; they stand, but after a power cut now the next "
                            "run would put the previous ones back");
}

// Killed before the rename of file `at` (6: after the last rename, before the commit): the next
// lock of the folder puts every old file back, says so, and leaves nothing of the run.
TEST(ReplaceFiles, TheNextLockRollsBackARunKilledPartWay) {
  for (const FileSystemKind& kind : FileSystemKinds) {
    for (std::size_t at = 0; at <= 6; ++at) {
      SixFiles set;
      const std::string where = "killed at " + std::to_string(at) + kind.name;
      KillPartWay(set, OneStepWrong(kind, at, What::Killed), where);
      // The kill left the set half replaced: the first `at` files are new.
      const std::vector<std::string> killed = set.Contents();
      for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(killed[i], i < at ? SixFiles::New()[i] : SixFiles::Old()[i]) << where << " " << i;
      }
      EXPECT_TRUE(fs::exists(set.dir / JournalName)) << where;

      const std::vector<std::string> notices = NoticesOfTheNextLock(set);
      EXPECT_EQ(set.Contents(), SixFiles::Old()) << where;
      EXPECT_EQ(test::NamesIn(set.dir.path()), set.OldNames()) << where;
      if (at == 0) {
        EXPECT_TRUE(notices.empty()) << where;
        continue;
      }
      ASSERT_EQ(notices.size(), 1u) << where;
      EXPECT_NE(notices[0].find("a rebuild was interrupted while it replaced its files; the "
                                "previous f0.dat"),
                std::string::npos)
          << notices[0];
    }
  }
}

// Without swaps or hard links, a kill between moving an old file aside and renaming its new one
// into the place leaves the name absent: the next lock puts the old file back there too.
TEST(ReplaceFiles, TheNextLockPutsBackAFileMovedAsideWhenTheKillCameBetween) {
  SixFiles set;
  KillPartWay(set, OneStepWrong(FileSystemKinds[2], 3, What::Killed), "killed at 3");
  // The first step of f3.dat's rename, as the run would have made it: the old file to the run's
  // backup name beside its new content.
  std::string moved;
  for (const auto& entry : fs::directory_iterator(set.dir.path())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".f3.dat.") && name.ends_with(".new")) {
      moved = name.substr(0, name.size() - 4) + ".old";
    }
  }
  ASSERT_FALSE(moved.empty());
  fs::rename(set.files[3].path, set.dir / moved);

  const std::vector<std::string> notices = NoticesOfTheNextLock(set);
  EXPECT_EQ(set.Contents(), SixFiles::Old());
  EXPECT_EQ(test::NamesIn(set.dir.path()), set.OldNames());
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("the previous f0.dat, f1.dat, f2.dat, f3.dat were put back"),
            std::string::npos)
      << notices[0];
}

// An exception out of the middle of a commit (no memory for a message) is a kill for the files:
// the old ones under the run's names stay where the journal finds them; nothing deletes them.
TEST(ReplaceFiles, AnExceptionPartWayLeavesTheOldFilesToTheNextLock) {
  for (const FileSystemKind& kind : FileSystemKinds) {
    for (const std::size_t at : {std::size_t{1}, std::size_t{4}, std::size_t{6}}) {
      SixFiles set;
      const std::string where = "thrown at " + std::to_string(at) + kind.name;
      bool thrown = false;
      try {
        const FolderLock lock(set.dir.path());
        ReplaceFiles(lock, set.files, {}, OneStepWrong(kind, at, What::Throws));
      } catch (const Thrown&) {
        thrown = true;
      }
      ASSERT_TRUE(thrown) << where;
      EXPECT_EQ(NoticesOfTheNextLock(set).size(), 1u) << where;
      EXPECT_EQ(set.Contents(), SixFiles::Old()) << where;
      EXPECT_EQ(test::NamesIn(set.dir.path()), set.OldNames()) << where;
    }
  }
}

// A reader puts back a set left half replaced, but never takes the journal of a run that holds
// the folder, and does nothing where there is no journal.
TEST(ReplaceFiles, AReaderRestoresAnInterruptedSetUnlessARebuildHoldsTheFolder) {
  SixFiles set;
  EXPECT_EQ(RestoreInterruptedReplacement(set.dir.path().string()), std::nullopt);
  EXPECT_EQ(set.Contents(), SixFiles::Old());

  try {
    const FolderLock lock(set.dir.path());
    ReplaceFiles(lock, set.files, {}, OneStepWrong(FileSystemKinds[0], 3, What::Throws));
  } catch (const Thrown&) {
  }
  const std::vector<std::string> half = {"new 0", "new 1", "new 2", "old 3", "old 4", "none"};
  ASSERT_EQ(set.Contents(), half);
  {
    // A rebuild in the middle of its renames holds the folder (a FolderLock here would roll back).
    const int running = ::open(set.dir.path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(running, LOCK_EX), 0);
    EXPECT_EQ(RestoreInterruptedReplacement(set.dir.path().string()), std::nullopt);
    EXPECT_EQ(set.Contents(), half);
    ::close(running);
  }
  const std::optional<std::string> said = RestoreInterruptedReplacement(set.dir.path().string());
  ASSERT_TRUE(said);
  EXPECT_EQ(*said, set.dir.path().string() +
                       ": a rebuild was interrupted while it replaced its files; the previous "
                       "f0.dat, f1.dat, f2.dat were put back");
  EXPECT_EQ(set.Contents(), SixFiles::Old());
  EXPECT_EQ(test::NamesIn(set.dir.path()), set.OldNames());
}

}  // namespace
}  // namespace fof2
