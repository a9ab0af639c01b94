// The option table: every option of the window and the commands, with the help that states its
// range and default from the constants the parsers and the core use.
#include "cli/option_table.h"

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/harmonic_smoothing.h"
#include "cli/command_functions.h"
#include "cli/command_table.h"
#include "cli/option_values.h"
#include "cli/trend_map_options.h"
#include "data/indices/index_names.h"
#include "data/ionosonde/ionosonde_format.h"
#include "data/solar_index.h"
#include "data/study_config.h"
#include "prepare/ionosonde_reading.h"
#include "text/utf8.h"
#include "views/year_overview.h"

namespace fof2 {

namespace {

constexpr NamedChoice<Regression> Regressions[] = {{"fof2", Regression::Fof2},
                                                   {"ne", Regression::Ne}};
const NamedChoice<std::vector<Regression>> StatisticsRegressions[] = {
    {"fof2", {Regression::Fof2}},
    {"ne", {Regression::Ne}},
    {"both", {Regression::Fof2, Regression::Ne}}};
constexpr NamedChoice<FitQuantity> Parameters[] = {{"r2", FitQuantity::R2},
                                                   {"corr", FitQuantity::Corr}};
constexpr NamedChoice<FittedQuantity> Tables[] = {{"fof2", FittedQuantity::Fof2},
                                                  {"ne", FittedQuantity::Ne}};

// From the window's first selectable year up to any four-digit year.
constexpr int LastOverviewYear = 9999;

// The selection takes a window below half a day.
constexpr int LongestWindowMinutes = 12 * 60 - 1;
// The default window of two-digit years: "1938 (38-99 are 1938-1999, 00-37 are 2000-2037)".
std::string FirstYearHelp() {
  const int first = IonosondeSeriesRequest{}.firstYear;
  const auto two = [](int year) {
    const int digits = (year % 100 + 100) % 100;
    return std::string(digits < 10 ? "0" : "") + std::to_string(digits);
  };
  const int century = first / 100 * 100;
  return std::to_string(first) + " (" + two(first) + "-99 are " + std::to_string(first) + "-" +
         std::to_string(century + 99) + ", 00-" + two(first - 1) + " are " +
         std::to_string(century + 100) + "-" + std::to_string(first + 99) + ")";
}

int DefaultWindowMinutes() { return static_cast<int>(SelectionRules{}.window / MicrosPerMinute); }

// The name of a choice's value, for the help's default.
template <typename Value, std::size_t N>
std::string_view NameOf(const NamedChoice<Value> (&choices)[N], const Value& value) {
  for (const NamedChoice<Value>& choice : choices) {
    if (choice.value == value) return choice.name;
  }
  return {};
}

// "a|b|c": the choices of an option as its placeholder shows them.
std::string Alternatives(std::span<const std::string_view> names) {
  std::string text;
  for (std::string_view name : names) (text += text.empty() ? "" : "|") += name;
  return text;
}

std::string IndexFormatList() { return Alternatives(IndexFormatNames()); }

std::string TrendOrderRange() {
  return std::to_string(LowestTrendOrder) + " to " + std::to_string(HighestTrendOrder);
}

// The formats import-ionosonde and hourly-medians take.
constexpr std::string_view ImportFormats[] = {"giro", "spidr", "csv", "aswfc", "iiwg"};

std::string FormatNames() { return Alternatives(ImportFormats); }

// An hour offset; `rounded` (its {1} the text given, {2} the offset kept) noted when the text
// names no whole number of microseconds.
Micros NotedHourOffset(Invocation& in, std::string_view option, std::string_view text,
                       std::string_view rounded) {
  bool inexact = false;
  const Micros offset = ParseHourOffset(option, text, &inexact);
  if (inexact) in.inputNotes.push_back(TrFormat(rounded, {Excerpt(text), OffsetClockText(offset)}));
  return offset;
}

}  // namespace

std::span<const OptionEntry> OptionTable() {
  static const std::vector<OptionEntry> options = {
      {"-C", "DIR",
       "change into DIR first (repeatable, each relative to the one before); the files of the "
       "command and relative paths on the command line are then taken from DIR",
       [](Invocation& in, std::string_view v) { in.directories.emplace_back(v); }},
      {"--help", "", "explain the command and exit", nullptr},
      {"--version", "", "print the version (and the git commit it was built from) and exit",
       nullptr},
      {"--lang", "ru|en",
       "the language of every text of the window and of the commands, in place of FOF2TREND_LANG",
       [](Invocation& in, std::string_view v) { in.language = ParseLanguage("--lang", v); }},
      {"--service", "",
       "open the window with its hidden controls shown (year selector, the two "
       "rebuild buttons, the log)",
       [](Invocation& in, std::string_view) { in.service = true; }},
      {"--drive-f", "DIR",
       "root of the daily record files (holds d-disk/dbi), in place of FOF2TREND_DRIVE_F",
       [](Invocation& in, std::string_view v) { in.driveF = ParseFolder("--drive-f", v); }},
      {"--drive-d", "DIR",
       "root of the index and station files (holds 2024/zelvar.v53/ggf), in place of "
       "FOF2TREND_DRIVE_D",
       [](Invocation& in, std::string_view v) { in.driveD = ParseFolder("--drive-d", v); }},
      {"--month", "N",
       "month number, 1 (January) to 12; default " +
           std::to_string(MonthTrendSelection{}.monthIndex + 1),
       [](Invocation& in, std::string_view v) {
         in.trend.monthIndex = ParseInteger("--month", v, 1, 12) - 1;
       }},
      {"--regression", "fof2|ne",
       "model fof2 with the fof2 table (ABCf2.dat) or the Ne table (ABCne.dat); default " +
           std::string(NameOf(Regressions, MonthTrendSelection{}.regression)),
       [](Invocation& in, std::string_view v) {
         in.trend.regression = ParseChoice("--regression", v, Regressions);
       }},
      {"--order", "K",
       "order of the harmonic smoothing, " + TrendOrderRange() + "; default " +
           std::to_string(DefaultTrendOrder),
       [](Invocation& in, std::string_view v) {
         in.trend.trendOrder = ParseInteger("--order", v, LowestTrendOrder, HighestTrendOrder);
       }},
      {"--param", "r2|corr",
       "draw R2 or the correlation coefficient; default " +
           std::string(NameOf(Parameters, Invocation{}.quality)),
       [](Invocation& in, std::string_view v) {
         in.quality = ParseChoice("--param", v, Parameters);
       }},
      {"--table", "fof2|ne",
       "the table to fit: fof2 (ABCf2.dat, fof2 in MHz) or ne (ABCne.dat, Ne in cm-3); default "
       "fof2",
       [](Invocation& in, std::string_view v) { in.table = ParseChoice("--table", v, Tables); }},
      {"--year", "Y",
       "the year to draw, " + std::to_string(FirstOverviewYear) + " to " +
           std::to_string(LastOverviewYear),
       [](Invocation& in, std::string_view v) {
         in.year = ParseInteger("--year", v, FirstOverviewYear, LastOverviewYear);
       }},
      {"--force", "", "overwrite year files that already exist",
       [](Invocation& in, std::string_view) { in.force = true; }, "import-gfz"},
      {"--format", FormatNames(),
       "the format of the files: giro (GIRO tabulated characteristics), spidr (SPIDR CSV "
       "export), csv (a header line, then time,fof2[,score]), aswfc (the Australian World Data "
       "Centre's yearly files of hourly values) or iiwg (URSI IIWG station-month records); "
       "required",
       [](Invocation& in, std::string_view v) {
         in.ionosonde.series.format = FindIonosondeFormat(v);
         if (std::find(std::begin(ImportFormats), std::end(ImportFormats), v) ==
             std::end(ImportFormats)) {
           throw UsageError(
               TrFormat("--format takes giro, spidr, csv, aswfc or iiwg, not '{1}'", {v}));
         }
       }},
      {"--utc-offset", "HOURS",
       "local time = UT + HOURS, -14 to 14, a fraction allowed (-5 for UT-5, 5.5 for UT+5:30); "
       "names each record's local day and places its hours; required",
       [](Invocation& in, std::string_view v) {
         in.ionosonde.series.rules.utcOffset =
             NotedHourOffset(in, "--utc-offset", v,
                             "--utc-offset {1} rounded to the microsecond: local time = {2}");
       }},
      {"--station", "CODE",
       "take only the rows of this station (GIRO's URSI code, SPIDR's station code, the aswfc "
       "station number, the iiwg station code); required when the files name several",
       [](Invocation& in, std::string_view v) {
         if (v.empty()) throw UsageError(std::string(Tr("--station needs a station code")));
         in.ionosonde.series.station = v;
       }},
      {"--hours", "H,H,H,H,H",
       "the five local hours (0 to 23) whose fof2 a record holds, in its order; default " +
           HoursText(SelectionRules{}.hours),
       [](Invocation& in, std::string_view v) { in.ionosonde.series.rules.hours = ParseHours(v); }},
      {"--window", "MINUTES",
       "take a sample up to MINUTES before or after its hour, both ends included, 0 to " +
           std::to_string(LongestWindowMinutes) + "; default " +
           std::to_string(DefaultWindowMinutes()),
       [](Invocation& in, std::string_view v) {
         in.ionosonde.series.rules.window =
             ParseInteger("--window", v, 0, LongestWindowMinutes) * MicrosPerMinute;
       }},
      {"--min-score", "N",
       "the lowest autoscaling confidence score CS taken, 0 to " + std::to_string(ManualScore) +
           "; CS " + std::to_string(ManualScore) + " (scaled by hand) is always taken, CS " +
           std::to_string(UnknownScore) +
           " (unknown) only with --accept-unknown-score, a sample without a score always; "
           "default " +
           std::to_string(SelectionRules{}.minScore),
       [](Invocation& in, std::string_view v) {
         in.ionosonde.series.rules.minScore = ParseInteger("--min-score", v, 0, ManualScore);
       }},
      {"--accept-unknown-score", "",
       "take samples whose score CS is " + std::to_string(UnknownScore) + " (unknown)",
       [](Invocation& in, std::string_view) {
         in.ionosonde.series.rules.acceptUnknownScore = true;
       }},
      {"--overview-hour", "H",
       "also store the fof2 chosen for local hour H (one of --hours) as the record's overview "
       "value, in hundredths of a MHz (kHz / 10 rounded half to even), which 'overview' draws "
       "beside the station values times 100; default none (the overview value is 0)",
       [](Invocation& in, std::string_view v) {
         in.ionosonde.overviewHour = ParseInteger("--overview-hour", v, 0, 23);
       }},
      {"--picks", "FILE",
       "write the chosen sample of every slot to FILE as CSV: local_day, hour, target_ut, "
       "sample_ut, score, mhz, khz",
       [](Invocation& in, std::string_view v) {
         if (v.empty()) throw UsageError(std::string(Tr("--picks needs a file name")));
         in.ionosonde.picksPath = v;
       }},
      {"--force", "", "replace daily record files that already exist",
       [](Invocation& in, std::string_view) { in.force = true; }, "import-ionosonde"},
      {"--window", "MINUTES",
       "take a sample up to MINUTES before or after its hour, both ends included, 0 to " +
           std::to_string(LongestWindowMinutes) + "; default " +
           std::to_string(HourlyMediansWindowMinutes),
       [](Invocation& in, std::string_view v) {
         in.ionosonde.series.rules.window =
             ParseInteger("--window", v, 0, LongestWindowMinutes) * MicrosPerMinute;
       },
       "hourly-medians"},
      {"--drop-qualifiers", "LETTERS",
       "aswfc, iiwg: leave out the values whose URSI qualifying letter is one of LETTERS (such as "
       "DEU; docs/hourly-medians.md lists the letters); default none, every value counts",
       [](Invocation& in, std::string_view v) {
         in.ionosonde.series.dropQualifiers = ParseLetters("--drop-qualifiers", v);
       }},
      {"--first-year", "YYYY",
       "aswfc, iiwg: two-digit years name YYYY to YYYY + 99, 1800 to 2100; default " +
           FirstYearHelp(),
       [](Invocation& in, std::string_view v) {
         in.ionosonde.series.firstYear = ParseInteger("--first-year", v, 1800, 2100);
       }},
      {"--source-offset", "HOURS",
       "aswfc: the files' hours are UT + HOURS, -14 to 14 (10.5 for the Macquarie Island files "
       "of 1950-1958 in local time); default 0, UT",
       [](Invocation& in, std::string_view v) {
         in.ionosonde.series.sourceOffset = NotedHourOffset(
             in, "--source-offset", v,
             "--source-offset {1} rounded to the microsecond: the files' hours = {2}");
       }},
      {"--compare", "FILE",
       "iiwg: write the months and hours where the file's published hourly median differs from "
       "the median computed to FILE as CSV: year, month, hour, published_median_mhz, "
       "published_count, median_mhz, count",
       [](Invocation& in, std::string_view v) {
         if (v.empty()) throw UsageError(std::string(Tr("--compare needs a file name")));
         in.comparePath = v;
       }},
      {"--years", "FIRST-LAST",
       "the study's years, e.g. 1957-2026 (at most " + std::to_string(MaxSpanYears) + ", within " +
           std::to_string(EarliestSpanYear) + " to " + std::to_string(LatestSpanYear) +
           "): those build-medians reads (default " + YearSpanText(YearSpan{}) +
           "), in place of the span of the folder's study.conf for the others",
       [](Invocation& in, std::string_view v) {
         try {
           in.years = ParseYearSpan(v);
         } catch (const std::invalid_argument& bad) {
           throw UsageError(std::string("--years: ") + bad.what());
         }
       }},
      {"--proxy", "f107|f107adj|f107p|sn|NAME",
       "the solar index whose monthly medians are taken: the observed F10.7, F10.7 adjusted to 1 "
       "AU, F10.7P (the mean of F10.7 and its 81-day mean) or the sunspot number of the GFZ "
       "files, or NAME, an index of the folder's indices.csv (f30, f107obs, mgii, ...; see "
       "docs/indices.md); default " +
           std::string(Describe(Study{}.index).name),
       [](Invocation& in, std::string_view v) {
         in.proxy = ProxyNamed(v);
         if (!in.proxy) {
           throw UsageError(TrFormat("{1} takes {2}, or an index of indices.csv, not '{3}'",
                                     {"--proxy", SolarIndexNameList(), v}));
         }
       }},
      {"--plot", "FILE",
       "draw the charts of the view as the window does, without a display, and save them as "
       "one figure in FILE instead of printing them: .png (two pixels to each pixel of the "
       "window), .pdf or .svg (vectors, a point to each pixel)",
       [](Invocation& in, std::string_view v) { in.plot = ParsePlotFile(v); }},
      {"--size", "WxH",
       "with --plot: the figure's width and height in the window's pixels, e.g. 1200x700; "
       "default the charts' size in the window",
       [](Invocation& in, std::string_view v) { in.plotSize = ParseFigureSize(v); }},
      {"--style", "NAME|FILE",
       "with --plot or --plot-months: a figure for print in the figure style FILE or the shipped "
       "style paper or slides (fonts, lines, colours, page size in mm, dpi, caption; see "
       "docs/figures.md); --size then counts pixels of 1/96 in",
       [](Invocation& in, std::string_view v) { in.style = std::string(v); }},
      {"--plot-months", "FILE",
       "save the deviations chart of all twelve months on one page in FILE (.png, .pdf or "
       ".svg) instead of printing the view, each panel titled with its trend",
       [](Invocation& in, std::string_view v) { in.plotMonths = ParsePlotFile(v, true); }, "trend"},
      {"--same-scale", "", "with --plot-months: every panel on the same year and value range",
       [](Invocation& in, std::string_view) { in.sameScale = true; }, "trend"},
      {"--csv", "", "print the series as CSV instead of a table",
       [](Invocation& in, std::string_view) { in.format = OutputFormat::Csv; }},
      {"--ops", "", "print the chart operations one per line as they are issued (format below)",
       [](Invocation& in, std::string_view) { in.format = OutputFormat::Ops; }},
      {"--month", "N", "only month N, 1 (January) to 12; default all twelve",
       [](Invocation& in, std::string_view v) {
         in.stats.monthIndexes = {ParseInteger("--month", v, 1, 12) - 1};
       },
       "stats"},
      {"--regression", "fof2|ne|both", "the regression(s) that model fof2; default both",
       [](Invocation& in, std::string_view v) {
         in.stats.regressions = ParseChoice("--regression", v, StatisticsRegressions);
       },
       "stats"},
      {"--csv", "", "print the statistics as CSV (columns above) instead of a table",
       [](Invocation& in, std::string_view) { in.format = OutputFormat::Csv; }, "stats"},
      {"--format", IndexFormatList(),
       "the format of the files: norp (NoRP daily radio fluxes), drao (Ottawa/Penticton 10.7 cm "
       "readings, CSV export or fluxtable.txt), cssi (CelesTrak space-weather file), gfz (the GFZ "
       "list), silso (SILSO daily sunspot number CSV) or csv (date,value under --name); required",
       [](Invocation& in, std::string_view v) {
         in.indexImport.format = FindIndexFormat(v);
         if (in.indexImport.format == nullptr) {
           throw UsageError(
               TrFormat("{1} takes {2}, not '{3}'", {"--format", IndexFormatList(), v}));
         }
       },
       "import-index"},
      {"--name", "NAME",
       "with --format csv: the name of its index, letters, digits and _, beginning with a letter "
       "(such as mgii)",
       [](Invocation& in, std::string_view v) {
         if (!IsIndexName(v)) {
           throw UsageError(
               TrFormat("--name takes letters, digits and _ beginning with a letter (at most 32, "
                        "not date, year, month, f107p nor ending in _days), not '{1}'",
                        {v}));
         }
         in.indexImport.name = v;
       },
       "import-index"},
      {"--replace", "",
       "let the files' values replace different values indices.csv holds for the same index and "
       "day",
       [](Invocation& in, std::string_view) { in.indexImport.replace = true; }, "import-index"},
      {"--csv", "", "print the monthly table as CSV instead of aligned columns",
       [](Invocation& in, std::string_view) { in.format = OutputFormat::Csv; }, "indices"},
      {"--proxy", "LIST",
       "the solar indices of indices.csv to regress on, comma-separated; default every one the "
       "folder has",
       [](Invocation& in, std::string_view v) { in.map.proxies = ParseProxyList("--proxy", v); },
       "trend-map"},
      {"--proxy", "NAME", "the solar index of indices.csv to regress on; required",
       [](Invocation& in, std::string_view v) {
         in.map.proxies = ParseProxyList("--proxy", v);
         if (in.map.proxies.size() != 1) {
           throw UsageError(std::string(Tr("--proxy takes one index")));
         }
       },
       "trend-span"},
      {"--model", "LIST",
       "the regressions, comma-separated: linear (a + b·P), quadratic (a + b·P + c·P²), ap (a + "
       "b·P + d·Ap); default " +
           std::string(Describe(TrendMapOptions{}.models.front()).name),
       [](Invocation& in, std::string_view v) { in.map.models = ParseModelList("--model", v); },
       "trend-map"},
      {"--model", "linear|quadratic|ap",
       "the regression; default " + std::string(Describe(TrendMapOptions{}.models.front()).name),
       [](Invocation& in, std::string_view v) {
         in.map.models = ParseModelList("--model", v);
         if (in.map.models.size() != 1) {
           throw UsageError(std::string(Tr("--model takes one model")));
         }
       },
       "trend-span"},
      {"--periods", "LIST",
       "the periods, comma-separated: 01 to 12, DJF, MAM, JJA, SON, year; default all seventeen",
       [](Invocation& in, std::string_view v) { in.map.periods = ParsePeriodList("--periods", v); },
       "trend-map"},
      {"--hours", "LIST", "the local hours 0 to 23, comma-separated; default all 24",
       [](Invocation& in, std::string_view v) { in.map.hours = ParseHourList("--hours", v); },
       "trend-map"},
      {"--min-count", "N",
       "take an hourly median over at least N days, 1 to 31; default " +
           std::to_string(DefaultMapMinCount),
       [](Invocation& in, std::string_view v) {
         in.map.minCount = ParseInteger("--min-count", v, 1, 31);
       }},
      {"--min-days", "N",
       "an index month has a value when at least N of its days have one, 1 to 31; default " +
           std::to_string(DefaultMapMinDays),
       [](Invocation& in, std::string_view v) {
         in.map.minDays = ParseInteger("--min-days", v, 1, 31);
       }},
      {"--split", "YEAR",
       "also fit each cell anew on the years before YEAR and on YEAR to the last, for the "
       "ranking's one-sign test",
       [](Invocation& in, std::string_view v) {
         in.map.split = ParseInteger("--split", v, EarliestSpanYear, LatestSpanYear);
       },
       "trend-map"},
      {"--csv", "", "print one row per cell as CSV (columns above) instead of the summary",
       [](Invocation& in, std::string_view) { in.format = OutputFormat::Csv; }, "trend-map"},
      {"--period", "P", "the period: 01 to 12, DJF, MAM, JJA, SON or year; required",
       [](Invocation& in, std::string_view v) {
         in.map.period = ParsePeriodList("--period", v).at(0);
         if (v.find(',') != std::string_view::npos) {
           throw UsageError(std::string(Tr("--period takes one period")));
         }
       },
       "trend-span"},
      {"--hour", "H", "the local hour, 0 to 23; required",
       [](Invocation& in, std::string_view v) { in.map.hour = ParseInteger("--hour", v, 0, 23); },
       "trend-span"},
      {"--period", "P",
       "with --plot and --hour: also chart each proxy's trend at period P with its interval",
       [](Invocation& in, std::string_view v) {
         in.map.period = ParsePeriodList("--period", v).at(0);
         if (v.find(',') != std::string_view::npos) {
           throw UsageError(std::string(Tr("--period takes one period")));
         }
       },
       "trend-map"},
      {"--hour", "H", "with --plot and --period: the local hour of that chart, 0 to 23",
       [](Invocation& in, std::string_view v) { in.map.hour = ParseInteger("--hour", v, 0, 23); },
       "trend-map"},
      {"--min-years", "N",
       "only spans of at least N years (last - first + 1), 3 to " + std::to_string(MaxSpanYears) +
           "; default " + std::to_string(DefaultSpanMinYears),
       [](Invocation& in, std::string_view v) {
         in.map.minYears = ParseInteger("--min-years", v, 3, MaxSpanYears);
       },
       "trend-span"},
      {"--csv", "", "print one row per span as CSV (columns above) instead of a table",
       [](Invocation& in, std::string_view) { in.format = OutputFormat::Csv; }, "trend-span"},
  };
  return options;
}

const OptionEntry* FindOption(std::string_view name) {
  if (name == "-h") name = "--help";
  const auto options = OptionTable();
  const auto found = std::find_if(options.begin(), options.end(),
                                  [&](const OptionEntry& o) { return o.name == name; });
  return found == options.end() ? nullptr : &*found;
}

const OptionEntry& EntryFor(const OptionEntry& option, std::string_view command) {
  for (const OptionEntry& entry : OptionTable()) {
    if (entry.name == option.name && entry.only == command) return entry;
  }
  return option;
}

bool TakenEverywhere(std::string_view option) {
  return option == "-C" || option == "--help" || option == "--drive-f" || option == "--drive-d" ||
         option == "--lang";
}

bool Allows(const CommandEntry* command, std::string_view option) {
  if (TakenEverywhere(option)) return true;
  if (command == nullptr) return option == "--service" || option == "--years";
  return std::find(command->options.begin(), command->options.end(), option) !=
         command->options.end();
}

}  // namespace fof2
