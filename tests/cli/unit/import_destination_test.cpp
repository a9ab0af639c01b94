// An import runs only with its destination given, by option or variable; the other commands and
// the builders keep their default roots.
#include "cli/import_destination.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fof2 {
namespace {

struct Case {
  std::vector<std::string_view> args;
  std::map<std::string, std::string> environment;
  const char* refusal;  // the message, or null when the line runs
};

TEST(ImportDestination, AnImportNeedsItsRootByOptionOrVariable) {
  const char* ionosonde =
      "import-ionosonde writes only where it is told: give the root with --drive-f DIR or set "
      "FOF2TREND_DRIVE_F";
  const char* gfz =
      "import-gfz writes only where it is told: give the root with --drive-d DIR or set "
      "FOF2TREND_DRIVE_D";
  const std::vector<std::string_view> series = {"import-ionosonde", "--format", "giro",
                                                "--utc-offset",     "-5",       "a.txt"};
  const auto with = [](std::vector<std::string_view> args, std::vector<std::string_view> more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  const Case cases[] = {
      {series, {}, ionosonde},
      {series, {{"FOF2TREND_DRIVE_F", ""}}, ionosonde},
      {series, {{"FOF2TREND_DRIVE_D", "d"}}, ionosonde},  // the other root is not the destination
      {with(series, {"--drive-d", "d"}), {}, ionosonde},
      {series, {{"FOF2TREND_DRIVE_F", "f"}}, nullptr},
      {with(series, {"--drive-f", "f"}), {}, nullptr},
      {{"import-gfz", "list.txt"}, {}, gfz},
      {{"import-gfz", "list.txt", "--drive-f", "f"}, {{"FOF2TREND_DRIVE_F", "f"}}, gfz},
      {{"import-gfz", "list.txt"}, {{"FOF2TREND_DRIVE_D", "d"}}, nullptr},
      {{"--drive-d", "d", "import-gfz", "list.txt"}, {}, nullptr},
      {{"import-index", "--format", "norp", "a.txt"},
       {{"FOF2TREND_DRIVE_D", "d"}},
       "import-index writes only where it is told: give the data folder with -C DIR"},
      {{"-C", "data", "import-index", "--format", "norp", "a.txt"}, {}, nullptr},
      {{"build-medians"}, {}, nullptr},
      {{"overview", "--year", "1960"}, {}, nullptr},
  };
  for (const Case& c : cases) {
    const Invocation invocation = ParseCommandLine(c.args);
    const auto lookup = [&](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    std::string refusal;
    try {
      RequireImportDestination(invocation, lookup);
    } catch (const UsageError& e) {
      refusal = e.what();
    }
    EXPECT_EQ(refusal, c.refusal ? c.refusal : "") << c.args.front() << " " << c.args.back();
  }
}

}  // namespace
}  // namespace fof2
