// The regression table builder: one least-squares line per month, and "ABCf2.dat" replaced only
// when all twelve months have their line.
#include "prepare/regression_table_builder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "analysis/line_fit.h"
#include "data/data_directory.h"
#include "data/input_file.h"
#include "data/median_file.h"
#include "data/regression_table.h"
#include "storage/file_error.h"
#include "storage/file_set_replacement.h"
#include "storage/memory_stream.h"
#include "text/messages.h"

namespace fof2 {

namespace {

// The month's fit of fof2 against F10.7, in file order; the years are not used. A file whose
// reading stops before its end is refused: a table fitted to part of a month would look whole.
LineFit FitMonth(const std::string& path) {
  MedianReading reading;
  {
    const OpenedInput in = OpenInputFile(path);
    if (!in.file) throw FileError(path, in.problem);
    try {
      reading = ScanMedianRecords(in.file.get(), path);
    } catch (...) {
      RethrowNaming(path);
    }
  }
  if (reading.stop) {
    throw FileError(path, reading.StopDetails() + "; " +
                              TrFormat("{1} is built from whole files only and was not changed",
                                       {F2TableFileName}));
  }
  std::vector<FitPair> pairs;
  pairs.reserve(reading.records.size());
  for (const MedianRecord& r : reading.records) {
    pairs.push_back({Extended{r.F107}, Extended{r.Fof2}});
  }
  try {
    return FitLine(pairs, true);
  } catch (const FloatError& error) {
    // The system's message, with the month's file and, for a series too short, its cause first.
    std::vector<float> fluxes;
    for (const MedianRecord& r : reading.records) fluxes.push_back(r.F107);
    std::sort(fluxes.begin(), fluxes.end());
    const auto distinct = std::unique(fluxes.begin(), fluxes.end()) - fluxes.begin();
    if (distinct != 1) throw FileError(path, error.what());
    throw FileError(path,
                    TrFormat("a regression needs at least 2 years with different F10.7; it has {1}",
                             {std::to_string(distinct)}) +
                        ": " + error.what());
  }
}

}  // namespace

void BuildRegressionTable(const std::string& directory, const RebuildNotice& notice,
                          const std::function<void()>& beforeReplacing) {
  const FolderLock lock(directory, notice);
  const std::string tablePath = PathInDirectory(directory, F2TableFileName);
  MemoryStream table;
  for (int month = 1; month <= 12; ++month) {
    const LineFit fit = FitMonth(PathInDirectory(directory, MedianFileName(month)));
    WriteRegressionLine(table.file(), tablePath, month, fit.A, fit.B, fit.R2, fit.Corr);
  }
  const NewFileContent content{tablePath, table.Take()};
  FileSetReplacement replacement(lock, {&content, 1}, notice);
  if (beforeReplacing) beforeReplacing();
  replacement.Commit();
}

}  // namespace fof2
