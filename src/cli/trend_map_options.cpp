// Lists of proxies, models, periods and hours, each item once.
#include "cli/trend_map_options.h"

#include <algorithm>
#include <charconv>

#include "cli/command_line.h"
#include "views/trend_map/map_periods.h"

namespace fof2 {

namespace {

// The items between commas; refused when one is empty or comes twice.
std::vector<std::string_view> Items(std::string_view option, std::string_view text) {
  std::vector<std::string_view> items;
  for (std::size_t start = 0;;) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string_view item = text.substr(start, comma - start);
    if (item.empty()) {
      throw UsageError(TrFormat("{1} takes a comma-separated list, not '{2}'", {option, text}));
    }
    if (std::find(items.begin(), items.end(), item) != items.end()) {
      throw UsageError(TrFormat("{1} names '{2}' twice", {option, item}));
    }
    items.push_back(item);
    if (comma == text.size()) return items;
    start = comma + 1;
  }
}

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

std::string ModelNames() {
  std::string names;
  for (const RegressionModelInfo& model : RegressionModels()) {
    names += names.empty() ? "" : "|";
    names += model.name;
  }
  return names;
}

std::string PeriodNames() {
  std::string names;
  for (const MapPeriod& period : MapPeriods()) {
    names += names.empty() ? "" : "|";
    names += period.name;
  }
  return names;
}

std::vector<std::string> ParseProxyList(std::string_view option, std::string_view text) {
  std::vector<std::string> proxies;
  for (const std::string_view item : Items(option, text)) {
    if (!std::all_of(item.begin(), item.end(), IsNameCharacter)) {
      throw UsageError(TrFormat("{1}: '{2}' is no index name", {option, item}));
    }
    proxies.emplace_back(item);
  }
  return proxies;
}

std::vector<RegressionModel> ParseModelList(std::string_view option, std::string_view text) {
  std::vector<RegressionModel> models;
  for (const std::string_view item : Items(option, text)) {
    const std::optional<RegressionModel> model = RegressionModelNamed(item);
    if (!model)
      throw UsageError(TrFormat("{1} takes {2}, not '{3}'", {option, ModelNames(), item}));
    models.push_back(*model);
  }
  return models;
}

std::vector<int> ParsePeriodList(std::string_view option, std::string_view text) {
  std::vector<int> periods;
  for (const std::string_view item : Items(option, text)) {
    const std::optional<int> period = MapPeriodNamed(item);
    if (!period) {
      throw UsageError(TrFormat("{1} takes {2}, not '{3}'", {option, PeriodNames(), item}));
    }
    periods.push_back(*period);
  }
  return periods;
}

std::vector<int> ParseHourList(std::string_view option, std::string_view text) {
  std::vector<int> hours;
  for (const std::string_view item : Items(option, text)) {
    int hour = -1;
    const auto [stop, error] = std::from_chars(item.data(), item.data() + item.size(), hour);
    if (error != std::errc{} || stop != item.data() + item.size() || hour < 0 || hour > 23) {
      throw UsageError(TrFormat("{1} takes local hours from 0 to 23, not '{2}'", {option, item}));
    }
    hours.push_back(hour);
  }
  return hours;
}

}  // namespace fof2
