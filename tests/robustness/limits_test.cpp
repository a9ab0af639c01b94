// Limits of the process during a rebuild: too few descriptors for all the workers, and threads
// that cannot be started. Each run either writes the whole right set or fails naming the file it
// could not open and changes nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "data/median_file.h"
#include "robustness_support.h"

namespace fof2::test {
namespace {

// Four years with F10.7 and a record on the 1st of every month, so that every month gets a line
// from each year and the workers have years to share.
ArchiveRoots WriteFourYears(const fs::path& folder) {
  const ArchiveRoots roots = RootsIn(folder);
  for (int year = 1960; year <= 1963; ++year) {
    WriteFile(IndexFilePath(roots, year), IndexText(year, [](int, int) { return 100.0; }));
    for (int month = 1; month <= 12; ++month) {
      const auto kHz = static_cast<std::int16_t>(4000 + 100 * month + year % 10);
      WriteFile(DailyRecordPath(roots, year, month, 1),
                RecordBytes(year, month, 1, {kHz, kHz, kHz, kHz, kHz}));
    }
  }
  return roots;
}

std::vector<std::pair<std::string, std::string>> Environment(const ArchiveRoots& roots) {
  return {{"FOF2TREND_DRIVE_F", roots.driveF}, {"FOF2TREND_DRIVE_D", roots.driveD}};
}

class RebuildLimits : public ::testing::Test {
 protected:
  void SetUp() override {
    roots_ = WriteFourYears(root_.path() / "archive");
    const fs::path reference = root_.path() / "reference";
    CopySampleFiles(reference);
    before_ = TakeSnapshot(reference);
    const ProgramRun run =
        RunProgram({"-C", reference.string(), "build-medians"}, Environment(roots_));
    ASSERT_EQ(run.status, 0) << run.err;
    expected_ = TakeSnapshot(reference);
    ASSERT_FALSE(expected_ == before_);
  }

  // A fresh working folder with the previous files.
  fs::path FreshWork(const std::string& name) const {
    const fs::path work = root_.path() / name;
    fs::remove_all(work);
    CopySampleFiles(work);
    return work;
  }

  TempDir root_;
  ArchiveRoots roots_;
  Snapshot before_;
  Snapshot expected_;
};

// From the smallest limit that lets a single worker run on, every limit gives the whole right set
// (the workers are fewer than the CPUs where descriptors are short); below it the run names the
// file it could not open and changes nothing.
TEST_F(RebuildLimits, ADescriptorLimitGivesTheRightSetOrChangesNothing) {
  if (UnderSanitizers) GTEST_SKIP() << "the sanitizers' runtimes need descriptors of their own";
  const auto limited = [](int limit) {
    return std::vector<std::string>{"/usr/bin/prlimit", "--nofile=" + std::to_string(limit), "--"};
  };
  // The dynamic loader needs a few descriptors before the program runs at all.
  int lowest = 3;
  while (lowest < 40 && RunProgram({"--help"}, {}, limited(lowest)).status != 0) ++lowest;
  int smallestThatWorks = 0;
  for (int limit = lowest; limit <= lowest + 16; ++limit) {
    const fs::path work = FreshWork("work");
    const ProgramRun run =
        RunProgram({"-C", work.string(), "build-medians"}, Environment(roots_), limited(limit));
    ASSERT_TRUE(run.exited) << limit;
    const Snapshot now = TakeSnapshot(work);
    if (run.status == 0) {
      if (smallestThatWorks == 0) smallestThatWorks = limit;
      EXPECT_TRUE(now == expected_) << "limit " << limit << ":" << Differences(expected_, now);
      continue;
    }
    EXPECT_EQ(smallestThatWorks, 0) << "limit " << limit << " failed above a limit that worked:\n"
                                    << run.err;
    EXPECT_EQ(run.status, 1) << limit;
    // The message names what could not be opened: the folder to lock, an index or a record file.
    EXPECT_TRUE(run.err.starts_with("fof2trend: ") &&
                run.err.find(": could not be opened") != std::string::npos &&
                run.err.find("(Too many open files)") != std::string::npos)
        << "limit " << limit << ":\n"
        << run.err;
    EXPECT_TRUE(now == before_) << "limit " << limit << ":" << Differences(before_, now);
  }
  EXPECT_GT(smallestThatWorks, lowest) << "no limit was low enough to test the failure";
  // A handful of descriptors carries the run, whatever the CPU count.
  EXPECT_GT(smallestThatWorks, 0);
  EXPECT_LE(smallestThatWorks, lowest + 4);
}

// No thread at all, one or three beside the calling one: the run goes on with those it has.
TEST_F(RebuildLimits, ThreadsThatCannotStartLeaveTheWorkToFewer) {
  if (UnderSanitizers) GTEST_SKIP() << "the leak check needs a thread of its own";
  std::string why;
  const std::optional<OrdinaryUser> user = FindOrdinaryUser(why);
  if (!user) GTEST_SKIP() << why;
  for (const int processes : {1, 2, 4}) {
    const fs::path work = FreshWork("work-" + std::to_string(processes));
    HandOver(root_.path(), *user);
    // The limit counts the user's processes and threads; set after the change of user, so that the
    // program itself may still start.
    std::vector<std::string> wrapper = user->wrapper;
    wrapper.insert(wrapper.end(),
                   {"/usr/bin/prlimit", "--nproc=" + std::to_string(processes), "--"});
    const ProgramRun run =
        RunProgram({"-C", work.string(), "build-medians"}, Environment(roots_), wrapper);
    ASSERT_TRUE(run.exited) << processes;
    EXPECT_EQ(run.status, 0) << processes << " processes:\n" << run.err;
    const Snapshot now = TakeSnapshot(work);
    EXPECT_TRUE(now == expected_) << processes << " processes:" << Differences(expected_, now);
  }
}

}  // namespace
}  // namespace fof2::test
