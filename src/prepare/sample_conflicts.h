// The samples of one time that disagree: each sample a key of its time and its value as written,
// counted alike whatever the order the rows were read in.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/ionosonde/utc_time.h"

namespace fof2::detail {

// A sample's time and its value as written: texts of up to 15 bytes in place (the last byte their
// length), a longer one by the number it was given on first sight (the last byte 0xFF).
struct InstantValue {
  Micros time = 0;
  std::array<char, 16> value{};
  auto operator<=>(const InstantValue&) const = default;
};

// The sorted, distinct keys one piece added to a worker's list, with the times in them that hold
// two or more values. A run may keep only the keys of its first and its last time: another run
// in time order meets it there, if anywhere.
struct SampleRun {
  std::size_t begin = 0;  // the keys kept
  std::size_t end = 0;
  Micros first = 0;
  Micros last = 0;
  std::int64_t conflicts = 0;       // all the run's times of two or more values
  std::int64_t innerConflicts = 0;  // of them, those whose keys were not kept
  bool keptAll = true;
};

// The times of a sorted, distinct range that hold two or more values, each counted once.
inline std::int64_t TimesOfManyValues(const InstantValue* begin, const InstantValue* end) {
  std::int64_t count = 0;
  for (const InstantValue* at = begin; at != end;) {
    const InstantValue* next = at + 1;
    while (next != end && next->time == at->time) ++next;
    if (next - at > 1) ++count;
    at = next;
  }
  return count;
}

// Keeps of the sorted, distinct run `run` (whose conflicts are counted) only the keys of its first
// and its last time, at its start in `keys`, which then ends with them.
void KeepFirstAndLastTime(std::vector<InstantValue>& keys, SampleRun& run);

// Numbers for the value texts too long to be held in a key, shared by the reading workers.
class LongValueNumbers {
 public:
  InstantValue KeyOf(Micros time, std::string_view text);

 private:
  std::mutex mutex_;
  std::map<std::string, std::uint32_t, std::less<>> numbers_;
};

// The sorted, distinct keys of one worker and the runs its pieces made of them.
struct WorkerSamples {
  const std::vector<InstantValue>* keys;
  const std::vector<SampleRun>* runs;
};

// The times that hold samples of two or more values over every worker's runs: runs whose spans
// meet are merged before their times are counted. None when runs overlap beyond an end time and
// one of them kept only the keys of its ends: the count then needs every key.
std::optional<std::int64_t> CountTimesOfManyValues(const std::vector<WorkerSamples>& workers);

}  // namespace fof2::detail
