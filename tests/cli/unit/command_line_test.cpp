// The command line: what each accepted line selects, and the message of each refused one.
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/command_table.h"
#include "cli/help_text.h"

namespace fof2 {
namespace {

struct Accepted {
  std::vector<std::string_view> args;
  std::string_view command;  // empty: the window
  OutputFormat format = OutputFormat::Table;
  int monthIndex = 0;
  Regression regression = Regression::Fof2;
  int trendOrder = 6;
  FitQuantity quality = FitQuantity::R2;
  int year = 0;
  std::vector<std::string> directories = {};
  bool service = false;
  std::string gfzList = "";
  bool force = false;
  std::optional<std::string> driveF = {};
  std::optional<std::string> driveD = {};
  std::optional<YearSpan> years = {};
  std::optional<SolarIndex> proxy = {};
  std::optional<std::string> plot = {};
  std::optional<FigureSize> plotSize = {};
};

TEST(CommandLine, AcceptedLinesSelectTheirCommandAndSettings) {
  const Accepted cases[] = {
      {.args = {}, .command = ""},
      {.args = {"--service", "-C", "data"},
       .command = "",
       .directories = {"data"},
       .service = true},
      {.args = {"trend"}, .command = "trend"},
      // --version stands for the whole line, with a command or without.
      {.args = {"--version"}, .command = "--version"},
      {.args = {"-C", "data", "trend", "--month", "3", "--version"}, .command = "--version"},
      {.args = {"trend", "--month", "3", "--regression=ne", "--order", "20", "--ops"},
       .command = "trend",
       .format = OutputFormat::Ops,
       .monthIndex = 2,
       .regression = Regression::Ne,
       .trendOrder = 20},
      {.args = {"--month=12", "--csv", "trend", "--order=1"},
       .command = "trend",
       .format = OutputFormat::Csv,
       .monthIndex = 11,
       .trendOrder = 1},
      {.args = {"quality", "--param", "corr"}, .command = "quality", .quality = FitQuantity::Corr},
      {.args = {"quality", "--param=r2", "--ops"},
       .command = "quality",
       .format = OutputFormat::Ops},
      // A choice in any case of its letters, as the window writes R2 and Corr.
      {.args = {"quality", "--param", "CoRR"}, .command = "quality", .quality = FitQuantity::Corr},
      {.args = {"quality", "--param", "R2"}, .command = "quality"},
      {.args = {"trend", "--regression", "NE"}, .command = "trend", .regression = Regression::Ne},
      {.args = {"trend", "--regression=FoF2"}, .command = "trend"},
      {.args = {"overview", "--year", "1936"}, .command = "overview", .year = 1936},
      {.args = {"overview", "--year=9999", "--csv"},
       .command = "overview",
       .format = OutputFormat::Csv,
       .year = 9999},
      {.args = {"-C", "a b", "build-medians", "-C", "../c"},
       .command = "build-medians",
       .directories = {"a b", "../c"}},
      {.args = {"build-regression"}, .command = "build-regression"},
      {.args = {"import-gfz", "--force", "list.txt"},
       .command = "import-gfz",
       .gfzList = "list.txt",
       .force = true},
      {.args = {"import-gfz", "--", "-list"}, .command = "import-gfz", .gfzList = "-list"},
      // The archive roots, on every command and for the window.
      {.args = {"--drive-f", "/data/f", "--service"},
       .command = "",
       .service = true,
       .driveF = "/data/f"},
      {.args = {"--drive-d=d", "overview", "--year", "1960", "--drive-f", "f"},
       .command = "overview",
       .year = 1960,
       .driveF = "f",
       .driveD = "d"},
      {.args = {"build-medians", "--drive-d", "a b"}, .command = "build-medians", .driveD = "a b"},
      {.args = {"import-gfz", "list.txt", "--drive-d", "d"},
       .command = "import-gfz",
       .gfzList = "list.txt",
       .driveD = "d"},
      // A study's span on the builder, the trend view and the window; its index on the builder.
      {.args = {"build-medians", "--years", "1957-2026", "--proxy=f107p"},
       .command = "build-medians",
       .years = YearSpan{1957, 2026},
       .proxy = SolarIndex::F107P},
      {.args = {"build-medians", "--proxy", "sn"},
       .command = "build-medians",
       .proxy = SolarIndex::Sunspots},
      {.args = {"trend", "--years=1990-2009"}, .command = "trend", .years = YearSpan{1990, 2009}},
      {.args = {"--years", "2000-2099"}, .command = "", .years = YearSpan{2000, 2099}},
      // A view's figure, its format by the extension in any case, its size in pixels.
      {.args = {"trend", "--month", "7", "--plot", "july.pdf"},
       .command = "trend",
       .monthIndex = 6,
       .plot = "july.pdf"},
      {.args = {"quality", "--plot=Q.SVG", "--size", "600x300"},
       .command = "quality",
       .plot = "Q.SVG",
       .plotSize = FigureSize{600, 300}},
      {.args = {"overview", "--size=100x10000", "--year", "1960", "--plot", "a.b/c.png"},
       .command = "overview",
       .year = 1960,
       .plot = "a.b/c.png",
       .plotSize = FigureSize{100, 10000}},
  };
  for (const Accepted& c : cases) {
    std::string line;
    for (const std::string_view arg : c.args) (line += ' ') += arg;
    SCOPED_TRACE(line);
    const Invocation in = ParseCommandLine(c.args);
    EXPECT_EQ(in.version ? "--version" : in.command == nullptr ? "" : in.command->name, c.command);
    EXPECT_EQ(in.format, c.format);
    EXPECT_EQ(in.trend.monthIndex, c.monthIndex);
    EXPECT_EQ(in.trend.regression, c.regression);
    EXPECT_EQ(in.trend.trendOrder, c.trendOrder);
    EXPECT_EQ(in.quality, c.quality);
    EXPECT_EQ(in.year, c.year);
    EXPECT_EQ(in.directories, c.directories);
    EXPECT_EQ(in.service, c.service);
    EXPECT_EQ(in.gfzList, c.gfzList);
    EXPECT_EQ(in.force, c.force);
    EXPECT_EQ(in.driveF, c.driveF);
    EXPECT_EQ(in.driveD, c.driveD);
    EXPECT_EQ(in.years, c.years);
    EXPECT_EQ(in.proxy, c.proxy);
    EXPECT_EQ(in.plot, c.plot);
    EXPECT_EQ(in.plotSize, c.plotSize);
  }
}

TEST(CommandLine, HelpExplainsTheCommandItStandsWith) {
  const struct {
    std::vector<std::string_view> args;
    std::string_view topic;  // empty: the whole tool
  } cases[] = {
      {{"--help"}, ""},
      {{"-h"}, ""},
      {{"help"}, ""},
      {{"-C", "/nonexistent", "--help"}, ""},
      {{"trend", "--help"}, "trend"},
      {{"--help", "overview", "--year", "1000"}, "overview"},
      {{"help", "import-gfz"}, "import-gfz"},
      {{"--version", "--help"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "" : std::string(c.args.back()));
    const Invocation in = ParseCommandLine(c.args);
    EXPECT_EQ(in.command, &HelpCommand());
    EXPECT_EQ(in.helpTopic == nullptr ? "" : in.helpTopic->name, c.topic);
  }
}

TEST(CommandLine, RefusedLinesSayWhy) {
  const struct {
    std::vector<std::string_view> args;
    const char* message;
  } cases[] = {
      {{"bogus"}, "unknown command 'bogus'"},
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"trend", "--month", "13"}, "--month takes a whole number from 1 to 12, not '13'"},
      {{"trend", "--month", "1.5"}, "--month takes a whole number from 1 to 12, not '1.5'"},
      {{"trend", "--month="}, "--month takes a whole number from 1 to 12, not ''"},
      {{"trend", "--month", " 1"}, "--month takes a whole number from 1 to 12, not ' 1'"},
      {{"trend", "--order", "21"}, "--order takes a whole number from 1 to 20, not '21'"},
      {{"trend", "--month"}, "--month needs a value (N)"},
      {{"trend", "--regression", "f2"}, "--regression takes fof2 or ne, not 'f2'"},
      {{"trend", "--regression", "ne "}, "--regression takes fof2 or ne, not 'ne '"},
      {{"quality", "--param", "R²"}, "--param takes r2 or corr, not 'R²'"},
      {{"quality", "--param", "r3"}, "--param takes r2 or corr, not 'r3'"},
      {{"overview", "--year", "1935"}, "--year takes a whole number from 1936 to 9999, not '1935'"},
      {{"overview", "--year", "10000"},
       "--year takes a whole number from 1936 to 9999, not '10000'"},
      {{"overview"}, "overview needs --year"},
      {{"trend", "--month", "1", "--month", "2"}, "--month is given more than once"},
      {{"trend", "--csv", "--ops"}, "--csv and --ops exclude each other"},
      {{"trend", "--ops=yes"}, "--ops takes no value"},
      {{"--version=1"}, "--version takes no value"},
      {{"--version", "bogus"}, "unknown command 'bogus'"},
      {{"quality", "--month", "1"}, "--month does not apply to quality"},
      {{"--ops"}, "--ops does not apply to the window"},
      {{"--service", "trend"}, "--service does not apply to trend"},
      {{"trend", "extra"}, "unexpected argument 'extra'"},
      {{"import-gfz"}, "import-gfz needs FILE"},
      {{"import-gfz", "a", "b"}, "unexpected argument 'b'"},
      {{"import-index", "a.txt"}, "import-index needs --format"},
      {{"import-index", "--format", "noaa", "a.txt"},
       "--format takes norp|drao|cssi|gfz|silso|csv, not 'noaa'"},
      {{"import-index", "--format", "csv", "a.txt"},
       "--format csv needs --name NAME, the index it holds"},
      {{"import-index", "--format", "cssi", "--name", "x", "a.txt"},
       "--name does not apply to --format cssi, whose indices are named"},
      {{"import-index", "--format", "csv", "--name", "f107p", "a.txt"},
       "--name takes letters, digits and _ beginning with a letter (at most 32, not date, year, "
       "month, f107p nor ending in _days), not 'f107p'"},
      {{"import-index", "--format", "csv", "--name", "mg-ii", "a.txt"},
       "--name takes letters, digits and _ beginning with a letter (at most 32, not date, year, "
       "month, f107p nor ending in _days), not 'mg-ii'"},
      {{"import-index", "--format", "norp"}, "import-index needs FILE..."},
      {{"indices", "--min-days", "0"}, "--min-days takes a whole number from 1 to 31, not '0'"},
      {{"indices", "--replace"}, "--replace does not apply to indices"},
      {{"-C"}, "-C needs a value (DIR)"},
      {{"overview", "--year", "1960", "--drive-f="}, "--drive-f needs a folder, not ''"},
      {{"trend", "--drive-d", "a", "--drive-d", "b"}, "--drive-d is given more than once"},
      {{"--drive-f"}, "--drive-f needs a value (DIR)"},
      {{"help", "bogus"}, "unknown command 'bogus'"},
      {{"help", "trend", "quality"}, "help takes one command at most"},
      {{"trend", "--years", "2026-1957"}, "--years: '2026-1957' ends before it begins"},
      {{"build-medians", "--years", "1899-1950"},
       "--years: '1899-1950' reaches outside 1900 to 2100"},
      {{"build-medians", "--proxy", "F107"},
       "--proxy takes f107, f107adj, f107p or sn, or an index of indices.csv, not 'F107'"},
      {{"trend", "--proxy", "sn"}, "--proxy does not apply to trend"},
      {{"--proxy", "sn"}, "--proxy does not apply to the window"},
      {{"quality", "--years", "1957-2026"}, "--years does not apply to quality"},
      {{"trend", "--plot", "july.jpg"},
       "--plot takes a file name ending in .png, .pdf or .svg, not 'july.jpg'"},
      {{"trend", "--plot", "png"},
       "--plot takes a file name ending in .png, .pdf or .svg, not 'png'"},
      {{"trend", "--plot", "a.png/b"},
       "--plot takes a file name ending in .png, .pdf or .svg, not 'a.png/b'"},
      {{"trend", "--size", "600x300"}, "--size needs --plot"},
      {{"trend", "--plot", "a.png", "--csv"}, "--plot excludes --csv and --ops"},
      {{"quality", "--ops", "--plot", "a.png"}, "--plot excludes --csv and --ops"},
      {{"build-medians", "--plot", "a.png"}, "--plot does not apply to build-medians"},
      {{"--plot", "a.png"}, "--plot does not apply to the window"},
      {{"trend", "--plot", "a.png", "--size", "600"},
       "--size takes WIDTHxHEIGHT in pixels, each 100 to 10000, such as 1200x700, not '600'"},
      {{"trend", "--plot", "a.png", "--size", "99x300"},
       "--size takes WIDTHxHEIGHT in pixels, each 100 to 10000, such as 1200x700, not '99x300'"},
      {{"trend", "--plot", "a.png", "--size", "600x10001"},
       "--size takes WIDTHxHEIGHT in pixels, each 100 to 10000, such as 1200x700, not '600x10001'"},
      {{"trend", "--plot", "a.png", "--size", "600X300"},
       "--size takes WIDTHxHEIGHT in pixels, each 100 to 10000, such as 1200x700, not '600X300'"},
      {{"trend", "--plot", "a.png", "--size", "600x300x2"},
       "--size takes WIDTHxHEIGHT in pixels, each 100 to 10000, such as 1200x700, not '600x300x2'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      ParseCommandLine(c.args);
      ADD_FAILURE() << "accepted";
    } catch (const UsageError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// Every command's help starts with its usage line; the tool's help names every command.
TEST(CommandLine, HelpTextsNameTheirCommands) {
  const std::string tool = HelpText(nullptr);
  for (const std::string_view name :
       {"trend", "quality", "overview", "build-medians", "build-regression", "import-gfz"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(
        HelpText(FindCommand(name)).rfind("Usage: fof2trend [-C DIR] " + std::string(name), 0), 0u);
    EXPECT_NE(tool.find("  " + std::string(name)), std::string::npos);
  }
  EXPECT_NE(tool.find("the year to draw, 1936 to 9999"), std::string::npos);
}

// The language of a run: --lang before FOF2TREND_LANG, found before the line is parsed; an empty
// variable is none; a value that names no language is refused, from either.
TEST(CommandLine, LanguageComesFromTheOptionThenTheEnvironment) {
  const struct {
    std::vector<std::string_view> args;
    const char* environment;
    std::optional<Language> expected;
  } cases[] = {
      {{"trend"}, nullptr, std::nullopt},
      {{"trend"}, "", std::nullopt},
      {{"trend"}, "en", Language::English},
      {{"trend"}, "RU", Language::Russian},
      {{"trend", "--lang", "ru"}, "en", Language::Russian},
      {{"--lang=En", "trend"}, "ru", Language::English},
      {{"--lang", "en"}, nullptr, Language::English},
      // After "--" it is an operand, not the option.
      {{"import-gfz", "--", "--lang", "ru"}, nullptr, std::nullopt},
      // Before a bad option or value elsewhere, so that their errors are in the language.
      {{"trend", "--month", "13", "--lang", "ru"}, nullptr, Language::Russian},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LanguageOf(c.args, c.environment), c.expected)
        << (c.environment ? c.environment : "(unset)") << " " << c.args.size();
  }
  const struct {
    std::vector<std::string_view> args;
    const char* environment;
    const char* message;
  } refused[] = {
      {{"trend", "--lang", "de"}, nullptr, "--lang takes ru or en, not 'de'"},
      {{"trend", "--lang="}, nullptr, "--lang takes ru or en, not ''"},
      {{"trend"}, "english", "FOF2TREND_LANG takes ru or en, not 'english'"},
      {{"trend", "--lang", "zz"}, "xx", "--lang takes ru or en, not 'zz'"},
  };
  for (const auto& c : refused) {
    try {
      LanguageOf(c.args, c.environment);
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const UsageError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  // A variable that names no language is ignored with a warning where the option decides and
  // where the run only prints its version.
  const struct {
    std::vector<std::string_view> args;
    std::optional<Language> expected;
  } ignoring[] = {
      {{"trend", "--lang", "en"}, Language::English},
      {{"--lang=ru", "trend"}, Language::Russian},
      {{"--version"}, std::nullopt},
  };
  for (const auto& c : ignoring) {
    std::string warning;
    EXPECT_EQ(LanguageOf(c.args, "xx", &warning), c.expected);
    EXPECT_EQ(warning, "FOF2TREND_LANG takes ru or en, not 'xx'; ignored");
  }
  // The option is an option of every command and of the window; its value is the parser's too.
  EXPECT_EQ(ParseCommandLine(std::vector<std::string_view>{"quality", "--lang", "en"}).language,
            Language::English);
  EXPECT_EQ(ParseCommandLine(std::vector<std::string_view>{"--lang", "ru"}).language,
            Language::Russian);
}

}  // namespace
}  // namespace fof2
