// The nearest-acceptable-sample rule, applied one row at a time.
#include "prepare/slot_selection.h"

#include <algorithm>
#include <tuple>

namespace fof2 {

namespace {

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

void SlotTable::Offer(const IonosondeRow& row, const SelectionRules& rules) {
  const Micros ofDay = SeeLocal(row.time + rules.utcOffset);
  const std::int64_t localDay = seenDay();
  if (!row.isSample) return;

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
  MergeDays<&DaySlots::slots>(other,
                              [](const Candidate& a, const Candidate& b) { return Better(a, b); });
}

}  // namespace fof2
