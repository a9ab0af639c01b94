// The help layout: the usage, the commands' summaries, each option's help wrapped beside its name,
// and the texts on the output, the files and the environment. The defaults they state come from
// the constants the code uses.
#include "cli/help_text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string_view>

#include "cli/command_functions.h"
#include "cli/option_table.h"
#include "cli/text_fields.h"
#include "data/archive_paths.h"
#include "data/year_span.h"
#include "views/chart_sink.h"

namespace fof2 {

namespace {

// An entry of one command in place of a shared option of the same name: its command's help
// shows it, the whole tool's help the shared one.
bool ShadowsShared(const OptionEntry& option) {
  const auto options = OptionTable();
  return !option.only.empty() &&
         std::any_of(options.begin(), options.end(),
                     [&](const OptionEntry& o) { return o.name == option.name && o.only.empty(); });
}

// Appends `words` wrapped to the help's width, each line after the first indented by `indent`.
void AppendWrapped(std::string& text, std::string_view words, std::size_t column,
                   std::size_t indent) {
  std::size_t start = 0;
  while (start < words.size()) {
    std::size_t end = words.find(' ', start);
    if (end == std::string_view::npos) end = words.size();
    const std::string_view word = words.substr(start, end - start);
    if (column > indent && column + 1 + word.size() > HelpWidth) {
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
    for (const CommandEntry& command : CommandTable()) {
      if (!option.only.empty()) break;
      // A command with its own entry of the option is listed there, not here.
      if (std::find(command.options.begin(), command.options.end(), option.name) !=
              command.options.end() &&
          &EntryFor(option, command.name) == &option) {
        users += (users.empty() ? "" : ", ") + std::string(command.name);
      }
    }
    if (option.name != "--service" && Allows(nullptr, option.name)) users += ", window";
    help += " [" + (users.empty() ? std::string("window") : users) + "]";
  }
  text += head;
  AppendWrapped(text, help, HelpColumn, HelpColumn);
}

const std::string OutputHelp =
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
    "              colour value (byte order blue, green, red) as \"0x%06X\": blue " +
    ColourText(Blue) +
    ",\n"
    "              red " +
    ColourText(Red) + ", green " + ColourText(Green) +
    ". Texts are UTF-8; a TAB, line feed, carriage\n"
    "              return or backslash in a text is written as \\t, \\n, \\r or \\\\.\n"
    "build-medians prints its log lines and then, for each month, the years its file held and\n"
    "holds now (\"replaced fof2_f107_01.dat: 66 → 62 years\"), build-regression the table it\n"
    "replaced (as log lines with --ops); import-gfz the years it wrote. Numbers are printed\n"
    "with a point whatever the locale.\n";

const std::string FilesHelp =
    "Files in the working directory (see -C): ABCne.dat and ABCf2.dat (the regression\n"
    "tables), fof2_f107_01.dat to fof2_f107_12.dat (the monthly median files).\n"
    "\n"
    "Environment:\n"
    "  FOF2TREND_DRIVE_F   root of the daily record files (holds d-disk/dbi); default " +
    ArchiveRoots{}.driveF +
    "\n"
    "  FOF2TREND_DRIVE_D   root of the index and station files (holds 2024/zelvar.v53/ggf);\n"
    "                      default " +
    ArchiveRoots{}.driveD +
    "\n"
    "  --drive-f and --drive-d take the place of these for one run; a relative root is taken\n"
    "  from the working directory (after -C). The log and the errors show the paths in force.\n"
    "  FOF2TREND_LANG      ru or en: every text in Russian or in English (also --lang); without\n"
    "                      it the window's texts are Russian and the messages English\n"
    "\n"
    "Exit status: 0 success; 1 the run failed (the message on standard error as\n"
    "\"fof2trend: MESSAGE\", or as the error line with --ops); 2 a bad command line.\n";

}  // namespace

std::string HelpText(const CommandEntry* topic) {
  std::string text;
  if (topic != nullptr && topic != &HelpCommand()) {
    text += "Usage: fof2trend [-C DIR] " + topic->synopsis + "\n\n";
    text += topic->details + "\n\nOptions:\n";
    for (const OptionEntry& option : OptionTable()) {
      if (option.name != "--service" && option.name != "--version" && Allows(topic, option.name) &&
          (option.only.empty() || option.only == topic->name) &&
          &EntryFor(option, topic->name) == &option) {
        AppendOptionHelp(text, option, false);
      }
    }
    text += "\n";
    if (std::find(topic->options.begin(), topic->options.end(), "--ops") != topic->options.end()) {
      text += OutputHelp + "\n";
    }
    text += FilesHelp;
    return text;
  }

  text +=
      "fof2trend: the long-term trend of the critical frequency fof2 of the F2 layer once what\n"
      "solar activity (the 10.7 cm flux F10.7) explains is taken out, per calendar month over\n" +
      std::to_string(YearSpan{}.first) + " to " + std::to_string(YearSpan{}.last) +
      ".\n"
      "\n"
      "Usage:\n"
      "  fof2trend [-C DIR] [--service]          open the window (also with --drive-f, --drive-d)\n"
      "  fof2trend [-C DIR] COMMAND [OPTIONS]    run one command without the window\n"
      "  fof2trend COMMAND --help                explain one command\n"
      "\n"
      "Commands:\n";
  for (const CommandEntry& command : CommandTable()) {
    std::string head = "  ";
    head += command.name;
    head.resize(std::max<std::size_t>(head.size() + 2, 20), ' ');
    text += head + std::string(command.summary) + "\n";
  }
  text += "\nOptions:\n";
  for (const OptionEntry& option : OptionTable()) {
    if (!ShadowsShared(option)) AppendOptionHelp(text, option, true);
  }
  text += "\n" + OutputHelp + "\n" + FilesHelp;
  return text;
}

int RunHelp(const Invocation& invocation) {
  std::fputs(HelpText(invocation.helpTopic).c_str(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace fof2
