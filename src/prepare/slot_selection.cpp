// The nearest-acceptable-sample rule, applied one row at a time.
#include "prepare/slot_selection.h"

#include <algorithm>
#include <climits>
#include <tuple>

namespace fof2 {

namespace {

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Ranks a score for the tie at equal distance: no score below all.
std::int64_t ScoreRank(int score) { return score == NoScore ? std::int64_t{INT_MIN} - 1 : score; }

// Whether `a` wins over `b`: a present one over none, then the nearer, then the higher score (no
// score below every score), then the earlier, then the smaller value, so that the choice does not
// depend on the order in which the samples come.
bool Better(const Candidate& a, const Candidate& b) {
  if (a.present != b.present) return a.present;
  if (!a.present) return false;
  return std::make_tuple(a.distance, -ScoreRank(a.score), a.time, a.kilohertz, a.value.view()) <
         std::make_tuple(b.distance, -ScoreRank(b.score), b.time, b.kilohertz, b.value.view());
}

}  // namespace

bool ScoreAcceptable(int score, const SelectionRules& rules) {
  if (score == NoScore || score == ManualScore) return true;
  if (score == UnknownScore) return rules.acceptUnknownScore;
  return score >= rules.minScore;
}

ValueText ValueText::Of(std::string_view value) {
  ValueText kept;
  const std::size_t room = kept.text.size() - 1;
  const std::size_t n = std::min(value.size(), room);
  std::copy_n(value.data(), n, kept.text.data());
  if (value.size() > room) kept.text[n - 1] = '~';
  kept.size = static_cast<std::uint8_t>(n);
  return kept;
}

Micros SlotTime(std::int64_t day, int hour, const SelectionRules& rules) {
  return day * MicrosPerDay + hour * MicrosPerHour - rules.utcOffset;
}

DaySlots& SlotTable::Day(std::int64_t day) {
  if (cached_ == nullptr || cachedDay_ != day) {
    cached_ = &days_[day];  // unordered_map keeps its elements in place when it grows
    cachedDay_ = day;
  }
  return *cached_;
}

void SlotTable::Offer(const IonosondeRow& row, const SelectionRules& rules) {
  const Micros local = row.time + rules.utcOffset;
  // Rows come day by day: the local day of the last row saves a division.
  if (local < seenDayStart_ || local - seenDayStart_ >= MicrosPerDay) {
    seenDay_ = FloorDiv(local, MicrosPerDay);
    seenDayStart_ = seenDay_ * MicrosPerDay;
    firstDay_ = std::min(firstDay_, seenDay_);
    lastDay_ = std::max(lastDay_, seenDay_);
  }
  const std::int64_t localDay = seenDay_;
  if (!row.isSample) return;

  const Micros ofDay = local - seenDayStart_;
  const bool acceptable = ScoreAcceptable(row.score, rules);
  bool counted = false;
  for (int k = 0; k < SlotsPerDay; ++k) {
    // The slot of this hour nearest to the sample: on its own local day, the day before or after.
    Micros offset = ofDay - rules.hours[static_cast<std::size_t>(k)] * MicrosPerHour;
    std::int64_t day = localDay;
    if (offset >= MicrosPerDay / 2) {
      offset -= MicrosPerDay;
      ++day;
    } else if (offset < -MicrosPerDay / 2) {
      offset += MicrosPerDay;
      --day;
    }
    const Micros distance = offset < 0 ? -offset : offset;
    if (distance > rules.window) continue;
    DaySlots& slots = Day(day);
    if (!acceptable) {
      if (!counted) ++slots.refusedByScore;
      counted = true;
      continue;
    }
    const Candidate offered{true,      distance,      row.time,
                            row.score, row.kilohertz, ValueText::Of(row.valueText)};
    Candidate& held = slots.slots[static_cast<std::size_t>(k)];
    if (Better(offered, held)) held = offered;
  }
}

void SlotTable::Merge(const SlotTable& other) {
  firstDay_ = std::min(firstDay_, other.firstDay_);
  lastDay_ = std::max(lastDay_, other.lastDay_);
  for (const auto& [day, theirs] : other.days_) {
    DaySlots& ours = Day(day);
    ours.refusedByScore += theirs.refusedByScore;
    for (std::size_t k = 0; k < theirs.slots.size(); ++k) {
      if (Better(theirs.slots[k], ours.slots[k])) ours.slots[k] = theirs.slots[k];
    }
  }
}

}  // namespace fof2
