// Choosing the five fof2 values of each local day from a stream of samples: per local hour the
// acceptable sample nearest to it within a window. Only the best candidate of every slot so far
// is kept, so a series of any length takes memory by days, not by rows; tables filled apart (in
// parallel) merge into the same result in any order.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "data/ionosonde/ionosonde_format.h"
#include "data/ionosonde/utc_time.h"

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
class SlotTable {
 public:
  SlotTable() = default;
  SlotTable(SlotTable&&) = default;  // the elements stay where they are, and so the cached one
  SlotTable& operator=(SlotTable&&) = default;
  SlotTable(const SlotTable&) = delete;
  SlotTable& operator=(const SlotTable&) = delete;

  // Offers one row read (a sample or not) whose UT is row.time.
  void Offer(const IonosondeRow& row, const SelectionRules& rules);
  // Takes in another table's candidates, counts and span.
  void Merge(const SlotTable& other);

  const std::unordered_map<std::int64_t, DaySlots>& days() const { return days_; }
  bool empty() const { return firstDay_ > lastDay_; }
  std::int64_t firstDay() const { return firstDay_; }  // local day numbers (days since 1970-01-01)
  std::int64_t lastDay() const { return lastDay_; }

 private:
  DaySlots& Day(std::int64_t day);

  std::unordered_map<std::int64_t, DaySlots> days_;
  std::int64_t cachedDay_ = 0;
  DaySlots* cached_ = nullptr;
  std::int64_t firstDay_ = INT64_MAX;
  std::int64_t lastDay_ = INT64_MIN;
  std::int64_t seenDay_ = 0;             // the local day of the last row offered
  Micros seenDayStart_ = INT64_MAX / 2;  // its first microsecond; none yet
};

// The UT of the slot of local day `day` (days since 1970-01-01) and local hour `hour`.
Micros SlotTime(std::int64_t day, int hour, const SelectionRules& rules);

// The score rule, shared by the slot and the hour selections: CS >= minScore or CS = 999; -1 only
// when accepted; a sample without a score always.
bool ScoreAcceptable(int score, const SelectionRules& rules);

}  // namespace fof2
