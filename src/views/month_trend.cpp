// The month trend view: model fof2 per record, deviations in kHz with their straight line and
// harmonic smoothing, and the scatter against F10.7 with the month's regression line.
#include "views/month_trend.h"

#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/float_arithmetic.h"
#include "analysis/harmonic_smoothing.h"
#include "analysis/line_fit.h"
#include "data/c_locale.h"
#include "storage/file_error.h"
#include "text/messages.h"
#include "views/trend_charts.h"

namespace fof2 {

namespace {

// Each constant enters the arithmetic at the width it has here.
constexpr double NeToFof2Squared = 0.000081;     // fof2² (MHz²) per Ne (cm-3)
constexpr Extended Fof2SquaredToNe = 1.0L / 81;  // the nearest 64-bit-significand value
constexpr float NePerUnit = 1000000.0f;
constexpr float KhzPerMhz = 1000.0f;
constexpr float RegressionLineFrom = 50.0f;  // F10.7
constexpr float RegressionLineTo = 300.0f;

void CheckSelection(const MonthTrendSelection& selection) {
  if (selection.monthIndex < 0 || selection.monthIndex > 11) {
    throw std::invalid_argument("month index " + std::to_string(selection.monthIndex) +
                                " is outside 0 to 11");
  }
  // The smoothing's windows are only defined for these orders.
  const int years = selection.study.years.Count();
  if (selection.trendOrder < 0 || selection.trendOrder > years) {
    throw std::invalid_argument("trend order " + std::to_string(selection.trendOrder) +
                                " is outside 0 to " + std::to_string(years));
  }
}

// The regression line of the month: fof2 in MHz, or Ne in cm-3.
struct MonthRegression {
  bool ne = false;
  float A = 0.0f;
  float B = 0.0f;
  float R2 = 0.0f;
  float Corr = 0.0f;
};

MonthRegression SelectRegression(const RegressionTable& neTable, const RegressionTable& f2Table,
                                 const MonthTrendSelection& selection) {
  const bool ne = selection.regression == Regression::Ne;
  const RegressionTable& table = ne ? neTable : f2Table;
  const int m = selection.monthIndex;
  return {ne, table.A[m], table.B[m], table.R2[m], table.Corr[m]};
}

float ModelFof2(const MonthRegression& regression, float f107) {
  const float modelled = StoreFloat(Extended{regression.A} * f107 + regression.B);
  if (!regression.ne) return modelled;
  // A negative Ne has no root: the square root raises the invalid operation.
  return StoreFloat(SquareRoot(StoreDouble(Extended{modelled} * NeToFof2Squared)));
}

float ObservedNe(float fof2) {
  return StoreFloat(Extended{fof2} * fof2 * Fof2SquaredToNe * NePerUnit);
}

std::string SlopeTitle(double slopeKhzPerYear) {
  const CLocaleScope cLocale;
  char text[256];
  const std::string format(Tr("Линейный тренд %5.2f кГц/год"));
  std::snprintf(text, sizeof text, format.c_str(), slopeKhzPerYear);
  return text;
}

// Another index than the observed F10.7 is named after the quantity.
std::string RegressionTitle(bool ne, SolarIndex index, double r2, double corr) {
  const CLocaleScope cLocale;
  std::string quantity(Tr(ne ? "Ne[см-3]" : "fof2[МГц]"));
  if (index != SolarIndex::F107)
    quantity = TrFormat("{1} от {2}", {quantity, Tr(Describe(index).label)});
  char text[256];
  std::snprintf(text, sizeof text, "%s  R2=%5.2f   Corr=%5.2f", quantity.c_str(), r2, corr);
  return text;
}

}  // namespace

SeriesContext SeriesContextOf(Regression regression) {
  return regression == Regression::Ne ? SeriesContext::MonthTrendNe : SeriesContext::MonthTrendFof2;
}

MonthTrendResult BuildMonthTrend(ChartSink& sink, const std::string& directory,
                                 const RegressionTable& neTable, const RegressionTable& f2Table,
                                 const MonthTrendSelection& selection) {
  // A selection the view cannot draw changes nothing on the charts.
  CheckSelection(selection);
  ClearTrendCharts(sink);
  const MedianReading reading = ReadMedianFile(directory, selection.monthIndex + 1);
  // Said before the drawing, which may end in an arithmetic error: the warning still stands.
  if (reading.stop && !reading.records.empty()) sink.Warn(reading.StopReport());
  try {
    return DrawMonthTrend(sink, reading.records, neTable, f2Table, selection);
  } catch (const FloatError& error) {
    if (!reading.records.empty()) throw;
    // The arithmetic error alone would not say that the file is to blame.
    throw FileError(reading.name, TrFormat("no record could be read ({1}): {2}",
                                           {reading.NoRecordReason(), error.what()}));
  }
}

MonthTrendResult DrawMonthTrend(ChartSink& sink, std::span<const MedianRecord> records,
                                const RegressionTable& neTable, const RegressionTable& f2Table,
                                const MonthTrendSelection& selection) {
  CheckSelection(selection);
  const MonthRegression regression = SelectRegression(neTable, f2Table, selection);

  std::vector<float> models;
  models.reserve(records.size());
  for (const MedianRecord& record : records) {
    const double year = record.Year;
    sink.AddPoint(Chart::Chart1, 0, year, record.Fof2, "", Blue);
    const float model = ModelFof2(regression, record.F107);
    models.push_back(model);
    sink.AddPoint(Chart::Chart1, 1, year, model, "", Red);
    sink.AddPoint(Chart::Chart3, 0, year, StoreDouble((Extended{record.Fof2} - model) * KhzPerMhz),
                  "", Blue);
  }

  // The deviations enter the line unrounded, in MHz.
  std::vector<FitPair> pairs;
  pairs.reserve(records.size());
  for (std::size_t k = 0; k < records.size(); ++k) {
    pairs.push_back(
        {static_cast<Extended>(records[k].Year), Extended{records[k].Fof2} - models[k]});
  }
  const LineFit line = FitLine(pairs, false);

  // Years outside the span have no slot; a later record of a year overwrites an earlier one.
  const YearSpan& span = selection.study.years;
  const auto slots = static_cast<std::size_t>(span.Count());
  std::vector<float> deviations(slots, MissingValue);
  for (std::size_t k = 0; k < records.size(); ++k) {
    const int year = records[k].Year;
    if (!span.Contains(year)) continue;
    deviations[static_cast<std::size_t>(year - span.first)] =
        StoreFloat(Extended{records[k].Fof2} - models[k]);
  }
  std::vector<float> fit(slots);
  std::vector<float> smooth(slots);
  std::vector<float> windows(slots);
  SmoothHarmonic(deviations, selection.trendOrder, fit, smooth, windows, MissingValue,
                 MonthTrendMinimumCoverage);

  for (std::size_t i = 0; i < slots; ++i) {
    // A year no window covers is a gap in the curve, not a point far below the chart.
    const double y = smooth[i] == MissingValue ? std::numeric_limits<double>::quiet_NaN()
                                               : StoreDouble(Extended{smooth[i]} * KhzPerMhz);
    sink.AddPoint(Chart::Chart3, 2, span.first + static_cast<int>(i), y, "", Green);
  }

  // The end years enter the products as floats.
  const auto lineFirst = static_cast<float>(span.first);
  const auto lineLast = static_cast<float>(span.last);
  sink.AddPoint(Chart::Chart3, 1, span.first,
                StoreDouble((Extended{line.A} * lineFirst + line.B) * KhzPerMhz), "", Red);
  sink.AddPoint(Chart::Chart3, 1, span.last,
                StoreDouble((Extended{line.A} * lineLast + line.B) * KhzPerMhz), "", Red);
  const MonthTrendResult result{StoreDouble(Extended{line.A} * KhzPerMhz)};
  sink.SetTitle(Chart::Chart3, SlopeTitle(result.titleSlope));

  for (const MedianRecord& record : records) {
    const double y = regression.ne ? ObservedNe(record.Fof2) : record.Fof2;
    sink.AddPoint(Chart::Chart2, 0, record.F107, y, "", Blue);
  }
  sink.AddPoint(Chart::Chart2, 1, RegressionLineFrom,
                StoreDouble(Extended{regression.A} * RegressionLineFrom + regression.B), "", Red);
  sink.AddPoint(Chart::Chart2, 1, RegressionLineTo,
                StoreDouble(Extended{regression.A} * RegressionLineTo + regression.B), "", Red);
  sink.SetTitle(Chart::Chart2, RegressionTitle(regression.ne, selection.study.index, regression.R2,
                                               regression.Corr));
  return result;
}

}  // namespace fof2
