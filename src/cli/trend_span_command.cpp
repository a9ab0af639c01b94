// trend-span: one cell of the map on every span of the study's years.
#include <cstdio>
#include <exception>

#include "cli/batch_context.h"
#include "cli/batch_output.h"
#include "cli/command_functions.h"
#include "cli/text_fields.h"
#include "cli/trend_map_command.h"
#include "text/messages.h"
#include "views/trend_map/map_figure.h"
#include "views/trend_map/map_files.h"
#include "views/trend_map/trend_map_csv.h"

namespace fof2 {

namespace {

std::string Number(double value, int decimals) {
  if (!IsAvailable(value)) return "n/a";
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string PadLeft(const std::string& text, std::size_t width) {
  const std::size_t characters = CharacterCount(text);
  std::string padded(width > characters ? width - characters : 0, ' ');
  padded += text;
  return padded;
}

}  // namespace

std::string TrendSpanTable(std::span<const TrendSpanRow> rows, const TrendSpanRequest& request) {
  std::string text =
      TrFormat(
          "Trend of {1}, {2} model, {3}, {4} h over every span of at least {5} years:\n"
          "slopes and 95 % intervals in kHz per year",
          {request.proxy, Describe(request.model).name,
           MapPeriods()[static_cast<std::size_t>(request.period)].name,
           std::to_string(request.hour), std::to_string(request.minYears)}) +
      "\n" +
      std::string(Tr("* marks a span whose interval widened for serial correlation excludes 0")) +
      "\n";
  const std::vector<std::string> headers = {"first",    "last",    "n",    "slope",
                                            "ci_low",   "ci_high", "p",    "eff_low",
                                            "eff_high", "sen",     "mk_p", "r2"};
  constexpr std::size_t Width = 9;
  for (std::size_t c = 0; c < headers.size(); ++c) {
    if (c > 0) text += ' ';
    text += PadLeft(headers[c], c < 3 ? 5 : Width);
  }
  text += "\n";
  for (const TrendSpanRow& row : rows) {
    const CellTrend& cell = row.cell;
    std::string line = PadLeft(std::to_string(row.firstYear), 5);
    for (const int number : {row.lastYear, cell.n}) {
      line += ' ';
      line += PadLeft(std::to_string(number), 5);
    }
    if (!cell.error.empty()) {
      text += line;
      text += "  ";
      text += TrFormat("error: {1}", {cell.error});
      text += '\n';
      continue;
    }
    const TrendStatistics& trend = cell.trend;
    for (const auto& [value, decimals] : {std::pair{trend.ols.slope, 2},
                                          {trend.ols.ciLow, 2},
                                          {trend.ols.ciHigh, 2},
                                          {trend.ols.p, 4},
                                          {trend.serial.ciLow, 2},
                                          {trend.serial.ciHigh, 2},
                                          {trend.sen.slope, 2},
                                          {trend.mk.p, 4},
                                          {cell.fit.r2, 3}}) {
      line += ' ';
      line += PadLeft(Number(value, decimals), Width);
    }
    if (IsSignificant(cell)) line += " *";
    text += line + "\n";
  }
  return text;
}

TrendSpans ComputeTrendSpansOf(const Invocation& invocation) {
  const TrendMapOptions& options = invocation.map;
  const TrendMapInputs inputs = ReadMapInputsOf(invocation);
  TrendSpans spans;
  TrendSpanRequest& request = spans.request;
  request.proxy = options.proxies.at(0);
  request.model = options.models.at(0);
  request.period = options.period.value();
  request.hour = options.hour.value();
  request.years = MapYears(invocation, inputs);
  request.minYears = options.minYears;
  request.workers = MapWorkers();
  spans.rows = ComputeTrendSpans(inputs, request);
  return spans;
}

MapFigure TrendSpanFigure(const Invocation& invocation) {
  const TrendSpans spans = ComputeTrendSpansOf(invocation);
  return {{TrendSpanPanel(spans.rows, spans.request)}, {}};
}

int RunTrendSpan(const Invocation& invocation) {
  std::string text;
  try {
    const TrendSpans spans = ComputeTrendSpansOf(invocation);
    text = invocation.format == OutputFormat::Csv ? TrendSpanCsv(spans.rows)
                                                  : TrendSpanTable(spans.rows, spans.request);
  } catch (const std::exception& e) {
    PrintError(stderr, e.what());
    return 1;
  }
  return PrintOutput(text) ? 0 : 1;
}

}  // namespace fof2
