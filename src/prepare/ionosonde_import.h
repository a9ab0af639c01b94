// Importing an ionosonde fof2 series into the daily record archive: one record per local day
// holding the fof2 chosen for five local hours, so that the median builder reads it as it reads
// the archive's own records.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/archive_paths.h"
#include "prepare/ionosonde_reading.h"

namespace fof2 {

struct IonosondeImportResult;

struct IonosondeImportRequest {
  IonosondeSeriesRequest series;
  ArchiveRoots roots;
  std::optional<int> overviewHour;  // one of series.rules.hours: its value also as overview value
  std::string picksPath;            // the chosen sample of every slot as CSV; empty: none
  bool force = false;               // replace existing record files (and the picks file)
  std::string commandLine;          // for the import log
  // Called with the result once every check has passed, before the first record is written (a
  // report that cannot be written throws, and nothing is written).
  std::function<void(const IonosondeImportResult&)> beforeWriting;
};

// Per local month of the days the input covers.
struct ImportedMonth {
  int year = 0;
  int month = 0;
  int daysWritten = 0;
  int slotsFilled = 0;
  int slotsEmpty = 0;
  int refusedByScore = 0;  // samples within a slot's window refused for their score
};

struct IonosondeImportResult {
  std::vector<ImportedMonth> months;
  std::int64_t rows = 0;
  std::int64_t samples = 0;
  std::int64_t droppedByLetter = 0;    // samples whose qualifying letter was dropped
  std::int64_t timesOfManyValues = 0;  // times holding samples of different values
  std::int64_t otherRecords = 0;       // lines of another characteristic, skipped
  std::int64_t recordsWritten = 0;
  std::string firstRecord;  // paths of the first and the last record written; empty when none
  std::string lastRecord;
};

// Reads and checks the whole input, then, under the lock of the record folder, writes the picks
// and the records, and appends the run to the record folder's import-log.csv (import_log.h: each
// file's size and SHA-256, the run's rows and records, the selection's settings), staged with the
// picks before the first record and put in place after the last. Throws FileError or InputError,
// RebuildRunning when another import holds the lock; nothing is written when the input fails or a
// record exists without `force`.
IonosondeImportResult ImportIonosonde(const IonosondeImportRequest& request);

}  // namespace fof2
