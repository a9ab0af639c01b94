// import-ionosonde killed while it writes the records: every record file left is complete and the
// one a whole run writes, only hidden temporaries beside them, and an import run again with
// --force gives exactly the whole run's archive.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "data/ionosonde/utc_time.h"
#include "robustness_support.h"
#include "storage/run_names.h"

namespace fof2::test {
namespace {

// Two years of a GIRO series every 30 minutes: 730 records to write.
std::string GiroSeries() {
  std::string text = "# URSI-Code QZ421\n#Time CS foF2 QD\n";
  char row[64];
  const std::int64_t first = DaysFromCivil({1950, 1, 1});
  for (std::int64_t n = 0; n < DaysFromCivil({1952, 1, 1}) - first; ++n) {
    const CivilDate date = CivilFromDays(first + n);
    for (int minute = 0; minute < 24 * 60; minute += 30) {
      std::snprintf(row, sizeof row, "%04d-%02d-%02dT%02d:%02d:00.000Z %d %d.%03d //\n", date.year,
                    date.month, date.day, minute / 60, minute % 60, 60 + minute % 40,
                    3 + static_cast<int>(n % 5), static_cast<int>((n * 37 + minute) % 1000));
      text += row;
    }
  }
  return text;
}

// The bytes the program has written so far (its records and nothing else of size).
unsigned long long WrittenBytes(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/io");
  std::string key;
  unsigned long long value = 0;
  while (in >> key >> value) {
    if (key == "wchar:") return value;
  }
  return 0;
}

TEST(KilledImport, LeavesCompleteRecordsOnlyAndARunAgainMendsIt) {
  const TempDir dir("fof2-killed-import");
  const std::string series = dir.Write("series.txt", GiroSeries());
  const auto import = [&](const fs::path& root, bool force) {
    std::vector<std::string> args = {
        "import-ionosonde", "--drive-f", root.string(), "--format", "giro",
        "--utc-offset",     "-5",        series};
    if (force) args.push_back("--force");
    return args;
  };
  const fs::path wholeRoot = dir.path() / "whole";
  const ProgramRun whole = RunProgram(import(wholeRoot, false));
  ASSERT_TRUE(whole.exited && whole.status == 0) << whole.err;
  const Snapshot complete = TakeSnapshot(wholeRoot);
  std::size_t records = 0;
  for (const auto& [name, bytes] : complete) records += name.ends_with(".dbi") ? 1 : 0;
  ASSERT_EQ(records, 730u);
  const unsigned long long recordBytes = records * 2512ull;

  int killedWhileWriting = 0;
  for (const double share : {0.05, 0.3, 0.6, 0.9}) {
    SCOPED_TRACE("killed at " + std::to_string(share));
    const fs::path root = dir.path() / "killed";
    fs::remove_all(root);
    const TempDir outputs("fof2-run");
    const pid_t pid = StartProgram(import(root, false), {}, outputs.path());
    bool ended = false;
    while (WrittenBytes(pid) < share * recordBytes) {
      int status = 0;
      if (::waitpid(pid, &status, WNOHANG) == pid) {
        ended = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    if (ended) continue;
    ::kill(pid, SIGKILL);
    const ProgramRun run = WaitProgram(pid, outputs.path());
    if (run.exited) continue;  // it finished before the kill
    const Snapshot left = fs::exists(root) ? TakeSnapshot(root) : Snapshot{};
    std::size_t recordsLeft = 0;
    for (const auto& [name, bytes] : left) {
      const std::string file = fs::path(name).filename().string();
      if (bytes == "<dir>") continue;
      if (file.ends_with(".dbi")) {
        ++recordsLeft;
        ASSERT_TRUE(complete.contains(name)) << name;
        EXPECT_EQ(bytes, complete.at(name)) << name << " is not the record a whole run writes";
      } else if (file != "import-log.csv" && !IsLeftoverOf(file, "import-log.csv")) {
        // A temporary of the killed run: ".NAME.RUN.new".
        const std::size_t dbi = file.find(".dbi.");
        EXPECT_TRUE(file.starts_with('.') && dbi != std::string::npos &&
                    IsLeftoverOf(file, file.substr(1, dbi + 3)) && file.ends_with(".new"))
            << name;
      }
    }
    if (recordsLeft == records) continue;  // killed after the last rename
    ++killedWhileWriting;

    // The records left stop an import without --force; with it the archive becomes the whole one.
    const ProgramRun refused = RunProgram(import(root, false));
    if (recordsLeft > 0) {
      EXPECT_EQ(refused.status, 1) << refused.err;
    }
    const ProgramRun again = RunProgram(import(root, true));
    ASSERT_TRUE(again.exited && again.status == 0) << again.err;
    // The records are the whole run's; the log, which names each run's time and command line,
    // ends with the run that mended them.
    Snapshot mended = TakeSnapshot(root);
    Snapshot whole = complete;
    const std::string log = "d-disk/dbi/import-log.csv";
    ASSERT_TRUE(mended.contains(log));
    EXPECT_NE(mended[log].find("--force"), std::string::npos) << mended[log];
    mended.erase(log);
    whole.erase(log);
    EXPECT_TRUE(mended == whole) << Differences(whole, mended);
  }
  EXPECT_GE(killedWhileWriting, 2) << "the kills came too late to test anything";
}

}  // namespace
}  // namespace fof2::test
