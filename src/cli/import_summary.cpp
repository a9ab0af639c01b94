// The import report as fixed-width lines, one per local month and a total.
#include "cli/import_summary.h"

#include <cstdio>

namespace fof2 {

namespace {

std::string MonthLine(const std::string& label, const ImportedMonth& month) {
  char line[128];
  std::snprintf(line, sizeof line, "%-8s %13d %13d %12d %17d", label.c_str(), month.daysWritten,
                month.slotsFilled, month.slotsEmpty, month.refusedByScore);
  return line;
}

std::string Plural(std::int64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::vector<std::string> ImportSummaryLines(const IonosondeImportResult& result,
                                            const IonosondeImportRequest& request) {
  std::vector<std::string> lines;
  const std::size_t files = request.series.files.size();
  lines.push_back("read " + Plural(result.rows, "row", "rows") + " (" +
                  std::to_string(result.samples) + " with a fof2 value) from " +
                  Plural(static_cast<std::int64_t>(files), "file", "files"));
  if (result.recordsWritten == 0) {
    lines.push_back("wrote no daily record: no local day has a value");
  } else {
    lines.push_back("wrote " + Plural(result.recordsWritten, "daily record", "daily records") +
                    ", " + result.firstRecord +
                    (result.recordsWritten > 1 ? " to " + result.lastRecord : std::string()));
  }
  if (!request.picksPath.empty()) lines.push_back("wrote the picks to " + request.picksPath);
  lines.push_back("month     days written  slots filled  slots empty  refused by score");
  ImportedMonth total;
  for (const ImportedMonth& month : result.months) {
    char label[16];
    std::snprintf(label, sizeof label, "%04d-%02d", month.year, month.month);
    lines.push_back(MonthLine(label, month));
    total.daysWritten += month.daysWritten;
    total.slotsFilled += month.slotsFilled;
    total.slotsEmpty += month.slotsEmpty;
    total.refusedByScore += month.refusedByScore;
  }
  lines.push_back(MonthLine("total", total));
  return lines;
}

}  // namespace fof2
