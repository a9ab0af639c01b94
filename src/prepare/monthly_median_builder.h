// Rebuilds the twelve monthly median files from the daily archives.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/archive_paths.h"
#include "data/study_config.h"
#include "prepare/build_cancelled.h"
#include "storage/file_set_replacement.h"
#include "storage/folder_lock.h"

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
  // Warnings and notices as they arise (a set put back after an interrupted run, an owner that
  // could not be kept); may be empty.
  RebuildNotice notice;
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
// and asked about, before Commit. It holds the lock of the data folder and the new contents,
// written beside their files, until it is destroyed; destroyed without Commit, it leaves every
// file as it was and nothing beside them.
class MonthlyMedianRebuild {
 public:
  MonthlyMedianRebuild(std::unique_ptr<FolderLock> lock,
                       std::unique_ptr<FileSetReplacement> replacement,
                       std::array<MonthYearsChange, 12> changes)
      : lock_(std::move(lock)), replacement_(std::move(replacement)), changes_(changes) {}

  // Month by month, January first.
  const std::array<MonthYearsChange, 12>& Changes() const { return changes_; }
  // Replaces the twelve files, with study.conf, all together; a FileError leaves them as they were.
  void Commit() { replacement_->Commit(); }

 private:
  std::unique_ptr<FolderLock> lock_;  // before the replacement, which needs it to the end
  std::unique_ptr<FileSetReplacement> replacement_;
  std::array<MonthYearsChange, 12> changes_;
};

// Locks the data folder (RebuildRunning when another rebuild holds it), reads the study's years
// and computes the new twelve files, with study.conf (written for a study other than the default,
// removed for the default, which so leaves exactly the twelve files of old), and writes them
// beside the files they replace; nothing is replaced until Commit. The log gets each year's index
// path (and after it a line for an index file that ends early or holds a non-number), in year
// order, as the years are taken up. Throws FileError when an index or record file that is there
// cannot be read (naming it), when not one index file could be opened or not one month got
// medians (naming the index folder) or a new file cannot be written, and BuildCancelled when
// cancelled.
MonthlyMedianRebuild ComputeMonthlyMedians(std::vector<std::string>& log,
                                           const MedianBuildOptions& options);

}  // namespace fof2
