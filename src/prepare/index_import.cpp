// The index import: parse everything, then write both files or neither.
#include "prepare/index_import.h"

#include <cstdio>
#include <ctime>
#include <set>

#include "data/data_directory.h"
#include "data/indices/index_date.h"
#include "data/indices/index_table.h"
#include "data/input_file.h"
#include "storage/errno_text.h"
#include "storage/file_error.h"
#include "storage/file_set_replacement.h"
#include "storage/whole_read.h"
#include "text/messages.h"

namespace fof2 {

namespace {

// The largest published list (NoRP, 1951 on) is some 2 MB.
constexpr std::size_t MaxInputBytes = std::size_t{1} << 30;

std::string ReadInput(const std::string& path) {
  const OpenedInput in = OpenInputFile(path);
  if (!in.file) throw FileError(path, in.problem);
  const WholeRead read = ReadWhole(fileno(in.file.get()), MaxInputBytes);
  if (read.tooLarge) {
    throw FileError(path, TrFormat("is longer than {1} bytes: not an index file",
                                   {std::to_string(MaxInputBytes)}));
  }
  if (read.error != 0) {
    throw FileError(path, TrFormat("could not be read ({1})", {ErrnoText(read.error)}));
  }
  return read.bytes;
}

std::vector<ImportedIndexRange> RangesOf(const IndexFileReading& reading) {
  std::vector<ImportedIndexRange> ranges;
  for (const IndexColumn& column : reading.columns) {
    if (column.values.empty()) continue;
    ranges.push_back({column.name, DayText(column.values.begin()->first),
                      DayText(column.values.rbegin()->first),
                      static_cast<std::int64_t>(column.values.size())});
  }
  return ranges;
}

std::string SettingsOf(const IndexImportRequest& request) {
  std::string settings = "format=" + std::string(request.format->name);
  if (request.format->takesName) settings += "; name=" + request.name;
  settings += request.replace ? "; replace=yes" : "; replace=no";
  return settings;
}

}  // namespace

IndexImportResult ImportIndexFiles(
    const IndexImportRequest& request, const RebuildNotice& notice,
    const std::function<void(const IndexImportResult&)>& beforeReplace) {
  const FolderLock lock(request.folder, notice);
  IndexImportResult result;
  result.tablePath = PathInDirectory(request.folder, std::string(IndexTableName));
  const IndexTable table = ReadIndexTable(request.folder);

  std::vector<IndexInput> inputs;
  for (const std::string& path : request.files) {
    const std::string bytes = ReadInput(path);
    IndexInput input{path, request.format->read(bytes, path, request.name)};
    result.inputs.push_back(
        {path, bytes.size(), Sha256Hex(bytes), input.reading.rows, RangesOf(input.reading)});
    inputs.push_back(std::move(input));
  }
  const IndexMergeResult merged =
      MergeIndexInputs(table, result.tablePath, inputs, request.replace);
  result.daysChanged = merged.daysChanged;
  std::set<int> days;
  for (const IndexColumn& column : merged.table.columns) {
    for (const auto& entry : column.values) days.insert(entry.first);
  }
  result.tableDays = static_cast<std::int64_t>(days.size());

  const std::string logPath = PathInDirectory(request.folder, std::string(ImportLogName));
  ImportRun run{std::time(nullptr), request.commandLine, merged.daysChanged, SettingsOf(request),
                result.inputs};
  const NewFileContent files[] = {
      {result.tablePath, IndexTableText(merged.table)},
      {logPath, AppendedImportLog(ReadImportLog(logPath), run, logPath)},
  };
  if (beforeReplace) beforeReplace(result);
  ReplaceFiles(lock, files, notice);
  return result;
}

}  // namespace fof2
