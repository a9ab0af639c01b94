// Column tables: a name and how the value is found, in the order of the file.
#include "views/trend_map/trend_map_csv.h"

#include <array>
#include <charconv>
#include <cmath>

#include "text/csv_field.h"

namespace fof2 {

namespace {

struct Column {
  std::string_view name;
  double (*value)(const CellTrend& cell);
};

double Whole(int value) { return static_cast<double>(value); }

// The numbers of an analysed cell after n, in the file's order.
constexpr Column CellColumns[] = {
    {"first_year", [](const CellTrend& c) { return Whole(c.firstYear); }},
    {"last_year", [](const CellTrend& c) { return Whole(c.lastYear); }},
    {"mean_fof2", [](const CellTrend& c) { return c.meanFof2; }},
    {"r2", [](const CellTrend& c) { return c.fit.r2; }},
    {"a", [](const CellTrend& c) { return c.fit.a; }},
    {"b", [](const CellTrend& c) { return c.fit.b; }},
    {"c", [](const CellTrend& c) { return c.fit.c; }},
    {"d", [](const CellTrend& c) { return c.fit.d; }},
    {"slope", [](const CellTrend& c) { return c.trend.ols.slope; }},
    {"slope_se", [](const CellTrend& c) { return c.trend.ols.se; }},
    {"slope_p", [](const CellTrend& c) { return c.trend.ols.p; }},
    {"slope_ci_low", [](const CellTrend& c) { return c.trend.ols.ciLow; }},
    {"slope_ci_high", [](const CellTrend& c) { return c.trend.ols.ciHigh; }},
    {"r1", [](const CellTrend& c) { return c.trend.serial.r1; }},
    {"n_eff", [](const CellTrend& c) { return c.trend.serial.nEff; }},
    {"eff_ci_low", [](const CellTrend& c) { return c.trend.serial.ciLow; }},
    {"eff_ci_high", [](const CellTrend& c) { return c.trend.serial.ciHigh; }},
    {"sen_slope", [](const CellTrend& c) { return c.trend.sen.slope; }},
    {"sen_ci_low", [](const CellTrend& c) { return c.trend.sen.ciLow; }},
    {"sen_ci_high", [](const CellTrend& c) { return c.trend.sen.ciHigh; }},
    {"mk_z", [](const CellTrend& c) { return c.trend.mk.z; }},
    {"mk_p", [](const CellTrend& c) { return c.trend.mk.p; }},
    {"hr_p", [](const CellTrend& c) { return c.trend.hr.p; }},
    {"slope_percent", [](const CellTrend& c) { return c.slopePercent; }},
    {"joint_slope", [](const CellTrend& c) { return c.joint.slope; }},
    {"joint_se", [](const CellTrend& c) { return c.joint.se; }},
    {"joint_p", [](const CellTrend& c) { return c.joint.p; }},
    {"years_to_detect", [](const CellTrend& c) { return c.yearsToDetect; }},
};

// The numbers of a span after n.
constexpr Column SpanColumns[] = {
    {"slope", [](const CellTrend& c) { return c.trend.ols.slope; }},
    {"slope_ci_low", [](const CellTrend& c) { return c.trend.ols.ciLow; }},
    {"slope_ci_high", [](const CellTrend& c) { return c.trend.ols.ciHigh; }},
    {"slope_p", [](const CellTrend& c) { return c.trend.ols.p; }},
    {"eff_ci_low", [](const CellTrend& c) { return c.trend.serial.ciLow; }},
    {"eff_ci_high", [](const CellTrend& c) { return c.trend.serial.ciHigh; }},
    {"sen_slope", [](const CellTrend& c) { return c.trend.sen.slope; }},
    {"mk_p", [](const CellTrend& c) { return c.trend.mk.p; }},
    {"r2", [](const CellTrend& c) { return c.fit.r2; }},
};

template <std::size_t N>
std::string Header(std::string_view first, const Column (&columns)[N]) {
  std::string header(first);
  for (const Column& column : columns) (header += ',') += column.name;
  return header + ",error\n";
}

// n, the numbers (none beside an error) and the error.
template <std::size_t N>
void AppendCell(std::string& line, const CellTrend& cell, const Column (&columns)[N]) {
  line += std::to_string(cell.n);
  for (const Column& column : columns) {
    line += ',';
    if (cell.error.empty()) line += ShortestNumber(column.value(cell));
  }
  line += ',';
  line += CsvField(cell.error);
  line += '\n';
}

}  // namespace

std::string ShortestNumber(double value) {
  if (std::isnan(value)) return "";
  std::array<char, 32> buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

std::string TrendMapCsv(const TrendMap& map) {
  std::string text = Header("proxy,model,period,hour,n", CellColumns);
  const TrendMapRequest& request = map.request;
  for (const TrendMapCell& cell : map.cells) {
    text += CsvField(request.proxies[cell.proxy]);
    text += ',';
    text += Describe(request.models[cell.model]).name;
    text += ',';
    text += MapPeriods()[static_cast<std::size_t>(request.periods[cell.period])].name;
    text += ',';
    text += std::to_string(request.hours[cell.hour]);
    text += ',';
    AppendCell(text, cell.whole, CellColumns);
  }
  return text;
}

std::string TrendSpanCsv(std::span<const TrendSpanRow> rows) {
  std::string text = Header("first_year,last_year,n", SpanColumns);
  for (const TrendSpanRow& row : rows) {
    text += std::to_string(row.firstYear) + ',' + std::to_string(row.lastYear) + ',';
    AppendCell(text, row.cell, SpanColumns);
  }
  return text;
}

}  // namespace fof2
