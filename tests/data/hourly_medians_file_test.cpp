// hourly_medians.csv read back: its rows as written, CR LF and a last line without its end, and
// each kind of bad line stopping with the file, the line and what is wrong.
#include "data/hourly_medians_file.h"

#include <gtest/gtest.h>

#include <string>

#include "storage/file_error.h"
#include "support/temp_dir.h"

namespace fof2 {
namespace {

const std::string Header = std::string(HourlyMediansHeader) + "\n";

TEST(HourlyMediansFile, ReadsTheRowsAsWritten) {
  const std::string text = Header + "1957,12,0,5.3,28,4.95,5.6\r\n1958,1,23,11.25,3,10,12.4";
  const std::vector<HourlyMedian> rows = ParseHourlyMedians(text, "hourly_medians.csv");
  ASSERT_EQ(2u, rows.size());
  EXPECT_EQ(1957, rows[0].year);
  EXPECT_EQ(12, rows[0].month);
  EXPECT_EQ(0, rows[0].hour);
  EXPECT_EQ(5.3, rows[0].medianMhz);
  EXPECT_EQ(28, rows[0].count);
  EXPECT_EQ(4.95, rows[0].lowerQuartileMhz);
  EXPECT_EQ(5.6, rows[0].upperQuartileMhz);
  EXPECT_EQ(23, rows[1].hour);
  EXPECT_EQ(11.25, rows[1].medianMhz);

  const test::TempDir dir;
  EXPECT_EQ(2u, ReadHourlyMedians(dir.Write("hourly_medians.csv", text)).size());
}

TEST(HourlyMediansFile, ABadLineNamesTheFileTheLineAndTheField) {
  struct Bad {
    std::string text;
    const char* says;
  };
  const std::string good = "1957,1,0,5.3,28,4.9,5.6\n";
  const Bad bad[] = {
      {"", "is empty"},
      {"year,month,hour,median,count\n", "line 1: the header is not year,month,hour,"},
      {Header + good + "1957,1,0,5.4,28,4.9,5.6\n",
       "line 3: year 1957, month 1, hour 0 is given twice"},
      {Header + "1957,1,0,5.3,28,4.9\n", "line 2: has 6 fields, not the 7"},
      {Header + "1957,1,0,5.3,28,4.9,5.6,7\n", "line 2: has more than 7 fields"},
      {Header + "1957,13,0,5.3,28,4.9,5.6\n",
       "line 2: month '13' is not a whole number from 1 to 12"},
      {Header + "1957,1,24,5.3,28,4.9,5.6\n", "line 2: hour '24' is not"},
      {Header + "1957,1, 3,5.3,28,4.9,5.6\n", "line 2: hour ' 3' is not"},
      {Header + "1957,1,3,5.3,0,4.9,5.6\n", "line 2: count '0' is not"},
      {Header + "1957,1,3,5.3,2.5,4.9,5.6\n", "line 2: count '2.5' is not"},
      {Header + "57,1,3,5.3,2,4.9,5.6\n", "line 2: year '57' is not a whole number from 1900"},
      {Header + "1957,1,3,5,3,2,4.9,5.6\n", "line 2: has more than 7 fields"},
      {Header + "1957,1,3,5;3,2,4.9,5.6\n", "line 2: median_mhz '5;3' is not a positive"},
      {Header + "1957,1,3,nan,2,4.9,5.6\n", "median_mhz 'nan'"},
      {Header + "1957,1,3,inf,2,4.9,5.6\n", "median_mhz 'inf'"},
      {Header + "1957,1,3,5.3,2,0,5.6\n", "lower_quartile_mhz '0'"},
      {Header + "1957,1,3,5.3,2,4.9,\n", "upper_quartile_mhz ''"},
  };
  for (const Bad& b : bad) {
    try {
      ParseHourlyMedians(b.text, "DIR/hourly_medians.csv");
      ADD_FAILURE() << "accepted: " << b.text;
    } catch (const FileError& e) {
      const std::string message = e.what();
      EXPECT_EQ(0u, message.find("DIR/hourly_medians.csv: ")) << message;
      EXPECT_NE(std::string::npos, message.find(b.says)) << message;
    }
  }
  const test::TempDir dir;
  EXPECT_THROW(ReadHourlyMedians(dir.path().string() + "/none.csv"), FileError);
}

}  // namespace
}  // namespace fof2
