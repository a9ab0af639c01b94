// The count of the times whose samples disagree, over runs that kept every key or only those of
// their first and last time, against a count over all samples at once.
#include "prepare/sample_conflicts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace fof2::detail {
namespace {

using Samples = std::vector<std::pair<Micros, std::string>>;

InstantValue Key(Micros time, const std::string& value) {
  InstantValue key;
  key.time = time;
  std::copy(value.begin(), value.end(), key.value.begin());
  key.value.back() = static_cast<char>(value.size());
  return key;
}

// Each run's samples into one worker's keys, sorted and distinct as a piece closes them.
struct Worker {
  std::vector<InstantValue> keys;
  std::vector<SampleRun> runs;
  void Add(const Samples& samples, bool keepAll) {
    const std::size_t begin = keys.size();
    for (const auto& [time, value] : samples) keys.push_back(Key(time, value));
    std::sort(keys.begin() + static_cast<std::ptrdiff_t>(begin), keys.end());
    keys.erase(std::unique(keys.begin() + static_cast<std::ptrdiff_t>(begin), keys.end()),
               keys.end());
    SampleRun run{begin, keys.size(), keys[begin].time, keys.back().time};
    run.conflicts = TimesOfManyValues(keys.data() + run.begin, keys.data() + run.end);
    if (!keepAll) KeepFirstAndLastTime(keys, run);
    runs.push_back(run);
  }
};

std::optional<std::int64_t> Count(const std::vector<Samples>& runs, bool keepAll, int workers) {
  std::vector<Worker> states(static_cast<std::size_t>(workers));
  for (std::size_t i = 0; i < runs.size(); ++i) states[i % states.size()].Add(runs[i], keepAll);
  std::vector<WorkerSamples> samples;
  for (const Worker& worker : states) samples.push_back({&worker.keys, &worker.runs});
  return CountTimesOfManyValues(samples);
}

std::int64_t CountAtOnce(const std::vector<Samples>& runs) {
  std::map<Micros, std::set<std::string>> values;
  for (const Samples& run : runs) {
    for (const auto& [time, value] : run) values[time].insert(value);
  }
  return std::count_if(values.begin(), values.end(),
                       [](const auto& t) { return t.second.size() > 1; });
}

TEST(SampleConflicts, RunsMeetingAtAnEndTimeNeedOnlyTheirEndKeys) {
  struct Case {
    const char* what;
    std::vector<Samples> runs;
    bool endKeysDo;  // whether the runs' end keys suffice
  };
  const std::vector<Case> cases = {
      {"in time order, meeting at a time of two values",
       {{{1, "a"}, {2, "a"}, {2, "b"}, {3, "a"}, {3, "b"}}, {{3, "c"}, {4, "a"}, {5, "a"}}},
       true},
      {"one time over three runs",
       {{{1, "a"}, {2, "a"}}, {{2, "b"}}, {{2, "b"}, {2, "c"}, {4, "a"}}},
       true},
      {"apart", {{{1, "a"}, {1, "b"}, {2, "a"}}, {{5, "a"}, {6, "a"}, {6, "x"}, {7, "a"}}}, true},
      {"a run inside another", {{{1, "a"}, {3, "a"}, {5, "a"}}, {{3, "b"}}}, false},
      {"overlapping spans",
       {{{1, "a"}, {4, "a"}, {6, "a"}}, {{2, "a"}, {4, "b"}, {8, "a"}}},
       false},
      {"given twice", {{{1, "a"}, {2, "a"}, {3, "a"}}, {{1, "a"}, {2, "b"}, {3, "a"}}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int workers : {1, 2}) {
      EXPECT_EQ(Count(c.runs, true, workers), CountAtOnce(c.runs));
      const std::optional<std::int64_t> ends = Count(c.runs, false, workers);
      EXPECT_EQ(ends.has_value(), c.endKeysDo);
      if (ends) {
        EXPECT_EQ(*ends, CountAtOnce(c.runs));
      }
    }
  }
}

// Random runs of few times and values: the count from the end keys, when there is one, and the
// count from every key are the count at once.
TEST(SampleConflicts, AnyRunsCountedAlike) {
  std::mt19937 random(1960);
  int countedFromEnds = 0;
  for (int round = 0; round < 2000; ++round) {
    std::vector<Samples> runs(1 + random() % 5);
    Micros start = 0;
    const bool inOrder = round % 2 == 0;
    for (Samples& run : runs) {
      if (!inOrder) start = static_cast<Micros>(random() % 6);
      const int size = 1 + static_cast<int>(random() % 6);
      for (int i = 0; i < size; ++i) {
        start += static_cast<Micros>(random() % 2);
        run.emplace_back(start, std::string(1, static_cast<char>('a' + random() % 3)));
      }
    }
    const std::int64_t expected = CountAtOnce(runs);
    EXPECT_EQ(Count(runs, true, 3), expected);
    if (const std::optional<std::int64_t> ends = Count(runs, false, 3)) {
      EXPECT_EQ(*ends, expected);
      ++countedFromEnds;
    }
  }
  EXPECT_GT(countedFromEnds, 1000) << "the runs in time order count from their ends";
}

}  // namespace
}  // namespace fof2::detail
