// The nearest-acceptable-sample rule for all 24 hours, one row at a time.
#include "prepare/hour_selection.h"

#include <tuple>

namespace fof2 {

bool Better(const HourCandidate& a, const HourCandidate& b) {
  if (a.present != b.present) return a.present;
  if (!a.present) return false;
  if (std::make_tuple(a.distance, -ScoreRank(a.score), a.time) !=
      std::make_tuple(b.distance, -ScoreRank(b.score), b.time)) {
    return std::make_tuple(a.distance, -ScoreRank(a.score), a.time) <
           std::make_tuple(b.distance, -ScoreRank(b.score), b.time);
  }
  return Compare(a.value(), b.value()) < 0;
}

void HourTable::Offer(const IonosondeRow& row, const SelectionRules& rules) {
  const Micros ofDay = SeeLocal(row.time + rules.utcOffset);
  if (!row.isSample) return;

  // The hours k (of this local day; below 0 or from 24 on, of a neighbouring one) whose full
  // hour lies within the window, both ends included.
  const std::int64_t first = -FloorDiv(rules.window - ofDay, MicrosPerHour);
  const std::int64_t last = FloorDiv(ofDay + rules.window, MicrosPerHour);
  if (first > last) return;
  const bool acceptable = ScoreAcceptable(row.score, rules);
  if (!acceptable) {
    ++Day(seenDay() + FloorDiv(first, HoursPerDay)).refusedByScore;
    return;
  }
  for (std::int64_t k = first; k <= last; ++k) {
    const std::int64_t dayShift = FloorDiv(k, HoursPerDay);
    const auto hour = static_cast<std::size_t>(k - dayShift * HoursPerDay);
    const Micros offset = ofDay - k * MicrosPerHour;
    HourCandidate offered;
    offered.present = true;
    offered.distance = offset < 0 ? -offset : offset;
    offered.time = row.time;
    offered.score = row.score;
    offered.units = row.exact.units;
    offered.decimals = static_cast<std::int8_t>(row.exact.decimals);
    HourCandidate& held = Day(seenDay() + dayShift).hours[hour];
    if (Better(offered, held)) held = offered;
  }
}

void HourTable::Merge(const HourTable& other) {
  MergeDays<&DayHours::hours>(
      other, [](const HourCandidate& a, const HourCandidate& b) { return Better(a, b); });
}

}  // namespace fof2
