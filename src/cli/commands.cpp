// Each batch command calls the same core function as the window and prints what it issues.
#include "cli/commands.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "cli/batch_output.h"
#include "cli/ops_printer.h"
#include "cli/table_printer.h"
#include "text/messages.h"
#include "views/month_trend.h"

namespace fof2 {

namespace {

std::unique_ptr<BatchOutput> MakeBatchOutput(const Invocation& invocation, std::FILE* out,
                                             std::FILE* err) {
  switch (invocation.format) {
    case OutputFormat::Ops:
      return std::make_unique<OpsPrinter>(out, err);
    case OutputFormat::Csv:
      return std::make_unique<TablePrinter>(SeriesContextOfView(invocation), out, err);
    case OutputFormat::Table:
      break;
  }
  return std::make_unique<TablePrinter>(out, err);
}

}  // namespace

void DrawView(const Invocation& invocation, ChartSink& sink, const NameIndex& nameIndex) {
  if (invocation.command == nullptr || invocation.command->draw == nullptr) {
    throw std::logic_error("no view to draw for this command");
  }
  invocation.command->draw(invocation, sink, nameIndex);
}

SeriesContext SeriesContextOfView(const Invocation& invocation) {
  if (invocation.command != nullptr && invocation.command->series != nullptr) {
    return invocation.command->series(invocation);
  }
  return SeriesContextOf(invocation.trend.regression);
}

int RunCommand(const Invocation& invocation) {
  if (invocation.command->run != nullptr) return invocation.command->run(invocation);
  const auto output = MakeBatchOutput(invocation, stdout, stderr);
  std::string error;
  bool failed = false;
  try {
    ChangeDirectories(invocation);
    DrawView(invocation, *output, [&output](SolarIndex index) { output->NameSolarIndex(index); });
  } catch (const std::exception& e) {
    failed = true;
    error = e.what();
  } catch (...) {
    failed = true;
    error = Tr("unknown error");
  }
  output->Finish();
  if (failed) output->ReportError(error);
  // A result that did not reach its destination (a full disk, a closed pipe) is a failure.
  if (!OutputFlushed()) return 1;
  return failed ? 1 : 0;
}

}  // namespace fof2
