// import-gfz: the published GFZ index list cut into per-year index files.
#include <algorithm>

#include "cli/batch_context.h"
#include "cli/command_functions.h"
#include "prepare/gfz_import.h"
#include "text/messages.h"

namespace fof2 {

void RunImportGfz(const Invocation& invocation, ChartSink& sink, const NameIndex&) {
  const ArchiveRoots roots = ArchiveRootsOf(invocation);
  const auto report = [&](const GfzImportResult& result) {
    for (const int year : result.written) {
      const bool incomplete = std::find(result.incomplete.begin(), result.incomplete.end(), year) !=
                              result.incomplete.end();
      sink.AppendLog(TrFormat(
          incomplete ? "wrote {1} (incomplete: fewer rows than the year has days)" : "wrote {1}",
          {IndexFilePath(roots, year)}));
    }
    if (result.written.empty()) sink.AppendLog(Tr("no year written: the list holds no day row"));
    EnsureOutputWritten("the year files were not changed");
  };
  ImportGfz(invocation.gfzList, roots, invocation.force, Warn, report, NoReplacementHooks(),
            invocation.commandLine);
}

void TakeGfzList(Invocation& invocation, std::span<const std::string_view> operands,
                 const GivenOptions&) {
  invocation.gfzList = operands.front();
}

}  // namespace fof2
