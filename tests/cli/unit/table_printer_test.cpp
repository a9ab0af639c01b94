// The table and the CSV of what a batch command drew: order of points, names, widths, streams.
#include "cli/table_printer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "data/input_file.h"
#include "support/files.h"

namespace fof2 {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

using test::TextOf;

// Equal x after the earlier points, a NaN x after every other (also one added before them).
void Draw(TablePrinter& printer) {
  printer.SetTitle(Chart::Chart3, "Линейный тренд  0.25 кГц/год");
  printer.ClearSeries(Chart::Chart1, 0);
  printer.ClearSeries(Chart::Chart1, 1);
  printer.AddPoint(Chart::Chart1, 0, 1951, 7.25, "", Blue);
  printer.AddPoint(Chart::Chart1, 0, NaN, 1, "", Blue);
  printer.AddPoint(Chart::Chart1, 0, 1950, static_cast<double>(72.3f), "", Blue);
  printer.AddPoint(Chart::Chart1, 0, 1951, -0.5, "", Red);
  printer.AddPoint(Chart::Chart3, 2, 1948, NaN, "", 0x123456);
  printer.AppendLog("the log line");
}

TEST(TablePrinter, TableListsEachTouchedSeriesInChartOrder) {
  const FileHandle out(std::tmpfile()), err(std::tmpfile());
  TablePrinter printer(out.get(), err.get());
  Draw(printer);
  printer.Finish();
  EXPECT_EQ(TextOf(out.get()),
            "the log line\n"
            "Chart1 series 0 (Series1): 4 points\n"
            "     x     y  colour\n"
            "  1950  72.3  blue\n"
            "  1951  7.25  blue\n"
            "  1951  -0.5  red\n"
            "   nan     1  blue\n"
            "\n"
            "Chart1 series 1 (Series2): 0 points\n"
            "\n"
            "Chart3 title: Линейный тренд  0.25 кГц/год\n"
            "\n"
            "Chart3 series 2 (Series3): 1 point\n"
            "     x    y  colour\n"
            "  1948  nan  0x123456\n");
  EXPECT_EQ(TextOf(err.get()), "");
}

// Three columns per series the view shows, headed by its name and unit (quoted where they hold
// a comma), the points in the table's order, a value by the shortest text of its stored type, a
// NaN as an empty cell, the colour as #RRGGBB; a series the view does not name but that got
// points keeps its chart and index and its double values. The rest goes to standard error.
TEST(TablePrinter, CsvNamesEachSeriesAndKeepsThePointsInTheTablesOrder) {
  const std::string trendHeader =
      "год,\"fof2 наблюдаемая, МГц\",цвет,год,\"fof2 модель, МГц\",цвет,"
      "\"F10,7\",\"fof2 наблюдаемая, МГц\",цвет,\"F10,7\",\"fof2 регрессия, МГц\",цвет,"
      "год,\"Dfof2 отклонение, кГц\",цвет,год,\"Dfof2 линейный тренд, кГц\",цвет,"
      "год,\"Dfof2 сглаженное, кГц\",цвет\n";
  const struct {
    SeriesContext context;
    std::string csv;
  } cases[] = {
      {SeriesContext::MonthTrendFof2, trendHeader +
                                          "1950,72.3,#0000FF,,,,,,,,,,,,,,,,1948,,#563412\n"
                                          "1951,7.25,#0000FF,,,,,,,,,,,,,,,,,,\n"
                                          "1951,-0.5,#FF0000,,,,,,,,,,,,,,,,,,\n"
                                          ",1,#0000FF,,,,,,,,,,,,,,,,,,\n"},
      {SeriesContext::YearOverview,
       "день года,значение суточной записи,цвет,день года,значение станции × 100,цвет,"
       "Chart3 series 2 x,Chart3 series 2,цвет\n"
       "1950,72.30000305175781,#0000FF,,,,1948,,#563412\n"
       "1951,7.25,#0000FF,,,,,,\n"
       "1951,-0.5,#FF0000,,,,,,\n"
       ",1,#0000FF,,,,,,\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.context));
    const FileHandle out(std::tmpfile()), err(std::tmpfile());
    TablePrinter printer(c.context, out.get(), err.get());
    Draw(printer);
    printer.Finish();
    printer.ReportError("fof2_f107_01.dat: could not be opened");
    EXPECT_EQ(TextOf(out.get()), c.csv);
    EXPECT_EQ(TextOf(err.get()),
              "the log line\n"
              "Chart3 title: Линейный тренд  0.25 кГц/год\n"
              "fof2trend: fof2_f107_01.dat: could not be opened\n");
  }
}

TEST(TablePrinter, SeriesOutsideTheLayoutAreRefused) {
  const FileHandle out(std::tmpfile()), err(std::tmpfile());
  TablePrinter printer(out.get(), err.get());
  const struct {
    Chart chart;
    int series;
    const char* message;
  } cases[] = {{Chart::Chart1, 2, "Chart1 has no series 2"},
               {Chart::Chart3, 3, "Chart3 has no series 3"},
               {Chart::Chart4, -1, "Chart4 has no series -1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      printer.AddPoint(c.chart, c.series, 1, 1, "", Blue);
      ADD_FAILURE() << "accepted";
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_THROW(printer.ClearSeries(c.chart, c.series), std::out_of_range);
  }
}

}  // namespace
}  // namespace fof2
