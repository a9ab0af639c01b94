// Rebuilds the twelve monthly median files from the daily archives.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "data/archive_paths.h"
#include "data/study_config.h"
#include "prepare/build_cancelled.h"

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

// Reads the study's years and replaces the twelve files only when the whole run has succeeded,
// together with study.conf: written for a study other than the default, removed for the default
// (which so leaves exactly the twelve files of old). The log
// gets each year's index path (and after it a line for an index file that ends early or holds a
// non-number), in year order, as the years are taken up. Throws FileError when not one index file
// could be opened or not one month got medians (naming the index folder) or a file cannot be
// written, and BuildCancelled when cancelled; the previous files then stay as they were and no
// temporary is left.
void BuildMonthlyMedians(std::vector<std::string>& log, const MedianBuildOptions& options);

}  // namespace fof2
