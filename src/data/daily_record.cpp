// Reading the daily ionospheric record files and listing a year's records.
#include "data/daily_record.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <system_error>

#include "data/input_file.h"
#include "storage/descriptor.h"
#include "storage/errno_text.h"
#include "storage/file_error.h"
#include "storage/whole_read.h"
#include "text/messages.h"

namespace fof2 {

namespace {

// Bytes 10 to 2511 hold everything read; a longer file is read the same way.
constexpr std::size_t DailyRecordReadSize = 2512;

constexpr std::size_t YearOffset = 10;
constexpr std::size_t MonthOffset = 12;
constexpr std::size_t DayOffset = 14;
constexpr std::size_t OverviewValueOffset = 1652;
constexpr std::size_t Fof2ValuesOffset = 1654;

// A signed 16-bit little-endian value, assembled byte by byte whatever the host's order.
std::int16_t Int16At(std::span<const std::byte> bytes, std::size_t offset) {
  const auto low = std::to_integer<unsigned>(bytes[offset]);
  const auto high = std::to_integer<unsigned>(bytes[offset + 1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

void PutInt16At(std::span<std::byte> bytes, std::size_t offset, std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  bytes[offset] = static_cast<std::byte>(bits & 0xFF);
  bytes[offset + 1] = static_cast<std::byte>(bits >> 8);
}

bool HasDbiExtension(const std::string& name) {
  constexpr std::string_view extension = ".dbi";
  if (name.size() < extension.size()) return false;
  return std::equal(extension.begin(), extension.end(), name.end() - extension.size(),
                    [](char e, char c) { return e == (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
}

}  // namespace

std::int16_t OverviewFromKilohertz(std::int16_t kilohertz) {
  if (kilohertz <= 0) return 0;
  const int tens = kilohertz / 10;
  const int rest = kilohertz % 10;
  const bool up = rest > 5 || (rest == 5 && tens % 2 != 0);
  return static_cast<std::int16_t>(up ? tens + 1 : tens);
}

std::optional<DailyRecord> DecodeDailyRecord(std::span<const std::byte> bytes) {
  if (bytes.size() < MinimumDailyRecordSize) return std::nullopt;
  DailyRecord record;
  record.Year = Int16At(bytes, YearOffset);
  record.Month = Int16At(bytes, MonthOffset);
  record.Day = Int16At(bytes, DayOffset);
  record.OverviewValue = Int16At(bytes, OverviewValueOffset);
  for (std::size_t k = 0; k < record.Fof2Values.size(); ++k)
    record.Fof2Values[k] = Int16At(bytes, Fof2ValuesOffset + 2 * k);
  return record;
}

void EncodeDailyRecord(const DailyRecord& record, std::span<std::byte> bytes) {
  if (bytes.size() < MinimumDailyRecordSize) {
    throw std::invalid_argument("a daily record needs " + std::to_string(MinimumDailyRecordSize) +
                                " bytes, not " + std::to_string(bytes.size()));
  }
  PutInt16At(bytes, YearOffset, record.Year);
  PutInt16At(bytes, MonthOffset, record.Month);
  PutInt16At(bytes, DayOffset, record.Day);
  PutInt16At(bytes, OverviewValueOffset, record.OverviewValue);
  for (std::size_t k = 0; k < record.Fof2Values.size(); ++k)
    PutInt16At(bytes, Fof2ValuesOffset + 2 * k, record.Fof2Values[k]);
}

namespace {

// The record behind an open attempt: `fd` and its errno, `path` for the messages.
std::optional<DailyRecord> ReadOpenedRecord(const Descriptor& fd, int openError,
                                            const std::function<std::string()>& path,
                                            long long* fileSize = nullptr) {
  if (fileSize) *fileSize = -1;
  if (!fd.valid()) {
    // Only an absent file is a day without a record; a record that is there but cannot be read
    // (no permission, no descriptor left) would silently change the medians.
    if (IsMissingFileError(openError)) return std::nullopt;
    throw FileError(path(), TrFormat("could not be opened ({1})", {ErrnoText(openError)}));
  }
  // Only a regular file is a record: a device of that name would read as endless bytes.
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) {
    const int error = errno;
    throw FileError(path(), TrFormat("could not be examined ({1})", {ErrnoText(error)}));
  }
  if (!S_ISREG(status.st_mode)) return std::nullopt;
  if (fileSize) *fileSize = static_cast<long long>(status.st_size);
  std::array<std::byte, DailyRecordReadSize> buffer;
  const ssize_t size = ReadUpTo(fd.get(), buffer);
  if (size < 0) {
    const int error = errno;
    throw FileError(path(), TrFormat("could not be read ({1})", {ErrnoText(error)}));
  }
  return DecodeDailyRecord(std::span(buffer).first(static_cast<std::size_t>(size)));
}

}  // namespace

std::optional<DailyRecord> ReadDailyRecord(const std::string& path) {
  // The median builder reads some 27,000 of these: one open, one read, one close, no buffering.
  // O_NONBLOCK keeps a FIFO of that name from hanging the run; regular files ignore it.
  const Descriptor fd = OpenDescriptor(path, O_RDONLY | O_NONBLOCK);
  return ReadOpenedRecord(fd, errno, [&] { return path; });
}

YearRecordFolder::YearRecordFolder(const ArchiveRoots& roots, int year)
    : roots_(roots), year_(year) {
  const std::string folder = DailyRecordListedPath(roots, year, "");
  folder_ = OpenDescriptor(folder, O_RDONLY | O_DIRECTORY);
  if (!folder_.valid()) {
    const int error = errno;
    if (IsMissingFileError(error)) return;
    throw FileError(folder, TrFormat("could not be opened ({1})", {ErrnoText(error)}));
  }
}

std::optional<DailyRecord> YearRecordFolder::Read(int month, int day, long long* size) const {
  if (size) *size = -1;
  if (!folder_.valid()) return std::nullopt;
  // YYYYMMDD.dbi, as DailyRecordPath names it, without a formatted path per day.
  char name[16];
  const auto digits = [&](int at, int value, int count) {
    for (int i = count - 1; i >= 0; --i, value /= 10)
      name[at + i] = static_cast<char>('0' + value % 10);
  };
  const bool fourDigits = year_ >= 1000 && year_ <= 9999;
  if (!fourDigits) {
    const std::string path = DailyRecordPath(roots_, year_, month, day);
    const Descriptor fd = OpenDescriptor(path, O_RDONLY | O_NONBLOCK);
    return ReadOpenedRecord(
        fd, errno, [&] { return path; }, size);
  }
  digits(0, year_, 4);
  digits(4, month, 2);
  digits(6, day, 2);
  std::memcpy(name + 8, ".dbi", 5);
  const Descriptor fd = OpenDescriptorAt(folder_, name, O_RDONLY | O_NONBLOCK);
  return ReadOpenedRecord(
      fd, errno, [&] { return DailyRecordPath(roots_, year_, month, day); }, size);
}

std::vector<std::string> ListDailyRecords(const ArchiveRoots& roots, int year) {
  namespace fs = std::filesystem;
  const fs::path folder = DailyRecordListedPath(roots, year, "");
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    std::error_code typeError;
    if (name.starts_with('.') || !HasDbiExtension(name) || !it->is_regular_file(typeError))
      continue;
    names.push_back(std::move(name));
  }
  if (error && !IsMissingFileError(error.value())) {
    throw FileError(DailyRecordListPath(roots, year),
                    TrFormat("could not be listed ({1})", {error.message()}));
  }
  // Byte order, so that every run sees the records in the same order.
  std::sort(names.begin(), names.end());
  std::vector<std::string> paths;
  paths.reserve(names.size());
  for (const std::string& name : names) paths.push_back(DailyRecordListedPath(roots, year, name));
  return paths;
}

}  // namespace fof2
