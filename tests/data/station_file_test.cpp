// The station files: groups of year, month, day and value, read until the first incomplete one.
#include "data/station_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cstdint>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace fof2 {
namespace {

std::vector<StationRow> ReadAll(const std::string& path) {
  std::optional<FileHandle> file = OpenStationFile(path);
  if (!file) throw std::runtime_error("cannot open " + path);
  std::vector<StationRow> rows;
  while (std::optional<StationRow> row = ReadStationRow(file->get())) rows.push_back(*row);
  return rows;
}

void ExpectRows(const std::vector<StationRow>& rows, const std::vector<StationRow>& expected) {
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].Year, expected[i].Year) << "row " << i;
    EXPECT_EQ(rows[i].Month, expected[i].Month) << "row " << i;
    EXPECT_EQ(rows[i].Day, expected[i].Day) << "row " << i;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(rows[i].Value),
              std::bit_cast<std::uint32_t>(expected[i].Value))
        << "row " << i << ": " << std::hexfloat << rows[i].Value;
  }
}

TEST(StationFile, ReadsGroupsAsStoredUntilAShortLastLine) {
  test::TempDir dir;
  // Any white space separates the numbers; a group of another year and an unsorted date stay.
  const std::string path = dir.Write("ca_1960.dat",
                                     "1960 1 2 5.23\r\n"
                                     "1960 01 01\t-0.5\n"
                                     "1959 12 31 0\n"
                                     "1960 2\n29 1e1 1960 3\n");
  ExpectRows(ReadAll(path), {{1960, 1, 2, 0x1.4eb852p+2f},
                             {1960, 1, 1, -0.5f},
                             {1959, 12, 31, 0.0f},
                             {1960, 2, 29, 10.0f}});
}

TEST(StationFile, StopsAtTheFirstGroupThatIsNotWhole) {
  struct Case {
    const char* content;
    std::size_t rows;
  };
  for (const Case c :
       {Case{"", 0}, Case{"1960 1 1 2.5\n", 1}, Case{"1960 1 1 2.5\n1960 1\n", 1},
        Case{"1960 1 1 2.5\n1960 1 x 3\n1960 1 3 4\n", 1}, Case{"1960 1 1 2.5\n1960.5 1 2 3\n", 1},
        Case{"1960 1 1 2.5\n1960 1 2 3\n1960 1 3", 2}}) {
    test::TempDir dir;
    EXPECT_EQ(ReadAll(dir.Write("ca.dat", c.content)).size(), c.rows) << c.content;
  }
}

TEST(StationFile, ThePointStaysTheDecimalSeparatorUnderACommaLocale) {
  ASSERT_NE(std::setlocale(LC_ALL, "ru_RU.UTF-8"), nullptr)
      << "the Russian locale is missing (scripts/install-deps generates it)";
  test::TempDir dir;
  std::vector<StationRow> rows;
  EXPECT_NO_THROW(rows = ReadAll(dir.Write("ca.dat", "1960 1 1 5.23\n")));
  std::setlocale(LC_ALL, "C");
  ExpectRows(rows, {{1960, 1, 1, 0x1.4eb852p+2f}});
}

TEST(StationFile, AMissingFileGivesNoStream) {
  test::TempDir dir;
  EXPECT_FALSE(OpenStationFile((dir.path() / "ca_1960.dat").string()));
}

}  // namespace
}  // namespace fof2
