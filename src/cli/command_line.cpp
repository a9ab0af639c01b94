// The command line as tables of commands and options, the parser over them and the help texts.
#include "cli/command_line.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <set>
#include <utility>

#include "views/year_overview.h"

namespace fof2 {

namespace {

using Apply = void (*)(Invocation&, std::string_view value);

struct OptionEntry {
  std::string_view name;
  std::string_view value;  // the placeholder of its value; empty for a flag
  std::string_view help;
  Apply apply;
  std::string_view only = {};  // the one command this entry of the option is for; empty: any
};

struct CommandEntry {
  std::string_view name;
  Command command;
  std::string_view synopsis;
  std::string_view summary;
  std::string_view details;
  std::vector<std::string_view> options;  // besides -C and --help, which every command takes
  std::vector<std::string_view> required;
  std::string_view positional;  // the placeholder of its one operand; empty for none
};

template <typename Value>
struct NamedChoice {
  std::string_view name;
  Value value;
};

int ParseInteger(std::string_view option, std::string_view text, int low, int high) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc{} || stop != end || value < low || value > high) {
    throw UsageError(TrFormat("{1} takes a whole number from {2} to {3}, not '{4}'",
                              {option, std::to_string(low), std::to_string(high), text}));
  }
  return value;
}

Language ParseLanguage(std::string_view option, std::string_view text) {
  if (const std::optional<Language> language = LanguageNamed(text)) return *language;
  throw UsageError(TrFormat("{1} takes ru or en, not '{2}'", {option, text}));
}

std::string ParseFolder(std::string_view option, std::string_view text) {
  if (text.empty()) throw UsageError(TrFormat("{1} needs a folder, not ''", {option}));
  return std::string(text);
}

// Equal but for the case of ASCII letters: a choice may be written as the window shows it (R2).
bool SameLetters(std::string_view a, std::string_view b) {
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

template <typename Value, std::size_t N>
Value ParseChoice(std::string_view option, std::string_view text,
                  const NamedChoice<Value> (&choices)[N]) {
  for (const NamedChoice<Value>& choice : choices) {
    if (SameLetters(choice.name, text)) return choice.value;
  }
  std::string names;
  for (const NamedChoice<Value>& choice : choices) {
    names += names.empty() ? "" : Tr(" or ");
    names += choice.name;
  }
  throw UsageError(TrFormat("{1} takes {2}, not '{3}'", {option, names, text}));
}

constexpr NamedChoice<Regression> Regressions[] = {{"fof2", Regression::Fof2},
                                                   {"ne", Regression::Ne}};
const std::vector<Regression> BothRegressions = {Regression::Fof2, Regression::Ne};
const NamedChoice<std::vector<Regression>> StatisticsRegressions[] = {
    {"fof2", {Regression::Fof2}}, {"ne", {Regression::Ne}}, {"both", BothRegressions}};
constexpr NamedChoice<FitQuantity> Parameters[] = {{"r2", FitQuantity::R2},
                                                   {"corr", FitQuantity::Corr}};
constexpr NamedChoice<FittedQuantity> Tables[] = {{"fof2", FittedQuantity::Fof2},
                                                  {"ne", FittedQuantity::Ne}};

// Whole hours from -14 to 14 with up to 9 decimals, as an exact count of microseconds.
Micros ParseHourOffset(std::string_view option, std::string_view text) {
  const std::optional<DecimalParts> parts = SplitDecimal(text);
  const auto refuse = [&] {
    return UsageError(
        TrFormat("{1} takes hours from -14 to 14 such as -5 or 5.75, not '{2}'", {option, text}));
  };
  if (!parts || parts->exponent != 0 || parts->fractionDigits.size() > 9 ||
      parts->integerDigits.size() > 3) {
    throw refuse();
  }
  std::int64_t whole = 0, fraction = 0, scale = 1;
  for (char d : parts->integerDigits) whole = whole * 10 + (d - '0');
  for (char d : parts->fractionDigits) fraction = fraction * 10 + (d - '0'), scale *= 10;
  if (whole > 14 || (whole == 14 && fraction != 0)) throw refuse();
  if (fraction * MicrosPerHour % scale != 0) {
    throw UsageError(TrFormat("{1} {2} is not a whole number of microseconds", {option, text}));
  }
  const Micros offset = whole * MicrosPerHour + fraction * MicrosPerHour / scale;
  return parts->negative ? -offset : offset;
}

// Five different local hours, 0 to 23, separated by commas.
std::array<int, SlotsPerDay> ParseHours(std::string_view text) {
  std::array<int, SlotsPerDay> hours{};
  std::size_t count = 0;
  const auto refuse = [&] {
    return UsageError(TrFormat(
        "--hours takes five different hours from 0 to 23 separated by commas, not '{1}'", {text}));
  };
  for (std::size_t start = 0;; ++count) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    if (count == SlotsPerDay) throw refuse();
    const std::string_view field = text.substr(start, comma - start);
    int hour = -1;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), hour);
    if (field.empty() || error != std::errc{} || end != field.data() + field.size() || hour < 0 ||
        hour > 23 ||
        std::find(hours.begin(), hours.begin() + count, hour) != hours.begin() + count) {
      throw refuse();
    }
    hours[count] = hour;
    if (comma == text.size()) break;
    start = comma + 1;
  }
  if (count + 1 != SlotsPerDay) throw refuse();
  return hours;
}

// The formats import-ionosonde and hourly-medians take.
constexpr std::string_view ImportFormats[] = {"giro", "spidr", "csv", "aswfc", "iiwg"};

// Letters A to Z (either case, kept in upper case), each once.
std::string ParseLetters(std::string_view option, std::string_view text) {
  std::string letters;
  for (char c : text) {
    const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    if (upper < 'A' || upper > 'Z' || letters.find(upper) != std::string::npos) {
      throw UsageError(
          TrFormat("{1} takes letters A to Z, each once, such as DEU, not '{2}'", {option, text}));
    }
    letters += upper;
  }
  if (letters.empty()) throw UsageError(TrFormat("{1} needs at least one letter", {option}));
  return letters;
}

std::string FormatNames() {
  std::string names;
  for (std::string_view name : ImportFormats) {
    names += names.empty() ? "" : "|";
    names += name;
  }
  return names;
}
const std::string IonosondeFormats = FormatNames();

// A figure's file: its extension names the format, as the window's "save" does.
std::string ParsePlotFile(std::string_view text) {
  std::string suffix(text.substr(std::min(text.rfind('.'), text.size())));
  for (char& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (suffix != ".png" && suffix != ".pdf" && suffix != ".svg") {
    throw UsageError(
        TrFormat("--plot takes a file name ending in .png, .pdf or .svg, not '{1}'", {text}));
  }
  return std::string(text);
}

constexpr int SmallestFigure = 100;
constexpr int LargestFigure = 10000;

// WIDTHxHEIGHT, each a whole number of pixels.
FigureSize ParseFigureSize(std::string_view text) {
  const std::size_t x = text.find('x');
  const auto refuse = [&] {
    return UsageError(TrFormat(
        "--size takes WIDTHxHEIGHT in pixels, each {1} to {2}, such as 1200x700, not '{3}'",
        {std::to_string(SmallestFigure), std::to_string(LargestFigure), text}));
  };
  if (x == std::string_view::npos) throw refuse();
  FigureSize size;
  for (const auto& [part, value] :
       {std::pair{text.substr(0, x), &size.width}, std::pair{text.substr(x + 1), &size.height}}) {
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), *value);
    if (part.empty() || error != std::errc{} || end != part.data() + part.size() ||
        *value < SmallestFigure || *value > LargestFigure) {
      throw refuse();
    }
  }
  return size;
}

// From the window's first selectable year up to any four-digit year.
constexpr int LastOverviewYear = 9999;
const std::string YearHelp = "the year to draw, " + std::to_string(FirstOverviewYear) + " to " +
                             std::to_string(LastOverviewYear);

const OptionEntry Options[] = {
    {"-C", "DIR",
     "change into DIR first (repeatable, each relative to the one before); the files of the "
     "command and relative paths on the command line are then taken from DIR",
     [](Invocation& in, std::string_view v) { in.directories.emplace_back(v); }},
    {"--help", "", "explain the command and exit", nullptr},
    {"--version", "", "print the version (and the git commit it was built from) and exit", nullptr},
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
    {"--month", "N", "month number, 1 (January) to 12; default 1",
     [](Invocation& in, std::string_view v) {
       in.trend.monthIndex = ParseInteger("--month", v, 1, 12) - 1;
     }},
    {"--regression", "fof2|ne",
     "model fof2 with the fof2 table (ABCf2.dat) or the Ne table (ABCne.dat); default fof2",
     [](Invocation& in, std::string_view v) {
       in.trend.regression = ParseChoice("--regression", v, Regressions);
     }},
    {"--order", "K", "order of the harmonic smoothing, 1 to 20; default 6",
     [](Invocation& in, std::string_view v) {
       in.trend.trendOrder = ParseInteger("--order", v, 1, 20);
     }},
    {"--param", "r2|corr", "draw R2 or the correlation coefficient; default r2",
     [](Invocation& in, std::string_view v) {
       in.quality = ParseChoice("--param", v, Parameters);
     }},
    {"--table", "fof2|ne",
     "the table to fit: fof2 (ABCf2.dat, fof2 in MHz) or ne (ABCne.dat, Ne in cm-3); default "
     "fof2",
     [](Invocation& in, std::string_view v) { in.table = ParseChoice("--table", v, Tables); }},
    {"--year", "Y", YearHelp,
     [](Invocation& in, std::string_view v) {
       in.year = ParseInteger("--year", v, FirstOverviewYear, LastOverviewYear);
     }},
    {"--force", "", "overwrite year files that already exist",
     [](Invocation& in, std::string_view) { in.force = true; }, "import-gfz"},
    {"--format", IonosondeFormats,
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
       in.ionosonde.series.rules.utcOffset = ParseHourOffset("--utc-offset", v);
     }},
    {"--station", "CODE",
     "take only the rows of this station (GIRO's URSI code, SPIDR's station code, the aswfc "
     "station number, the iiwg station code); required when the files name several",
     [](Invocation& in, std::string_view v) {
       if (v.empty()) throw UsageError(std::string(Tr("--station needs a station code")));
       in.ionosonde.series.station = v;
     }},
    {"--hours", "H,H,H,H,H",
     "the five local hours (0 to 23) whose fof2 a record holds, in its order; default "
     "10,11,12,13,14",
     [](Invocation& in, std::string_view v) { in.ionosonde.series.rules.hours = ParseHours(v); }},
    {"--window", "MINUTES",
     "take a sample up to MINUTES before or after its hour, both ends included, 0 to 719; "
     "default 15",
     [](Invocation& in, std::string_view v) {
       in.ionosonde.series.rules.window = ParseInteger("--window", v, 0, 719) * MicrosPerMinute;
     }},
    {"--min-score", "N",
     "the lowest autoscaling confidence score CS taken, 0 to 999; CS 999 (scaled by hand) is "
     "always taken, CS -1 (unknown) only with --accept-unknown-score, a sample without a score "
     "always; default 50",
     [](Invocation& in, std::string_view v) {
       in.ionosonde.series.rules.minScore = ParseInteger("--min-score", v, 0, 999);
     }},
    {"--accept-unknown-score", "", "take samples whose score CS is -1 (unknown)",
     [](Invocation& in, std::string_view) { in.ionosonde.series.rules.acceptUnknownScore = true; }},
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
     "take a sample up to MINUTES before or after its hour, both ends included, 0 to 719; "
     "default 30",
     [](Invocation& in, std::string_view v) {
       in.ionosonde.series.rules.window = ParseInteger("--window", v, 0, 719) * MicrosPerMinute;
     },
     "hourly-medians"},
    {"--drop-qualifiers", "LETTERS",
     "aswfc, iiwg: leave out the values whose URSI qualifying letter is one of LETTERS (such as "
     "DEU; docs/hourly-medians.md lists the letters); default none, every value counts",
     [](Invocation& in, std::string_view v) {
       in.ionosonde.series.dropQualifiers = ParseLetters("--drop-qualifiers", v);
     }},
    {"--first-year", "YYYY",
     "aswfc, iiwg: two-digit years name YYYY to YYYY + 99, 1800 to 2100; default 1938 (38-99 "
     "are 1938-1999, 00-37 are 2000-2037)",
     [](Invocation& in, std::string_view v) {
       in.ionosonde.series.firstYear = ParseInteger("--first-year", v, 1800, 2100);
     }},
    {"--source-offset", "HOURS",
     "aswfc: the files' hours are UT + HOURS, -14 to 14 (10.5 for the Macquarie Island files "
     "of 1950-1958 in local time); default 0, UT",
     [](Invocation& in, std::string_view v) {
       in.ionosonde.series.sourceOffset = ParseHourOffset("--source-offset", v);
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
     "the study's years, e.g. 1957-2026 (at most 100, within 1900 to 2100): those build-medians "
     "reads (default 1948-2023), in place of the span of the folder's study.conf for the others",
     [](Invocation& in, std::string_view v) {
       try {
         in.years = ParseYearSpan(v);
       } catch (const std::invalid_argument& bad) {
         throw UsageError(std::string("--years: ") + bad.what());
       }
     }},
    {"--proxy", "f107|f107adj|f107p|sn",
     "the solar index whose monthly medians are taken: the observed F10.7, F10.7 adjusted to 1 "
     "AU, F10.7P (the mean of F10.7 and its 81-day mean) or the sunspot number; default f107",
     [](Invocation& in, std::string_view v) {
       in.proxy = SolarIndexNamed(v);
       if (!in.proxy) {
         throw UsageError(
             TrFormat("{1} takes {2}, not '{3}'", {"--proxy", SolarIndexNameList(), v}));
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
    {"--proxy", "LIST",
     "the solar indices of indices.csv to regress on, comma-separated; default every one the "
     "folder has",
     [](Invocation& in, std::string_view v) { in.map.proxies = ParseProxyList("--proxy", v); },
     "trend-map"},
    {"--proxy", "NAME", "the solar index of indices.csv to regress on; required",
     [](Invocation& in, std::string_view v) {
       in.map.proxies = ParseProxyList("--proxy", v);
       if (in.map.proxies.size() != 1) throw UsageError(std::string(Tr("--proxy takes one index")));
     },
     "trend-span"},
    {"--model", "LIST",
     "the regressions, comma-separated: linear (a + b·P), quadratic (a + b·P + c·P²), ap (a + "
     "b·P + d·Ap); default linear",
     [](Invocation& in, std::string_view v) { in.map.models = ParseModelList("--model", v); },
     "trend-map"},
    {"--model", "linear|quadratic|ap", "the regression; default linear",
     [](Invocation& in, std::string_view v) {
       in.map.models = ParseModelList("--model", v);
       if (in.map.models.size() != 1) throw UsageError(std::string(Tr("--model takes one model")));
     },
     "trend-span"},
    {"--periods", "LIST",
     "the periods, comma-separated: 01 to 12, DJF, MAM, JJA, SON, year; default all seventeen",
     [](Invocation& in, std::string_view v) { in.map.periods = ParsePeriodList("--periods", v); },
     "trend-map"},
    {"--hours", "LIST", "the local hours 0 to 23, comma-separated; default all 24",
     [](Invocation& in, std::string_view v) { in.map.hours = ParseHourList("--hours", v); },
     "trend-map"},
    {"--min-count", "N", "take an hourly median over at least N days, 1 to 31; default 10",
     [](Invocation& in, std::string_view v) {
       in.map.minCount = ParseInteger("--min-count", v, 1, 31);
     }},
    {"--min-days", "N",
     "an index month has a value when at least N of its days have one, 1 to 31; default 20",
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
    {"--min-years", "N", "only spans of at least N years (last - first + 1), 3 to 100; default 20",
     [](Invocation& in, std::string_view v) {
       in.map.minYears = ParseInteger("--min-years", v, 3, MaxSpanYears);
     },
     "trend-span"},
    {"--csv", "", "print one row per span as CSV (columns above) instead of a table",
     [](Invocation& in, std::string_view) { in.format = OutputFormat::Csv; }, "trend-span"},
};

constexpr std::string_view TrendMapHelp =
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
    "CSV columns (numbers in shortest round-trip form, empty where not available):\n"
    "  proxy,model,period,hour,n,first_year,last_year,mean_fof2,r2,a,b,c,d,slope,slope_se,\n"
    "  slope_p,slope_ci_low,slope_ci_high,r1,n_eff,eff_ci_low,eff_ci_high,sen_slope,\n"
    "  sen_ci_low,sen_ci_high,mk_z,mk_p,hr_p,slope_percent,joint_slope,joint_se,joint_p,\n"
    "  years_to_detect,error\n"
    "mean_fof2 in MHz; a, b, c, d of the regression in MHz per unit of the proxy (and of Ap);\n"
    "slopes and intervals in kHz per year; slope_percent in % per year; years_to_detect in\n"
    "years.";

constexpr std::string_view TrendSpanHelp =
    "The analysis of one cell of 'trend-map' (the regression fitted anew) on every span of the\n"
    "study's years from FIRST to LAST with LAST - FIRST + 1 at least --min-years, in order of\n"
    "first, then last year; n counts the years of the span that have a point. * marks a span\n"
    "whose interval widened for serial correlation excludes 0. See docs/trend-map.md.\n"
    "\n"
    "CSV columns (numbers in shortest round-trip form, empty where not available):\n"
    "  first_year,last_year,n,slope,slope_ci_low,slope_ci_high,slope_p,eff_ci_low,\n"
    "  eff_ci_high,sen_slope,mk_p,r2,error\n"
    "Slopes and intervals in kHz per year.";

const std::vector<CommandEntry>& Commands() {
  static const std::vector<CommandEntry> commands = {
      {"trend",
       Command::Trend,
       "trend [--month N] [--regression fof2|ne] [--order K] [--years FIRST-LAST] "
       "[--csv | --ops | --plot FILE [--size WxH]]",
       "the month trend view of one month",
       "Loads ABCne.dat and ABCf2.dat from the working directory as the window does on start-up\n"
       "(a table that is missing or short is reported on standard error and its entries are 0)\n"
       "and draws the month trend view from fof2_f107_MM.dat: Chart1 the observed (blue) and\n"
       "model (red) fof2 by year; Chart3 the deviations in kHz (blue), their straight line\n"
       "(red) and the harmonic smoothing (green, NaN for a year no window covers) with the\n"
       "slope in its title; Chart2 fof2 or Ne against F10.7 (blue) with the month's regression\n"
       "line (red) and R2 and Corr in its title.\n"
       "A study.conf in the working directory chooses the years (the straight line runs from\n"
       "the first to the last, the smoothing has one slot per year, the order goes up to their\n"
       "number) and names the solar index; --years overrides its span.",
       {"--month", "--regression", "--order", "--years", "--csv", "--ops", "--plot", "--size"},
       {},
       ""},
      {"stats",
       Command::Stats,
       "stats [--regression fof2|ne|both] [--month N] [--years FIRST-LAST] [--csv]",
       "significance of each month's trend (least squares, Sen, Mann-Kendall)",
       "Runs the month trend view (trend order 6) for each month and regression and computes,\n"
       "on the deviations it draws on Chart3 (x the year, y in kHz, ordered by year), the\n"
       "trend statistics of docs/statistics.md: the least-squares slope with its standard\n"
       "error, p-value and 95 % interval; the lag-1 autocorrelation r1 of the residuals, the\n"
       "effective sample size and the interval adjusted for it; Sen's slope with its 95 %\n"
       "interval; the Mann-Kendall test and its Hamed-Rao correction for serial correlation.\n"
       "Slopes and intervals are in kHz per year; * marks a p-value below 0.05, where the\n"
       "test rejects 'no trend' at the 5 % level. A month whose view fails gets its error in\n"
       "its row and the other months go on; the exit status is then 1.\n"
       "\n"
       "CSV columns (numbers as \"%.17g\", nan where not available):\n"
       "  month,regression,n,title_slope,ols_slope,ols_intercept,ols_se,ols_p,ols_ci_low,\n"
       "  ols_ci_high,r1,n_eff,eff_ci_low,eff_ci_high,sen_slope,sen_ci_low,sen_ci_high,mk_s,\n"
       "  mk_var_s,mk_z,mk_p,mk_tau,hr_var_s,hr_z,hr_p,error\n"
       "title_slope is the slope the Chart3 title shows; error is empty or the message that\n"
       "ended the month's view, with every number nan.\n"
       "The study.conf of the working directory chooses the years and the solar index as for\n"
       "'trend'; --years overrides its span.",
       {"--month", "--regression", "--years", "--csv"},
       {},
       ""},
      {"quality",
       Command::Quality,
       "quality [--param r2|corr] [--csv | --ops | --plot FILE [--size WxH]]",
       "R2 or Corr of both regressions over the twelve months",
       "Loads both tables as 'trend' does and draws Chart4: series 0 from ABCne.dat (blue),\n"
       "series 1 from ABCf2.dat (red), x the month number 1 to 12.",
       {"--param", "--csv", "--ops", "--plot", "--size"},
       {},
       ""},
      {"overview",
       Command::Overview,
       "overview --year Y [--csv | --ops | --plot FILE [--size WxH]]",
       "the daily values of one year",
       "Draws Chart1 from the daily archives: series 0 the overview value of each daily record\n"
       "file of the year (blue, by day of the year, values of 0 or below left out), series 1\n"
       "each group of the year's station file times 100 (red). The log names the listing\n"
       "pattern and the station file, and says so when the year has no record file. Missing\n"
       "files are skipped.",
       {"--year", "--csv", "--ops", "--plot", "--size"},
       {"--year"},
       ""},
      {"build-medians",
       Command::BuildMedians,
       "build-medians [--years FIRST-LAST] [--proxy f107|f107adj|f107p|sn] [--ops]",
       "rebuild the twelve monthly median files from the daily archives",
       "Reads the daily archives for 1948 to 2023 and replaces fof2_f107_01.dat to\n"
       "fof2_f107_12.dat in the working directory with the monthly medians of F10.7 and fof2.\n"
       "The files are replaced only when the whole run has succeeded: a failed or cancelled\n"
       "(Ctrl-C) run leaves them as they were. The log names each year's index file, then\n"
       "each month's years before and after the rebuild. When standard error is a terminal it\n"
       "shows a progress bar.\n"
       "--years and --proxy choose another span or solar index; such a run also writes\n"
       "study.conf (years = FIRST-LAST, proxy = NAME) beside the twelve files, replaced with\n"
       "them, and a run with neither removes a study.conf it replaces. See docs/study.md.",
       {"--years", "--proxy", "--ops"},
       {},
       ""},
      {"build-regression",
       Command::BuildRegression,
       "build-regression [--table fof2|ne] [--ops]",
       "rebuild ABCf2.dat (or ABCne.dat) from the twelve monthly median files",
       "Fits, for each month, the median fof2 against the median F10.7 of fof2_f107_MM.dat by\n"
       "least squares and replaces ABCf2.dat in the working directory with the twelve lines of\n"
       "slope, intercept, R2 and Corr. When a month fails the old table stays as it was.\n"
       "With --table ne it fits the electron density of each median fof2 instead,\n"
       "Ne = fof2^2 x 10^6 / 81 in cm-3 (as the trend view's Ne regression draws it), into\n"
       "ABCne.dat. Beside the table it writes ABCf2.sources (ABCne.sources), the SHA-256 of each\n"
       "monthly file fitted, replaced with the table: trend, stats, quality and the window warn\n"
       "when the table in use was fitted to other monthly files than the folder holds.",
       {"--table", "--ops"},
       {},
       ""},
      {"import-gfz",
       Command::ImportGfz,
       "import-gfz FILE [--force] [--ops]",
       "cut the published GFZ index list into per-year index files",
       "Reads the GFZ list of daily Kp, ap, Ap, SN and F10.7 (the whole edition since 1932 or\n"
       "any part of it, '#' header lines included) and writes each year's rows unchanged to\n"
       "gfz_YEAR.dat in the index folder under the root given by --drive-d or FOF2TREND_DRIVE_D\n"
       "(one of them is required: an import has no default root), each file whole or not at\n"
       "all. Without --force an existing year file stops the import before anything is\n"
       "written. Reports each year written and marks the years with fewer rows than days.\n"
       "A day the list lacks before a year's last row gets a placeholder row in its place: its\n"
       "date, then -1 (\"no value\") in every other column. The index reader finds each day by\n"
       "its place in the file, so without it every later day of the year would be read as the\n"
       "day before; the days after a year's last row are left out.",
       {"--force", "--ops"},
       {},
       "FILE"},
      {"import-ionosonde",
       Command::ImportIonosonde,
       "import-ionosonde --format giro|spidr|csv|aswfc|iiwg --utc-offset HOURS\n"
       "         [--station CODE] [--hours 10,11,12,13,14] [--window MINUTES] [--min-score 50]\n"
       "         [--accept-unknown-score] [--drop-qualifiers LETTERS] [--first-year 1938]\n"
       "         [--source-offset HOURS] [--overview-hour H] [--picks FILE] [--force] FILE...",
       "import an ionosonde fof2 series into daily record files",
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
       "See docs/ionosonde-import.md and, for aswfc and iiwg, docs/hourly-medians.md.",
       {"--format", "--utc-offset", "--station", "--hours", "--window", "--min-score",
        "--accept-unknown-score", "--drop-qualifiers", "--first-year", "--source-offset",
        "--overview-hour", "--picks", "--force"},
       {"--format", "--utc-offset"},
       "FILE..."},
      {"hourly-medians",
       Command::HourlyMedians,
       "hourly-medians --format giro|spidr|csv|aswfc|iiwg --utc-offset HOURS\n"
       "         [--station CODE] [--window 30] [--min-score 50] [--accept-unknown-score]\n"
       "         [--drop-qualifiers LETTERS] [--first-year 1938] [--source-offset HOURS]\n"
       "         [--compare FILE] FILE...",
       "the monthly median of fof2 for every local hour, into hourly_medians.csv",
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
       "docs/hourly-medians.md.",
       {"--format", "--utc-offset", "--station", "--window", "--min-score",
        "--accept-unknown-score", "--drop-qualifiers", "--first-year", "--source-offset",
        "--compare"},
       {"--format", "--utc-offset"},
       "FILE..."},
      {"trend-map",
       Command::TrendMap,
       "trend-map [--proxy LIST] [--model LIST] [--periods LIST]\n"
       "         [--hours LIST] [--years FIRST-LAST] [--min-count N] [--min-days N]\n"
       "         [--split YEAR] [--csv]",
       "the trend of every local hour, period and solar proxy (hourly_medians.csv)",
       TrendMapHelp,
       {"--proxy", "--model", "--periods", "--hours", "--years", "--min-count", "--min-days",
        "--split", "--csv"},
       {},
       ""},
      {"trend-span",
       Command::TrendSpan,
       "trend-span --period P --hour H --proxy NAME [--model M] [--min-years N]\n"
       "         [--years FIRST-LAST] [--min-count N] [--min-days N] [--csv]",
       "one cell's trend over every span of years",
       TrendSpanHelp,
       {"--period", "--hour", "--proxy", "--model", "--min-years", "--years", "--min-count",
        "--min-days", "--csv"},
       {"--period", "--hour", "--proxy"},
       ""},
      {"help",
       Command::Help,
       "help [COMMAND]",
       "this text, or the help of one command",
       "",
       {},
       {},
       "COMMAND"},
  };
  return commands;
}

// The entry of an option for a command: its own when the option has one for it.
const OptionEntry* EntryFor(const OptionEntry* option, std::string_view command) {
  for (const OptionEntry& entry : Options) {
    if (entry.name == option->name && entry.only == command) return &entry;
  }
  return option;
}

const OptionEntry* FindOption(std::string_view name) {
  if (name == "-h") name = "--help";
  const auto* found = std::find_if(std::begin(Options), std::end(Options),
                                   [&](const OptionEntry& o) { return o.name == name; });
  return found == std::end(Options) ? nullptr : found;
}

const CommandEntry* FindCommand(std::string_view name) {
  const auto& commands = Commands();
  const auto found = std::find_if(commands.begin(), commands.end(),
                                  [&](const CommandEntry& c) { return c.name == name; });
  return found == commands.end() ? nullptr : &*found;
}

const CommandEntry* FindCommand(Command command) {
  for (const CommandEntry& entry : Commands()) {
    if (entry.command == command) return &entry;
  }
  return nullptr;
}

// An entry of one command in place of a shared option of the same name: its command's help
// shows it, the whole tool's help the shared one.
bool ShadowsShared(const OptionEntry& option) {
  return !option.only.empty() &&
         std::any_of(std::begin(Options), std::end(Options),
                     [&](const OptionEntry& o) { return o.name == option.name && o.only.empty(); });
}

// Options that every command and the window take.
bool TakenEverywhere(std::string_view option) {
  return option == "-C" || option == "--help" || option == "--drive-f" || option == "--drive-d" ||
         option == "--lang";
}

// The window takes these, --service and --years; every command these and its own options.
bool Allows(const CommandEntry* entry, std::string_view option) {
  if (TakenEverywhere(option)) return true;
  if (entry == nullptr) return option == "--service" || option == "--years";
  return std::find(entry->options.begin(), entry->options.end(), option) != entry->options.end();
}

struct GivenOption {
  const OptionEntry* entry;
  std::string value;
};

// Appends `words` wrapped to the help's width, each line after the first indented by `indent`.
void AppendWrapped(std::string& text, std::string_view words, std::size_t column,
                   std::size_t indent) {
  constexpr std::size_t Width = 92;
  std::size_t start = 0;
  while (start < words.size()) {
    std::size_t end = words.find(' ', start);
    if (end == std::string_view::npos) end = words.size();
    const std::string_view word = words.substr(start, end - start);
    if (column > indent && column + 1 + word.size() > Width) {
      text += "\n" + std::string(indent, ' ');
      column = indent;
    } else if (column > indent) {
      text += ' ';
      ++column;
    }
    text += word;
    column += word.size();
    start = end + 1;
  }
  text += "\n";
}

// One option: its name and value, then its help from column 24, with the commands that take
// it when `withCommands` (the help of the whole tool).
void AppendOptionHelp(std::string& text, const OptionEntry& option, bool withCommands) {
  constexpr std::size_t HelpColumn = 24;
  std::string head = "  ";
  head += option.name;
  if (option.name == "--help") head += ", -h";
  if (!option.value.empty()) (head += ' ') += option.value;
  if (head.size() + 2 > HelpColumn) {
    text += head + "\n";
    head.clear();
  }
  head.resize(HelpColumn, ' ');
  std::string help(option.help);
  if (withCommands && !TakenEverywhere(option.name) && option.name != "--version") {
    std::string users(option.only);
    for (const CommandEntry& command : Commands()) {
      if (!option.only.empty()) break;
      // A command with its own entry of the option is listed there, not here.
      if (std::find(command.options.begin(), command.options.end(), option.name) !=
              command.options.end() &&
          EntryFor(&option, command.name) == &option) {
        users += (users.empty() ? "" : ", ") + std::string(command.name);
      }
    }
    if (option.name != "--service" && Allows(nullptr, option.name)) users += ", window";
    help += " [" + (users.empty() ? std::string("window") : users) + "]";
  }
  text += head;
  AppendWrapped(text, help, HelpColumn, HelpColumn);
}

constexpr std::string_view OutputHelp =
    "Output of trend, quality and overview:\n"
    "  (default)   a table of each series as the chart holds it (points by ascending x, a\n"
    "              point of equal x after the earlier ones), the titles and the log lines\n"
    "  --csv       CSV: three columns per series (x, y, colour) headed by what the series\n"
    "              shows and its unit (\"fof2 наблюдаемая, МГц\"), one row per point in the\n"
    "              same order; each value the shortest text that reads back to it in the type\n"
    "              the view stored it in (a 32-bit value read from a file as 8.7), a NaN an\n"
    "              empty cell, each colour #RRGGBB; titles and log lines go to standard error\n"
    "  --ops       the chart operations in the order issued, one per line, fields separated\n"
    "              by one TAB, printed as they come:\n"
    "                clear  CHART SERIES\n"
    "                point  CHART SERIES X Y COLOUR\n"
    "                title  CHART TEXT\n"
    "                log    TEXT\n"
    "                error  MESSAGE       (the last line, when an error ends the run)\n"
    "              CHART is Chart1 to Chart4, SERIES the index within the chart, X and Y the\n"
    "              doubles handed to the chart as \"%.17g\" (a NaN as nan), COLOUR the VCL\n"
    "              colour value (byte order blue, green, red) as \"0x%06X\": blue 0xFF0000,\n"
    "              red 0x0000FF, green 0x008000. Texts are UTF-8; a TAB, line feed, carriage\n"
    "              return or backslash in a text is written as \\t, \\n, \\r or \\\\.\n"
    "build-medians prints its log lines and then, for each month, the years its file held and\n"
    "holds now (\"replaced fof2_f107_01.dat: 66 → 62 years\"), build-regression the table it\n"
    "replaced (as log lines with --ops); import-gfz the years it wrote. Numbers are printed\n"
    "with a point whatever the locale.\n";

constexpr std::string_view FilesHelp =
    "Files in the working directory (see -C): ABCne.dat and ABCf2.dat (the regression\n"
    "tables), fof2_f107_01.dat to fof2_f107_12.dat (the monthly median files).\n"
    "\n"
    "Environment:\n"
    "  FOF2TREND_DRIVE_F   root of the daily record files (holds d-disk/dbi); default /mnt/f\n"
    "  FOF2TREND_DRIVE_D   root of the index and station files (holds 2024/zelvar.v53/ggf);\n"
    "                      default /mnt/d\n"
    "  --drive-f and --drive-d take the place of these for one run; a relative root is taken\n"
    "  from the working directory (after -C). The log and the errors show the paths in force.\n"
    "  FOF2TREND_LANG      ru or en: every text in Russian or in English (also --lang); without\n"
    "                      it the window's texts are Russian and the messages English\n"
    "\n"
    "Exit status: 0 success; 1 the run failed (the message on standard error as\n"
    "\"fof2trend: MESSAGE\", or as the error line with --ops); 2 a bad command line.\n";

}  // namespace

// What the options of import-ionosonde allow only together.
static void CheckIonosondeSettings(const IonosondeImportRequest& request) {
  const auto& hours = request.series.rules.hours;
  if (request.overviewHour &&
      std::find(hours.begin(), hours.end(), *request.overviewHour) == hours.end()) {
    throw UsageError(TrFormat("--overview-hour {1} is not one of the hours of --hours",
                              {std::to_string(*request.overviewHour)}));
  }
  if (!request.series.station.empty() && request.series.format == &CsvFormat) {
    throw UsageError(
        std::string(Tr("--station does not apply to --format csv, which names no station")));
  }
}

// The options that only the World Data Centres' formats read.
static void CheckWdcSettings(const IonosondeSeriesRequest& series,
                             const std::set<std::string_view>& seen) {
  const bool wdc = series.format == &AswfcFormat || series.format == &IiwgFormat;
  for (std::string_view option : {"--drop-qualifiers", "--first-year"}) {
    if (seen.count(option) && !wdc) {
      throw UsageError(TrFormat(
          "{1} applies to --format aswfc and iiwg only, whose values carry URSI letters and "
          "whose years may have two digits",
          {option}));
    }
  }
  if (seen.count("--source-offset") && series.format != &AswfcFormat) {
    throw UsageError(std::string(
        Tr("--source-offset applies to --format aswfc only (an iiwg record names its own time)")));
  }
}

std::optional<Language> LanguageOf(std::span<const std::string_view> args,
                                   const char* environment) {
  std::optional<Language> language;
  if (environment != nullptr && *environment != '\0') {
    language = ParseLanguage("FOF2TREND_LANG", environment);
  }
  for (std::size_t i = 0; i < args.size() && args[i] != "--"; ++i) {
    if (args[i] == "--lang" && i + 1 < args.size()) return ParseLanguage("--lang", args[i + 1]);
    if (args[i].starts_with("--lang=")) return ParseLanguage("--lang", args[i].substr(7));
  }
  return language;
}

Invocation ParseCommandLine(std::span<const std::string_view> args) {
  const CommandEntry* command = nullptr;
  std::vector<GivenOption> given;
  std::vector<std::string_view> operands;
  bool optionsEnded = false;

  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const bool isOption = !optionsEnded && arg.size() > 1 && arg.front() == '-';
    if (!isOption) {
      if (command == nullptr) {
        command = FindCommand(arg);
        if (command == nullptr) throw UsageError(TrFormat("unknown command '{1}'", {arg}));
      } else {
        operands.push_back(arg);
      }
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    const std::size_t equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    const OptionEntry* option = FindOption(name);
    if (option == nullptr) throw UsageError(TrFormat("unknown option '{1}'", {name}));
    std::string value;
    if (option->value.empty()) {
      if (equals != std::string_view::npos) {
        throw UsageError(TrFormat("{1} takes no value", {option->name}));
      }
    } else if (equals != std::string_view::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      throw UsageError(TrFormat("{1} needs a value ({2})", {option->name, option->value}));
    }
    given.push_back({option, std::move(value)});
  }

  // --help anywhere explains the command it stands with; "help COMMAND" explains COMMAND.
  const bool helpAsked = std::any_of(
      given.begin(), given.end(), [](const GivenOption& g) { return g.entry->name == "--help"; });
  const bool helpCommand = command != nullptr && command->command == Command::Help;
  if (helpAsked || helpCommand) {
    Invocation help;
    help.command = Command::Help;
    if (command != nullptr && !helpCommand) help.helpTopic = command->command;
    if (helpCommand && operands.size() > 1) {
      throw UsageError(std::string(Tr("help takes one command at most")));
    }
    if (helpCommand && !operands.empty()) {
      const CommandEntry* topic = FindCommand(operands.front());
      if (topic == nullptr) {
        throw UsageError(TrFormat("unknown command '{1}'", {operands.front()}));
      }
      help.helpTopic = topic->command;
    }
    return help;
  }
  // --version anywhere prints the version and nothing else.
  if (std::any_of(given.begin(), given.end(),
                  [](const GivenOption& g) { return g.entry->name == "--version"; })) {
    Invocation version;
    version.command = Command::Version;
    return version;
  }

  Invocation invocation;
  invocation.command = command == nullptr ? Command::Window : command->command;
  const std::string where =
      command == nullptr ? std::string(Tr("the window")) : std::string(command->name);
  std::set<std::string_view> seen;
  for (const GivenOption& option : given) {
    if (!Allows(command, option.entry->name)) {
      throw UsageError(TrFormat("{1} does not apply to {2}", {option.entry->name, where}));
    }
    if (option.entry->name != "-C" && !seen.insert(option.entry->name).second) {
      throw UsageError(TrFormat("{1} is given more than once", {option.entry->name}));
    }
    if (option.entry->name == "--csv" || option.entry->name == "--ops") {
      if (seen.count("--csv") && seen.count("--ops")) {
        throw UsageError(std::string(Tr("--csv and --ops exclude each other")));
      }
    }
    EntryFor(option.entry, where)->apply(invocation, option.value);
  }
  if (invocation.plotSize && !invocation.plot) {
    throw UsageError(std::string(Tr("--size needs --plot")));
  }
  if (invocation.plot && invocation.format != OutputFormat::Table) {
    throw UsageError(std::string(Tr("--plot excludes --csv and --ops")));
  }
  if (command != nullptr) {
    for (std::string_view required : command->required) {
      if (!seen.count(required)) throw UsageError(TrFormat("{1} needs {2}", {where, required}));
    }
  }

  const std::string_view positional = command == nullptr ? "" : command->positional;
  const bool manyOperands = positional.ends_with("...");
  if (!manyOperands && operands.size() > (positional.empty() ? 0u : 1u)) {
    throw UsageError(TrFormat("unexpected argument '{1}'", {operands.back()}));
  }
  if (!positional.empty() && operands.empty()) {
    throw UsageError(TrFormat("{1} needs {2}", {where, positional}));
  }
  if (invocation.command == Command::ImportGfz) invocation.gfzList = operands.front();
  if (invocation.command == Command::ImportIonosonde ||
      invocation.command == Command::HourlyMedians) {
    invocation.ionosonde.series.files.assign(operands.begin(), operands.end());
    CheckIonosondeSettings(invocation.ionosonde);
    CheckWdcSettings(invocation.ionosonde.series, seen);
  }
  if (invocation.command == Command::HourlyMedians) {
    if (!seen.count("--window")) invocation.ionosonde.series.rules.window = 30 * MicrosPerMinute;
    if (!invocation.comparePath.empty() && invocation.ionosonde.series.format != &IiwgFormat) {
      throw UsageError(
          std::string(Tr("--compare applies to --format iiwg only, which publishes medians")));
    }
  }
  return invocation;
}

std::string HelpText(std::optional<Command> topic) {
  std::string text;
  const CommandEntry* entry = topic ? FindCommand(*topic) : nullptr;
  if (entry != nullptr && entry->command != Command::Help) {
    text += "Usage: fof2trend [-C DIR] " + std::string(entry->synopsis) + "\n\n";
    text += std::string(entry->details) + "\n\nOptions:\n";
    for (const OptionEntry& option : Options) {
      if (option.name != "--service" && option.name != "--version" && Allows(entry, option.name) &&
          (option.only.empty() || option.only == entry->name) &&
          EntryFor(&option, entry->name) == &option) {
        AppendOptionHelp(text, option, false);
      }
    }
    text += "\n";
    if (std::find(entry->options.begin(), entry->options.end(), "--ops") != entry->options.end()) {
      text += std::string(OutputHelp) + "\n";
    }
    text += FilesHelp;
    return text;
  }

  text +=
      "fof2trend: the long-term trend of the critical frequency fof2 of the F2 layer once what\n"
      "solar activity (the 10.7 cm flux F10.7) explains is taken out, per calendar month over\n"
      "1948 to 2023.\n"
      "\n"
      "Usage:\n"
      "  fof2trend [-C DIR] [--service]          open the window (also with --drive-f, --drive-d)\n"
      "  fof2trend [-C DIR] COMMAND [OPTIONS]    run one command without the window\n"
      "  fof2trend COMMAND --help                explain one command\n"
      "\n"
      "Commands:\n";
  for (const CommandEntry& command : Commands()) {
    std::string head = "  ";
    head += command.name;
    head.resize(std::max<std::size_t>(head.size() + 2, 20), ' ');
    text += head + std::string(command.summary) + "\n";
  }
  text += "\nOptions:\n";
  for (const OptionEntry& option : Options) {
    if (!ShadowsShared(option)) AppendOptionHelp(text, option, true);
  }
  text += "\n" + std::string(OutputHelp) + "\n" + std::string(FilesHelp);
  return text;
}

}  // namespace fof2
