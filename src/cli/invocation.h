// What a command line asks for: the command's row, the settings of its options, the shared ones.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/trend_map_options.h"
#include "data/indices/index_format.h"
#include "data/solar_index.h"
#include "data/year_span.h"
#include "prepare/ionosonde_import.h"
#include "prepare/regression_table_builder.h"
#include "text/messages.h"
#include "views/fit_quality.h"
#include "views/month_trend.h"

namespace fof2 {

struct CommandEntry;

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

// import-index: the format, the user's name of its one index, the files.
struct IndexImportSettings {
  const IndexFormat* format = nullptr;
  std::string name;
  bool replace = false;
  std::vector<std::string> files;
};

struct Invocation {
  const CommandEntry* command = nullptr;  // its row in the command table; none: the window
  bool version = false;                   // --version: the version and nothing else
  std::vector<std::string> directories;   // each -C in the order given
  std::optional<std::string> driveF;      // --drive-f: in place of FOF2TREND_DRIVE_F
  std::optional<std::string> driveD;      // --drive-d: in place of FOF2TREND_DRIVE_D
  OutputFormat format = OutputFormat::Table;
  bool service = false;       // the window with its hidden controls shown
  MonthTrendSelection trend;  // trend: the start-up view unless given
  StatisticsRequest stats;
  FitQuantity quality = FitQuantity::R2;
  // build-regression --table: the table fitted.
  FittedQuantity table = FittedQuantity::Fof2;
  int year = 0;                      // overview
  std::string gfzList;               // import-gfz
  bool force = false;                // import-gfz, import-ionosonde
  IonosondeImportRequest ionosonde;  // import-ionosonde, hourly-medians (its series)
  std::string comparePath;           // hourly-medians --compare
  // What the report says first of the line's inputs: the offset a --utc-offset finer than a
  // microsecond was taken as, a file given twice and read once.
  std::vector<std::string> inputNotes;
  // help: the command it explains, none for the whole tool.
  const CommandEntry* helpTopic = nullptr;
  std::optional<YearSpan> years;          // --years: the span read, or in place of study.conf's
  std::optional<SolarIndex> proxy;        // build-medians --proxy
  std::optional<std::string> plot;        // --plot FILE: the view's charts saved as one figure
  std::optional<FigureSize> plotSize;     // --size, with --plot or --plot-months
  std::optional<std::string> style;       // --style NAME|FILE: a figure for print
  std::optional<std::string> plotMonths;  // trend --plot-months FILE: the twelve months' Chart3
  bool sameScale = false;                 // --same-scale, with --plot-months
  std::optional<Language> language;       // --lang
  IndexImportSettings indexImport;        // import-index
  std::string commandLine;                // as given, for the import logs
  TrendMapOptions map;                    // trend-map, trend-span
};

// A command line that cannot run; what() says why. The program exits with status 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace fof2
