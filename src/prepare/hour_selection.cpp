// The nearest-acceptable-sample rule for all 24 hours, one row at a time.
#include "prepare/hour_selection.h"

#include <climits>
#include <tuple>

namespace fof2 {

namespace {

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int64_t ScoreRank(int score) { return score == NoScore ? std::int64_t{INT_MIN} - 1 : score; }

}  // namespace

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

DayHours& HourTable::Day(std::int64_t day) {
  if (cached_ == nullptr || cachedDay_ != day) {
    cached_ = &days_[day];  // unordered_map keeps its elements in place when it grows
    cachedDay_ = day;
  }
  return *cached_;
}

void HourTable::Offer(const IonosondeRow& row, const SelectionRules& rules) {
  const Micros local = row.time + rules.utcOffset;
  if (local < seenDayStart_ || local - seenDayStart_ >= MicrosPerDay) {
    seenDay_ = FloorDiv(local, MicrosPerDay);
    seenDayStart_ = seenDay_ * MicrosPerDay;
    firstDay_ = std::min(firstDay_, seenDay_);
    lastDay_ = std::max(lastDay_, seenDay_);
  }
  if (!row.isSample) return;

  const Micros ofDay = local - seenDayStart_;
  // The hours k (of this local day; below 0 or from 24 on, of a neighbouring one) whose full
  // hour lies within the window, both ends included.
  const std::int64_t first = -FloorDiv(rules.window - ofDay, MicrosPerHour);
  const std::int64_t last = FloorDiv(ofDay + rules.window, MicrosPerHour);
  if (first > last) return;
  const bool acceptable = ScoreAcceptable(row.score, rules);
  if (!acceptable) {
    ++Day(seenDay_ + FloorDiv(first, HoursPerDay)).refusedByScore;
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
    HourCandidate& held = Day(seenDay_ + dayShift).hours[hour];
    if (Better(offered, held)) held = offered;
  }
}

void HourTable::Merge(const HourTable& other) {
  firstDay_ = std::min(firstDay_, other.firstDay_);
  lastDay_ = std::max(lastDay_, other.lastDay_);
  for (const auto& [day, theirs] : other.days_) {
    DayHours& ours = Day(day);
    ours.refusedByScore += theirs.refusedByScore;
    for (std::size_t h = 0; h < theirs.hours.size(); ++h) {
      if (Better(theirs.hours[h], ours.hours[h])) ours.hours[h] = theirs.hours[h];
    }
  }
}

}  // namespace fof2
