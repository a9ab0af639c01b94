// The options: one row each with its name, its value's placeholder, its help and what it sets.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/invocation.h"

namespace fof2 {

struct OptionEntry {
  using Apply = void (*)(Invocation&, std::string_view value);

  std::string_view name;
  std::string value;  // the placeholder of its value; empty for a flag
  std::string help;
  Apply apply;
  std::string_view only = {};  // the one command this entry of the option is for; empty: any
};

// In the order the help lists them; an option may have a row of its own for one command.
std::span<const OptionEntry> OptionTable();

// The row of an option by its name (-h for --help), the shared one first; null for none.
const OptionEntry* FindOption(std::string_view name);

// The row of an option for a command: its own when the option has one for it.
const OptionEntry& EntryFor(const OptionEntry& option, std::string_view command);

// Options that every command and the window take.
bool TakenEverywhere(std::string_view option);

// The window (`command` null) takes those, --service and --years; every command those and the
// options its row lists.
bool Allows(const CommandEntry* command, std::string_view option);

}  // namespace fof2
