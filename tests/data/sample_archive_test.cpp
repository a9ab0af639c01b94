// The shipped sample archive reads whole through the archive readers and holds what it promises.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>

#include "data/archive_paths.h"
#include "data/calendar.h"
#include "data/daily_record.h"
#include "data/index_file.h"
#include "data/station_file.h"

namespace fof2 {
namespace {

const ArchiveRoots SampleRoots{FOF2_SOURCE_DIR "/sample/archive/drive_f",
                               FOF2_SOURCE_DIR "/sample/archive/drive_d"};
constexpr int SampleYears[] = {1959, 1960, 1961};

TEST(SampleArchive, IndexFilesHoldWholeYearsOfTheRealFlux) {
  std::map<std::pair<int, int>, float> flux;  // (year, day of year)
  for (int year : SampleYears) {
    std::optional<IndexStream> stream = OpenIndexFile(IndexFilePath(SampleRoots, year));
    ASSERT_TRUE(stream) << IndexFilePath(SampleRoots, year);
    for (int n = 1; n <= DaysInYear(year); ++n) {
      const std::optional<float> value = ReadIndexDay(*stream);
      ASSERT_TRUE(value) << year << " day " << n;
      EXPECT_GT(*value, 0.0f) << year << " day " << n;
      flux[{year, n}] = *value;
    }
    EXPECT_FALSE(stream->incomplete) << year;
    EXPECT_FALSE(ReadIndexDay(*stream)) << year << " holds more than one year";
  }
  // F10.7obs of the CelesTrak/CSSI space-weather file v1.2 (column 31) on these days.
  EXPECT_EQ((flux[{1959, 1}]), 239.0f);
  EXPECT_EQ((flux[{1960, 60}]), 141.0f);  // 29 February
  EXPECT_EQ((flux[{1960, 61}]), 137.8f);
  EXPECT_EQ((flux[{1961, 60}]), 103.6f);  // 1 March
  EXPECT_EQ((flux[{1961, 365}]), 94.5f);
}

TEST(SampleArchive, RecordsMatchTheirNamesAndHoldGapsAndValuesWithoutReading) {
  int nonPositiveFof2 = 0;
  int nonPositiveOverview = 0;
  for (int year : SampleYears) {
    int present = 0;
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= DaysInMonth(year, month); ++day) {
        const std::optional<DailyRecord> record =
            ReadDailyRecord(DailyRecordPath(SampleRoots, year, month, day));
        if (!record) continue;
        ++present;
        EXPECT_EQ(record->Year, year);
        EXPECT_EQ(record->Month, month);
        EXPECT_EQ(record->Day, day);
        nonPositiveOverview += record->OverviewValue <= 0;
        for (std::int16_t kHz : record->Fof2Values) {
          if (kHz <= 0) {
            ++nonPositiveFof2;
          } else {
            EXPECT_TRUE(kHz >= 4000 && kHz <= 12000) << kHz << " kHz";
          }
        }
      }
    }
    EXPECT_EQ(ListDailyRecords(SampleRoots, year).size(), static_cast<std::size_t>(present));
    EXPECT_GT(present, 300) << year;
    EXPECT_LT(present, DaysInYear(year)) << year << " has no missing day";
  }
  EXPECT_TRUE(ReadDailyRecord(DailyRecordPath(SampleRoots, 1960, 2, 29)));
  EXPECT_GT(nonPositiveFof2, 0);
  EXPECT_GT(nonPositiveOverview, 0);
}

TEST(SampleArchive, StationFilesReadToTheirLastLine) {
  for (int year : SampleYears) {
    const std::string path = StationFilePath(SampleRoots, year);
    std::ifstream text(path);
    std::size_t lines = 0;
    for (std::string line; std::getline(text, line);) ++lines;
    std::optional<FileHandle> file = OpenStationFile(path);
    ASSERT_TRUE(file) << path;
    std::size_t rows = 0;
    while (std::optional<StationRow> row = ReadStationRow(file->get())) {
      ++rows;
      EXPECT_EQ(row->Year, year);
    }
    EXPECT_EQ(rows, lines) << path;
    EXPECT_GT(rows, 300u) << path;
  }
}

}  // namespace
}  // namespace fof2
