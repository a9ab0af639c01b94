// Where a batch command's chart operations go: printed as operations, as a table or as CSV.
#pragma once

#include <string_view>

#include "views/chart_sink.h"

namespace fof2 {

class BatchOutput : public ChartSink {
 public:
  // The run is over: prints whatever is held back until the end.
  virtual void Finish() = 0;
  // The error that ended the run, reported after Finish.
  virtual void ReportError(std::string_view message) = 0;
};

}  // namespace fof2
