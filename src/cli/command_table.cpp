// The command table: every batch command with its options, its help and the functions that run
// it. The help states the defaults and ranges from the constants the commands use.
#include "cli/command_table.h"

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/harmonic_smoothing.h"
#include "cli/command_functions.h"
#include "cli/help_text.h"
#include "cli/option_values.h"
#include "data/year_span.h"
#include "prepare/ionosonde_reading.h"
#include "prepare/slot_selection.h"
#include "views/trend_map/trend_map_csv.h"
#include "views/trend_statistics_format.h"

namespace fof2 {

namespace {

// A CSV header wrapped at its commas within 88 columns, each line indented by two.
std::string ColumnsHelp(std::string_view header) {
  constexpr std::size_t Width = 88;
  std::string text;
  std::string line = "  ";
  for (std::size_t start = 0; start < header.size();) {
    const std::size_t end = std::min(header.find(',', start), header.size() - 1) + 1;
    const std::string_view field = header.substr(start, end - start);
    if (line.size() > 2 && line.size() + field.size() > Width) {
      text += line + "\n";
      line = "  ";
    }
    line += field;
    start = end;
  }
  return text + line + "\n";
}

// The header line of a CSV text, without its line end.
std::string HeaderOf(const std::string& csv) { return csv.substr(0, csv.find('\n')); }

std::string DefaultSpanText() {
  return std::to_string(YearSpan{}.first) + " to " + std::to_string(YearSpan{}.last);
}

const std::string TrendHelp =
    "Loads ABCne.dat and ABCf2.dat from the working directory as the window does on start-up\n"
    "(a table that is missing or short is reported on standard error and its entries are 0)\n"
    "and draws the month trend view from fof2_f107_MM.dat: Chart1 the observed (blue) and\n"
    "model (red) fof2 by year; Chart3 the deviations in kHz (blue), their straight line\n"
    "(red) and the harmonic smoothing (green, NaN for a year no window covers) with the\n"
    "slope in its title; Chart2 fof2 or Ne against F10.7 (blue) with the month's regression\n"
    "line (red) and R2 and Corr in its title.\n"
    "A study.conf in the working directory chooses the years (the straight line runs from\n"
    "the first to the last, the smoothing has one slot per year, the order goes up to their\n"
    "number) and names the solar index; --years overrides its span.";

const std::string StatsHelp =
    "Runs the month trend view (trend order " + std::to_string(DefaultTrendOrder) +
    ") for each month and regression and computes,\n"
    "on the deviations it draws on Chart3 (x the year, y in kHz, ordered by year), the\n"
    "trend statistics of docs/statistics.md: the least-squares slope with its standard\n"
    "error, p-value and 95 % interval; the lag-1 autocorrelation r1 of the residuals, the\n"
    "effective sample size and the interval adjusted for it; Sen's slope with its 95 %\n"
    "interval; the Mann-Kendall test and its Hamed-Rao correction for serial correlation.\n"
    "Slopes and intervals are in kHz per year; * marks a p-value below 0.05, where the\n"
    "test rejects 'no trend' at the 5 % level. A month whose view fails gets its error in\n"
    "its row and the other months go on; the exit status is then 1.\n"
    "\n"
    "CSV columns (numbers as \"%.17g\", nan where not available):\n" +
    ColumnsHelp(TrendStatisticsCsvHeader()) +
    "title_slope is the slope the Chart3 title shows; error is empty or the message that\n"
    "ended the month's view, with every number nan.\n"
    "The study.conf of the working directory chooses the years and the solar index as for\n"
    "'trend'; --years overrides its span.";

const std::string QualityHelp =
    "Loads both tables as 'trend' does and draws Chart4: series 0 from ABCne.dat (blue),\n"
    "series 1 from ABCf2.dat (red), x the month number 1 to 12.";

const std::string OverviewHelp =
    "Draws Chart1 from the daily archives: series 0 the overview value of each daily record\n"
    "file of the year (blue, by day of the year, values of 0 or below left out), series 1\n"
    "each group of the year's station file times 100 (red). The log names the listing\n"
    "pattern and the station file, and says so when the year has no record file. Missing\n"
    "files are skipped.";

const std::string BuildMediansHelp =
    "Reads the daily archives for " + DefaultSpanText() +
    " and replaces fof2_f107_01.dat to\n"
    "fof2_f107_12.dat in the working directory with the monthly medians of F10.7 and fof2.\n"
    "The files are replaced only when the whole run has succeeded: a failed or cancelled\n"
    "(Ctrl-C) run leaves them as they were. The log names each year's index file, then\n"
    "each month's years before and after the rebuild. When standard error is a terminal it\n"
    "shows a progress bar.\n"
    "--years and --proxy choose another span or solar index; such a run also writes\n"
    "study.conf (years = FIRST-LAST, proxy = NAME) beside the twelve files, replaced with\n"
    "them, and a run with neither removes a study.conf it replaces. See docs/study.md.";

const std::string BuildRegressionHelp =
    "Fits, for each month, the median fof2 against the median F10.7 of fof2_f107_MM.dat by\n"
    "least squares and replaces ABCf2.dat in the working directory with the twelve lines of\n"
    "slope, intercept, R2 and Corr. When a month fails the old table stays as it was.\n"
    "With --table ne it fits the electron density of each median fof2 instead,\n"
    "Ne = fof2^2 x 10^6 / 81 in cm-3 (as the trend view's Ne regression draws it), into\n"
    "ABCne.dat. Beside the table it writes ABCf2.sources (ABCne.sources), the SHA-256 of each\n"
    "monthly file fitted, replaced with the table: trend, stats, quality and the window warn\n"
    "when the table in use was fitted to other monthly files than the folder holds.";

const std::string ImportGfzHelp =
    "Reads the GFZ list of daily Kp, ap, Ap, SN and F10.7 (the whole edition since 1932 or\n"
    "any part of it, '#' header lines included) and writes each year's rows unchanged to\n"
    "gfz_YEAR.dat in the index folder under the root given by --drive-d or FOF2TREND_DRIVE_D\n"
    "(one of them is required: an import has no default root), each file whole or not at\n"
    "all. Without --force an existing year file stops the import before anything is\n"
    "written. Reports each year written and marks the years with fewer rows than days.\n"
    "A day the list lacks before a year's last row gets a placeholder row in its place: its\n"
    "date, then -1 (\"no value\") in every other column. The index reader finds each day by\n"
    "its place in the file, so without it every later day of the year would be read as the\n"
    "day before; the days after a year's last row are left out.";

const std::string ImportIonosondeHelp =
    "Reads fof2 series from the FILEs (GIRO tabulated characteristics, a SPIDR CSV export,\n"
    "a plain CSV or the World Data Centres' hourly tables aswfc and iiwg; any number of\n"
    "files, in any order, each plain or gzip-compressed) as one series, and writes one\n"
    "daily record file per local day into the record folder under the root given by\n"
    "--drive-f or FOF2TREND_DRIVE_F (one of them is required: an import has no default\n"
    "root; d-disk/dbi/YEAR/YYYYMMDD.dbi), so that build-medians reads it. A record holds\n"
    "five fof2 values in kHz, one per local hour of\n"
    "--hours: the sample nearest to the hour within --window minutes that has a value above\n"
    "0 and an accepted score; at equal distance the higher score, then the earlier sample;\n"
    "0 when there is none. kHz is the MHz value times 1000 rounded half to even, taken from\n"
    "its digits. Every other byte of the 2512-byte record is 0. A day without any value\n"
    "gets no file. The whole input is read and checked first: a row that cannot be read,\n"
    "or a fof2 above 32.767 MHz, stops the import with the file and line named and nothing\n"
    "written. Without --force an existing record stops it before anything is written.\n"
    "Each file is written whole under a temporary name and renamed. Prints per local month\n"
    "the days written, the hourly slots filled and empty, and the samples refused by score.\n"
    "See docs/ionosonde-import.md and, for aswfc and iiwg, docs/hourly-medians.md.";

const std::string HourlyMediansHelp =
    "Reads fof2 series from the FILEs as import-ionosonde does (the same formats, files in\n"
    "any order, plain or gzip) and replaces hourly_medians.csv in the working directory with\n"
    "the monthly median of fof2 for each local hour 0 to 23: for every local day and hour\n"
    "the accepted sample nearest to the full hour within --window minutes (both ends\n"
    "included, so one sample may serve two hours and the neighbouring day), the month that\n"
    "of the local date. One row per year, month and hour with a value:\n"
    "  year,month,hour,median_mhz,count,lower_quartile_mhz,upper_quartile_mhz\n"
    "The median of an even count is the mean of the two middle values; the quartiles are\n"
    "the medians of the lower and the upper half (the middle value of an odd count in\n"
    "neither). Numbers are exact decimals in their shortest form, in MHz. The whole input\n"
    "is read and checked first: a field that cannot be read stops the run with the file\n"
    "and line named and nothing written. With an iiwg input whose meridian time equals\n"
    "--utc-offset the report says how many of the file's published hourly medians the\n"
    "computed ones equal, and --compare writes those that differ. Prints the rows read,\n"
    "the values used and dropped, the cells written and their span. See\n"
    "docs/hourly-medians.md.";

const std::string ImportIndexHelp =
    "Reads the FILEs, all of one format, and merges their daily values into indices.csv in\n"
    "the data folder, which must be given with -C DIR (an import has no default folder):\n"
    "one row per day with any value, in date order, the column date (YYYY-MM-DD), then\n"
    "f107obs, f107adj, f30, f15, f8, f3_2, sn, ap when present, then the names given with\n"
    "--name; an empty cell is no value. A value is the file's decimal text in its shortest\n"
    "spelling (115.000 is 115). norp: 1 GHz is f30, 2 GHz f15, 3.75 GHz f8, 9.4 GHz f3_2.\n"
    "drao: per UT day the reading nearest 20:00 UT (at equal distance the earlier, at one\n"
    "time the first in the file). cssi: only the observed block. gfz, silso: -1 is none.\n"
    "Two different values of one index for one day, from two FILEs or from indices.csv,\n"
    "stop the import naming both; with --replace the FILEs' values take the place of the\n"
    "table's. Everything is read and checked first; then indices.csv and import-log.csv\n"
    "(a row per FILE and index: time, command, file, bytes, SHA-256, rows, days) are\n"
    "replaced together, or nothing is changed. See docs/indices.md.";

const std::string IndicesHelp =
    "Prints, for every month from the first to the last with any value in indices.csv,\n"
    "year and month, then for each index its monthly mean and the days it has a value\n"
    "(NAME,NAME_days; f107p, from f107obs, after it): the mean of the month's daily values,\n"
    "none when fewer than --min-days days have one, in the shortest form that reads back\n"
    "to the same double. This is the monthly value the analyses take. See docs/indices.md.";

const std::string TrendMapHelp =
    "Reads hourly_medians.csv (the monthly median fof2 of each local hour) and indices.csv\n"
    "(the daily solar and geomagnetic indices, of which a month's value is the mean of its\n"
    "days when at least --min-days have one) from the working directory and analyses every\n"
    "cell (proxy, model, period, hour). A cell's points are years: for a month the year's\n"
    "median of that month and hour (over at least --min-count days) and the month's index\n"
    "value; for a season or the year the means of its months' medians and index values, in\n"
    "a year where every month has both (DJF of Y is December of Y-1, January and February of\n"
    "Y). Each cell fits its regression by least squares (QR on centred columns), then the\n"
    "trend of the residuals in kHz against the year with the statistics of 'stats', the\n"
    "trend e fitted inside the regression (joint_slope, with its Student p on n - k degrees\n"
    "of freedom) and the years a trend of that size needs to be detected (Weatherhead et al.\n"
    "1998). A cell with fewer than k + 3 points (k the model's coefficients) gives its error\n"
    "and n only. The years are --years, else the span of study.conf, else those with\n"
    "medians. See docs/trend-map.md.\n"
    "The summary marks, per proxy and model, the periods and hours whose trend is significant\n"
    "(the interval widened for serial correlation excludes 0) and ranks the proxies by their\n"
    "median R2, their share of significant cells and, with --split, the share of cells whose\n"
    "trend has one sign in both halves.\n"
    "\n"
    "CSV columns (numbers in shortest round-trip form, empty where not available):\n" +
    ColumnsHelp(HeaderOf(TrendMapCsv(TrendMap{}))) +
    "mean_fof2 in MHz; a, b, c, d of the regression in MHz per unit of the proxy (and of Ap);\n"
    "slopes and intervals in kHz per year; slope_percent in % per year; years_to_detect in\n"
    "years.\n"
    "--plot saves, per proxy and model, the map of the trend (x the hour, y the period, a\n"
    "colour scale symmetric about 0 in kHz per year, a dot on each significant cell, grey\n"
    "where a cell has no trend) beside the map of R2; --size is the whole figure's. With\n"
    "--period and --hour it adds, per model, the chart of each proxy's trend at that period\n"
    "and hour with its widened interval (red where significant; not under --style).";

const std::string TrendSpanHelp =
    "The analysis of one cell of 'trend-map' (the regression fitted anew) on every span of the\n"
    "study's years from FIRST to LAST with LAST - FIRST + 1 at least --min-years, in order of\n"
    "first, then last year; n counts the years of the span that have a point. * marks a span\n"
    "whose interval widened for serial correlation excludes 0. See docs/trend-map.md.\n"
    "\n"
    "CSV columns (numbers in shortest round-trip form, empty where not available):\n" +
    ColumnsHelp(HeaderOf(TrendSpanCsv({}))) +
    "Slopes and intervals in kHz per year.\n"
    "--plot saves the triangle of the spans: x the first year, y the last, the colour the\n"
    "trend on a scale symmetric about 0 in kHz per year, a dot on each significant span.";

const std::string MinScore = std::to_string(SelectionRules{}.minScore);
const std::string FirstYear = std::to_string(IonosondeSeriesRequest{}.firstYear);

const std::string ImportIonosondeSynopsis =
    "import-ionosonde --format giro|spidr|csv|aswfc|iiwg --utc-offset HOURS\n"
    "         [--station CODE] [--hours " +
    HoursText(SelectionRules{}.hours) + "] [--window MINUTES] [--min-score " + MinScore +
    "]\n"
    "         [--accept-unknown-score] [--drop-qualifiers LETTERS] [--first-year " +
    FirstYear +
    "]\n"
    "         [--source-offset HOURS] [--overview-hour H] [--picks FILE] [--force] FILE...";

const std::string HourlyMediansSynopsis =
    "hourly-medians --format giro|spidr|csv|aswfc|iiwg --utc-offset HOURS\n"
    "         [--station CODE] [--window " +
    std::to_string(HourlyMediansWindowMinutes) + "] [--min-score " + MinScore +
    "] [--accept-unknown-score]\n"
    "         [--drop-qualifiers LETTERS] [--first-year " +
    FirstYear +
    "] [--source-offset HOURS]\n"
    "         [--compare FILE] FILE...";

}  // namespace

std::span<const CommandEntry> CommandTable() {
  static const std::vector<CommandEntry> commands = {
      {.name = "trend",
       .synopsis = "trend [--month N] [--regression fof2|ne] [--order K] [--years FIRST-LAST] "
                   "[--csv | --ops | --plot FILE [--size WxH] [--style S] | --plot-months FILE "
                   "[--same-scale] [--size WxH] [--style S]]",
       .summary = "the month trend view of one month",
       .details = TrendHelp,
       .options = {"--month", "--regression", "--order", "--years", "--csv", "--ops", "--plot",
                   "--size", "--style", "--plot-months", "--same-scale"},
       .draw = DrawTrendView,
       .charts = {Chart::Chart1, Chart::Chart2, Chart::Chart3},
       .series = TrendViewSeries},
      {.name = "stats",
       .synopsis = "stats [--regression fof2|ne|both] [--month N] [--years FIRST-LAST] [--csv]",
       .summary = "significance of each month's trend (least squares, Sen, Mann-Kendall)",
       .details = StatsHelp,
       .options = {"--month", "--regression", "--years", "--csv"},
       .run = RunStatistics},
      {.name = "quality",
       .synopsis =
           "quality [--param r2|corr] [--csv | --ops | --plot FILE [--size WxH] [--style S]]",
       .summary = "R2 or Corr of both regressions over the twelve months",
       .details = QualityHelp,
       .options = {"--param", "--csv", "--ops", "--plot", "--size", "--style"},
       .draw = DrawQualityView,
       .charts = {Chart::Chart4},
       .series = QualityViewSeries},
      {.name = "overview",
       .synopsis = "overview --year Y [--csv | --ops | --plot FILE [--size WxH] [--style S]]",
       .summary = "the daily values of one year",
       .details = OverviewHelp,
       .options = {"--year", "--csv", "--ops", "--plot", "--size", "--style"},
       .required = {"--year"},
       .draw = DrawOverviewView,
       .charts = {Chart::Chart1},
       .series = OverviewViewSeries},
      {.name = "build-medians",
       .synopsis =
           "build-medians [--years FIRST-LAST] [--proxy f107|f107adj|f107p|sn|NAME] [--ops]",
       .summary = "rebuild the twelve monthly median files from the daily archives",
       .details = BuildMediansHelp,
       .options = {"--years", "--proxy", "--ops"},
       .draw = RunBuildMedians},
      {.name = "build-regression",
       .synopsis = "build-regression [--table fof2|ne] [--ops]",
       .summary = "rebuild ABCf2.dat (or ABCne.dat) from the twelve monthly median files",
       .details = BuildRegressionHelp,
       .options = {"--table", "--ops"},
       .draw = RunBuildRegression},
      {.name = "import-gfz",
       .synopsis = "import-gfz FILE [--force] [--ops]",
       .summary = "cut the published GFZ index list into per-year index files",
       .details = ImportGfzHelp,
       .options = {"--force", "--ops"},
       .positional = "FILE",
       .destination = "--drive-d",
       .draw = RunImportGfz,
       .finish = TakeGfzList},
      {.name = "import-ionosonde",
       .synopsis = ImportIonosondeSynopsis,
       .summary = "import an ionosonde fof2 series into daily record files",
       .details = ImportIonosondeHelp,
       .options = {"--format", "--utc-offset", "--station", "--hours", "--window", "--min-score",
                   "--accept-unknown-score", "--drop-qualifiers", "--first-year", "--source-offset",
                   "--overview-hour", "--picks", "--force"},
       .required = {"--format", "--utc-offset"},
       .positional = "FILE...",
       .destination = "--drive-f",
       .draw = RunImportIonosonde,
       .finish = TakeIonosondeFiles},
      {.name = "hourly-medians",
       .synopsis = HourlyMediansSynopsis,
       .summary = "the monthly median of fof2 for every local hour, into hourly_medians.csv",
       .details = HourlyMediansHelp,
       .options = {"--format", "--utc-offset", "--station", "--window", "--min-score",
                   "--accept-unknown-score", "--drop-qualifiers", "--first-year", "--source-offset",
                   "--compare"},
       .required = {"--format", "--utc-offset"},
       .positional = "FILE...",
       .draw = RunHourlyMedians,
       .finish = TakeHourlySeries},
      {.name = "import-index",
       .synopsis = "import-index --format norp|drao|cssi|gfz|silso|csv [--name NAME] [--replace] "
                   "FILE...",
       .summary = "import daily solar and geomagnetic indices into indices.csv",
       .details = ImportIndexHelp,
       .options = {"--format", "--name", "--replace"},
       .required = {"--format"},
       .positional = "FILE...",
       .destination = "-C",
       .draw = RunImportIndex,
       .finish = TakeIndexFiles},
      {.name = "indices",
       .synopsis = "indices [--min-days N] [--csv]",
       .summary = "the monthly means of the indices of indices.csv",
       .details = IndicesHelp,
       .options = {"--min-days", "--csv"},
       .run = RunIndicesCommand},
      {.name = "trend-map",
       .synopsis = "trend-map [--proxy LIST] [--model LIST] [--periods LIST]\n"
                   "         [--hours LIST] [--years FIRST-LAST] [--min-count N] [--min-days N]\n"
                   "         [--split YEAR]\n"
                   "         [--csv | --plot FILE [--size WxH] [--style S] [--period P --hour H]]",
       .summary = "the trend of every local hour, period and solar proxy (hourly_medians.csv)",
       .details = TrendMapHelp,
       .options = {"--proxy", "--model", "--periods", "--hours", "--years", "--min-count",
                   "--min-days", "--split", "--csv", "--plot", "--size", "--style", "--period",
                   "--hour"},
       .run = RunTrendMap,
       .heatMaps = TrendMapFigure,
       .mapColumns = 2,
       .finish = CheckTrendMapOptions},
      {.name = "trend-span",
       .synopsis = "trend-span --period P --hour H --proxy NAME [--model M] [--min-years N]\n"
                   "         [--years FIRST-LAST] [--min-count N] [--min-days N]\n"
                   "         [--csv | --plot FILE [--size WxH] [--style S]]",
       .summary = "one cell's trend over every span of years",
       .details = TrendSpanHelp,
       .options = {"--period", "--hour", "--proxy", "--model", "--min-years", "--years",
                   "--min-count", "--min-days", "--csv", "--plot", "--size", "--style"},
       .required = {"--period", "--hour", "--proxy"},
       .run = RunTrendSpan,
       .heatMaps = TrendSpanFigure},
      {.name = "help",
       .synopsis = "help [COMMAND]",
       .summary = "this text, or the help of one command",
       .positional = "COMMAND",
       .run = RunHelp},
  };
  return commands;
}

const CommandEntry* FindCommand(std::string_view name) {
  const auto commands = CommandTable();
  const auto found = std::find_if(commands.begin(), commands.end(),
                                  [&](const CommandEntry& c) { return c.name == name; });
  return found == commands.end() ? nullptr : &*found;
}

const CommandEntry& HelpCommand() { return *FindCommand("help"); }

}  // namespace fof2
