// import-ionosonde into an archive others can reach: planted names, a year folder replaced by a
// link, too few descriptors, a picks path onto an input or an existing file, a report that cannot
// be written. Each run either writes the whole right set or fails naming the file, with nothing
// it created left behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "data/ionosonde/utc_time.h"
#include "robustness_support.h"
#include "support/archive_fixtures.h"

namespace fof2::test {
namespace {

// Two years (1950, 1951) of a GIRO series, every hour; `shift` MHz added to every value.
std::string GiroSeries(int shift = 0) {
  std::string text = "# URSI-Code QZ421\n#Time CS foF2 QD\n";
  char row[64];
  const std::int64_t first = DaysFromCivil({1950, 1, 1});
  for (std::int64_t n = 0; n < DaysFromCivil({1952, 1, 1}) - first; ++n) {
    const CivilDate date = CivilFromDays(first + n);
    for (int hour = 0; hour < 24; ++hour) {
      std::snprintf(row, sizeof row, "%04d-%02d-%02dT%02d:00:00.000Z 90 %d.%03d //\n", date.year,
                    date.month, date.day, hour, 3 + shift + static_cast<int>(n % 5),
                    static_cast<int>((n * 37 + hour) % 1000));
      text += row;
    }
  }
  return text;
}

class SharedArchiveImport : public ::testing::Test {
 protected:
  void SetUp() override {
    series_ = dir_.Write("series.txt", GiroSeries());
    const ProgramRun whole = RunProgram(Import(dir_.path() / "whole"));
    ASSERT_TRUE(whole.exited && whole.status == 0) << whole.err;
    complete_ = Records(dir_.path() / "whole");
    ASSERT_EQ(complete_.count("d-disk/dbi/1951/19510101.dbi"), 1u);
  }

  // The archive without the import log, which names each run's own root and time.
  static Snapshot Records(const fs::path& root) {
    Snapshot snapshot = TakeSnapshot(root);
    EXPECT_EQ(snapshot.erase("d-disk/dbi/import-log.csv"), 1u) << "no import log";
    return snapshot;
  }

  std::vector<std::string> Import(const fs::path& root,
                                  const std::vector<std::string>& more = {}) const {
    std::vector<std::string> args = {
        "import-ionosonde", "--drive-f", root.string(), "--format", "giro",
        "--utc-offset",     "0",         series_};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }

  // The archive holds no record and no folder the failed run created.
  static void ExpectNothingCreated(const fs::path& root, const Snapshot& before) {
    const Snapshot now = fs::exists(root) ? TakeSnapshot(root) : Snapshot{};
    EXPECT_TRUE(now == before) << Differences(before, now);
  }

  TempDir dir_{"fof2-shared-import"};
  std::string series_;
  Snapshot complete_;
};

// The records' old fixed temporary name is planted with a FIFO: the import never opens it (it
// would wait for a writer for ever) and removes it as a leftover.
TEST_F(SharedArchiveImport, APlantedFifoAtATemporaryNameIsNotOpened) {
  const fs::path root = dir_.path() / "fifo";
  fs::create_directories(root / "d-disk/dbi/1950");
  ASSERT_EQ(::mkfifo((root / "d-disk/dbi/1950/.19500101.dbi.partial").c_str(), 0600), 0);
  const ProgramRun run = RunProgram(Import(root));
  ASSERT_TRUE(run.exited && run.status == 0) << run.err;
  EXPECT_TRUE(Records(root) == complete_) << Differences(complete_, Records(root));
}

// A year folder replaced by a link to another folder: refused, naming where it points; nothing is
// written there, and the year folders and records the run created are taken back.
TEST_F(SharedArchiveImport, AYearFolderThatIsALinkIsRefusedAndTheRunTakenBack) {
  const fs::path root = dir_.path() / "link";
  const fs::path elsewhere = dir_.path() / "elsewhere";
  fs::create_directories(elsewhere);
  fs::create_directories(root / "d-disk/dbi");
  fs::create_directory_symlink(elsewhere, root / "d-disk/dbi/1951");
  const Snapshot before = TakeSnapshot(root);
  const ProgramRun run =
      RunProgram(Import(root, {"--picks", (dir_.path() / "picks.csv").string()}));
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find((root / "d-disk/dbi/1951").string() + ": is a symbolic link to " +
                         elsewhere.string()),
            std::string::npos)
      << run.err;
  EXPECT_TRUE(fs::is_empty(elsewhere));
  ExpectNothingCreated(root, before);
  EXPECT_FALSE(fs::exists(dir_.path() / "picks.csv")) << "a failed import leaves no picks file";
}

// The picks never replace an input, and an existing file only with --force.
TEST_F(SharedArchiveImport, PicksOntoAnInputOrAnExistingFile) {
  const std::string existing = dir_.Write("existing.csv", "mine\n");
  const std::string link = (dir_.path() / "series-link.txt").string();
  fs::create_symlink(series_, link);
  const struct {
    std::string picks;
    std::vector<std::string> more;
    std::string message;
  } cases[] = {
      {series_, {}, series_ + ": is the input " + series_},
      {series_, {"--force"}, series_ + ": is the input " + series_},
      {link, {"--force"}, link + ": is the input " + series_},
      {existing, {}, existing + ": already exists; an import replaces it only with --force"},
  };
  const std::string seriesBytes = ReadFile(series_);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picks);
    const fs::path root = dir_.path() / "picks";
    fs::remove_all(root);
    std::vector<std::string> more = {"--picks", c.picks};
    more.insert(more.end(), c.more.begin(), c.more.end());
    const ProgramRun run = RunProgram(Import(root, more));
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(ReadFile(series_), seriesBytes);
    EXPECT_EQ(ReadFile(existing), "mine\n");
    ExpectNothingCreated(root / "d-disk/dbi", {});
  }
  const fs::path root = dir_.path() / "picks-forced";
  const ProgramRun forced = RunProgram(Import(root, {"--picks", existing, "--force"}));
  ASSERT_TRUE(forced.exited && forced.status == 0) << forced.err;
  EXPECT_TRUE(ReadFile(existing).starts_with("local_day,hour,"));
}

// A report that cannot be written stops the import before the first record.
TEST_F(SharedArchiveImport, AReportThatCannotBeWrittenWritesNoRecord) {
  const fs::path root = dir_.path() / "full";
  const ProgramRun run =
      RunProgram(Import(root), {}, {"/bin/sh", "-c", "exec \"$@\" >/dev/full", "sh"});
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("no record was written"), std::string::npos) << run.err;
  ExpectNothingCreated(root / "d-disk/dbi", {});
}

// From the smallest limit of open files that lets the import run, every limit gives the whole set;
// below it the run fails and leaves nothing it created.
TEST_F(SharedArchiveImport, ADescriptorLimitGivesTheWholeSetOrNothing) {
  if (UnderSanitizers) GTEST_SKIP() << "the sanitizers' runtimes need descriptors of their own";
  const auto limited = [](int limit) {
    return std::vector<std::string>{"/usr/bin/prlimit", "--nofile=" + std::to_string(limit), "--"};
  };
  int lowest = 3;
  while (lowest < 40 && RunProgram({"--help"}, {}, limited(lowest)).status != 0) ++lowest;
  int smallestThatWorks = 0;
  for (int limit = lowest; limit <= lowest + 12; ++limit) {
    SCOPED_TRACE(limit);
    const fs::path root = dir_.path() / "limit";
    fs::remove_all(root);
    const ProgramRun run = RunProgram(Import(root), {}, limited(limit));
    ASSERT_TRUE(run.exited);
    if (run.status == 0) {
      if (smallestThatWorks == 0) smallestThatWorks = limit;
      EXPECT_TRUE(Records(root) == complete_) << Differences(complete_, Records(root));
      continue;
    }
    EXPECT_EQ(smallestThatWorks, 0) << "failed above a limit that worked:\n" << run.err;
    EXPECT_NE(run.err.find("(Too many open files)"), std::string::npos) << run.err;
    if (fs::exists(root / "d-disk/dbi")) ExpectNothingCreated(root / "d-disk/dbi", {});
  }
  EXPECT_GT(smallestThatWorks, 0);
  EXPECT_LE(smallestThatWorks, lowest + 8);
}

// build-medians while import-ionosonde --force rewrites the same archive, round after round:
// each build either is refused at once, naming the import, or reads one whole state of the
// archive (the files of a build of the old or of the new series); an import refused by a build
// leaves the archive as it was.
TEST_F(SharedArchiveImport, ABuildDuringAForcedImportReadsOneWholeState) {
  const fs::path root = dir_.path() / "race";
  const ArchiveRoots roots = RootsIn(root);
  for (int year = 1950; year <= 1951; ++year) {
    WriteFile(IndexFilePath(roots, year), IndexText(year, [](int, int) { return 100.0f; }));
  }
  const std::string other = dir_.Write("other.txt", GiroSeries(2));
  const std::vector<std::pair<std::string, std::string>> env = {
      {"FOF2TREND_DRIVE_F", roots.driveF}, {"FOF2TREND_DRIVE_D", roots.driveD}};
  const auto import = [&](const std::string& series) {
    return std::vector<std::string>{
        "import-ionosonde", "--drive-f", roots.driveF, "--format", "giro",
        "--utc-offset",     "0",         "--force",    series};
  };
  int round = 0;
  const auto build = [&](ProgramRun& run) {
    const fs::path work = dir_.path() / ("work-" + std::to_string(round++));
    CopySampleFiles(work);
    run = RunProgram({"-C", work.string(), "build-medians"}, env);
    return TakeSnapshot(work);
  };
  // The two states, built while nothing else runs.
  std::map<std::string, Snapshot> states;
  for (const std::string& series : {series_, other}) {
    const ProgramRun imported = RunProgram(import(series));
    ASSERT_EQ(imported.status, 0) << imported.err;
    ProgramRun built;
    states[series] = build(built);
    ASSERT_EQ(built.status, 0) << built.err;
  }
  ASSERT_FALSE(states[series_] == states[other]);

  std::string now = other;
  int refused = 0, read = 0;
  for (int r = 0; r < 12; ++r) {
    const std::string next = r % 2 == 0 ? series_ : other;
    const TempDir outputs("fof2-run");
    const pid_t pid = StartProgram(import(next), {}, outputs.path());
    // A little later each round, so that the builds meet the import in its reading and in its
    // writing.
    std::this_thread::sleep_for(std::chrono::milliseconds(5 * r));
    ProgramRun built;
    const Snapshot files = build(built);
    const ProgramRun imported = WaitProgram(pid, outputs.path());
    ASSERT_TRUE(imported.exited);
    if (built.status != 0) {
      EXPECT_NE(built.err.find("is being written by another run (an import)"), std::string::npos)
          << built.err;
      ++refused;
    } else {
      EXPECT_TRUE(files == states[now] || files == states[next]) << "round " << r;
      ++read;
    }
    if (imported.status == 0) {
      now = next;
    } else {
      EXPECT_NE(imported.err.find("is being read by another run"), std::string::npos)
          << imported.err;
    }
  }
  // How the rounds met depends on the machine's timing: both counts are kept, neither required.
  RecordProperty("read", read);
  // The archive is the last state an import completed.
  ProgramRun last;
  EXPECT_TRUE(build(last) == states[now]);
  RecordProperty("refused", refused);
}

}  // namespace
}  // namespace fof2::test
