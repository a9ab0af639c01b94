// An import writes only where it is told to: the root it writes below is given by its option or
// its variable, never taken from the default.
#pragma once

#include <functional>

#include "cli/command_line.h"

namespace fof2 {

// Looks a variable of the environment up: its value, or null when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// Throws UsageError when `invocation` is an import whose destination root (the option its row in
// the command table names: --drive-f for import-ionosonde, --drive-d for import-gfz) is neither
// given as an option nor set, not empty, in its variable; any other invocation passes.
void RequireImportDestination(const Invocation& invocation, const EnvironmentLookup& environment);

}  // namespace fof2
