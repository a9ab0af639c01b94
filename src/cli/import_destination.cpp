// The destination an import must be given: one row per importer.
#include "cli/import_destination.h"

#include <optional>
#include <string>

#include "data/archive_paths.h"
#include "text/messages.h"

namespace fof2 {

namespace {

struct Destination {
  Command command;
  const char* name;
  const char* option;
  const char* variable;
  std::optional<std::string> Invocation::*given;
};

constexpr Destination Destinations[] = {
    {Command::ImportIonosonde, "import-ionosonde", "--drive-f", DriveFVariable,
     &Invocation::driveF},
    {Command::ImportGfz, "import-gfz", "--drive-d", DriveDVariable, &Invocation::driveD},
};

}  // namespace

void RequireImportDestination(const Invocation& invocation, const EnvironmentLookup& environment) {
  // The data folder of indices.csv has no variable: -C names it.
  if (invocation.command == Command::ImportIndex && invocation.directories.empty()) {
    throw UsageError(
        std::string(Tr("import-index writes only where it is told: give the data folder with -C "
                       "DIR")));
  }
  for (const Destination& destination : Destinations) {
    if (invocation.command != destination.command) continue;
    // The parser refuses an empty --drive-f=; an empty variable is no root, as for every command.
    if ((invocation.*destination.given).has_value()) return;
    const char* value = environment(destination.variable);
    if (value != nullptr && *value != '\0') return;
    throw UsageError(
        TrFormat("{1} writes only where it is told: give the root with {2} DIR or set {3}",
                 {destination.name, destination.option, destination.variable}));
  }
}

}  // namespace fof2
