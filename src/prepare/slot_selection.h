// Choosing the five fof2 values of each local day from a stream of samples: per local hour the
// acceptable sample nearest to it within a window, kept in a CandidateDays table.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "data/ionosonde/ionosonde_format.h"
#include "data/ionosonde/utc_time.h"
#include "prepare/candidate_days.h"

namespace fof2 {

inline constexpr int SlotsPerDay = 5;

struct SelectionRules {
  Micros utcOffset = 0;                                    // local time = UT + utcOffset
  std::array<int, SlotsPerDay> hours{10, 11, 12, 13, 14};  // local hours, 0 to 23
  Micros window = 15 * MicrosPerMinute;                    // inclusive, below 12 hours
  int minScore = 50;
  bool acceptUnknownScore = false;  // score -1
};

inline constexpr int ManualScore = 999;
inline constexpr int UnknownScore = -1;

// The fof2 text of a chosen sample, kept for the audit of the choices.
struct ValueText {
  std::array<char, 24> text{};
  std::uint8_t size = 0;  // a longer text keeps its first 23 characters and a '~'
  std::string_view view() const { return {text.data(), size}; }
  static ValueText Of(std::string_view value);
};

struct Candidate {
  bool present = false;
  Micros distance = 0;  // |sample time - slot time|
  Micros time = 0;      // UT
  int score = NoScore;
  int kilohertz = 0;
  ValueText value;
};

struct DaySlots {
  std::array<Candidate, SlotsPerDay> slots;
  int refusedByScore = 0;  // samples within a slot's window whose score is not acceptable
};

// The slots of every local day seen, and the span of local days the rows covered.
class SlotTable : public CandidateDays<DaySlots> {
 public:
  // Offers one row read (a sample or not) whose UT is row.time.
  void Offer(const IonosondeRow& row, const SelectionRules& rules);
  // Takes in another table's candidates, counts and span.
  void Merge(const SlotTable& other);
};

// The UT of the slot of local day `day` (days since 1970-01-01) and local hour `hour`.
Micros SlotTime(std::int64_t day, int hour, const SelectionRules& rules);

// The score rule, shared by the slot and the hour selections: CS >= minScore or CS = 999; -1 only
// when accepted; a sample without a score always.
bool ScoreAcceptable(int score, const SelectionRules& rules);

}  // namespace fof2
