// The commands of the daily index table: import-index merges index files into indices.csv,
// indices prints the monthly means the analyses take from it.
#pragma once

#include <string>

#include "cli/batch_output.h"
#include "cli/command_line.h"
#include "data/indices/monthly_index_means.h"

namespace fof2 {

// Imports the invocation's files into the working directory's indices.csv and reports, as log
// lines of `sink`, each file's rows and indices, then the table's days.
void ImportIndexCommand(ChartSink& sink, const Invocation& invocation);

// The monthly table as CSV ("year,month,NAME,NAME_days,…"), or with `aligned` as right-aligned
// columns with "-" for a month without a mean.
std::string MonthlyIndexText(const MonthlyIndexMeans& means, bool aligned);

// Prints the monthly table of the working directory's indices.csv. The exit status: 0, or 1 when
// the table cannot be read or the output written (the message on standard error).
int RunIndicesCommand(const Invocation& invocation);

}  // namespace fof2
