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
  // The span was chosen (--years, study.conf): only the records of its years are used. Without,
  // every record enters the line and the charts, and the smoothing has the span's slots.
  bool spanGiven = false;
};

// The month's entries of the chosen table: fof2 (MHz) or Ne (cm-3) against the index.
struct MonthRegression {
  bool ne = false;
  float A = 0.0f;
  float B = 0.0f;
  float R2 = 0.0f;
  float Corr = 0.0f;
};

// Chart3's straight line over the deviations, with its end points and title.
struct DeviationLine {
  LineFit line;           // over (year, deviation in MHz) of every record used, in file order
  double firstKhz = 0.0;  // the line at the span's first and last year
  double lastKhz = 0.0;
  double titleSlope = 0.0;  // kHz per year: the value the title formats with "%5.2f"
  std::string title;        // "Линейный тренд …"
};

// Chart3's harmonic smoothing: one slot per year of the study's span, from its first year.
struct DeviationSmoothing {
  std::vector<float> yearDeviations;  // the year's last record's, MHz; MissingValue without one
  std::vector<float> fit;             // the whole span's curve (MHz)
  std::vector<float> smooth;   // the smoothed deviation (MHz); MissingValue where no window covers
  std::vector<float> windows;  // the accepted windows covering the year
  std::vector<double> smoothKhz;  // as Chart3 series 2 shows it: NaN where smooth is missing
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
  // The records of the study's years, in file order; those of other years are left out.
  std::vector<MedianRecord> records;
  int leftOut = 0;                    // records of the file outside the study's years
  std::vector<std::string> warnings;  // a reading that stopped early, a series too short
  std::string leftOutWarning;         // how many records were left out; empty for none
  std::vector<float> models;          // model fof2 (MHz) per record: Chart1 series 1
  std::vector<double> deviationsKhz;  // (observed − model) × 1000, unrounded: Chart3 series 0
  std::optional<DeviationLine> line;
  std::optional<DeviationSmoothing> smoothing;  // after the line; absent without one
  std::vector<double> scatter;  // observed fof2 (MHz) or Ne (cm-3) per record: Chart2 series 0
  std::optional<ScatterLine> scatterLine;
  std::exception_ptr error;  // a FloatError or FileError (any runtime error); null at the end
  std::string errorMessage;  // its what()

  bool Complete() const { return error == nullptr; }
  // The distinct years of the records used.
  int YearCount() const;
  // (year, deviation in kHz) per record, in file order: the points of Chart3 series 0.
  std::vector<TrendPoint> DeviationPoints() const;
};

// What a computation reaches: the whole view, or the deviations and their line alone (what the
// statistics read), which needs no smoothing and so takes any trend order.
enum class MonthTrendScope { View, Deviations };

// The view on records already read; with a span given, only those of its years are used. A month
// index outside 0 to 11, or for the view a trend order outside 0 to the number of the study's
// years, throws std::invalid_argument; every other error is kept in the value. An arithmetic error
// of the line or the smoothing whose cause is a series too short says that cause before its own
// message.
MonthTrend ComputeMonthTrend(std::span<const MedianRecord> records, const RegressionTable& neTable,
                             const RegressionTable& f2Table, const MonthTrendSelection& selection,
                             MonthTrendScope scope = MonthTrendScope::View);

// Reads the month's median file from `directory`, then as above; a file with records left out
// warns how many. A file that cannot be read, or gives no record for
// the line, is a FileError naming it.
MonthTrend ComputeMonthTrend(const std::string& directory, const RegressionTable& neTable,
                             const RegressionTable& f2Table, const MonthTrendSelection& selection,
                             MonthTrendScope scope = MonthTrendScope::View);

// The view's operations: clears the trend charts, passes the warnings on (then leftOutWarning),
// draws what `trend` holds in the view's order and then rethrows its error, so that a sink sees the
// operations and the error exactly where the computation met it.
void DrawMonthTrend(const MonthTrend& trend, ChartSink& sink);

// ComputeMonthTrend from `directory`, then DrawMonthTrend.
void BuildMonthTrend(ChartSink& sink, const std::string& directory, const RegressionTable& neTable,
                     const RegressionTable& f2Table, const MonthTrendSelection& selection);

}  // namespace fof2
