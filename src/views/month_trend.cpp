// The month trend view's values: model fof2 per record, deviations in kHz with their straight
// line and harmonic smoothing, and the scatter against F10.7 with the month's regression line.
#include "views/month_trend.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/electron_density.h"
#include "analysis/float_arithmetic.h"
#include "analysis/harmonic_smoothing.h"
#include "analysis/line_fit.h"
#include "data/c_locale.h"
#include "storage/file_error.h"
#include "text/messages.h"

namespace fof2 {

namespace {

// Each constant enters the arithmetic at the width it has here.
constexpr double NeToFof2Squared = 0.000081;  // fof2² (MHz²) per Ne (cm-3)
constexpr float KhzPerMhz = 1000.0f;
constexpr float RegressionLineFrom = 50.0f;  // F10.7
constexpr float RegressionLineTo = 300.0f;

void CheckSelection(const MonthTrendSelection& selection, MonthTrendScope scope) {
  if (selection.monthIndex < 0 || selection.monthIndex > 11) {
    throw std::invalid_argument(
        TrFormat("month index {1} is outside 0 to 11", {std::to_string(selection.monthIndex)}));
  }
  if (scope == MonthTrendScope::Deviations) return;
  // The smoothing's windows are only defined for these orders.
  const int years = selection.study.years.Count();
  if (selection.trendOrder < 0 || selection.trendOrder > years) {
    throw std::invalid_argument(
        TrFormat("trend order {1} is outside 0 to {2}",
                 {std::to_string(selection.trendOrder), std::to_string(years)}));
  }
}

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

// Chart3's line over the deviations. The end points, the slope and the title cannot fail (a
// float times a year, or 1000, stays far inside the double range): an error here is the line's.
DeviationLine LineOfDeviations(const MonthTrend& trend) {
  const std::vector<MedianRecord>& records = trend.records;
  // The deviations enter the line unrounded, in MHz.
  std::vector<FitPair> pairs;
  pairs.reserve(records.size());
  for (std::size_t k = 0; k < records.size(); ++k) {
    pairs.push_back(
        {static_cast<Extended>(records[k].Year), Extended{records[k].Fof2} - trend.models[k]});
  }
  DeviationLine result;
  result.line = FitLine(pairs, false);
  // The end years enter the products as floats.
  const YearSpan& span = trend.selection.study.years;
  const LineFit& line = result.line;
  const auto lineFirst = static_cast<float>(span.first);
  const auto lineLast = static_cast<float>(span.last);
  result.firstKhz = StoreDouble((Extended{line.A} * lineFirst + line.B) * KhzPerMhz);
  result.lastKhz = StoreDouble((Extended{line.A} * lineLast + line.B) * KhzPerMhz);
  result.titleSlope = StoreDouble(Extended{line.A} * KhzPerMhz);
  result.title = SlopeTitle(result.titleSlope);
  return result;
}

// Chart3's harmonic smoothing; the curve in kHz cannot fail once the smoothing has not.
DeviationSmoothing SmoothingOfDeviations(const MonthTrend& trend) {
  const std::vector<MedianRecord>& records = trend.records;
  // A later record of a year overwrites an earlier one.
  const YearSpan& span = trend.selection.study.years;
  const auto slots = static_cast<std::size_t>(span.Count());
  DeviationSmoothing result;
  result.yearDeviations.assign(slots, MissingValue);
  for (std::size_t k = 0; k < records.size(); ++k) {
    // Years outside the span have no slot.
    if (!span.Contains(records[k].Year)) continue;
    result.yearDeviations[static_cast<std::size_t>(records[k].Year - span.first)] =
        StoreFloat(Extended{records[k].Fof2} - trend.models[k]);
  }
  // The smoothing changes its input while it runs: the year deviations stay as formed.
  std::vector<float> values = result.yearDeviations;
  result.fit.resize(slots);
  result.smooth.resize(slots);
  result.windows.resize(slots);
  SmoothHarmonic(values, trend.selection.trendOrder, result.fit, result.smooth, result.windows,
                 MissingValue, MonthTrendMinimumCoverage);

  result.smoothKhz.reserve(slots);
  for (const float smooth : result.smooth) {
    // A year no window covers is a gap in the curve, not a point far below the chart.
    result.smoothKhz.push_back(smooth == MissingValue ? std::numeric_limits<double>::quiet_NaN()
                                                      : StoreDouble(Extended{smooth} * KhzPerMhz));
  }
  return result;
}

// `source` names the month's records.
std::string TooFewYears(const std::string& source, int years) {
  return TrFormat("a trend needs at least 3 years; {1} has {2}", {source, std::to_string(years)});
}

// The cause in words of the line's arithmetic error when the series is too short for a trend;
// empty otherwise.
std::string LineCause(const MonthTrend& trend, const std::string& source) {
  const int years = trend.YearCount();
  // A file without a record is blamed as such.
  if (years >= 2 || (years == 0 && trend.leftOut == 0)) return {};
  return TooFewYears(source, years);
}

// The smoothing's windows are the span divided by the order: each needs 2 years at least.
std::string SmoothingCause(const MonthTrend& trend) {
  const int order = trend.selection.trendOrder;
  const int years = trend.selection.study.years.Count();
  const int needed = 2 * std::max(order, 1);
  if (order == 0 || years >= needed) return {};
  return TrFormat("the harmonic smoothing of order {1} needs at least {2} years; the study has {3}",
                  {std::to_string(order), std::to_string(needed), std::to_string(years)});
}

ScatterLine ScatterLineOf(const MonthRegression& regression, SolarIndex index) {
  return {RegressionLineFrom,
          StoreDouble(Extended{regression.A} * RegressionLineFrom + regression.B), RegressionLineTo,
          StoreDouble(Extended{regression.A} * RegressionLineTo + regression.B),
          RegressionTitle(regression.ne, index, regression.R2, regression.Corr)};
}

// The error of a stage, with its cause in words first when there is one.
template <class Stage>
void WithCause(Stage&& stage, const std::string& cause) {
  try {
    stage();
  } catch (const FloatError& error) {
    if (cause.empty()) throw;
    throw ExplainedFloatError(error, cause);
  }
}

// The values in the order the view meets their arithmetic; an error leaves the rest unset.
void ComputeValues(MonthTrend& trend, MonthTrendScope scope, const std::string& source) {
  const std::vector<MedianRecord>& records = trend.records;
  trend.models.reserve(records.size());
  trend.deviationsKhz.reserve(records.size());
  for (const MedianRecord& record : records) {
    const float model = ModelFof2(trend.regression, record.F107);
    trend.models.push_back(model);
    trend.deviationsKhz.push_back(StoreDouble((Extended{record.Fof2} - model) * KhzPerMhz));
  }
  WithCause([&] { trend.line = LineOfDeviations(trend); }, LineCause(trend, source));
  if (scope == MonthTrendScope::Deviations) {
    // Two years give a line but no statistics: said beside the row.
    if (trend.YearCount() < 3) {
      trend.warnings.push_back(TooFewYears(source, trend.YearCount()));
    }
    return;
  }
  WithCause([&] { trend.smoothing = SmoothingOfDeviations(trend); }, SmoothingCause(trend));
  trend.scatter.reserve(records.size());
  for (const MedianRecord& record : records) {
    trend.scatter.push_back(trend.regression.ne ? ObservedNe(record.Fof2) : record.Fof2);
  }
  trend.scatterLine = ScatterLineOf(trend.regression, trend.selection.study.index);
}

void Keep(MonthTrend& trend, std::exception_ptr error, const char* message) {
  trend.error = std::move(error);
  trend.errorMessage = message;
}

MonthTrend Begin(const RegressionTable& neTable, const RegressionTable& f2Table,
                 const MonthTrendSelection& selection, MonthTrendScope scope) {
  // A selection the view cannot draw gives no value at all.
  CheckSelection(selection, scope);
  MonthTrend trend;
  trend.selection = selection;
  trend.regression = SelectRegression(neTable, f2Table, selection);
  return trend;
}

// The records of the study's years; the others are counted.
void UseRecords(MonthTrend& trend, std::span<const MedianRecord> records) {
  const YearSpan& span = trend.selection.study.years;
  trend.records.reserve(records.size());
  for (const MedianRecord& record : records) {
    if (!trend.selection.spanGiven || span.Contains(record.Year)) {
      trend.records.push_back(record);
    } else {
      ++trend.leftOut;
    }
  }
}

// `reading`, when given, is where the records came from: without a record, the arithmetic error
// of the line alone would not say that the file is to blame.
void Finish(MonthTrend& trend, MonthTrendScope scope, const MedianReading* reading) {
  const std::string source = reading ? reading->name : std::string(Tr("the month"));
  try {
    ComputeValues(trend, scope, source);
  } catch (const FloatError& error) {
    if (reading == nullptr || !reading->records.empty()) {
      Keep(trend, std::current_exception(), error.what());
      return;
    }
    const FileError blamed(reading->name, TrFormat("no record could be read ({1}): {2}",
                                                   {reading->NoRecordReason(), error.what()}));
    Keep(trend, std::make_exception_ptr(blamed), blamed.what());
  } catch (const std::runtime_error& error) {
    Keep(trend, std::current_exception(), error.what());
  }
}

}  // namespace

SeriesContext SeriesContextOf(Regression regression) {
  return regression == Regression::Ne ? SeriesContext::MonthTrendNe : SeriesContext::MonthTrendFof2;
}

std::vector<TrendPoint> MonthTrend::DeviationPoints() const {
  std::vector<TrendPoint> points;
  points.reserve(deviationsKhz.size());
  for (std::size_t k = 0; k < deviationsKhz.size(); ++k)
    points.push_back({static_cast<double>(records[k].Year), deviationsKhz[k]});
  return points;
}

int MonthTrend::YearCount() const {
  std::vector<int> years;
  years.reserve(records.size());
  for (const MedianRecord& record : records) years.push_back(record.Year);
  std::sort(years.begin(), years.end());
  return static_cast<int>(std::unique(years.begin(), years.end()) - years.begin());
}

MonthTrend ComputeMonthTrend(std::span<const MedianRecord> records, const RegressionTable& neTable,
                             const RegressionTable& f2Table, const MonthTrendSelection& selection,
                             MonthTrendScope scope) {
  MonthTrend trend = Begin(neTable, f2Table, selection, scope);
  UseRecords(trend, records);
  Finish(trend, scope, nullptr);
  return trend;
}

MonthTrend ComputeMonthTrend(const std::string& directory, const RegressionTable& neTable,
                             const RegressionTable& f2Table, const MonthTrendSelection& selection,
                             MonthTrendScope scope) {
  MonthTrend trend = Begin(neTable, f2Table, selection, scope);
  MedianReading reading;
  try {
    reading = ReadMedianFile(directory, selection.monthIndex + 1);
  } catch (const std::runtime_error& error) {
    Keep(trend, std::current_exception(), error.what());
    return trend;
  }
  // The warning stands also when the arithmetic fails afterwards.
  if (reading.stop && !reading.records.empty()) trend.warnings.push_back(reading.StopReport());
  UseRecords(trend, reading.records);
  if (trend.leftOut > 0) {
    trend.leftOutWarning =
        TrFormat("{1}: {2} of its {3} records are outside the study's years {4} and were left out",
                 {reading.name, std::to_string(trend.leftOut),
                  std::to_string(reading.records.size()), YearSpanText(selection.study.years)});
  }
  Finish(trend, scope, &reading);
  return trend;
}

void BuildMonthTrend(ChartSink& sink, const std::string& directory, const RegressionTable& neTable,
                     const RegressionTable& f2Table, const MonthTrendSelection& selection) {
  DrawMonthTrend(ComputeMonthTrend(directory, neTable, f2Table, selection), sink);
}

}  // namespace fof2
