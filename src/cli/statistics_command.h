// The stats command: the trend statistics of each month, as a table or as CSV.
#pragma once

#include <span>
#include <string>

#include "cli/command_line.h"
#include "views/month_trend_statistics.h"

namespace fof2 {

// The readable table: a heading line (and, for a study of its own, a line naming its years and
// solar index), the column names, one line per row (an error in place of the numbers), columns
// right-aligned.
std::string StatisticsTable(std::span<const MonthTrendStatistics> rows, const Study& study = {});

// Prints the rows to standard output. The exit status: 0 when every month's view ran to its end,
// 1 when one failed (its error is in its row, and standard error says how many), when the data
// folder or the output failed.
int RunStatistics(const Invocation& invocation);

}  // namespace fof2
