// Choosing the fof2 of every local hour of every local day from a stream of samples, as the slots
// of a daily record are chosen (slot_selection.h): per hour the acceptable sample nearest to it
// within the window. The value is kept exactly, for the monthly medians of each hour.
#pragma once

#include <array>
#include <cstdint>

#include "data/ionosonde/decimal_text.h"
#include "data/ionosonde/ionosonde_format.h"
#include "prepare/candidate_days.h"
#include "prepare/slot_selection.h"

namespace fof2 {

inline constexpr int HoursPerDay = 24;

struct HourCandidate {
  Micros distance = 0;  // |sample time - the hour's time|
  Micros time = 0;      // UT
  std::int64_t units = 0;
  int score = NoScore;
  std::int8_t decimals = 0;  // the value is units x 10^-decimals MHz
  bool present = false;
  ScaledDecimal value() const { return {units, decimals}; }
};

// The same order as the slots' Better: nearer, then the higher score (no score below every
// score), then the earlier, then the smaller value.
bool Better(const HourCandidate& a, const HourCandidate& b);

struct DayHours {
  std::array<HourCandidate, HoursPerDay> hours;
  int refusedByScore = 0;  // samples within an hour's window whose score is not acceptable
};

class HourTable : public CandidateDays<DayHours> {
 public:
  // A table of exact values: the reader refuses a sample whose value it cannot hold.
  static constexpr bool TakesExactValues = true;

  // Offers one row read (a sample or not) whose UT is row.time; rules.hours is not used.
  void Offer(const IonosondeRow& row, const SelectionRules& rules);
  void Merge(const HourTable& other);
};

}  // namespace fof2
