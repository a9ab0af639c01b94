// The month trend view over a monthly file whose reading stops before its end: it draws exactly
// what a file of the records before the stop draws, and warns once with the file, the line and
// the records used; a file that gives no record is named in the error.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "data/regression_table.h"
#include "storage/file_error.h"
#include "view_test_support.h"
#include "views/month_trend.h"
#include "views/recording_sink.h"

namespace fof2 {
namespace {

const std::string Sample = std::string(FOF2_SOURCE_DIR) + "/sample";

std::string SampleJanuary() {
  std::ifstream in(Sample + "/fof2_f107_01.dat", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) throw std::runtime_error("cannot read the sample's January");
  return text.str();
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos) throw std::logic_error("no \"" + from + "\" in the sample");
  return text.replace(at, from.size(), to);
}

// The first `count` lines of `text`.
std::string FirstLines(const std::string& text, int count) {
  std::size_t end = 0;
  for (int k = 0; k < count; ++k) end = text.find('\n', end) + 1;
  return text.substr(0, end);
}

// One run of the view over the January in `folder`: what it recorded and the error it ended with.
struct ViewRun {
  RecordingSink sink;
  std::string error;
};

ViewRun RunJanuary(const test::TempDir& folder, const RegressionTable& ne,
                   const RegressionTable& f2, Regression regression) {
  ViewRun run;
  try {
    BuildMonthTrend(run.sink, folder.path().string(), ne, f2, {0, regression, 4});
  } catch (const FileError& e) {
    run.error = e.what();
  }
  return run;
}

struct SpoiltJanuary {
  const char* what;
  std::string text;
  std::string kept;     // a file of just the records the reading uses
  std::string warning;  // after the file's path; empty for none
  std::string error;    // after the file's path; empty when the view draws
  const char* slopeTitle = nullptr;
};

// The runs of both regressions over the sample's January spoilt in the ways a hand edit spoils it.
TEST(MonthTrendReadStop, DrawsTheRecordsBeforeTheStopAsTheirOwnFileAndWarns) {
  const std::string january = SampleJanuary();
  ASSERT_EQ(FirstLines(january, 62), january) << "the cases count on 62 lines";
  const SpoiltJanuary cases[] = {
      {"decimal comma: 1978 read with fof2 6, then the reading stops at \",7\"",
       Replaced(january, "1978 106.3  6.7", "1978 106.3  6,7"),
       FirstLines(january, 19) + "1978 106.3  6\n",
       "line 20 \"1978 106.3  6,7\": the reading stops at \",7\" in \"6,7\", which is not a "
       "number; the record of 1978 is wrong already: its fof2 \"6,7\" was read as \"6\" (a "
       "decimal comma? the files take a point); 20 records used, the rest of the file is not read",
       "", "Линейный тренд -23.92 кГц/год"},
      {"a letter in F10.7: 1978 left out", Replaced(january, "1978 106.3  6.7", "1978 1O6.3  6.7"),
       FirstLines(january, 19),
       "line 20 \"1978 1O6.3  6.7\": the reading stops at \"O6.3\" in \"1O6.3\", which is not a "
       "number; the record of 1978 is left out; 19 records used, the rest of the file is not read",
       ""},
      {"a header line: no record at all", "year F10.7 fof2\n" + january, "", "",
       "no record could be read (line 1 \"year F10.7 fof2\": the reading stops at \"year\", which "
       "is not a number): Invalid floating point operation"},
      {"the file cut inside its last record", Replaced(january, "2023 189.1  8.9\n", "2023 189.1"),
       FirstLines(january, 61),
       "line 62 \"2023 189.1\": the file ends after 2 of the 3 fields of a record; the record of "
       "2023 is left out; 61 records used",
       ""},
      {"white space after the last record is no stop", january + " \n\n\t\n", january, "", "",
       "Линейный тренд -6.25 кГц/год"},
  };
  RegressionTable ne, f2;
  ASSERT_EQ(LoadRegressionTable(Sample + "/" + NeTableFileName, ne), 12);
  ASSERT_EQ(LoadRegressionTable(Sample + "/" + F2TableFileName, f2), 12);
  for (const SpoiltJanuary& c : cases) {
    for (const Regression regression : {Regression::Fof2, Regression::Ne}) {
      SCOPED_TRACE(testing::Message() << c.what << ", regression " << static_cast<int>(regression));
      test::TempDir spoilt, kept;
      const std::string file = spoilt.Write("fof2_f107_01.dat", c.text);
      kept.Write("fof2_f107_01.dat", c.kept);
      const ViewRun run = RunJanuary(spoilt, ne, f2, regression);
      EXPECT_EQ(run.error, c.error.empty() ? "" : file + ": " + c.error);
      EXPECT_EQ(run.sink.warnings, c.warning.empty()
                                       ? std::vector<std::string>{}
                                       : std::vector<std::string>{file + ": " + c.warning});
      if (!c.error.empty()) {
        test::ExpectOps(run.sink.ops, test::TrendClears());
        continue;
      }
      const ViewRun expected = RunJanuary(kept, ne, f2, regression);
      EXPECT_EQ(expected.error, "");
      EXPECT_TRUE(expected.sink.warnings.empty());
      test::ExpectOps(run.sink.ops, expected.sink.ops);
      if (c.slopeTitle != nullptr && regression == Regression::Fof2) {
        const std::vector<ChartOp>& ops = run.sink.ops;
        const auto title = std::find_if(ops.begin(), ops.end(), [](const ChartOp& op) {
          const auto* t = std::get_if<TitleOp>(&op);
          return t != nullptr && t->chart == Chart::Chart3;
        });
        ASSERT_NE(title, ops.end());
        EXPECT_EQ(std::get<TitleOp>(*title).text, c.slopeTitle);
      }
    }
  }
}

}  // namespace
}  // namespace fof2
