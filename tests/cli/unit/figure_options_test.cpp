// The options of a figure for print on the command line: --style, --plot-months, --same-scale.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"

namespace fof2 {
namespace {

TEST(FigureOptions, TheStyleAndTheMonthGridAreTakenWithTheirFigures) {
  const struct {
    std::vector<std::string_view> args;
    std::optional<std::string> plot, style, plotMonths;
    bool sameScale;
  } cases[] = {
      {{"trend", "--plot", "a.pdf", "--style", "paper"}, "a.pdf", "paper", {}, false},
      {{"quality", "--style=my/own.style", "--plot", "q.svg"}, "q.svg", "my/own.style", {}, false},
      {{"trend", "--plot-months", "m.png", "--same-scale"}, {}, {}, "m.png", true},
      {{"trend", "--plot-months", "m.PDF", "--style", "slides", "--size", "800x600"},
       {},
       "slides",
       "m.PDF",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.args.front()) + " " + std::string(c.args[1]));
    const Invocation in = ParseCommandLine(c.args);
    EXPECT_EQ(in.plot, c.plot);
    EXPECT_EQ(in.style, c.style);
    EXPECT_EQ(in.plotMonths, c.plotMonths);
    EXPECT_EQ(in.sameScale, c.sameScale);
  }
}

TEST(FigureOptions, AFigureOptionWithoutItsFigureIsRefused) {
  const struct {
    std::vector<std::string_view> args;
    const char* message;
  } cases[] = {
      {{"trend", "--style", "paper"}, "--style needs --plot or --plot-months"},
      {{"trend", "--same-scale"}, "--same-scale needs --plot-months"},
      {{"trend", "--plot", "a.png", "--same-scale"}, "--same-scale needs --plot-months"},
      {{"trend", "--plot-months", "m.png", "--plot", "a.png"},
       "--plot-months excludes --plot, --csv and --ops"},
      {{"trend", "--plot-months", "m.png", "--csv"},
       "--plot-months excludes --plot, --csv and --ops"},
      {{"trend", "--plot-months", "m.gif"},
       "--plot-months takes a file name ending in .png, .pdf or .svg, not 'm.gif'"},
      {{"quality", "--plot-months", "m.png"}, "--plot-months does not apply to quality"},
      {{"stats", "--style", "paper"}, "--style does not apply to stats"},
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

}  // namespace
}  // namespace fof2
