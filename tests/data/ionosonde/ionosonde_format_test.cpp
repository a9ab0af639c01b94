// The three ionosonde formats line by line: what their headers declare and how their rows read,
// including the markers of no value and the rows that must stop an import.
#include "data/ionosonde/ionosonde_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fof2 {
namespace {

const Micros Jan1 = 17897 * MicrosPerDay;  // 2019-01-01T00:00Z

struct RowCase {
  const char* format;
  std::vector<const char*> headers;  // applied in order before the row
  const char* row;
  const char* problem;  // a part of the message; empty when the row reads
  Micros time = 0;
  bool isSample = false;
  int score = NoScore;
  int kilohertz = 0;
};

TEST(IonosondeFormat, RowsReadUnderTheirHeaders) {
  const std::vector<const char*> giroColumns = {"#Time                     CS   foF2 QD"};
  const std::vector<const char*> spidrBlock = {"#Station code: BC840", "#Missing value: 9999.0",
                                               "#yyyy-MM-dd HH:mm,value,qualifier,description"};
  const RowCase cases[] = {
      // GIRO
      {"giro", giroColumns, "2019-01-01T00:15:00.000Z   85  4.525 //", "",
       Jan1 + 15 * MicrosPerMinute, true, 85, 4525},
      {"giro",
       {},
       "2019-01-01T00:15:00.000Z\t999\t4.5\t/_",
       "",
       Jan1 + 15 * MicrosPerMinute,
       true,
       999,
       4500},
      {"giro", giroColumns, "2019-01-01T00:15:00.000Z  -1  3.875 AO\r", "",
       Jan1 + 15 * MicrosPerMinute, true, -1, 3875},
      {"giro", giroColumns, "2019-01-01T00:15:00.000Z  70  ---  //", "",
       Jan1 + 15 * MicrosPerMinute, false, 70, 0},
      {"giro", giroColumns, "2019-01-01T00:15:00.000Z  70  4.200", "", Jan1 + 15 * MicrosPerMinute,
       true, 70, 4200},
      {"giro", giroColumns, "2019-01-01T00:15:00.000Z\t70\t4.200\t\xc3\xbc/\r", "",
       Jan1 + 15 * MicrosPerMinute, true, 70, 4200},
      {"giro", giroColumns,
       "2019-01-01T00:15:00.000Z\xc2\xa0"
       "70 4.200 //",
       "time '2019-01-01T00:15:00.000Z\xc2\xa0"
       "70'"},
      {"giro", giroColumns, "2019-01-01T00:15:00.000Z  70  0.000 //", "",
       Jan1 + 15 * MicrosPerMinute, false, 70, 0},
      {"giro",
       {"#Time CS foF2 QD hmF2 QD"},
       "2019-01-01T00:15:00.000Z 90 5.125 // 250.0 //",
       "",
       Jan1 + 15 * MicrosPerMinute,
       true,
       90,
       5125},
      {"giro",
       {"#Time foF2 QD CS"},
       "2019-01-01T00:15:00.000Z 5.125 // 77",
       "",
       Jan1 + 15 * MicrosPerMinute,
       true,
       77,
       5125},
      {"giro",
       {"#Time foF2 QD"},
       "2019-01-01T00:15:00.000Z 5.125 //",
       "",
       Jan1 + 15 * MicrosPerMinute,
       true,
       NoScore,
       5125},
      {"giro", giroColumns, "2019-01-01T00:15:00.000Z  85  32.768 //", "above 32.767 MHz"},
      {"giro", giroColumns, "2019-01-01T00:15:00.000Z  85  99999999999999999999 //",
       "above 32.767 MHz"},
      {"giro", giroColumns, "2019-01-01T00:15:00.000Z  85", "misses a field"},
      {"giro", giroColumns, "2019-01-01T00:15:00.000Z  85  4.5 // 7", "more fields"},
      {"giro", giroColumns, "2019-01-01T00:15:00.000Z  85  4.5 //# Global Ionospheric",
       "more fields"},
      {"giro", giroColumns, "2019-01-01T25:15:00.000Z  85  4.5 //",
       "time '2019-01-01T25:15:00.000Z'"},
      {"giro", giroColumns, "2019-01-01T00:15:00.000Z  8x5  4.5 //", "score CS '8x5'"},
      {"giro", giroColumns, "2019-01-01T00:15:00.000Z  85  4.5a //", "fof2 '4.5a' is not a number"},
      {"giro", giroColumns, "2019-01-01T00:15:00.000Z  85  N/A //", "fof2 'N/A' is not a number"},
      // SPIDR
      {"spidr", spidrBlock, "2007-12-25 00:15,3.45,/,/", "",
       DaysFromCivil({2007, 12, 25}) * MicrosPerDay + 15 * MicrosPerMinute, true, NoScore, 3450},
      {"spidr", spidrBlock, "2007-12-25 00:15,9999.0,/,/", "",
       DaysFromCivil({2007, 12, 25}) * MicrosPerDay + 15 * MicrosPerMinute, false},
      {"spidr", spidrBlock, "2007-12-25 00:15,9999,/,/", "",
       DaysFromCivil({2007, 12, 25}) * MicrosPerDay + 15 * MicrosPerMinute, false},
      {"spidr", spidrBlock, "2007-12-25 00:15,,/,/", "",
       DaysFromCivil({2007, 12, 25}) * MicrosPerDay + 15 * MicrosPerMinute, false},
      {"spidr", spidrBlock, "2007-12-25 00:15,NaN,/,/", "",
       DaysFromCivil({2007, 12, 25}) * MicrosPerDay + 15 * MicrosPerMinute, false},
      {"spidr", spidrBlock, "2007-12-25 00:15,3.45,D,descending, then flat", "",
       DaysFromCivil({2007, 12, 25}) * MicrosPerDay + 15 * MicrosPerMinute, true, NoScore, 3450},
      {"spidr", {"#Missing value: -1"}, "2007-12-25 00:15,9999.0,/,/", "above 32.767 MHz"},
      {"spidr", spidrBlock, "2007-12-25 00:15,3.4x5,/,/", "fof2 '3.4x5' is not a number"},
      {"spidr", spidrBlock, "2007-12-25 00:15,3.45,/", "misses a field"},
      {"spidr", spidrBlock, "2007-12-25,3.45,/,/", "time '2007-12-25'"},
      // CSV
      {"csv",
       {},
       "2019-01-01T00:15:00Z,4.525",
       "",
       Jan1 + 15 * MicrosPerMinute,
       true,
       NoScore,
       4525},
      {"csv",
       {},
       "2019-01-01T00:15:00Z, 4.525 ,80",
       "",
       Jan1 + 15 * MicrosPerMinute,
       true,
       80,
       4525},
      {"csv",
       {},
       "\"2019-01-01T00:15:00Z\",\"4.525\",\"\"",
       "",
       Jan1 + 15 * MicrosPerMinute,
       true,
       NoScore,
       4525},
      {"csv", {}, "2019-01-01 00:15,,80", "", Jan1 + 15 * MicrosPerMinute, false, 80, 0},
      {"csv", {}, "2019-01-01 00:15,NA", "", Jan1 + 15 * MicrosPerMinute, false},
      {"csv", {}, "2019-01-01 00:15,-4.5", "", Jan1 + 15 * MicrosPerMinute, false},
      {"csv", {}, "2019-01-01 00:15", "misses a field"},
      {"csv", {}, "2019-01-01 00:15,4.5,80,x", "more than 3 fields"},
      {"csv", {}, "2019-01-01 00:15,4.5,high", "score 'high'"},
      {"csv", {}, "2019-01-01 00:15,four", "fof2 'four' is not a number"},
      {"csv", {}, "01/01/2019 00:15,4.5", "time '01/01/2019 00:15'"},
      {"csv", {}, "2019-01-01 00:15,33.0", "above 32.767 MHz"},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(std::string(c.format) + ": " + c.row);
    const IonosondeFormat* format = FindIonosondeFormat(c.format);
    ASSERT_NE(format, nullptr);
    SourceHeader header = format->initialHeader;
    for (const char* line : c.headers) ASSERT_EQ(format->applyHeader(line, header), "");
    IonosondeRow row;
    const std::string problem = format->readRow(c.row, header, row);
    if (*c.problem != '\0') {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
      continue;
    }
    ASSERT_EQ(problem, "");
    EXPECT_EQ(row.time, c.time);
    EXPECT_EQ(row.isSample, c.isSample);
    EXPECT_EQ(row.score, c.score);
    if (c.isSample) {
      EXPECT_EQ(row.kilohertz, c.kilohertz);
    }
  }
}

TEST(IonosondeFormat, HeadersNameStationsColumnsAndMissingValues) {
  // The code ends at a comma or a blank, whatever follows it.
  for (const char* line : {"# Location: GEO 40.1N 255.3E, URSI-Code QZ421, synthetic station",
                           "# Location: GEO 40.1N 255.3E, URSI-Code QZ421 (synthetic station)"}) {
    SourceHeader header = GiroFormat.initialHeader;
    EXPECT_EQ(GiroFormat.applyHeader(line, header), "") << line;
    EXPECT_EQ(header.station, "QZ421") << line;
  }
  SourceHeader giro = GiroFormat.initialHeader;
  EXPECT_EQ(GiroFormat.applyHeader("# Station URSI code: QZ421", giro), "");
  EXPECT_EQ(giro.station, "QZ421");
  EXPECT_EQ(GiroFormat.applyHeader("#  Time  foF2 QD CS  hmF2 QD", giro), "");
  EXPECT_EQ(giro.station, "QZ421");  // a line changes only what it names
  EXPECT_EQ(giro.valueField, 1);
  EXPECT_EQ(giro.scoreField, 3);
  EXPECT_EQ(giro.fieldCount, 6);
  EXPECT_EQ(GiroFormat.applyHeader("# Instrument: Digisonde, a comment of any kind", giro), "");
  EXPECT_EQ(giro.fieldCount, 6);
  EXPECT_NE(GiroFormat.applyHeader("#Time CS hmF2 QD", giro).find("no foF2 column"),
            std::string::npos);

  SourceHeader spidr = SpidrFormat.initialHeader;
  EXPECT_EQ(SpidrFormat.applyHeader("#Station code: WP937", spidr), "");
  EXPECT_EQ(spidr.station, "WP937");
  EXPECT_EQ(SpidrFormat.applyHeader("#Missing value: 9999.0", spidr), "");
  ASSERT_TRUE(spidr.missingValue.has_value());
  EXPECT_EQ(*spidr.missingValue, ValueOf(*SplitDecimal("9999")));
  EXPECT_EQ(SpidrFormat.applyHeader("#Station code: BC840", spidr), "");
  EXPECT_EQ(spidr.station, "BC840");
  EXPECT_TRUE(spidr.missingValue.has_value());
  EXPECT_EQ(SpidrFormat.applyHeader("#yyyy-MM-dd HH:mm,qualifier,value", spidr), "");
  EXPECT_EQ(spidr.valueField, 2);
  EXPECT_EQ(spidr.fieldCount, 3);
  EXPECT_NE(SpidrFormat.applyHeader("#Missing value: none", spidr).find("'none' is not a number"),
            std::string::npos);
  EXPECT_NE(SpidrFormat.applyHeader("#yyyy-MM-dd HH:mm,foF2", spidr).find("no value column"),
            std::string::npos);

  EXPECT_TRUE(CsvFormat.firstLineIsHeader("time,fof2,score"));
  EXPECT_TRUE(CsvFormat.firstLineIsHeader("\"UT\",\"foF2 (MHz)\""));
  EXPECT_FALSE(CsvFormat.firstLineIsHeader("2019-01-01T00:15:00Z,4.5"));
  EXPECT_FALSE(GiroFormat.firstLineIsHeader("Time CS foF2 QD"));
}

TEST(IonosondeFormat, KnowsItsNames) {
  const struct {
    const char* name;
    const IonosondeFormat* format;
  } cases[] = {{"giro", &GiroFormat},
               {"spidr", &SpidrFormat},
               {"csv", &CsvFormat},
               {"aswfc", &AswfcFormat},
               {"iiwg", &IiwgFormat}};
  for (const auto& c : cases) EXPECT_EQ(FindIonosondeFormat(c.name), c.format) << c.name;
  EXPECT_EQ(FindIonosondeFormat("GIRO"), nullptr);
  EXPECT_EQ(IonosondeFormatNames(),
            (std::vector<std::string_view>{"giro", "spidr", "csv", "aswfc", "iiwg"}));
}

}  // namespace
}  // namespace fof2
