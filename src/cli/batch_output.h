// Where a batch command's chart operations go: printed as operations, as a table or as CSV.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "data/solar_index.h"
#include "text/messages.h"
#include "text/utf8.h"
#include "views/chart_sink.h"

namespace fof2 {

class BatchOutput : public ChartSink {
 public:
  // The run is over: prints whatever is held back until the end.
  virtual void Finish() = 0;
  // The error that ended the run, reported after Finish.
  virtual void ReportError(std::string_view message) = 0;
  // The study's solar index, before the view runs; the formats that name it say which.
  virtual void NameSolarIndex(SolarIndex) {}
};

// "fof2trend: warning: MESSAGE" as one line of `err` (standard error), at once.
// Bytes of the input a message quotes are shown as \xNN where a terminal would act on them.
inline void PrintWarning(std::FILE* err, std::string_view message) {
  const std::string line = PrintableText(TrFormat("warning: {1}", {message}));
  std::fprintf(err, "fof2trend: %s\n", line.c_str());
  std::fflush(err);
}

// "fof2trend: MESSAGE" of the error that ends a run, as PrintWarning shows it.
inline void PrintError(std::FILE* err, std::string_view message) {
  std::fprintf(err, "fof2trend: %s\n", PrintableText(message).c_str());
}

// Flushes standard output: false, the error said, when a result did not reach its destination
// (a full disk, a closed pipe), which is a failure of the run.
inline bool OutputFlushed() {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
  PrintError(stderr, TrFormat("cannot write the output: {1}", {std::strerror(errno)}));
  return false;
}

// Writes `text` to standard output, as OutputFlushed says.
inline bool PrintOutput(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  return OutputFlushed();
}

}  // namespace fof2
