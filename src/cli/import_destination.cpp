// The destination an import must be given, named by its row in the command table.
#include "cli/import_destination.h"

#include <optional>
#include <string>

#include "cli/command_table.h"
#include "data/archive_paths.h"
#include "text/messages.h"

namespace fof2 {

namespace {

struct Root {
  std::string_view option;
  const char* variable;
  std::optional<std::string> Invocation::*given;
};

constexpr Root Roots[] = {
    {"--drive-f", DriveFVariable, &Invocation::driveF},
    {"--drive-d", DriveDVariable, &Invocation::driveD},
};

}  // namespace

void RequireImportDestination(const Invocation& invocation, const EnvironmentLookup& environment) {
  if (invocation.command == nullptr || invocation.command->destination.empty()) return;
  // A data folder has no variable: -C names it.
  if (invocation.command->destination == "-C") {
    if (!invocation.directories.empty()) return;
    throw UsageError(TrFormat("{1} writes only where it is told: give the data folder with -C DIR",
                              {invocation.command->name}));
  }
  for (const Root& root : Roots) {
    if (root.option != invocation.command->destination) continue;
    // The parser refuses an empty --drive-f=; an empty variable is no root, as for every command.
    if ((invocation.*root.given).has_value()) return;
    const char* value = environment(root.variable);
    if (value != nullptr && *value != '\0') return;
    throw UsageError(
        TrFormat("{1} writes only where it is told: give the root with {2} DIR or set {3}",
                 {invocation.command->name, root.option, root.variable}));
  }
}

}  // namespace fof2
