// hourly_medians.csv of a study folder: the monthly median of foF2 for each local hour, with its
// count and quartiles, one row per year, month and hour that has a value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fof2 {

inline constexpr std::string_view HourlyMediansName = "hourly_medians.csv";
inline constexpr std::string_view HourlyMediansHeader =
    "year,month,hour,median_mhz,count,lower_quartile_mhz,upper_quartile_mhz";

struct HourlyMedian {
  int year = 0;
  int month = 0;  // 1 to 12
  int hour = 0;   // local, 0 to 23
  double medianMhz = 0;
  int count = 0;  // the days the median is taken over
  double lowerQuartileMhz = 0;
  double upperQuartileMhz = 0;
};

// The rows of the file's text in file order. The header must be the one above; a row with
// another number of fields, a field that is not a number of its kind, a month, hour or count out
// of range, a frequency that is not positive and finite, or a year, month and hour given twice
// throws FileError naming `shownPath` and the line. CR LF line ends are accepted.
std::vector<HourlyMedian> ParseHourlyMedians(std::string_view text, const std::string& shownPath);

// The file `path`, read whole; FileError when it cannot be read or is bad.
std::vector<HourlyMedian> ReadHourlyMedians(const std::string& path);

}  // namespace fof2
