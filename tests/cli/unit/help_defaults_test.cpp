// The defaults and ranges the help states, each held against the constant the code uses, and the
// command line without the option giving that constant.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/harmonic_smoothing.h"
#include "cli/command_functions.h"
#include "cli/command_line.h"
#include "cli/command_table.h"
#include "cli/help_text.h"
#include "cli/trend_map_options.h"
#include "data/archive_paths.h"
#include "data/study_config.h"
#include "data/year_span.h"
#include "prepare/ionosonde_reading.h"
#include "prepare/slot_selection.h"
#include "views/chart_sink.h"
#include "views/trend_statistics_format.h"
#include "views/year_overview.h"

namespace fof2 {
namespace {

// Runs of blanks and line ends as one space: the help wraps its lines.
std::string Words(std::string_view text) {
  std::string words;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\n';
    if (!blank) {
      words += c;
    } else if (!words.empty() && words.back() != ' ') {
      words += ' ';
    }
  }
  return words;
}

std::string Number(int value) { return std::to_string(value); }

std::string Colour(Colour colour) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(colour));
  return text;
}

TEST(HelpDefaults, EachPrintedDefaultIsItsConstant) {
  const SelectionRules rules;
  std::string hours;
  for (const int hour : rules.hours) (hours += hours.empty() ? "" : ",") += Number(hour);
  const std::string span = Number(YearSpan{}.first) + " to " + Number(YearSpan{}.last);
  const struct {
    std::string_view topic;  // empty: the whole tool's help
    std::string text;
  } cases[] = {
      {"trend", "--order K order of the harmonic smoothing, " + Number(LowestTrendOrder) + " to " +
                    Number(HighestTrendOrder) + "; default " + Number(DefaultTrendOrder)},
      {"trend", "1 (January) to 12; default " + Number(MonthTrendSelection{}.monthIndex + 1)},
      {"trend",
       "(ABCne.dat); default " + std::string(RegressionName(MonthTrendSelection{}.regression))},
      {"stats", "Runs the month trend view (trend order " + Number(DefaultTrendOrder) + ")"},
      {"import-ionosonde", "[--hours " + hours + "]"},
      {"import-ionosonde", "in its order; default " + hours},
      {"import-ionosonde", "[--min-score " + Number(rules.minScore) + "]"},
      {"import-ionosonde", "0 to " + Number(ManualScore) + "; CS " + Number(ManualScore) +
                               " (scaled by hand) is always taken, CS " + Number(UnknownScore) +
                               " (unknown)"},
      {"import-ionosonde", "always; default " + Number(rules.minScore)},
      {"import-ionosonde",
       "0 to 719; default " + Number(static_cast<int>(rules.window / MicrosPerMinute))},
      {"import-ionosonde", "[--first-year " + Number(IonosondeSeriesRequest{}.firstYear) + "]"},
      {"import-ionosonde", "1800 to 2100; default " + Number(IonosondeSeriesRequest{}.firstYear)},
      {"hourly-medians", "[--window " + Number(HourlyMediansWindowMinutes) + "]"},
      {"hourly-medians", "0 to 719; default " + Number(HourlyMediansWindowMinutes)},
      {"hourly-medians", "[--min-score " + Number(rules.minScore) + "]"},
      {"trend-map", "at least N days, 1 to 31; default " + Number(DefaultMapMinCount)},
      {"trend-map", "of its days have one, 1 to 31; default " + Number(DefaultMapMinDays)},
      {"trend-map", "ap (a + b·P + d·Ap); default " +
                        std::string(Describe(TrendMapOptions{}.models.front()).name)},
      {"trend-span", "(last - first + 1), 3 to " + Number(MaxSpanYears) + "; default " +
                         Number(DefaultSpanMinYears)},
      {"build-medians", "Reads the daily archives for " + span},
      {"build-medians", "(at most " + Number(MaxSpanYears) + ", within " +
                            Number(EarliestSpanYear) + " to " + Number(LatestSpanYear) +
                            "): those build-medians reads (default " + YearSpanText(YearSpan{})},
      {"build-medians", "docs/indices.md); default " + std::string(Describe(Study{}.index).name)},
      {"overview", "the year to draw, " + Number(FirstOverviewYear) + " to 9999"},
      {"", "per calendar month over " + span + "."},
      {"", "(holds d-disk/dbi); default " + ArchiveRoots{}.driveF},
      {"", "(holds 2024/zelvar.v53/ggf); default " + ArchiveRoots{}.driveD},
      {"", "blue " + Colour(Blue) + ", red " + Colour(Red) + ", green " + Colour(Green) + "."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const CommandEntry* topic = c.topic.empty() ? nullptr : FindCommand(c.topic);
    ASSERT_EQ(topic == nullptr, c.topic.empty());
    EXPECT_NE(Words(HelpText(topic)).find(Words(c.text)), std::string::npos);
  }
}

// The columns stats names are the CSV's header, wrapped.
TEST(HelpDefaults, StatisticsColumnsAreTheCsvHeader) {
  const std::string help = HelpText(FindCommand("stats"));
  const std::string intro = "nan where not available):\n";
  const std::size_t start = help.find(intro);
  ASSERT_NE(start, std::string::npos);
  const std::size_t end = help.find("\ntitle_slope is", start);
  ASSERT_NE(end, std::string::npos);
  std::string columns;
  for (const char c : help.substr(start + intro.size(), end - start - intro.size())) {
    if (c != ' ' && c != '\n') columns += c;
  }
  EXPECT_EQ(columns, TrendStatisticsCsvHeader());
  for (std::size_t line = start; line < end; line = help.find('\n', line + 1)) {
    EXPECT_LE(help.find('\n', line + 1) - line - 1, HelpWidth);
  }
}

// A command line without the option gets the default its help states.
TEST(HelpDefaults, LinesWithoutTheOptionGetTheDefault) {
  const Invocation trend = ParseCommandLine(std::vector<std::string_view>{"trend"});
  EXPECT_EQ(trend.trend.trendOrder, DefaultTrendOrder);
  const std::string highest = std::to_string(HighestTrendOrder);
  const std::string lowest = std::to_string(LowestTrendOrder);
  EXPECT_EQ(
      ParseCommandLine(std::vector<std::string_view>{"trend", "--order", highest}).trend.trendOrder,
      HighestTrendOrder);
  EXPECT_EQ(
      ParseCommandLine(std::vector<std::string_view>{"trend", "--order", lowest}).trend.trendOrder,
      LowestTrendOrder);
  const std::string above = std::to_string(HighestTrendOrder + 1);
  EXPECT_THROW(ParseCommandLine(std::vector<std::string_view>{"trend", "--order", above}),
               UsageError);
  const Invocation import = ParseCommandLine(std::vector<std::string_view>{
      "import-ionosonde", "--format", "csv", "--utc-offset", "0", "f"});
  EXPECT_EQ(import.ionosonde.series.rules.hours, SelectionRules{}.hours);
  EXPECT_EQ(import.ionosonde.series.rules.window, SelectionRules{}.window);
  EXPECT_EQ(import.ionosonde.series.rules.minScore, SelectionRules{}.minScore);
  EXPECT_EQ(import.ionosonde.series.firstYear, IonosondeSeriesRequest{}.firstYear);
  const Invocation hourly = ParseCommandLine(
      std::vector<std::string_view>{"hourly-medians", "--format", "csv", "--utc-offset", "0", "f"});
  EXPECT_EQ(hourly.ionosonde.series.rules.window, HourlyMediansWindowMinutes * MicrosPerMinute);
}

}  // namespace
}  // namespace fof2
