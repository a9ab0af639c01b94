// The count of the times whose samples disagree.
#include "prepare/sample_conflicts.h"

#include <algorithm>
#include <cstring>
#include <tuple>

namespace fof2::detail {

InstantValue LongValueNumbers::KeyOf(Micros time, std::string_view text) {
  InstantValue key;
  key.time = time;
  if (text.size() < key.value.size()) {
    std::memcpy(key.value.data(), text.data(), text.size());
    key.value.back() = static_cast<char>(text.size());
    return key;
  }
  std::uint32_t number = 0;
  {
    std::lock_guard lock(mutex_);
    const auto [at, added] =
        numbers_.try_emplace(std::string(text), static_cast<std::uint32_t>(numbers_.size()));
    number = at->second;
  }
  std::memcpy(key.value.data(), &number, sizeof number);
  key.value.back() = static_cast<char>(0xFF);
  return key;
}

void KeepFirstAndLastTime(std::vector<InstantValue>& keys, SampleRun& run) {
  const auto begin = keys.begin() + static_cast<std::ptrdiff_t>(run.begin);
  const auto end = keys.begin() + static_cast<std::ptrdiff_t>(run.end);
  const auto afterFirst =
      std::find_if(begin, end, [&](const InstantValue& key) { return key.time != run.first; });
  const auto lastStart =
      std::find_if(afterFirst, end, [&](const InstantValue& key) { return key.time == run.last; });
  if (afterFirst == lastStart) return;
  run.innerConflicts = TimesOfManyValues(&*afterFirst, &*afterFirst + (lastStart - afterFirst));
  run.keptAll = false;
  const auto kept = std::move(lastStart, end, afterFirst);
  keys.erase(kept, keys.end());
  run.end = keys.size();
}

std::optional<std::int64_t> CountTimesOfManyValues(const std::vector<WorkerSamples>& workers) {
  struct Place {
    const std::vector<InstantValue>* keys;
    SampleRun run;
  };
  std::vector<Place> places;
  for (const WorkerSamples& worker : workers) {
    for (const SampleRun& run : *worker.runs) places.push_back({worker.keys, run});
  }
  std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
    return std::tie(a.run.first, a.run.last) < std::tie(b.run.first, b.run.last);
  });
  std::int64_t count = 0;
  std::vector<InstantValue> merged;
  for (std::size_t i = 0; i < places.size();) {
    std::size_t j = i + 1;
    Micros last = places[i].run.last;
    bool within = false;  // a run starts before another ends: they share more than an end time
    bool keptAll = places[i].run.keptAll;
    while (j < places.size() && places[j].run.first <= last) {
      within = within || places[j].run.first < last;
      keptAll = keptAll && places[j].run.keptAll;
      last = std::max(last, places[j].run.last);
      ++j;
    }
    if (within && !keptAll) return std::nullopt;
    if (j == i + 1) {
      count += places[i].run.conflicts;
    } else {
      merged.clear();
      for (std::size_t k = i; k < j; ++k) {
        count += places[k].run.innerConflicts;
        const auto& keys = *places[k].keys;
        merged.insert(merged.end(), keys.begin() + static_cast<std::ptrdiff_t>(places[k].run.begin),
                      keys.begin() + static_cast<std::ptrdiff_t>(places[k].run.end));
      }
      std::sort(merged.begin(), merged.end());
      merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
      count += TimesOfManyValues(merged.data(), merged.data() + merged.size());
    }
    i = j;
  }
  return count;
}

}  // namespace fof2::detail
