// The choices of trend-map and trend-span, and the parsers of their option values.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/solar_regression.h"

namespace fof2 {

inline constexpr int DefaultMapMinCount = 10;
inline constexpr int DefaultMapMinDays = 20;
inline constexpr int DefaultSpanMinYears = 20;

struct TrendMapOptions {
  std::vector<std::string> proxies;  // none: every proxy of the folder (trend-span takes one)
  std::vector<RegressionModel> models = {RegressionModel::Linear};
  std::vector<int> periods;  // places in MapPeriods(); none: every period
  std::vector<int> hours;    // none: 0 to 23
  int minCount = DefaultMapMinCount;
  int minDays = DefaultMapMinDays;
  std::optional<int> split;
  std::optional<int> period;  // trend-span
  std::optional<int> hour;    // trend-span
  int minYears = DefaultSpanMinYears;
};

// Comma-separated lists; each throws UsageError naming `option` for an empty, unknown or
// repeated item.
std::vector<std::string> ParseProxyList(std::string_view option, std::string_view text);
std::vector<RegressionModel> ParseModelList(std::string_view option, std::string_view text);
std::vector<int> ParsePeriodList(std::string_view option, std::string_view text);
std::vector<int> ParseHourList(std::string_view option, std::string_view text);

// "linear|quadratic|ap" and "01|…|12|DJF|MAM|JJA|SON|year", as the help shows them.
std::string ModelNames();
std::string PeriodNames();

}  // namespace fof2
