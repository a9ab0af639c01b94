// Daily ionospheric record files (".dbi"): binary, little-endian, one per day.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/archive_paths.h"
#include "storage/descriptor.h"

namespace fof2 {

// The six values used of a record. A value of zero or below means "no value".
struct DailyRecord {
  std::int16_t Year = 0;
  std::int16_t Month = 0;
  std::int16_t Day = 0;
  std::int16_t OverviewValue = 0;            // hundredths of a MHz, bytes 1652-1653
  std::array<std::int16_t, 5> Fof2Values{};  // kHz, bytes 1654-1663
};

// A fof2 in kHz as an overview value, in hundredths of a MHz: kHz / 10 rounded half to even (so
// 4525 kHz gives 452, 4535 gives 454); 0 ("no value") for no fof2 and for one below 6 kHz.
std::int16_t OverviewFromKilohertz(std::int16_t kilohertz);

// A record needs this many bytes to hold the values used.
inline constexpr std::size_t MinimumDailyRecordSize = 1664;
// The size of a whole record file.
inline constexpr std::size_t DailyRecordFileSize = 2512;

// Decodes the bytes of a record file; a shorter buffer gives no record.
std::optional<DailyRecord> DecodeDailyRecord(std::span<const std::byte> bytes);

// Writes the six values into their places in `bytes`, leaving every other byte as it is; for
// fixtures and generated archives. A buffer shorter than MinimumDailyRecordSize throws
// std::invalid_argument.
void EncodeDailyRecord(const DailyRecord& record, std::span<std::byte> bytes);

// Reads a record file; no record when there is no such file, when it is not a regular file or is
// too short. A file that is there but cannot be opened or read throws FileError naming it.
std::optional<DailyRecord> ReadDailyRecord(const std::string& path);

// A year's record folder, opened once so that each day's record is opened by its name alone
// (no walk of the whole path per file).
class YearRecordFolder {
 public:
  // No folder (every day without a record) when it does not exist; one that cannot be opened
  // throws FileError naming it.
  YearRecordFolder(const ArchiveRoots& roots, int year);
  // ReadDailyRecord of the day's file in this folder; errors name its whole DailyRecordPath.
  // `size`, when given, gets the size of a regular file read (−1 when there was none).
  std::optional<DailyRecord> Read(int month, int day, long long* size = nullptr) const;

 private:
  const ArchiveRoots& roots_;
  int year_;
  Descriptor folder_;
};

// The year's record files ("*.dbi", any case; no directories or hidden files), as
// DailyRecordListedPath paths sorted by name. Empty when the folder does not exist; a folder that
// cannot be listed (no permission) throws FileError naming the listing pattern.
std::vector<std::string> ListDailyRecords(const ArchiveRoots& roots, int year);

}  // namespace fof2
