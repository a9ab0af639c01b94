// The command line of fof2trend: which command runs, with which settings, and its help texts.
#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cli/trend_map_options.h"
#include "data/solar_index.h"
#include "data/year_span.h"
#include "prepare/ionosonde_import.h"
#include "prepare/regression_table_builder.h"
#include "text/messages.h"
#include "views/fit_quality.h"
#include "views/month_trend.h"

namespace fof2 {

enum class Command {
  Window,
  Help,
  Version,
  Trend,
  Stats,
  Quality,
  Overview,
  BuildMedians,
  BuildRegression,
  ImportGfz,
  ImportIonosonde,
  HourlyMedians,
  TrendMap,
  TrendSpan
};

enum class OutputFormat { Table, Csv, Ops };

// stats: the months (indexes 0 to 11) and regressions whose statistics are printed.
struct StatisticsRequest {
  std::vector<int> monthIndexes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  std::vector<Regression> regressions = {Regression::Fof2, Regression::Ne};
};

// --size WxH: a figure's width and height in the window's pixels.
struct FigureSize {
  int width = 0;
  int height = 0;
  bool operator==(const FigureSize&) const = default;
};

struct Invocation {
  Command command = Command::Window;
  std::vector<std::string> directories;  // each -C in the order given
  std::optional<std::string> driveF;     // --drive-f: in place of FOF2TREND_DRIVE_F
  std::optional<std::string> driveD;     // --drive-d: in place of FOF2TREND_DRIVE_D
  OutputFormat format = OutputFormat::Table;
  bool service = false;       // the window with its hidden controls shown
  MonthTrendSelection trend;  // trend: the start-up view unless given
  StatisticsRequest stats;
  FitQuantity quality = FitQuantity::R2;
  FittedQuantity table = FittedQuantity::Fof2;  // build-regression --table
  int year = 0;                                 // overview
  std::string gfzList;                          // import-gfz
  bool force = false;                           // import-gfz, import-ionosonde
  IonosondeImportRequest ionosonde;             // import-ionosonde, hourly-medians (its series)
  std::string comparePath;                      // hourly-medians --compare
  std::optional<Command> helpTopic;    // help: the command it explains, none for the whole tool
  std::optional<YearSpan> years;       // --years: the span read, or in place of study.conf's
  std::optional<SolarIndex> proxy;     // build-medians --proxy
  std::optional<std::string> plot;     // --plot FILE: the view's charts saved as one figure
  std::optional<FigureSize> plotSize;  // --size, with --plot
  std::optional<Language> language;    // --lang
  TrendMapOptions map;                 // trend-map, trend-span
};

// A command line that cannot run; what() says why. The program exits with status 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The language of the run, before the command line is parsed (so that its errors are in it too):
// --lang's value, else `environment` (FOF2TREND_LANG's value, may be null or empty), else none.
// Throws UsageError for a value that names no language.
std::optional<Language> LanguageOf(std::span<const std::string_view> args, const char* environment);

// Parses the arguments after the program name. Options may stand before or after the command.
Invocation ParseCommandLine(std::span<const std::string_view> args);

// The help of one command, or of the whole tool when `topic` is empty.
std::string HelpText(std::optional<Command> topic);

}  // namespace fof2
