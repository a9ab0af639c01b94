// hourly-medians: the monthly median of fof2 for every local hour, written as hourly_medians.csv,
// and its report.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "prepare/hourly_medians_builder.h"
#include "views/chart_sink.h"

namespace fof2 {

// The report of a run, line by line: the rows read, the values used and dropped, the cells and
// their span, and what the comparison with the published medians found.
std::vector<std::string> HourlyMediansReport(const HourlyMediansResult& result,
                                             const HourlyMediansRequest& request);

// The lines the World Data Centres' formats add to a report (the year window, the records of
// other characteristics, the values dropped by letter); none for the other formats.
std::vector<std::string> WdcReadingLines(const IonosondeSeriesRequest& request,
                                         std::int64_t otherRecords, std::int64_t droppedByLetter);

// Builds the file from the invocation's series in the working directory and reports through
// `sink`, before the file is put in place (a report that cannot be written leaves it as it was).
// `notice` hears the warnings of the folder's lock.
void RunHourlyMedians(ChartSink& sink, const Invocation& invocation, const RebuildNotice& notice,
                      const std::function<void()>& ensureOutputWritten);

}  // namespace fof2
