// The two files of a study folder turned into the map's dense inputs.
#include "views/trend_map/map_files.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "data/hourly_medians_file.h"
#include "data/indices/index_table.h"
#include "data/indices/monthly_index_means.h"
#include "storage/file_error.h"
#include "text/messages.h"

namespace fof2 {

namespace {

std::string InFolder(const std::string& directory, std::string_view name) {
  return directory == "." ? std::string(name) : directory + "/" + std::string(name);
}

}  // namespace

TrendMapInputs ReadTrendMapInputs(const std::string& directory, int minCount, int minDays) {
  const std::string mediansPath = InFolder(directory, HourlyMediansName);
  const std::vector<HourlyMedian> rows = ReadHourlyMedians(mediansPath);
  if (rows.empty()) throw FileError(mediansPath, std::string(Tr("no hourly medians")));
  const IndexTable table = ReadIndexTable(directory);
  if (table.Empty()) {
    throw FileError(InFolder(directory, IndexTableName),
                    std::string(Tr("no index values (import-index writes them)")));
  }
  const MonthlyIndexMeans means = ComputeMonthlyIndexMeans(table, minDays);
  TrendMapInputs inputs{MedianGrid(rows, minCount), {}};
  for (const MonthlyIndexSeries& index : means.indexes) {
    MonthlySeries series(index.name);
    for (int i = 0; i < static_cast<int>(index.months.size()); ++i) {
      const MonthIndexValue& value = index.months[static_cast<std::size_t>(i)];
      if (value.mean) series.Set(means.YearOf(i), means.MonthOf(i), *value.mean);
    }
    inputs.indices.push_back(std::move(series));
  }
  return inputs;
}

std::vector<std::string> DefaultProxies(const TrendMapInputs& inputs) {
  constexpr std::array<std::string_view, 9> Known = {"f107obs", "f107adj", "f107p", "f30", "f15",
                                                     "f8",      "f3_2",    "sn",    "mgii"};
  std::vector<std::string> proxies;
  for (const std::string_view name : Known) {
    if (inputs.Index(name) != nullptr) proxies.emplace_back(name);
  }
  for (const MonthlySeries& series : inputs.indices) {
    const std::string& name = series.name();
    if (name != ApIndexName && std::find(Known.begin(), Known.end(), name) == Known.end()) {
      proxies.push_back(name);
    }
  }
  return proxies;
}

}  // namespace fof2
