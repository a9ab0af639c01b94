// Rebuilds the twelve monthly median files from the daily archives.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/archive_paths.h"
#include "data/study_config.h"
#include "prepare/build_cancelled.h"
#include "prepare/file_replacement.h"

namespace fof2 {

struct MedianBuildOptions {
  ArchiveRoots roots;
  std::string directory = ".";  // where the twelve files are replaced
  unsigned threads = 0;         // 0: one per core; 1: the plain sequential run
  Study study;                  // the years read and the index whose medians are taken
  // Called on the calling thread with each year once its lines are in place, in ascending order
  // over the study's years (also the years without an index file); may be empty.
  std::function<void(int year)> yearDone;
  // Checked between years and between the days of a year; once set, the run throws BuildCancelled
  // before the next yearDone and leaves the old files as they were. May be null.
  const std::atomic<bool>* cancel = nullptr;
};

// What a rebuild changes in one month's file: how many years it holds now and after.
struct MonthYearsChange {
  int month = 0;              // 1 to 12
  std::optional<int> before;  // the records of the file now; empty when there is none to read
  int after = 0;
};

// "fof2_f107_01.dat: 66 → 3 years", or "no file → 62 years" when there was none to read.
std::string YearsChangeText(const MonthYearsChange& change);

// A rebuild computed in full whose files are not yet replaced: what it would change can be shown,
// and asked about, before Commit. Destroyed without Commit, it leaves every file as it was.
class MonthlyMedianRebuild {
 public:
  MonthlyMedianRebuild(std::vector<NewFileContent> files, std::array<MonthYearsChange, 12> changes)
      : files_(std::move(files)), changes_(changes) {}

  // Month by month, January first.
  const std::array<MonthYearsChange, 12>& Changes() const { return changes_; }
  // Replaces the twelve files, with study.conf, all together; a FileError leaves them as they were.
  void Commit();

 private:
  std::vector<NewFileContent> files_;
  std::array<MonthYearsChange, 12> changes_;
};

// Reads the study's years and computes the new twelve files, with study.conf (written for a study
// other than the default, removed for the default, which so leaves exactly the twelve files of
// old); nothing is replaced until Commit. The log gets each year's index path (and after it a line
// for an index file that ends early or holds a non-number), in year order, as the years are taken
// up. Throws FileError when not one index file could be opened or not one month got medians
// (naming the index folder), and BuildCancelled when cancelled.
MonthlyMedianRebuild ComputeMonthlyMedians(std::vector<std::string>& log,
                                           const MedianBuildOptions& options);

// ComputeMonthlyMedians and Commit at once, without a question; returns what changed. A failure
// leaves the previous files as they were, and no temporary.
std::array<MonthYearsChange, 12> BuildMonthlyMedians(std::vector<std::string>& log,
                                                     const MedianBuildOptions& options);

}  // namespace fof2
