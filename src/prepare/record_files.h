// Writing many daily record files into the archive: each whole under a temporary name and then
// renamed, so that a killed run leaves complete records only; an existing record is replaced only
// when forced, and the check is made for all of them before the first is written.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>

#include "data/daily_record.h"

namespace fof2 {

struct RecordFile {
  std::string path;
  DailyRecord record;  // encoded when written
};

// The bytes of a record holding only what an import knows: its date, the overview value and the
// five fof2 values (kHz); every other byte 0.
std::array<std::byte, DailyRecordFileSize> ImportedRecordBytes(const DailyRecord& record);

// Throws FileError naming the first file (in the order given) that exists already.
void RefuseExisting(std::span<const RecordFile> files);

// Writes the files into their year folders below `recordFolder` (locked by the caller), by folder
// on up to `workers` threads (as many as the free descriptors carry), creating missing year
// folders; a year folder that is a link is refused, never followed. Existing files are replaced.
// Returns once all are on the disk and `onDisk` has run: its failure counts as the writing's. On
// failure the records and folders it created are removed again (a replaced record stays
// replaced) and the error is rethrown.
void WriteRecordFiles(const std::string& recordFolder, std::span<const RecordFile> files,
                      unsigned workers, const std::function<void()>& onDisk = {});

}  // namespace fof2
