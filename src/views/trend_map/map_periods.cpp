// The table of the periods.
#include "views/trend_map/map_periods.h"

namespace fof2 {

namespace {

constexpr PeriodMonth Months[] = {{0, 1}, {0, 2}, {0, 3}, {0, 4},  {0, 5},  {0, 6},
                                  {0, 7}, {0, 8}, {0, 9}, {0, 10}, {0, 11}, {0, 12}};
constexpr PeriodMonth Winter[] = {{-1, 12}, {0, 1}, {0, 2}};

constexpr std::span<const PeriodMonth> Run(int first, int count) {
  return std::span<const PeriodMonth>(Months).subspan(static_cast<std::size_t>(first - 1),
                                                      static_cast<std::size_t>(count));
}

constexpr MapPeriod Periods[] = {
    {"01", Run(1, 1)},    {"02", Run(2, 1)},  {"03", Run(3, 1)},  {"04", Run(4, 1)},
    {"05", Run(5, 1)},    {"06", Run(6, 1)},  {"07", Run(7, 1)},  {"08", Run(8, 1)},
    {"09", Run(9, 1)},    {"10", Run(10, 1)}, {"11", Run(11, 1)}, {"12", Run(12, 1)},
    {"DJF", Winter},      {"MAM", Run(3, 3)}, {"JJA", Run(6, 3)}, {"SON", Run(9, 3)},
    {"year", Run(1, 12)},
};

}  // namespace

std::span<const MapPeriod> MapPeriods() { return Periods; }

std::optional<int> MapPeriodNamed(std::string_view name) {
  for (std::size_t i = 0; i < std::size(Periods); ++i) {
    if (Periods[i].name == name) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace fof2
