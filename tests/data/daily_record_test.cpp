// The daily record files: which bytes are taken, how they are decoded, and which files give none.
#include "data/daily_record.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace fof2 {
namespace {

// A record file of `size` bytes full of a filler pattern, so that any byte taken from a wrong
// place gives a wrong value.
std::string FilledRecord(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(0x80 + i % 61);
  return bytes;
}

// Writes a little-endian value, or nothing where the file is too short to hold it.
void Put(std::string& bytes, std::size_t offset, unsigned char low, unsigned char high) {
  if (offset + 2 > bytes.size()) return;
  bytes[offset] = static_cast<char>(low);
  bytes[offset + 1] = static_cast<char>(high);
}

std::optional<DailyRecord> Decode(const std::string& bytes) {
  return DecodeDailyRecord(std::as_bytes(std::span(bytes.data(), bytes.size())));
}

// The neighbours at 1650 and 1664 carry values of their own, which must not be taken.
std::string NeighbourhoodRecord(std::size_t size) {
  std::string bytes = FilledRecord(size);
  Put(bytes, 10, 0xA8, 0x07);  // 1960
  Put(bytes, 12, 0x02, 0x00);  // 2
  Put(bytes, 14, 0x1D, 0x00);  // 29
  Put(bytes, 1650, 0x11, 0x11);
  Put(bytes, 1652, 0x39, 0x30);  // 12345
  Put(bytes, 1654, 0xE8, 0x1C);  // 7400
  Put(bytes, 1656, 0x01, 0x80);  // -32767
  Put(bytes, 1658, 0x00, 0x00);  // 0
  Put(bytes, 1660, 0xFF, 0xFF);  // -1
  Put(bytes, 1662, 0xFF, 0x7F);  // 32767
  Put(bytes, 1664, 0x22, 0x22);
  return bytes;
}

void ExpectNeighbourhoodValues(const DailyRecord& record) {
  EXPECT_EQ(record.Year, 1960);
  EXPECT_EQ(record.Month, 2);
  EXPECT_EQ(record.Day, 29);
  EXPECT_EQ(record.OverviewValue, 12345);
  EXPECT_EQ(record.Fof2Values, (std::array<std::int16_t, 5>{7400, -32767, 0, -1, 32767}));
}

// The overview value is in hundredths of a MHz: every 16-bit kHz value against the nearest
// integer of kHz / 10 in double, ties to even (a tie, x.5, is exact in binary).
TEST(DailyRecord, OverviewValueIsTheKilohertzInHundredthsOfAMegahertz) {
  for (int kHz = -32768; kHz <= 32767; ++kHz) {
    const auto expected = kHz <= 0 ? 0 : static_cast<int>(std::nearbyint(kHz / 10.0));
    ASSERT_EQ(OverviewFromKilohertz(static_cast<std::int16_t>(kHz)), expected) << kHz;
  }
  EXPECT_EQ(OverviewFromKilohertz(4525), 452);
  EXPECT_EQ(OverviewFromKilohertz(4535), 454);
  EXPECT_EQ(OverviewFromKilohertz(5), 0);
}

TEST(DailyRecord, TakesSixLittleEndianValuesAndNotTheirNeighbours) {
  const std::optional<DailyRecord> record = Decode(NeighbourhoodRecord(2512));
  ASSERT_TRUE(record);
  ExpectNeighbourhoodValues(*record);
}

// The encoder writes the hand-laid bytes above and touches no other byte; what it writes decodes
// to the same values, the extremes of a 16-bit value included.
TEST(DailyRecord, EncoderWritesTheDecodersPlacesOnly) {
  const DailyRecord neighbourhood{1960, 2, 29, 12345, {7400, -32767, 0, -1, 32767}};
  const DailyRecord extremes{-32768, 32767, -1, -32768, {32767, -32768, 1, 256, -256}};
  for (const std::size_t size : {std::size_t{1664}, std::size_t{2512}}) {
    SCOPED_TRACE(size);
    std::string bytes = FilledRecord(size);
    Put(bytes, 1650, 0x11, 0x11);
    if (size > 1664) Put(bytes, 1664, 0x22, 0x22);
    EncodeDailyRecord(neighbourhood, std::as_writable_bytes(std::span(bytes.data(), bytes.size())));
    EXPECT_EQ(bytes, NeighbourhoodRecord(size));

    EncodeDailyRecord(extremes, std::as_writable_bytes(std::span(bytes.data(), bytes.size())));
    const std::optional<DailyRecord> decoded = Decode(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Year, extremes.Year);
    EXPECT_EQ(decoded->Month, extremes.Month);
    EXPECT_EQ(decoded->Day, extremes.Day);
    EXPECT_EQ(decoded->OverviewValue, extremes.OverviewValue);
    EXPECT_EQ(decoded->Fof2Values, extremes.Fof2Values);
  }
  std::string tooShort = FilledRecord(MinimumDailyRecordSize - 1);
  const std::string before = tooShort;
  EXPECT_THROW(EncodeDailyRecord(neighbourhood, std::as_writable_bytes(
                                                    std::span(tooShort.data(), tooShort.size()))),
               std::invalid_argument);
  EXPECT_EQ(tooShort, before);
}

TEST(DailyRecord, DateFieldsAreReturnedAsStored) {
  std::string bytes = FilledRecord(2512);
  Put(bytes, 10, 0xFE, 0xFF);  // -2
  Put(bytes, 12, 0x0D, 0x00);  // 13
  Put(bytes, 14, 0x00, 0x01);  // 256
  const std::optional<DailyRecord> record = Decode(bytes);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->Year, -2);
  EXPECT_EQ(record->Month, 13);
  EXPECT_EQ(record->Day, 256);
}

struct SizeCase {
  std::size_t size;
  bool hasRecord;
};

class DailyRecordFileSize : public testing::TestWithParam<SizeCase> {};

// Files too short to hold the last fof2 value give no record; from 1664 bytes on, every size
// gives the same values, through the decoder and through the file reader alike.
TEST_P(DailyRecordFileSize, GivesARecordOnlyFromMinimumSize) {
  const SizeCase c = GetParam();
  const std::string bytes = NeighbourhoodRecord(c.size);
  test::TempDir dir;
  const std::string path = dir.Write("19600229.dbi", bytes);
  for (const std::optional<DailyRecord>& record : {Decode(bytes), ReadDailyRecord(path)}) {
    ASSERT_EQ(record.has_value(), c.hasRecord) << c.size << " bytes";
    if (record) ExpectNeighbourhoodValues(*record);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, DailyRecordFileSize,
                         testing::Values(SizeCase{0, false}, SizeCase{15, false},
                                         SizeCase{1663, false}, SizeCase{1664, true},
                                         SizeCase{1666, true}, SizeCase{2511, true},
                                         SizeCase{2512, true}, SizeCase{2513, true},
                                         SizeCase{100000, true}),
                         [](const testing::TestParamInfo<SizeCase>& info) {
                           return std::to_string(info.param.size) + "Bytes";
                         });

TEST(DailyRecord, BytesBeyond2512AreNotRead) {
  std::string bytes = NeighbourhoodRecord(2600);
  test::TempDir dir;
  const std::string path = dir.Write("a.dbi", bytes);
  bytes.replace(2512, 88, 88, '\x7F');
  const std::string changed = dir.Write("b.dbi", bytes);
  const std::optional<DailyRecord> a = ReadDailyRecord(path);
  const std::optional<DailyRecord> b = ReadDailyRecord(changed);
  ASSERT_TRUE(a && b);
  ExpectNeighbourhoodValues(*a);
  ExpectNeighbourhoodValues(*b);
}

TEST(DailyRecord, NoRecordForAMissingFileOrAFolder) {
  test::TempDir dir;
  std::filesystem::create_directory(dir.path() / "folder.dbi");
  EXPECT_FALSE(ReadDailyRecord((dir.path() / "missing.dbi").string()));
  EXPECT_FALSE(ReadDailyRecord((dir.path() / "folder.dbi").string()));
}

// A device that reads as endless bytes would otherwise pass for a record of the day.
TEST(DailyRecord, NoRecordFromADeviceOrAFifoInTheRecordsPlace) {
  test::TempDir dir;
  const std::string device = dir / "19600101.dbi";
  std::filesystem::create_symlink("/dev/zero", device);
  ASSERT_TRUE(std::filesystem::is_character_file(device));
  EXPECT_FALSE(ReadDailyRecord(device));
  const std::string fifo = dir / "19600102.dbi";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(ReadDailyRecord(fifo));
}

}  // namespace
}  // namespace fof2
