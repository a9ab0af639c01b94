// The report of hourly-medians, and the lines the World Data Centres' formats add to the imports'
// reports. The command itself is a row of the command table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "prepare/hourly_medians_builder.h"
#include "prepare/ionosonde_reading.h"

namespace fof2 {

// The report of a run, line by line: the rows read, the values used and dropped, the cells and
// their span, and what the comparison with the published medians found.
std::vector<std::string> HourlyMediansReport(const HourlyMediansResult& result,
                                             const HourlyMediansRequest& request);

// The lines the World Data Centres' formats add to a report (the year window, the records of
// other characteristics, the values dropped by letter); none for the other formats.
std::vector<std::string> WdcReadingLines(const IonosondeSeriesRequest& request,
                                         std::int64_t otherRecords, std::int64_t droppedByLetter);

}  // namespace fof2
