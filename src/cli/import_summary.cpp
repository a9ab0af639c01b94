// The import report as fixed-width lines, one per local month and a total.
#include "cli/import_summary.h"

#include <cstdio>

#include "cli/text_fields.h"
#include "text/messages.h"

namespace fof2 {

namespace {

// The label padded to 8 characters, not bytes: "итого" is five letters in ten bytes.
std::string MonthLine(const std::string& label, const ImportedMonth& month) {
  const std::size_t characters = CharacterCount(label);
  char numbers[128];
  std::snprintf(numbers, sizeof numbers, " %13d %13d %12d %17d", month.daysWritten,
                month.slotsFilled, month.slotsEmpty, month.refusedByScore);
  return label + std::string(characters < 8 ? 8 - characters : 0, ' ') + numbers;
}

}  // namespace

std::string RowsReadLine(std::int64_t rows, std::int64_t samples, std::size_t files) {
  // One text per singular and plural, so that each language words its own.
  static constexpr const char* Read[2][2] = {
      {"read {1} rows ({2} with a fof2 value) from {3} files",
       "read {1} rows ({2} with a fof2 value) from {3} file"},
      {"read {1} row ({2} with a fof2 value) from {3} files",
       "read {1} row ({2} with a fof2 value) from {3} file"}};
  return TrFormat(Read[rows == 1][files == 1],
                  {std::to_string(rows), std::to_string(samples), std::to_string(files)});
}

void AddManyValuesLine(std::vector<std::string>& lines, std::int64_t times) {
  if (times == 0) return;
  lines.push_back(
      TrFormat("times holding samples of different values: {1}", {std::to_string(times)}));
}

std::vector<std::string> ImportSummaryLines(const IonosondeImportResult& result,
                                            const IonosondeImportRequest& request) {
  std::vector<std::string> lines;
  lines.push_back(RowsReadLine(result.rows, result.samples, request.series.files.size()));
  AddManyValuesLine(lines, result.timesOfManyValues);
  if (result.recordsWritten == 0) {
    lines.push_back(std::string(Tr("wrote no daily record: no local day has a value")));
  } else if (result.recordsWritten == 1) {
    lines.push_back(TrFormat("wrote 1 daily record, {1}", {result.firstRecord}));
  } else {
    lines.push_back(
        TrFormat("wrote {1} daily records, {2} to {3}",
                 {std::to_string(result.recordsWritten), result.firstRecord, result.lastRecord}));
  }
  if (!request.picksPath.empty()) {
    lines.push_back(TrFormat("wrote the picks to {1}", {request.picksPath}));
  }
  // Each heading as wide as its column.
  lines.emplace_back(Tr("month     days written  slots filled  slots empty  refused by score"));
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
  lines.push_back(MonthLine(std::string(Tr("total")), total));
  return lines;
}

}  // namespace fof2
