// The readers of the DRAO, CSSI, GFZ, SILSO and date,value files: pieces of the published files
// and synthetic files of their quirks, then each reader's refusals one row each.
#include <gtest/gtest.h>

#include "index_test_support.h"

namespace fof2 {
namespace {

using test::ErrorOf;
using test::IndexFixture;
using test::ReadIndexText;
using test::ValuesOf;

struct Expected {
  const char* column;
  const char* first;
  const char* last;
  const char* values;
};

struct FixtureCase {
  const char* format;
  const char* fixture;
  std::int64_t rows;
  std::vector<Expected> expected;
};

TEST(IndexFormats, FixturesGiveTheDaysValues) {
  const FixtureCase cases[] = {
      // 20:00 exactly; 21:00 before 19:00 (equal distance: the earlier); two readings at 20:00
      // (the first); one reading; no reading on the 30th; 01:00 is farther than 18:00.
      {"drao",
       "fluxtable_synthetic.txt",
       10,
       {{"f107obs", "2004-10-26", "2004-10-31",
         "2004-10-26 102.5, 2004-10-27 110, 2004-10-28 120, 2004-10-29 130, 2004-10-31 140"},
        {"f107adj", "2004-10-26", "2004-10-31",
         "2004-10-26 101.2, 2004-10-27 108.6, 2004-10-28 118.5, 2004-10-29 128.4, "
         "2004-10-31 138.3"}}},
      // Readings of one time twice on 06-18 and 07-05 (the second 07-05 one after a row of the
      // 6th): the first in the file; the 01:59 flare reading of 2019-09-17 is not the day's.
      {"drao",
       "penticton_piece.csv",
       286,
       {{"f107obs", "2003-06-17", "2003-06-18", "2003-06-17 121.9, 2003-06-18 120.4"},
        {"f107obs", "2003-07-05", "2003-07-05", "2003-07-05 141.9"},
        {"f107adj", "2019-09-16", "2019-09-18",
         "2019-09-16 69.4, 2019-09-17 68.2, 2019-09-18 66.9"}}},
      // The five prediction rows after END OBSERVED repeat observed days: read, they would be an
      // error.
      {"cssi",
       "cssi_piece.txt",
       171,
       {{"f107obs", "2003-05-01", "2003-05-02", "2003-05-01 148.7, 2003-05-02 156.5"},
        {"f107adj", "2003-05-01", "2003-05-01", "2003-05-01 151"},
        {"sn", "2025-03-20", "2025-03-20", "2025-03-20 167"},
        {"ap", "2003-05-01", "2003-05-02", "2003-05-01 43, 2003-05-02 15"}}},
      // SN -1 on 01-14; the last row is -1 but for Ap's first ap values.
      {"gfz",
       "gfz_nowcast.txt",
       30,
       {{"sn", "2025-01-13", "2025-01-14", "2025-01-13 85"},
        {"f107obs", "2025-01-14", "2025-01-14", "2025-01-14 166.4"},
        {"f107adj", "2025-02-04", "2025-02-05", "2025-02-04 206.6"},
        {"ap", "2025-02-04", "2025-02-05", "2025-02-04 4"}}},
      {"silso",
       "silso_synthetic.csv",
       33,
       {{"sn", "2003-06-01", "2003-06-03", "2003-06-01 100, 2003-06-03 114"},
        {"sn", "2003-06-30", "2003-07-01", "2003-07-01 130"}}},
      {"csv",
       "mgii_synthetic.csv",
       45,
       {{"mgii", "2003-05-27", "2003-05-31",
         "2003-05-27 0.1606, 2003-05-29 0.157, 2003-05-31 0.1626"},
        {"mgii", "2003-07-07", "2003-07-08", "2003-07-07 0.1558"}}},
  };
  for (const FixtureCase& c : cases) {
    const IndexFileReading reading = ReadIndexText(c.format, IndexFixture(c.fixture));
    EXPECT_EQ(reading.rows, c.rows) << c.fixture;
    for (const Expected& e : c.expected) {
      EXPECT_EQ(ValuesOf(reading, e.column, e.first, e.last), e.values)
          << c.fixture << " " << e.column;
    }
  }
}

TEST(IndexFormats, RefusalsNameTheLineAndTheProblem) {
  const std::string drao = "time (yyyyMMdd_HHmmss.SSS),observed_flux (sfu),adjusted_flux (sfu)\n";
  const std::string table =
      "fluxdate fluxtime fluxjulian fluxcarrington fluxobsflux fluxadjflux fluxursi\n"
      "-------- -------- -------- -------- -------- -------- --------\n";
  const std::string cssi = "DATATYPE CssiSpaceWeather\nBEGIN OBSERVED\n";
  const std::string cssiRow =
      "2003 05 01 2317  8 67 53 47 43 47 40 37 30 363 111  56  39  32  39  27  22  15  43 1.5 7 "
      "157 151.0 0 125.3 126.9 148.7 123.6 127.7\n";
  const std::string gfzRow =
      "2025 01 13 33981 33981.5 2610 25  4.000  2.333  1.000  2.333  2.000  2.000  2.000  1.667"
      "   27    9    4    9    7    7    7    6    10  85    159.7    154.4 0\n";
  struct Case {
    const char* format;
    std::string text;
    const char* error;  // a piece of the message
  };
  const Case cases[] = {
      {"drao", "time,flux\n", "line 1: the header does not name time, observed_flux"},
      {"drao", drao + "20030601_196000.000,120,124\n", "line 2: time '20030601_196000.000'"},
      {"drao", drao + "20030631_200000.000,120,124\n", "line 2: time"},
      {"drao", drao + "20030601_200000.000,120\n", "line 2: has 2 fields, the header 3"},
      {"drao", drao + "20030601_200000.000,12O,124\n", "line 2: observed_flux '12O'"},
      {"drao", table + "20041026 2000 0 0 1 1 1\n", "line 3: fluxtime '2000' is not HHMMSS"},
      {"drao", table + "2004102 200000 0 0 1 1 1\n", "line 3: fluxdate '2004102'"},
      {"cssi", cssiRow, "has no line BEGIN OBSERVED"},
      {"cssi", cssi + cssiRow, "no line END OBSERVED"},
      {"cssi", cssi + "2003 05 01 2317\nEND OBSERVED\n", "line 3: has 4 fields"},
      {"cssi", cssi + cssiRow + cssiRow + "END OBSERVED\n",
       "line 4: 2003-05-01 has a row on line 3 already"},
      {"gfz", "# header\n2025 01 13 33981\n", "line 2: has 4 fields, a day row of the GFZ list 28"},
      {"gfz", "2025 02 30" + gfzRow.substr(10), "line 1: 2025 02 30 is not a date"},
      {"silso", "2003;06;01;2003.415; 100;  5.0;  20\n", "line 1: has 7 fields"},
      {"silso", "2003;06;01;2003.415; x;  5.0;  20;1\n", "line 1: SN 'x' is not a decimal"},
      {"csv", "2003-06-01,1\n", "line 1: is not a header line"},
      {"csv", "date,mgii\n2003-06-01\n", "line 2: has 1 fields"},
      {"csv", "date,mgii\n01/06/2003,1\n", "line 2: date '01/06/2003'"},
  };
  for (const Case& c : cases) {
    const std::string error = ErrorOf([&] { ReadIndexText(c.format, c.text); });
    EXPECT_NE(error.find(c.error), std::string::npos) << c.format << ": " << error;
    EXPECT_TRUE(error.starts_with("in.txt")) << error;
  }
}

}  // namespace
}  // namespace fof2
