// The commands: one row each with its name, its options, its help and the functions that run it.
// A new command is a row in command_table.cpp and a file NAME_command.cpp with its functions,
// declared in command_functions.h.
#pragma once

#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/invocation.h"
#include "data/solar_index.h"
#include "views/chart_sink.h"
#include "views/series_table.h"
#include "views/trend_map/map_figure.h"

namespace fof2 {

// Learns the study's solar index before a view draws (the batch output and the figure name it).
using NameIndex = std::function<void(SolarIndex)>;

// The names of the options a command line gave.
using GivenOptions = std::set<std::string_view>;

struct CommandEntry {
  std::string_view name = {};
  std::string synopsis = {};                   // its usage after "fof2trend [-C DIR] "
  std::string_view summary = {};               // its line in the help of the whole tool
  std::string details = {};                    // its help
  std::vector<std::string_view> options = {};  // besides -C, --help, --lang and the archive roots
  std::vector<std::string_view> required = {};
  // The placeholder of its operands ("FILE", "FILE..."); empty: none.
  std::string_view positional = {};
  // An import writes only where it is told: the option that gives its root (--drive-f,
  // --drive-d; or its variable), or -C for the data folder; empty for a command that may use the
  // defaults.
  std::string_view destination = {};

  // How it runs. `run` does everything itself (changing into -C, its output, its exit status);
  // without it, `draw` issues the chart operations into the printer --ops, --csv or the table
  // chose, after the -C directories, and an error that ends it is reported there.
  int (*run)(const Invocation&) = nullptr;
  void (*draw)(const Invocation&, ChartSink&, const NameIndex&) = nullptr;

  // A view: the charts `draw` fills, which --plot saves as one figure, and what its series show
  // (the columns of --csv); a command without it shows what the month trend view's series show.
  std::vector<Chart> charts = {};
  SeriesContext (*series)(const Invocation&) = nullptr;

  // A command whose --plot saves heat maps instead: the panels of its figure (computed after
  // the -C directories; throws what `run` reports), `mapColumns` of them a row.
  MapFigure (*heatMaps)(const Invocation&) = nullptr;
  int mapColumns = 1;

  // Takes the operands into the invocation and checks what its options allow only together
  // (`given`: the names of the options on the line); throws UsageError.
  void (*finish)(Invocation&, std::span<const std::string_view> operands,
                 const GivenOptions& given) = nullptr;
};

// In the order the help lists them.
std::span<const CommandEntry> CommandTable();

// The row of the command named `name`; null for none.
const CommandEntry* FindCommand(std::string_view name);

// The help command, which --help anywhere on the line stands for.
const CommandEntry& HelpCommand();

}  // namespace fof2
