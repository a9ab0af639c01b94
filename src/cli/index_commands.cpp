// import-index and indices over the core's index table.
#include "cli/index_commands.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <span>
#include <string>
#include <vector>

#include "cli/batch_context.h"
#include "cli/batch_output.h"
#include "cli/command_functions.h"
#include "data/indices/index_table.h"
#include "prepare/index_import.h"
#include "text/messages.h"

namespace fof2 {

namespace {

// The shortest text that reads back to the same double.
std::string Shortest(double value) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc{} ? std::string(text, end) : std::string();
}

std::string Spans(const ImportedInput& input) {
  std::string text;
  for (const ImportedIndexRange& range : input.ranges) {
    text += (text.empty() ? "" : ", ") +
            TrFormat("{1} {2} to {3} ({4} days)",
                     {range.index, range.first, range.last, std::to_string(range.days)});
  }
  return text.empty() ? std::string(Tr("no value")) : text;
}

}  // namespace

void RunImportIndex(const Invocation& invocation, ChartSink& sink, const NameIndex&) {
  IndexImportRequest request;
  request.format = invocation.indexImport.format;
  request.name = invocation.indexImport.name;
  request.replace = invocation.indexImport.replace;
  request.files = invocation.indexImport.files;
  request.commandLine = invocation.commandLine;
  const auto warn = [](const std::string& message) { PrintWarning(stderr, message); };
  ImportIndexFiles(request, warn, [&](const IndexImportResult& result) {
    for (const ImportedInput& input : result.inputs) {
      sink.AppendLog(TrFormat("read {1}: {2} rows; {3}",
                              {input.path, std::to_string(input.rows), Spans(input)}));
    }
    sink.AppendLog(TrFormat(
        "replaced {1}: {2} days, {3} of them with values added or replaced",
        {result.tablePath, std::to_string(result.tableDays), std::to_string(result.daysChanged)}));
    // A report that cannot reach its destination stops the run with the table as it was.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
      throw std::runtime_error(TrFormat("the output could not be written ({1}); {2}",
                                        {std::strerror(errno), Tr("indices.csv was not changed")}));
    }
  });
}

void TakeIndexFiles(Invocation& invocation, std::span<const std::string_view> operands,
                    const GivenOptions&) {
  IndexImportSettings& settings = invocation.indexImport;
  settings.files.assign(operands.begin(), operands.end());
  if (settings.format->takesName && settings.name.empty()) {
    throw UsageError(std::string(Tr("--format csv needs --name NAME, the index it holds")));
  }
  if (!settings.format->takesName && !settings.name.empty()) {
    throw UsageError(TrFormat("--name does not apply to --format {1}, whose indices are named",
                              {settings.format->name}));
  }
}

std::string MonthlyIndexText(const MonthlyIndexMeans& means, bool aligned) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> header = {"year", "month"};
  for (const MonthlyIndexSeries& series : means.indexes) {
    header.push_back(series.name);
    header.push_back(series.name + "_days");
  }
  rows.push_back(header);
  for (int i = 0; i < means.monthCount; ++i) {
    std::vector<std::string> row = {std::to_string(means.YearOf(i)),
                                    std::to_string(means.MonthOf(i))};
    for (const MonthlyIndexSeries& series : means.indexes) {
      const MonthIndexValue& value = series.months[static_cast<std::size_t>(i)];
      row.push_back(value.mean ? Shortest(*value.mean) : aligned ? "-" : "");
      row.push_back(std::to_string(value.days));
    }
    rows.push_back(std::move(row));
  }
  std::vector<std::size_t> width(header.size(), 0);
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) width[c] = std::max(width[c], row[c].size());
  }
  std::string text;
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (aligned) {
        text += std::string(c == 0 ? 0 : 2, ' ') + std::string(width[c] - row[c].size(), ' ');
      } else if (c > 0) {
        text += ',';
      }
      text += row[c];
    }
    text += '\n';
  }
  return text;
}

int RunIndicesCommand(const Invocation& invocation) {
  std::string text;
  try {
    ChangeDirectories(invocation);
    const IndexTable table = ReadIndexTable(".");
    if (table.Empty()) {
      throw std::runtime_error(
          std::string(Tr("indices.csv: no daily index value; import-index writes them")));
    }
    text = MonthlyIndexText(ComputeMonthlyIndexMeans(table, invocation.map.minDays),
                            invocation.format != OutputFormat::Csv);
  } catch (const std::exception& error) {
    PrintError(stderr, error.what());
    return 1;
  }
  return PrintOutput(text) ? 0 : 1;
}

}  // namespace fof2
