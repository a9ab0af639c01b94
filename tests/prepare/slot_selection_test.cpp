// The choice of each slot's fof2: nearest acceptable sample within the window, then the higher
// score, then the earlier sample; every case is also run with its rows reversed and split across
// two tables that are merged, since the workers see the rows in pieces and in any order.
#include "prepare/slot_selection.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "data/ionosonde/decimal_text.h"

namespace fof2 {
namespace {

struct Sample {
  const char* ut;
  int score;
  const char* mhz;  // "" for a row without a sample
};

struct SelectionCase {
  const char* name;
  std::vector<Sample> samples;
  std::array<int, SlotsPerDay> expected;  // kHz of the local day's five slots, 0 for none
  int refused = 0;                        // of that day
  const char* day = "2019-01-01";         // the local day looked at
  double utcOffsetHours = 0;
  std::array<int, SlotsPerDay> hours{10, 11, 12, 13, 14};
  int windowMinutes = 15;
  int minScore = 50;
  bool acceptUnknown = false;
};

IonosondeRow RowOf(const Sample& s) {
  IonosondeRow row;
  row.time = *ParseIsoTime(s.ut);
  row.score = s.score;
  row.valueText = s.mhz;
  if (*s.mhz != '\0') {
    const Thousandths khz = ToThousandths(*SplitDecimal(s.mhz));
    row.isSample = !khz.negative && khz.magnitude > 0;
    row.kilohertz = static_cast<int>(khz.magnitude);
  }
  return row;
}

SelectionRules RulesOf(const SelectionCase& c) {
  SelectionRules rules;
  rules.utcOffset = static_cast<Micros>(c.utcOffsetHours * MicrosPerHour);
  rules.hours = c.hours;
  rules.window = c.windowMinutes * MicrosPerMinute;
  rules.minScore = c.minScore;
  rules.acceptUnknownScore = c.acceptUnknown;
  return rules;
}

void ExpectDay(const SlotTable& table, const SelectionCase& c, const char* how) {
  SCOPED_TRACE(how);
  const std::int64_t day = DayOf(*ParseIsoTime(std::string(c.day) + "T00:00Z"));
  std::array<int, SlotsPerDay> got{};
  int refused = 0;
  if (const auto found = table.days().find(day); found != table.days().end()) {
    for (std::size_t k = 0; k < SlotsPerDay; ++k) {
      got[k] = found->second.slots[k].present ? found->second.slots[k].kilohertz : 0;
    }
    refused = found->second.refusedByScore;
  }
  EXPECT_EQ(got, c.expected);
  EXPECT_EQ(refused, c.refused);
}

const Sample Dashes(const char* ut, int score) { return {ut, score, ""}; }

TEST(SlotSelection, NearestAcceptableSampleThenScoreThenEarlier) {
  const SelectionCase cases[] = {
      {"the nearest wins",
       {{"2019-01-01T10:05Z", 90, "4.0"}, {"2019-01-01T09:58Z", 60, "4.1"}},
       {4100, 0, 0, 0, 0}},
      {"the window is inclusive",
       {{"2019-01-01T10:15:00Z", 90, "4.0"}, {"2019-01-01T10:45:00Z", 90, "4.4"}},
       {4000, 4400, 0, 0, 0}},
      {"a microsecond past the window is out",
       {{"2019-01-01T10:15:00.000001Z", 90, "4.0"}},
       {0, 0, 0, 0, 0}},
      {"a window of 0 takes the full hour only",
       {{"2019-01-01T10:00:00Z", 90, "4.0"}, {"2019-01-01T11:00:01Z", 90, "4.1"}},
       {4000, 0, 0, 0, 0},
       0,
       "2019-01-01",
       0,
       {10, 11, 12, 13, 14},
       0},
      {"at equal distance the higher score",
       {{"2019-01-01T09:55Z", 80, "4.0"}, {"2019-01-01T10:05Z", 90, "4.1"}},
       {4100, 0, 0, 0, 0}},
      {"manual scaling ranks above every automatic score",
       {{"2019-01-01T09:55Z", 100, "4.0"}, {"2019-01-01T10:05Z", 999, "4.1"}},
       {4100, 0, 0, 0, 0}},
      {"at equal distance and score the earlier",
       {{"2019-01-01T10:05Z", 80, "4.1"}, {"2019-01-01T09:55Z", 80, "4.0"}},
       {4000, 0, 0, 0, 0}},
      {"same time and score: the smaller value, whatever the order",
       {{"2019-01-01T10:00Z", 80, "4.1"}, {"2019-01-01T10:00Z", 80, "4.0"}},
       {4000, 0, 0, 0, 0}},
      {"a score below the minimum is refused and counted",
       {{"2019-01-01T10:00Z", 40, "4.0"}, {"2019-01-01T10:10Z", 60, "4.1"}},
       {4100, 0, 0, 0, 0},
       1},
      {"the minimum itself is accepted", {{"2019-01-01T10:00Z", 50, "4.0"}}, {4000, 0, 0, 0, 0}},
      {"999 is accepted above any minimum",
       {{"2019-01-01T10:00Z", 100, "4.0"}, {"2019-01-01T10:10Z", 999, "4.1"}},
       {4100, 0, 0, 0, 0},
       1,
       "2019-01-01",
       0,
       {10, 11, 12, 13, 14},
       15,
       101},
      {"-1 is refused by default", {{"2019-01-01T10:00Z", -1, "4.0"}}, {0, 0, 0, 0, 0}, 1},
      {"-1 is accepted when asked",
       {{"2019-01-01T10:00Z", -1, "4.0"}},
       {4000, 0, 0, 0, 0},
       0,
       "2019-01-01",
       0,
       {10, 11, 12, 13, 14},
       15,
       50,
       true},
      {"-1 ranks below an accepted score",
       {{"2019-01-01T10:05Z", -1, "4.0"}, {"2019-01-01T09:55Z", 50, "4.1"}},
       {4100, 0, 0, 0, 0},
       0,
       "2019-01-01",
       0,
       {10, 11, 12, 13, 14},
       15,
       50,
       true},
      {"a minimum of 0 still refuses -1",
       {{"2019-01-01T10:00Z", -1, "4.0"}, {"2019-01-01T11:00Z", 0, "4.1"}},
       {0, 4100, 0, 0, 0},
       1,
       "2019-01-01",
       0,
       {10, 11, 12, 13, 14},
       15,
       0},
      {"no score is acceptable, and ranks below a score",
       {{"2019-01-01T10:05Z", NoScore, "4.0"},
        {"2019-01-01T09:55Z", 0, "4.1"},
        {"2019-01-01T11:00Z", NoScore, "4.2"}},
       {4000, 4200, 0, 0, 0},
       1},
      {"no sample and 0 are passed over",
       {Dashes("2019-01-01T10:00Z", 90),
        {"2019-01-01T10:01Z", 90, "0.000"},
        {"2019-01-01T10:14Z", 60, "4.1"}},
       {4100, 0, 0, 0, 0}},
      {"a refused sample in two windows counts once",
       {{"2019-01-01T10:30Z", 10, "4.0"}},
       {0, 0, 0, 0, 0},
       1,
       "2019-01-01",
       0,
       {10, 11, 12, 13, 14},
       30},
      {"overlapping windows each take their nearest",
       {{"2019-01-01T10:30Z", 90, "4.0"}, {"2019-01-01T10:50Z", 90, "4.5"}},
       {4000, 4500, 0, 0, 0},
       0,
       "2019-01-01",
       0,
       {10, 11, 12, 13, 14},
       40},
      {"local time is UT plus the offset",
       {{"2019-01-01T15:00Z", 90, "4.0"}, {"2019-01-01T10:00Z", 90, "9.0"}},
       {4000, 0, 0, 0, 0},
       0,
       "2019-01-01",
       -5},
      {"a positive offset moves the local day forward",
       {{"2018-12-31T23:30Z", 90, "4.0"}},
       {0, 0, 0, 0, 4000},
       0,
       "2019-01-01",
       14.5},
      {"a fractional offset",
       {{"2019-01-01T13:30Z", 90, "4.0"}, {"2019-01-01T04:45Z", 90, "4.5"}},
       {4000, 0, 0, 0, 0},
       0,
       "2019-01-01",
       -3.5},
      {"the hours in their given order",
       {{"2019-01-01T14:00Z", 90, "4.0"}, {"2019-01-01T09:00Z", 90, "5.0"}},
       {4000, 0, 5000, 0, 0},
       0,
       "2019-01-01",
       0,
       {14, 13, 9, 16, 8}},
      {"a sample before local midnight belongs to the next day's hour 0",
       {{"2018-12-31T23:50Z", 90, "4.0"}, {"2019-01-01T23:55Z", 90, "4.5"}},
       {4000, 0, 0, 0, 0},
       0,
       "2019-01-01",
       0,
       {0, 6, 12, 18, 23}},
      {"times off the minute, cadence 15 then 5 minutes",
       {{"2019-01-01T09:45:10Z", 90, "3.9"},
        {"2019-01-01T10:00:17Z", 90, "4.0"},
        {"2019-01-01T10:15:10Z", 90, "4.1"},
        {"2019-01-01T10:59:43Z", 90, "4.7"},
        {"2019-01-01T11:04:50Z", 90, "4.8"}},
       {4000, 4700, 0, 0, 0}},
  };
  for (const SelectionCase& c : cases) {
    SCOPED_TRACE(c.name);
    const SelectionRules rules = RulesOf(c);
    SlotTable forward, backward, left, right;
    for (const Sample& s : c.samples) forward.Offer(RowOf(s), rules);
    for (auto s = c.samples.rbegin(); s != c.samples.rend(); ++s) backward.Offer(RowOf(*s), rules);
    for (std::size_t i = 0; i < c.samples.size(); ++i) {
      (i % 2 == 0 ? right : left).Offer(RowOf(c.samples[i]), rules);
    }
    left.Merge(right);
    ExpectDay(forward, c, "forward");
    ExpectDay(backward, c, "backward");
    ExpectDay(left, c, "merged");
  }
}

TEST(SlotSelection, TheTableCoversTheLocalDaysOfEveryRowRead) {
  SelectionRules rules;
  rules.utcOffset = -5 * MicrosPerHour;
  SlotTable table;
  EXPECT_TRUE(table.empty());
  table.Offer(RowOf(Dashes("2019-01-03T02:00Z", 90)), rules);  // local 2019-01-02 21:00
  table.Offer(RowOf({"2019-01-05T15:00Z", 90, "4.0"}), rules);
  EXPECT_FALSE(table.empty());
  EXPECT_EQ(table.firstDay(), DaysFromCivil({2019, 1, 2}));
  EXPECT_EQ(table.lastDay(), DaysFromCivil({2019, 1, 5}));
  EXPECT_EQ(SlotTime(DaysFromCivil({2019, 1, 5}), 10, rules), *ParseIsoTime("2019-01-05T15:00Z"));
}

TEST(SlotSelection, ScoreRules) {
  SelectionRules rules;
  rules.minScore = 70;
  struct Case {
    int score;
    bool unknownAccepted;
    bool acceptable;
  };
  const Case cases[] = {{70, false, true},  {69, false, false}, {100, false, true},
                        {999, false, true}, {998, false, true}, {-1, false, false},
                        {-1, true, true},   {0, true, false},   {NoScore, false, true}};
  for (const Case& c : cases) {
    rules.acceptUnknownScore = c.unknownAccepted;
    EXPECT_EQ(ScoreAcceptable(c.score, rules), c.acceptable) << c.score << " " << c.unknownAccepted;
  }
}

}  // namespace
}  // namespace fof2
