// The monthly median of fof2 for each local hour, with its quartiles, from the hour table: one
// cell per year, month and hour that has a value; exact decimals throughout.
#pragma once

#include <string>
#include <vector>

#include "data/hourly_medians_file.h"
#include "data/ionosonde/decimal_text.h"
#include "data/ionosonde/ionosonde_format.h"
#include "prepare/hour_selection.h"

namespace fof2 {

struct MedianAndQuartiles {
  ScaledDecimal median;
  ScaledDecimal lowerQuartile;
  ScaledDecimal upperQuartile;
};

// Of at least one value, in any order: the median (the middle value of an odd count, the mean of
// the two middle values of an even count) and the quartiles, the medians of the lower and of the
// upper half (the middle value of an odd count in neither; for a single value both are it).
MedianAndQuartiles MedianAndQuartilesOf(std::vector<ScaledDecimal> values);

struct HourCell {
  int year = 0;
  int month = 0;
  int hour = 0;  // local, 0 to 23
  int count = 0;
  MedianAndQuartiles statistics;
};

// The cells of every local month and hour that has a value, in year, month and hour order; the
// month is that of the local date.
std::vector<HourCell> HourlyMedians(const HourTable& table);

// The CSV of the cells (hourly_medians.csv): the header, then one row per cell, numbers in their
// shortest form.
std::string HourlyMediansCsv(const std::vector<HourCell>& cells);

// A published hourly median set beside the tool's.
struct PublishedDifference {
  PublishedMedian published;
  const HourCell* ours = nullptr;  // none when the tool has no value for the month and hour
};

struct PublishedComparison {
  std::int64_t compared = 0;  // published medians with a value, in the run's local hours
  std::int64_t equal = 0;     // of them, those the tool's median equals exactly
  std::vector<PublishedDifference> differences;
  std::int64_t recordsInOtherTime = 0;  // station-months in another time than the local one
  Micros otherOffset = 0;               // the time of the first of them: UT + otherOffset
};

// Compares each published median of a station-month whose time is the run's local time
// (utcOffset) with the tool's cell of its month and hour.
PublishedComparison ComparePublished(const std::vector<PublishedMedian>& published,
                                     const std::vector<HourCell>& cells, Micros utcOffset);

inline constexpr const char* ComparisonHeader =
    "year,month,hour,published_median_mhz,published_count,median_mhz,count";

// The differences as CSV: the header, then one row each (the tool's fields empty when it has no
// value).
std::string ComparisonCsv(const PublishedComparison& comparison);

}  // namespace fof2
