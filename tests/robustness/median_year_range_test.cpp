// The year column of a monthly median file at the edges of the 32-bit integers: kept exactly inside
// them, refused (not wrapped into another year) beyond them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "data/median_file.h"
#include "storage/file_error.h"

namespace fof2 {
namespace {

struct YearCase {
  const char* text;
  bool accepted;
  std::int32_t year;  // when accepted
};

TEST(MedianYearRange, KeepsEveryInt32AndRefusesTheRest) {
  const YearCase cases[] = {
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"+1950", true, 1950},
      {"0001950", true, 1950},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"4294969246", false, 0},  // 1950 + 2^32: a wrapping reader would see 1950
      {"99999999999999999999999", false, 0},
  };
  for (const YearCase& c : cases) {
    const std::string text = std::string("1949 80.0 5.0\n") + c.text + " 100.0 7.5\n";
    std::FILE* in = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    ASSERT_NE(in, nullptr);
    try {
      const std::vector<MedianRecord> records = ScanMedianRecords(in, "m.dat").records;
      EXPECT_TRUE(c.accepted) << c.text << " was read as " << records.at(1).Year;
      ASSERT_EQ(records.size(), 2u) << c.text;
      EXPECT_EQ(records[1].Year, c.year) << c.text;
      EXPECT_EQ(records[1].F107, 100.0f) << c.text;
    } catch (const FileError& e) {
      EXPECT_FALSE(c.accepted) << c.text << ": " << e.what();
      EXPECT_TRUE(std::string(e.what()).starts_with("m.dat: record 2: the year ")) << e.what();
    }
    std::fclose(in);
  }
}

}  // namespace
}  // namespace fof2
