// The month trend view: observed and modelled fof2 by year, the deviations with their straight
// line and harmonic smoothing, and the scatter against F10.7 with the month's regression line.
// ComputeMonthTrend gives every value the view shows; DrawMonthTrend issues its chart operations.
#pragma once

#include <exception>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/harmonic_smoothing.h"
#include "analysis/line_fit.h"
#include "analysis/trend_statistics.h"
#include "data/median_file.h"
#include "data/regression_table.h"
#include "data/study_config.h"
#include "views/chart_sink.h"
#include "views/series_table.h"

namespace fof2 {

// The share of a window's years that must hold a value for the window to enter the smoothing:
// every accepted window of 3 or more years then holds at least 3 values.
inline constexpr float MonthTrendMinimumCoverage = 0.75f;

// Which regression models fof2: the fof2 table (f2Table) or the Ne table (neTable, Ne in cm-3).
enum class Regression { Fof2, Ne };

// What the view draws with that regression, which names its series.
SeriesContext SeriesContextOf(Regression regression);

struct MonthTrendSelection {
  int monthIndex = 0;  // 0 = January
  Regression regression = Regression::Fof2;
  int trendOrder = DefaultTrendOrder;  // the smoothing takes 0 to the span's years
  Study study{};  // the line's end points, the smoothing's slots, the scatter's index
};

// The month's entries of the chosen table: fof2 (MHz) or Ne (cm-3) against the index.
struct MonthRegression {
  bool ne = false;
  float A = 0.0f;
  float B = 0.0f;
  float R2 = 0.0f;
  float Corr = 0.0f;
};

// Chart3 beyond the deviations: the straight line and the harmonic smoothing. The year deviations
// and the smoothing's arrays have one slot per year of the study's span, from its first year.
struct DeviationTrend {
  LineFit line;                       // over (year, deviation in MHz) of every record in file order
  std::vector<float> yearDeviations;  // the year's last record's, MHz; MissingValue without one
  std::vector<float> fit;             // the whole span's curve (MHz)
  std::vector<float> smooth;   // the smoothed deviation (MHz); MissingValue where no window covers
  std::vector<float> windows;  // the accepted windows covering the year
  std::vector<double> smoothKhz;  // as Chart3 series 2 shows it: NaN where smooth is missing
  double lineFirstKhz = 0.0;      // the line at the span's first and last year
  double lineLastKhz = 0.0;
  double titleSlope = 0.0;  // kHz per year: the value the title formats with "%5.2f"
  std::string title;        // "Линейный тренд …"
};

// Chart2's regression line between two values of F10.7 (or the index), and its title.
struct ScatterLine {
  double fromX = 0.0;
  double fromY = 0.0;
  double toX = 0.0;
  double toY = 0.0;
  std::string title;  // "fof2[МГц]  R2=…" or "Ne[см-3]  R2=…"
};

// Every value the view of one selection shows. An error ends the computation where the view
// meets it: the values before it are here, those after it are not (a per-record list stops at
// the record whose value failed), and `error` holds it.
struct MonthTrend {
  MonthTrendSelection selection;
  MonthRegression regression;
  std::vector<MedianRecord> records;  // the records used, in file order
  std::vector<std::string> warnings;  // a reading that stopped early: the records before it stand
  std::vector<float> models;          // model fof2 (MHz) per record: Chart1 series 1
  std::vector<double> deviationsKhz;  // (observed − model) × 1000, unrounded: Chart3 series 0
  std::optional<DeviationTrend> trend;
  std::vector<double> scatter;  // observed fof2 (MHz) or Ne (cm-3) per record: Chart2 series 0
  std::optional<ScatterLine> scatterLine;
  std::exception_ptr error;  // a FloatError or FileError (any runtime error); null at the end
  std::string errorMessage;  // its what()

  bool Complete() const { return error == nullptr; }
  // (year, deviation in kHz) per record, in file order: the points of Chart3 series 0.
  std::vector<TrendPoint> DeviationPoints() const;
};

// The view on records already read. A month index outside 0 to 11 or a trend order outside 0 to
// the number of the study's years throws std::invalid_argument; every other error is kept in the
// value.
MonthTrend ComputeMonthTrend(std::span<const MedianRecord> records, const RegressionTable& neTable,
                             const RegressionTable& f2Table, const MonthTrendSelection& selection);

// Reads the month's median file from `directory`, then as above. A file that cannot be read, or
// gives no record for the line, is a FileError naming it.
MonthTrend ComputeMonthTrend(const std::string& directory, const RegressionTable& neTable,
                             const RegressionTable& f2Table, const MonthTrendSelection& selection);

// The view's operations: clears the trend charts, passes the warnings on, draws what `trend`
// holds in the view's order and then rethrows its error, so that a sink sees the operations and
// the error exactly where the computation met it.
void DrawMonthTrend(const MonthTrend& trend, ChartSink& sink);

// ComputeMonthTrend from `directory`, then DrawMonthTrend.
void BuildMonthTrend(ChartSink& sink, const std::string& directory, const RegressionTable& neTable,
                     const RegressionTable& f2Table, const MonthTrendSelection& selection);

}  // namespace fof2
