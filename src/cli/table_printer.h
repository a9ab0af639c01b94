// Holds each series as the chart would (points by ascending x, a point of equal x after the
// earlier ones) and prints the series and titles at the end, as a table or as CSV: three columns
// per series (x, y, colour) headed by what the view shows there, one row per point.
#pragma once

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/batch_output.h"
#include "views/series_table.h"

namespace fof2 {

class TablePrinter : public BatchOutput {
 public:
  // The table: everything on `out`.
  TablePrinter(std::FILE* out, std::FILE* err) : out_(out), err_(err) {}
  // The CSV of what the view in `context` shows: the points on `out`; titles and log lines on
  // `err`.
  TablePrinter(SeriesContext context, std::FILE* out, std::FILE* err)
      : csv_(context), out_(out), err_(err) {}

  void ClearSeries(Chart chart, int series) override;
  void AddPoint(Chart chart, int series, double x, double y, std::string_view label,
                Colour colour) override;
  void SetTitle(Chart chart, std::string_view text) override;
  void AppendLog(std::string_view line) override;
  void Warn(std::string_view message) override;
  void Finish() override;
  void ReportError(std::string_view message) override;
  // CSV: the x of Chart2 is headed by the index (F10,7, or the one study.conf names).
  void NameSolarIndex(SolarIndex index) override { index_ = index; }

 private:
  struct Point {
    double x;
    double y;
    Colour colour;
  };
  struct Series {
    bool touched = false;
    std::vector<Point> points;
  };
  Series& At(Chart chart, int series);
  void PrintTable() const;
  void PrintCsv() const;

  std::optional<SeriesContext> csv_;
  std::FILE* out_;
  std::FILE* err_;
  std::array<std::array<Series, MaxSeriesPerChart>, ChartCount> charts_{};
  std::array<std::optional<std::string>, ChartCount> titles_{};
  SolarIndex index_ = SolarIndex::F107;
};

}  // namespace fof2
