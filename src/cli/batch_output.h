// Where a batch command's chart operations go: printed as operations, as a table or as CSV.
#pragma once

#include <cstdio>
#include <memory>
#include <string_view>

#include "cli/command_line.h"
#include "views/chart_sink.h"

namespace fof2 {

class BatchOutput : public ChartSink {
 public:
  // The run is over: prints whatever is held back until the end.
  virtual void Finish() = 0;
  // The error that ended the run, reported after Finish.
  virtual void ReportError(std::string_view message) = 0;
};

// `out` is standard output, `err` standard error.
std::unique_ptr<BatchOutput> MakeBatchOutput(OutputFormat format, std::FILE* out, std::FILE* err);

}  // namespace fof2
