// Picks the printer of the chosen output format.
#include "cli/batch_output.h"

#include "cli/ops_printer.h"
#include "cli/table_printer.h"

namespace fof2 {

std::unique_ptr<BatchOutput> MakeBatchOutput(OutputFormat format, std::FILE* out, std::FILE* err) {
  if (format == OutputFormat::Ops) return std::make_unique<OpsPrinter>(out);
  return std::make_unique<TablePrinter>(format == OutputFormat::Csv, out, err);
}

}  // namespace fof2
