// stats: the trend statistics of each month over the core's month trend, as a table or as CSV.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <span>
#include <string>
#include <vector>

#include "cli/batch_context.h"
#include "cli/batch_output.h"
#include "cli/command_functions.h"
#include "cli/text_fields.h"
#include "text/messages.h"
#include "views/month_trend_statistics.h"
#include "views/trend_statistics_format.h"

namespace fof2 {

namespace {

constexpr std::string_view NotAvailableText = "n/a";
constexpr std::string_view Heading =
    "Trend of the deviations (Chart3) by month: slopes and 95 % intervals in kHz per year;\n"
    "* marks p < 0.05, where the test rejects \"no trend\" at the 5 % level.\n";

// Counts characters rather than bytes, so that translated headings in Cyrillic line up with the
// ASCII numbers. Text already wider than the column is returned whole, not cut.
std::string PadLeft(const std::string& text, std::size_t width) {
  const std::size_t characters = CharacterCount(text);
  return std::string(width > characters ? width - characters : 0, ' ') + text;
}

// The readable table: a heading line (and, for a study of its own, a line naming its years and
// solar index), the column names, one line per row (an error in place of the numbers), columns
// right-aligned.
std::string StatisticsTable(std::span<const MonthTrendStatistics> rows, const Study& study) {
  const auto columns = StatisticsColumns();
  std::vector<std::vector<std::string>> cells;
  std::vector<std::size_t> width;
  std::vector<std::string> headers;
  for (const StatisticsColumn& column : columns) {
    headers.emplace_back(Tr(column.header));
    width.push_back(CharacterCount(headers.back()));
  }
  for (const MonthTrendStatistics& row : rows) {
    std::vector<std::string> line;
    // A row with an error has its month and regression, then the message.
    const std::size_t filled = row.error.empty() ? columns.size() : 2;
    for (std::size_t c = 0; c < filled; ++c) {
      std::string text = columns[c].text(row);
      // The substitute goes in before the width is measured, so a column holding only missing
      // values is still wide enough for it.
      if (text.empty()) text = Tr(NotAvailableText);
      width[c] = std::max(width[c], CharacterCount(text));
      line.push_back(std::move(text));
    }
    cells.push_back(std::move(line));
  }

  std::string text(Tr(Heading));
  if (!study.IsDefault()) {
    text += TrFormat(
        "The study's years {1}, its solar index {2} (the regressions are fitted against it).\n",
        {YearSpanText(study.years), Describe(study.index).plain});
  }
  text += "\n";
  for (std::size_t c = 0; c < columns.size(); ++c) {
    text += (c == 0 ? "" : "  ") + PadLeft(headers[c], width[c]);
  }
  text += "\n";
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // Bounded by the row's own cells, not by the columns: a failed row has only two. Its message
    // then follows unpadded and widens no column.
    for (std::size_t c = 0; c < cells[r].size(); ++c) {
      text += (c == 0 ? "" : "  ") + PadLeft(cells[r][c], width[c]);
    }
    if (!rows[r].error.empty()) text += "  " + TrFormat("error: {1}", {rows[r].error});
    text += "\n";
  }
  return text;
}

}  // namespace

int RunStatistics(const Invocation& invocation) {
  std::vector<MonthTrendStatistics> rows;
  Study study;
  try {
    ChangeDirectories(invocation);
    // The view of `trend` in the data folder's study, at the start-up trend order; a bad
    // study.conf stops the command before the tables are read.
    const OpenedStudy opened = OpenStudyOf(invocation);
    MonthTrendSelection view = invocation.trend;
    view.study = opened.study;
    view.spanGiven = opened.spanGiven;
    study = view.study;
    const auto& regressions = invocation.stats.regressions;
    if (std::find(regressions.begin(), regressions.end(), Regression::Ne) != regressions.end()) {
      if (!opened.neTableWarning.empty()) PrintWarning(stderr, opened.neTableWarning);
    }
    for (const Regression regression : regressions) {
      const std::string stale = StaleTableNotice(opened, regression, invocation.stats.monthIndexes);
      if (!stale.empty()) PrintWarning(stderr, stale);
    }
    const StartupTables& tables = opened.tables;
    rows = ComputeTrendStatisticsTable(DataDirectory, tables.NeTable, tables.F2Table,
                                       invocation.stats.monthIndexes, regressions, view);
  } catch (const std::exception& e) {
    PrintError(stderr, e.what());
    return 1;
  }
  // A month's warning once, though both regressions read its file.
  std::vector<std::string> warned;
  for (const MonthTrendStatistics& row : rows) {
    for (const std::string& warning : row.warnings) {
      if (std::find(warned.begin(), warned.end(), warning) != warned.end()) continue;
      PrintWarning(stderr, warning);
      warned.push_back(warning);
    }
  }
  const std::string text = invocation.format == OutputFormat::Csv ? TrendStatisticsCsv(rows)
                                                                  : StatisticsTable(rows, study);
  if (!PrintOutput(text)) return 1;
  const auto failed = std::count_if(rows.begin(), rows.end(),
                                    [](const MonthTrendStatistics& r) { return !r.error.empty(); });
  if (failed == 0) return 0;
  PrintError(stderr, TrFormat("{1} of {2} rows failed (see their error)",
                              {std::to_string(failed), std::to_string(rows.size())}));
  return 1;
}

}  // namespace fof2
