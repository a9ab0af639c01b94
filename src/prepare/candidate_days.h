// The best candidates so far of every local day seen, and the span of local days the rows
// covered: the table both the slot and the hour selections fill. Only the best candidate of every
// cell is kept, so a series of any length takes memory by days, not by rows; tables filled apart
// (in parallel) merge into the same result in any order.
#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "data/ionosonde/ionosonde_format.h"
#include "data/ionosonde/utc_time.h"

namespace fof2 {

// a / b rounded towards minus infinity.
inline std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Ranks a score for the tie at equal distance: no score below all.
inline std::int64_t ScoreRank(int score) {
  return score == NoScore ? std::int64_t{INT_MIN} - 1 : score;
}

// DayCells holds an array of candidates and a count refusedByScore.
template <typename DayCells>
class CandidateDays {
 public:
  CandidateDays() = default;
  CandidateDays(CandidateDays&&) =
      default;  // the elements stay where they are, and so the cached one
  CandidateDays& operator=(CandidateDays&&) = default;
  CandidateDays(const CandidateDays&) = delete;
  CandidateDays& operator=(const CandidateDays&) = delete;

  const std::unordered_map<std::int64_t, DayCells>& days() const { return days_; }
  bool empty() const { return firstDay_ > lastDay_; }
  std::int64_t firstDay() const { return firstDay_; }  // local day numbers (days since 1970-01-01)
  std::int64_t lastDay() const { return lastDay_; }

 protected:
  // Notes the local day of the local time `local` and returns the time within that day. Rows
  // come day by day: the local day of the last row saves a division.
  Micros SeeLocal(Micros local) {
    if (local < seenDayStart_ || local - seenDayStart_ >= MicrosPerDay) {
      seenDay_ = FloorDiv(local, MicrosPerDay);
      seenDayStart_ = seenDay_ * MicrosPerDay;
      firstDay_ = std::min(firstDay_, seenDay_);
      lastDay_ = std::max(lastDay_, seenDay_);
    }
    return local - seenDayStart_;
  }
  std::int64_t seenDay() const { return seenDay_; }

  DayCells& Day(std::int64_t day) {
    if (cached_ == nullptr || cachedDay_ != day) {
      cached_ = &days_[day];  // unordered_map keeps its elements in place when it grows
      cachedDay_ = day;
    }
    return *cached_;
  }

  // Takes in another table's candidates (cell by cell the one `better` prefers), counts and span.
  template <auto Cells, typename Better>
  void MergeDays(const CandidateDays& other, Better better) {
    firstDay_ = std::min(firstDay_, other.firstDay_);
    lastDay_ = std::max(lastDay_, other.lastDay_);
    for (const auto& [day, theirs] : other.days_) {
      DayCells& ours = Day(day);
      ours.refusedByScore += theirs.refusedByScore;
      auto& held = ours.*Cells;
      const auto& offered = theirs.*Cells;
      for (std::size_t k = 0; k < held.size(); ++k) {
        if (better(offered[k], held[k])) held[k] = offered[k];
      }
    }
  }

 private:
  std::unordered_map<std::int64_t, DayCells> days_;
  std::int64_t cachedDay_ = 0;
  DayCells* cached_ = nullptr;
  std::int64_t firstDay_ = INT64_MAX;
  std::int64_t lastDay_ = INT64_MIN;
  std::int64_t seenDay_ = 0;             // the local day of the last row offered
  Micros seenDayStart_ = INT64_MAX / 2;  // its first microsecond; none yet
};

}  // namespace fof2
