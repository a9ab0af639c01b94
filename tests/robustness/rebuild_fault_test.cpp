// Faults during a rebuild: a destination that cannot be written, a disk that fills up part-way and
// the program killed part-way. Each time the previous twelve monthly files and ABCf2.dat stay
// byte-identical, no temporary is left behind and (where the program lives to tell) the error is
// reported.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "data/median_file.h"
#include "data/year_span.h"
#include "robustness_support.h"

namespace fof2::test {
namespace {

// The files a rebuild must leave as they were when it fails, and nothing beside them.
Snapshot PreviousFiles(const fs::path& folder) {
  Snapshot files;
  for (int month = 1; month <= 12; ++month) {
    files[MedianFileName(month)] = ReadFile(folder / MedianFileName(month));
  }
  files["ABCf2.dat"] = ReadFile(folder / "ABCf2.dat");
  files["ABCne.dat"] = ReadFile(folder / "ABCne.dat");
  return files;
}

// Every entry of the folder except `ignored`: an extra name is a temporary left behind.
Snapshot FolderWithout(const fs::path& folder, const std::string& ignored = "") {
  Snapshot files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name == ignored || name == "lost+found") continue;
    files[name] = entry.is_regular_file() ? ReadFile(entry.path()) : std::string("<not a file>");
  }
  return files;
}

// A tmpfs mounted over a folder while the object lives; nothing when mounting is not permitted.
class TmpfsMount {
 public:
  static std::optional<std::string> Refusal(const fs::path& at, const std::string& options) {
    if (::mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) == 0) {
      ::umount2(at.c_str(), MNT_DETACH);
      return std::nullopt;
    }
    return std::string("cannot mount a tmpfs here (") + std::strerror(errno) + ")";
  }
  TmpfsMount(const fs::path& at, const std::string& options) : at_(at) {
    if (::mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      throw std::runtime_error("mount failed: " + std::string(std::strerror(errno)));
    }
  }
  ~TmpfsMount() { ::umount2(at_.c_str(), MNT_DETACH); }
  TmpfsMount(const TmpfsMount&) = delete;
  TmpfsMount& operator=(const TmpfsMount&) = delete;

  void RemountReadOnly() const {
    if (::mount("tmpfs", at_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
      throw std::runtime_error("remount failed: " + std::string(std::strerror(errno)));
    }
  }

 private:
  fs::path at_;
};

// An archive of one year (1960) with F10.7 100 every day and a record on the 1st of every month,
// so that every month gets a line.
ArchiveRoots WriteYearArchive(const fs::path& folder) {
  const ArchiveRoots roots = RootsIn(folder);
  WriteFile(IndexFilePath(roots, 1960), IndexText(1960, [](int, int) { return 100.0; }));
  for (int month = 1; month <= 12; ++month) {
    const auto kHz = static_cast<std::int16_t>(4000 + 100 * month);
    WriteFile(DailyRecordPath(roots, 1960, month, 1),
              RecordBytes(1960, month, 1, {kHz, kHz, kHz, kHz, kHz}));
  }
  return roots;
}

std::vector<std::pair<std::string, std::string>> RootsEnvironment(const ArchiveRoots& roots) {
  return {{"FOF2TREND_DRIVE_F", roots.driveF}, {"FOF2TREND_DRIVE_D", roots.driveD}};
}

struct Rebuild {
  const char* command;
};
const Rebuild Rebuilds[] = {{"build-medians"}, {"build-regression"}};

TEST(RebuildFaults, AnUnwritableDestinationKeepsThePreviousFiles) {
  const TempDir root;
  const fs::path work = root.path() / "work";
  fs::create_directories(work);
  const ArchiveRoots roots = WriteYearArchive(root.path() / "archive");

  std::optional<TmpfsMount> mount;
  if (geteuid() == 0) {
    // Permissions do not stop root: a read-only file system does.
    if (const auto refusal = TmpfsMount::Refusal(work, "size=1m")) GTEST_SKIP() << *refusal;
    mount.emplace(work, "size=1m");
  }
  CopySampleFiles(work);
  const Snapshot before = PreviousFiles(work);
  if (mount) {
    mount->RemountReadOnly();
  } else {
    fs::permissions(work, fs::perms::owner_read | fs::perms::owner_exec);
  }

  for (const Rebuild& rebuild : Rebuilds) {
    const ProgramRun run =
        RunProgram({"-C", work.string(), rebuild.command}, RootsEnvironment(roots));
    ASSERT_TRUE(run.exited) << rebuild.command;
    EXPECT_EQ(run.status, 1) << rebuild.command << "\n" << run.err;
    const std::string reason = mount ? "Read-only file system" : "Permission denied";
    EXPECT_NE(run.err.find("could not be written in its folder (" + reason + ")"),
              std::string::npos)
        << rebuild.command << "\n"
        << run.err;
    EXPECT_TRUE(FolderWithout(work) == before)
        << rebuild.command << ":" << Differences(before, FolderWithout(work));
  }
  if (!mount) fs::permissions(work, fs::perms::owner_all);
}

// The file system fills up while the new files are written: some of the new contents are on disk
// already when the next one finds no room.
TEST(RebuildFaults, ADiskFullPartWayKeepsThePreviousFiles) {
  if (geteuid() != 0) GTEST_SKIP() << "a small file system needs a tmpfs mount, which needs root";
  const TempDir root;
  const fs::path work = root.path() / "work";
  fs::create_directories(work);
  const ArchiveRoots roots = WriteYearArchive(root.path() / "archive");
  if (const auto refusal = TmpfsMount::Refusal(work, "size=256k")) GTEST_SKIP() << *refusal;
  const TmpfsMount mount(work, "size=256k");
  CopySampleFiles(work);
  const Snapshot before = PreviousFiles(work);

  struct Fill {
    const char* command;
    unsigned freePages;  // room left: fewer pages than the rebuild's files need
  };
  for (const Fill fill :
       {Fill{"build-medians", 5}, Fill{"build-medians", 0}, Fill{"build-regression", 0}}) {
    // Fill the file system up, then free exactly the pages wanted.
    const fs::path filler = work / "filler";
    fs::remove(filler);
    {
      std::FILE* out = std::fopen(filler.c_str(), "wb");
      ASSERT_NE(out, nullptr);
      const std::string page(4096, 'f');
      while (std::fwrite(page.data(), 1, page.size(), out) == page.size() &&
             std::fflush(out) == 0) {
      }
      std::clearerr(out);
      std::fclose(out);
    }
    struct statvfs space {};
    ASSERT_EQ(statvfs(work.c_str(), &space), 0);
    const auto fillerSize = fs::file_size(filler);
    const auto freeBytes = static_cast<std::uintmax_t>(space.f_bavail) * space.f_frsize;
    ASSERT_GE(fillerSize + freeBytes, fill.freePages * 4096u);
    fs::resize_file(filler, (fillerSize + freeBytes - fill.freePages * 4096u) / 4096 * 4096);
    ASSERT_EQ(statvfs(work.c_str(), &space), 0);
    ASSERT_EQ(space.f_bavail * space.f_frsize, fill.freePages * 4096u) << fill.command;

    const ProgramRun run = RunProgram({"-C", work.string(), fill.command}, RootsEnvironment(roots));
    ASSERT_TRUE(run.exited) << fill.command;
    EXPECT_EQ(run.status, 1) << fill.command << " with " << fill.freePages << " pages\n"
                             << run.out << run.err;
    EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
    EXPECT_TRUE(FolderWithout(work, "filler") == before)
        << fill.command << ":" << Differences(before, FolderWithout(work, "filler"));
  }
}

// A full 76-year archive with a record file for every day: large enough that the median builder
// can be killed while it reads.
class KilledRebuild : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    archive_ = new TempDir("fof2-killed");
    roots_ = RootsIn(archive_->path());
    for (int year = FirstYear; year <= LastYear; ++year) {
      WriteFile(IndexFilePath(roots_, year),
                IndexText(year, [](int month, int day) { return 70.0 + month * 10 + day; }));
      fs::create_directories(fs::path(DailyRecordPath(roots_, year, 1, 1)).parent_path());
      for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= DaysInMonth(year, month); ++day) {
          const auto kHz = static_cast<std::int16_t>(3000 + 7 * day + 50 * month + year % 13);
          const std::string bytes = RecordBytes(year, month, day,
                                                {kHz, static_cast<std::int16_t>(kHz + 100), 0, -1,
                                                 static_cast<std::int16_t>(kHz + 300)});
          const int fd = ::open(DailyRecordPath(roots_, year, month, day).c_str(),
                                O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
          if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != 2512) std::abort();
          ::close(fd);
          archiveBytes_ += bytes.size();
        }
      }
    }
  }
  static void TearDownTestSuite() {
    delete archive_;
    archive_ = nullptr;
  }

  // Starts build-medians in `work` and kills it once it has read `share` of the archive's record
  // bytes; false when it ended before.
  static bool KillAt(const fs::path& work, double share) {
    const TempDir outputs("fof2-run");
    const pid_t pid = StartProgram({"-C", work.string(), "build-medians"}, RootsEnvironment(roots_),
                                   outputs.path());
    const auto threshold = static_cast<unsigned long long>(share * archiveBytes_);
    const std::string io = "/proc/" + std::to_string(pid) + "/io";
    for (;;) {
      int status = 0;
      if (::waitpid(pid, &status, WNOHANG) == pid) return false;
      std::ifstream in(io);
      std::string key;
      unsigned long long value = 0;
      bool reached = false;
      while (in >> key >> value) {
        if (key == "rchar:") reached = value >= threshold;
      }
      if (reached) break;
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ::kill(pid, SIGKILL);
    const ProgramRun run = WaitProgram(pid, outputs.path());
    return !run.exited && run.status == SIGKILL;
  }

  static TempDir* archive_;
  static ArchiveRoots roots_;
  static std::size_t archiveBytes_;
};

TempDir* KilledRebuild::archive_ = nullptr;
ArchiveRoots KilledRebuild::roots_;
std::size_t KilledRebuild::archiveBytes_ = 0;

TEST_F(KilledRebuild, LeavesThePreviousFilesOrTheWholeNewSet) {
  const TempDir root;
  const fs::path work = root.path() / "work";
  CopySampleFiles(work);
  const Snapshot before = PreviousFiles(work);

  // The new set, from a run that is not disturbed, in a folder of its own.
  const fs::path complete = root.path() / "complete";
  CopySampleFiles(complete);
  const ProgramRun full =
      RunProgram({"-C", complete.string(), "build-medians"}, RootsEnvironment(roots_));
  ASSERT_TRUE(full.exited);
  ASSERT_EQ(full.status, 0) << full.err;
  const Snapshot after = FolderWithout(complete);
  ASSERT_FALSE(after == before) << "the rebuild must change the files for this test to tell";

  int killedWhileReading = 0;
  for (const double share : {0.05, 0.3, 0.6, 0.9, 0.99, 1.0}) {
    const bool killed = KillAt(work, share);
    killedWhileReading += killed ? 1 : 0;
    const Snapshot now = FolderWithout(work);
    // The killed run changes nothing; one that finished before the kill leaves the whole new set.
    if (killed) {
      EXPECT_TRUE(now == before) << "killed at " << share << ":" << Differences(before, now);
    } else {
      EXPECT_TRUE(now == after) << "finished before " << share << ":" << Differences(after, now);
      // Back to the old files, for the next kill.
      fs::remove_all(work);
      CopySampleFiles(work);
    }
  }
  EXPECT_GE(killedWhileReading, 3) << "the kills came too late to test anything";
}

}  // namespace
}  // namespace fof2::test
