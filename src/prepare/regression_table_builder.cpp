// The regression table builder: one least-squares line per month, and the table with its sources
// replaced only when all twelve months have their line.
#include "prepare/regression_table_builder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "analysis/electron_density.h"
#include "analysis/line_fit.h"
#include "data/data_directory.h"
#include "data/file_digest.h"
#include "data/input_file.h"
#include "data/median_file.h"
#include "data/regression_table.h"
#include "data/table_sources.h"
#include "storage/errno_text.h"
#include "storage/file_error.h"
#include "storage/file_set_replacement.h"
#include "storage/memory_stream.h"
#include "text/messages.h"

namespace fof2 {

namespace {

// The month's fit of fof2 (or its Ne) against F10.7, in file order; the years are not used. A
// file whose reading stops before its end is refused: a table fitted to part of a month would
// look whole.
LineFit FitMonth(const std::string& path, FittedQuantity quantity) {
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
                                       {TableFileNameOf(quantity)}));
  }
  std::vector<FitPair> pairs;
  pairs.reserve(reading.records.size());
  for (const MedianRecord& r : reading.records) {
    const float y = quantity == FittedQuantity::Ne ? ObservedNe(r.Fof2) : r.Fof2;
    pairs.push_back({Extended{r.F107}, Extended{y}});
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

// The digest of the bytes the fit read: taken under the folder lock, which no other rebuild passes.
std::string DigestOf(const std::string& path) {
  std::optional<std::string> digest = FileSha256(path);
  if (!digest) throw FileError(path, TrFormat("could not be opened ({1})", {ErrnoText(ENOENT)}));
  return *digest;
}

}  // namespace

const char* TableFileNameOf(FittedQuantity quantity) {
  return quantity == FittedQuantity::Ne ? NeTableFileName : F2TableFileName;
}

void BuildRegressionTable(const std::string& directory, const RebuildNotice& notice,
                          const std::function<void()>& beforeReplacing, FittedQuantity quantity) {
  const FolderLock lock(directory, notice);
  const char* tableName = TableFileNameOf(quantity);
  const std::string tablePath = PathInDirectory(directory, tableName);
  MemoryStream table;
  MonthlyDigests digests;
  for (int month = 1; month <= 12; ++month) {
    const std::string path = PathInDirectory(directory, MedianFileName(month));
    const LineFit fit = FitMonth(path, quantity);
    digests[static_cast<std::size_t>(month - 1)] = DigestOf(path);
    WriteRegressionLine(table.file(), tablePath, month, fit.A, fit.B, fit.R2, fit.Corr);
  }
  const char* fittedBy =
      quantity == FittedQuantity::Ne ? "build-regression --table ne" : "build-regression";
  const NewFileContent contents[] = {{tablePath, table.Take()},
                                     {PathInDirectory(directory, TableSourcesFileName(tableName)),
                                      TableSourcesText(tableName, fittedBy, digests)}};
  FileSetReplacement replacement(lock, contents, notice);
  if (beforeReplacing) beforeReplacing();
  replacement.Commit();
}

}  // namespace fof2
