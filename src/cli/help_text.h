// The help texts: the whole tool's and each command's, laid out from the command and option
// tables.
#pragma once

#include <cstddef>
#include <string>

#include "cli/command_table.h"

namespace fof2 {

// The help's lines are wrapped to this many columns.
inline constexpr std::size_t HelpWidth = 92;

// The help of one command, or of the whole tool when `topic` is null or the help command.
std::string HelpText(const CommandEntry* topic);

}  // namespace fof2
