// The daily index table: its text read back, the merge of inputs with the table and among
// themselves, and the conflicts that stop a merge.
#include "data/indices/index_table.h"

#include <gtest/gtest.h>

#include "data/indices/index_date.h"
#include "index_test_support.h"

namespace fof2 {
namespace {

using test::ErrorOf;

IndexInput Input(std::string path, std::vector<IndexColumn> columns) {
  IndexInput input{std::move(path), {}};
  input.reading.columns = std::move(columns);
  return input;
}

int Day(const char* text) { return *ParseDayText(text); }

TEST(IndexTable, MergeOrdersColumnsAndKeepsDaysAscending) {
  const IndexTable table =
      ParseIndexTable("date,sn,mgii\n2003-06-01,100,\n2003-06-03,,0.16\n", "indices.csv");
  const IndexInput inputs[] = {
      Input("norp.txt", {{"f30", {{Day("2003-06-02"), "94"}}}, {"f15", {}}}),
      Input("cssi.txt", {{"f107obs", {{Day("2003-06-01"), "120.4"}}},
                         {"sn", {{Day("2003-06-01"), "100"}}}}),  // equal: no conflict
      Input("own.csv", {{"euv", {{Day("2003-05-31"), "2.5"}}}}),
  };
  const IndexMergeResult merged = MergeIndexInputs(table, "indices.csv", inputs, false);
  // f15 has no value: no column. The standard ones in their order, then the user's as they came.
  EXPECT_EQ(IndexTableText(merged.table),
            "date,f107obs,f30,sn,mgii,euv\n"
            "2003-05-31,,,,,2.5\n"
            "2003-06-01,120.4,,100,,\n"
            "2003-06-02,,94,,,\n"
            "2003-06-03,,,,0.16,\n");
  EXPECT_EQ(merged.daysChanged, 3);
  const std::string text = IndexTableText(merged.table);
  EXPECT_EQ(IndexTableText(ParseIndexTable(text, "indices.csv")), text);
}

TEST(IndexTable, ConflictsStopTheMergeUnlessReplacedFromTheTable) {
  const IndexTable table =
      ParseIndexTable("date,f107obs\n2003-06-01,120.4\n2003-06-02,121\n", "DIR/indices.csv");
  const IndexInput drao = Input("drao.csv", {{"f107obs", {{Day("2003-06-01"), "122.9"}}}});
  const IndexInput cssi = Input("cssi.txt", {{"f107obs", {{Day("2003-06-01"), "120.4"}}}});

  EXPECT_EQ(ErrorOf([&] {
              MergeIndexInputs(table, "DIR/indices.csv", {&drao, 1}, false);
            }),
            "drao.csv: f107obs of 2003-06-01 is 122.9 here but 120.4 in DIR/indices.csv; "
            "--replace takes the new value");
  const IndexMergeResult replaced = MergeIndexInputs(table, "DIR/indices.csv", {&drao, 1}, true);
  EXPECT_EQ(IndexTableText(replaced.table), "date,f107obs\n2003-06-01,122.9\n2003-06-02,121\n");
  EXPECT_EQ(replaced.daysChanged, 1);

  // Two inputs of one run that differ are never replaced.
  const IndexInput both[] = {cssi, drao};
  EXPECT_EQ(ErrorOf([&] { MergeIndexInputs({}, "DIR/indices.csv", both, true); }),
            "drao.csv: f107obs of 2003-06-01 is 122.9 here but 120.4 in cssi.txt");
}

TEST(IndexTable, BadTablesNameTheLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "is empty"},
      {"day,sn\n", "line 1: the header does not begin with date"},
      {"date,sn,sn\n", "line 1: sn comes twice"},
      {"date,sn_days\n", "line 1: 'sn_days' is no index name"},
      {"date,sn\n2003-06-01,1,2\n", "line 2: has 3 fields, the header 2"},
      {"date,sn\n2003-6-01,1\n", "line 2: '2003-6-01' is not a date"},
      {"date,sn\n2003-06-02,1\n2003-06-01,1\n", "line 3: 2003-06-01 does not follow"},
      {"date,sn\n2003-06-01,1\n2003-06-01,1\n", "line 3: 2003-06-01 does not follow"},
      {"date,sn\n2003-06-01,-\n", "line 2: sn '-' is not a decimal"},
  };
  for (const auto& [text, error] : cases) {
    const std::string& table = text;  // a structured binding cannot be captured before C++20
    const std::string message = ErrorOf([&] { ParseIndexTable(table, "indices.csv"); });
    EXPECT_NE(message.find(error), std::string::npos) << text << ": " << message;
  }
}

}  // namespace
}  // namespace fof2
