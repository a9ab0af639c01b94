// The NoRP daily flux reader: a piece of the published file, and its quirks one row each.
#include <gtest/gtest.h>

#include "data/indices/index_text.h"
#include "index_test_support.h"

namespace fof2 {
namespace {

using test::ErrorOf;
using test::ReadIndexText;
using test::ValuesOf;

TEST(NorpFormat, PublishedPieceGivesTheFourFluxesFromTheirFirstDay) {
  const IndexFileReading reading = ReadIndexText("norp", test::IndexFixture("norp_piece.txt"));
  EXPECT_EQ(reading.rows, 9 + 92);
  // 1 GHz begins on 1957-03-01; 2 GHz has no value in 1957; the heading "9.4 GHzss" is 9.4 GHz.
  EXPECT_EQ(ValuesOf(reading, "f30", "1957-02-25", "1957-03-02"), "1957-03-01 122, 1957-03-02 123");
  EXPECT_EQ(ValuesOf(reading, "f15", "1957-01-01", "1957-12-31"), "");
  EXPECT_EQ(ValuesOf(reading, "f8", "1957-02-27", "1957-02-27"), "1957-02-27 178");
  EXPECT_EQ(ValuesOf(reading, "f3_2", "1957-03-01", "1957-03-01"), "1957-03-01 343");
  EXPECT_EQ(ValuesOf(reading, "f30", "2003-06-18", "2003-06-18"), "2003-06-18 94");
}

TEST(NorpFormat, Quirks) {
  const std::string header = "TYKW-NoRP solar daily flux\nDate,1 GHz,2 GHz,3.75 GHz,9.4 GHz\n";
  struct Case {
    const char* what;
    std::string text;
    const char* column;
    const char* values;  // or a piece of the error
  };
  const Case cases[] = {
      {"NaN and an empty field are no value", header + "\"2003-06-01\",NaN,,98.500,310\n", "f8",
       "2003-06-01 98.5"},
      {"the NaN column", header + "\"2003-06-01\",NaN,,98.500,310\n", "f30", ""},
      {"a date without quotes, CR LF", header + "2003-06-01,101.0,150,160,320\r\n", "f15",
       "2003-06-01 150"},
      {"headings in another order", "Date,9.4 GHz,1 GHz\n\"2003-06-01\",300.0,101.10\n", "f30",
       "2003-06-01 101.1"},
      {"the title lines may be missing", "Date,1 GHz\n\"2003-06-01\",0.500\n", "f30",
       "2003-06-01 0.5"},
      {"no header", "\"2003-06-01\",1,2,3,4\n", "", "no header line"},
      {"an unknown heading", "Date,1 GHz,5 GHz\n", "", "heading '5 GHz' is not"},
      {"a heading twice", "Date,1 GHz,1 GHz\n", "", "'1 GHz' comes twice"},
      {"a short row", header + "\"2003-06-01\",1,2,3\n", "", "line 3: has 4 fields, the header 5"},
      {"no real date", header + "\"2003-02-29\",1,2,3,4\n", "", "line 3: date '\"2003-02-29\"'"},
      {"not a number", header + "\"2003-06-01\",1,2,3,4x\n", "", "line 3: 9.4 GHz '4x' is not"},
      {"a day twice", header + "\"2003-06-01\",1,2,3,4\n\"2003-06-01\",1,2,3,4\n", "",
       "line 4: 2003-06-01 has a row on line 3 already"},
  };
  for (const Case& c : cases) {
    if (*c.column) {
      EXPECT_EQ(ValuesOf(ReadIndexText("norp", c.text), c.column), c.values) << c.what;
    } else {
      EXPECT_NE(ErrorOf([&] { ReadIndexText("norp", c.text); }).find(c.values), std::string::npos)
          << c.what << ": " << ErrorOf([&] { ReadIndexText("norp", c.text); });
    }
  }
}

TEST(IndexText, ShortestDecimalSpelling) {
  const std::pair<const char*, const char*> cases[] = {
      {"115.000", "115"}, {"000132.7", "132.7"}, {"-1.0", "-1"}, {"-0.0", "0"},    {".5", "0.5"},
      {"1.2e2", "120"},   {"12e-3", "0.012"},    {"+7", "7"},    {"1500", "1500"}, {"0", "0"},
      {"0.000", "0"},     {"10.10", "10.1"},
  };
  for (const auto& [text, shortest] : cases) {
    EXPECT_EQ(indices::ShortestDecimal(text), std::optional<std::string>(shortest)) << text;
  }
  for (const char* bad : {"", "NaN", "1,5", "1.2.3", "e5", "1e", "0x10", "1e40", "- 1"}) {
    EXPECT_EQ(indices::ShortestDecimal(bad), std::nullopt) << bad;
  }
}

}  // namespace
}  // namespace fof2
