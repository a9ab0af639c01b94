// trend-map: the inputs of the working directory, every cell on every core, the CSV or summary.
#include "cli/trend_map_command.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <thread>

#include "cli/batch_context.h"
#include "cli/batch_output.h"
#include "cli/command_functions.h"
#include "cli/text_fields.h"
#include "data/study_config.h"
#include "text/messages.h"
#include "views/trend_map/map_figure.h"
#include "views/trend_map/map_files.h"
#include "views/trend_map/trend_map_csv.h"

namespace fof2 {

namespace {

char Mark(const CellTrend& cell) {
  if (!cell.error.empty()) return 'x';
  if (!IsSignificant(cell)) return '.';
  return cell.trend.ols.slope > 0 ? '+' : '-';
}

std::string Fixed(double value, int decimals) {
  if (!IsAvailable(value)) return "n/a";
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string Share(int count, int of, double share) {
  if (of == 0) return "n/a";
  std::string text = std::to_string(count);
  text += '/';
  text += std::to_string(of);
  text += " (";
  text += Fixed(100 * share, 1);
  text += " %)";
  return text;
}

// Padded by characters, not bytes: the headings may be Russian.
std::string PadRight(std::string text, std::size_t width) {
  const std::size_t characters = CharacterCount(text);
  if (characters < width) text.append(width - characters, ' ');
  return text;
}

}  // namespace

std::string TrendMapSummary(const TrendMap& map) {
  const TrendMapRequest& request = map.request;
  const std::vector<ProxyRanking> ranking = RankProxies(map);
  std::string text =
      TrFormat("Trend map of {1}: the residual trend of each cell in kHz per year",
               {YearSpanText(request.years)}) +
      "\n" +
      std::string(Tr("+ a significant rise, - a significant fall (the interval widened for "
                     "serial correlation\nexcludes 0), . no significant trend, x too few "
                     "years")) +
      "\n";
  std::string hours = "      ";
  for (const int hour : request.hours) {
    hours += hour < 10 ? "  " : " ";
    hours += std::to_string(hour);
  }
  for (std::size_t p = 0; p < request.proxies.size(); ++p) {
    for (std::size_t m = 0; m < request.models.size(); ++m) {
      const auto found = std::find_if(ranking.begin(), ranking.end(), [&](const ProxyRanking& r) {
        return r.proxy == p && r.model == m;
      });
      text += '\n';
      text +=
          TrFormat("{1}, {2} model: median R2 {3}, {4} cells with a significant trend",
                   {request.proxies[p], Describe(request.models[m]).name, Fixed(found->medianR2, 3),
                    Share(found->significant, found->analysed, found->significantShare)});
      text += '\n';
      text += hours;
      text += '\n';
      for (std::size_t t = 0; t < request.periods.size(); ++t) {
        std::string line = PadRight(
            std::string(MapPeriods()[static_cast<std::size_t>(request.periods[t])].name), 6);
        for (std::size_t h = 0; h < request.hours.size(); ++h) {
          line += "  ";
          line += Mark(map.At(p, m, t, h).whole);
        }
        text += line + "\n";
      }
    }
  }
  for (std::size_t m = 0; m < request.models.size(); ++m) {
    text += '\n';
    text += TrFormat("Proxy ranking, {1} model (Laštovička 2024): the higher median R2 first",
                     {Describe(request.models[m]).name});
    text += '\n';
    text += PadRight(std::string(Tr("proxy")), 10) + PadRight(std::string(Tr("median R2")), 11) +
            PadRight(std::string(Tr("significant")), 22) +
            std::string(Tr("one sign in both halves")) + "\n";
    for (const ProxyRanking& rank : ranking) {
      if (rank.model != m) continue;
      text += PadRight(request.proxies[rank.proxy], 10) + PadRight(Fixed(rank.medianR2, 3), 11) +
              PadRight(Share(rank.significant, rank.analysed, rank.significantShare), 22) +
              (request.split ? Share(rank.oneSign, rank.compared, rank.oneSignShare)
                             : std::string(Tr("needs --split"))) +
              "\n";
    }
  }
  return text;
}

YearSpan MapYears(const Invocation& invocation, const TrendMapInputs& inputs) {
  if (invocation.years) return *invocation.years;
  std::error_code error;
  if (std::filesystem::exists(std::string(StudyConfigName), error)) {
    return StudyOf(invocation).years;
  }
  return inputs.medians.years();
}

TrendMapInputs ReadMapInputsOf(const Invocation& invocation) {
  ChangeDirectories(invocation);
  return ReadTrendMapInputs(".", invocation.map.minCount, invocation.map.minDays);
}

unsigned MapWorkers() { return std::max(1u, std::thread::hardware_concurrency()); }

TrendMap ComputeTrendMapOf(const Invocation& invocation) {
  const TrendMapOptions& options = invocation.map;
  const TrendMapInputs inputs = ReadMapInputsOf(invocation);
  TrendMapRequest request;
  request.proxies = options.proxies.empty() ? DefaultProxies(inputs) : options.proxies;
  request.models = options.models;
  request.periods = options.periods;
  if (request.periods.empty()) {
    for (int t = 0; t < static_cast<int>(MapPeriods().size()); ++t) request.periods.push_back(t);
  }
  request.hours = options.hours;
  if (request.hours.empty()) {
    for (int h = 0; h < 24; ++h) request.hours.push_back(h);
  }
  request.years = MapYears(invocation, inputs);
  request.split = options.split;
  request.workers = MapWorkers();
  if (request.proxies.empty()) {
    throw std::invalid_argument(std::string(Tr("indices.csv holds no solar index")));
  }
  return ComputeTrendMap(inputs, request);
}

MapFigure TrendMapFigure(const Invocation& invocation) {
  const TrendMapOptions& options = invocation.map;
  const TrendMap map = ComputeTrendMapOf(invocation);
  MapFigure figure{TrendMapPanels(map), {}};
  if (options.period) {
    const auto& periods = map.request.periods;
    const auto& hours = map.request.hours;
    const auto t = std::find(periods.begin(), periods.end(), *options.period);
    const auto h = std::find(hours.begin(), hours.end(), *options.hour);
    if (t == periods.end() || h == hours.end()) {
      throw std::invalid_argument(std::string(Tr("--period and --hour name no cell of the map")));
    }
    figure.charts = ProxyTrendCharts(map, static_cast<std::size_t>(t - periods.begin()),
                                     static_cast<std::size_t>(h - hours.begin()));
  }
  return figure;
}

void CheckTrendMapOptions(Invocation&, std::span<const std::string_view>,
                          const GivenOptions& given) {
  const bool period = given.count("--period") != 0;
  const bool hour = given.count("--hour") != 0;
  if (period != hour) throw UsageError(std::string(Tr("--period and --hour go together")));
  if (period && !given.count("--plot")) {
    throw UsageError(std::string(Tr("--period and --hour go with --plot")));
  }
}

int RunTrendMap(const Invocation& invocation) {
  std::string text;
  try {
    const TrendMap map = ComputeTrendMapOf(invocation);
    text = invocation.format == OutputFormat::Csv ? TrendMapCsv(map) : TrendMapSummary(map);
  } catch (const std::exception& e) {
    PrintError(stderr, e.what());
    return 1;
  }
  return PrintOutput(text) ? 0 : 1;
}

}  // namespace fof2
