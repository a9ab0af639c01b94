// The periods of the trend map: the twelve months, the four seasons and the year, each the months
// it averages over. DJF of year Y is December of Y − 1 with January and February of Y.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace fof2 {

struct PeriodMonth {
  int yearOffset;  // −1 for the December of DJF, else 0
  int month;       // 1 to 12
};

struct MapPeriod {
  std::string_view name;  // "01" … "12", "DJF", "MAM", "JJA", "SON", "year"
  std::span<const PeriodMonth> months;
};

// Every period, in the order of the output.
std::span<const MapPeriod> MapPeriods();

// The place of the period of that name in MapPeriods(); std::nullopt for another.
std::optional<int> MapPeriodNamed(std::string_view name);

}  // namespace fof2
