// The provenance of every import: import-log.csv beside what it wrote, one row per input file
// (and per index it gave values to) of each run, appended, so that a study's medians can be
// traced to the bytes they came from.
#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/file_digest.h"  // Sha256Hex, which the log names each input by

namespace fof2 {

inline constexpr std::string_view ImportLogName = "import-log.csv";

// The header of the log: the run (time in UTC, command line, what it wrote, its settings), the
// input (name, size in bytes, SHA-256, rows read) and, for an index import, one index the input
// gave values to: its name, its first and last day, its days with a value.
inline constexpr std::string_view ImportLogHeader =
    "time,command,file,bytes,sha256,rows,written,settings,index,first,last,days";

// The span of one index in one input.
struct ImportedIndexRange {
  std::string index;
  std::string first;  // YYYY-MM-DD
  std::string last;
  std::int64_t days = 0;
};

struct ImportedInput {
  std::string path;  // as given
  std::uintmax_t bytes = 0;
  std::string sha256;  // 64 lower-case hexadecimal digits
  std::int64_t rows = 0;
  std::vector<ImportedIndexRange> ranges;  // none for an ionosonde series
};

struct ImportRun {
  std::time_t time = 0;
  std::string commandLine;
  std::int64_t written = 0;  // records written (ionosonde), days of the table changed (index)
  std::string settings;      // "name=value" pairs separated by "; "
  std::vector<ImportedInput> inputs;
};

// The size and SHA-256 of the file at `path` as it is on disk (a compressed file's own bytes).
// Throws FileError naming it when it is not there or cannot be read, or when `stop` is set while
// it is read.
ImportedInput DigestOfFile(const std::string& path, const std::atomic<bool>* stop = nullptr);

// "2027-01-02T03:04:05Z".
std::string UtcTimeText(std::time_t time);

// Throws FileError naming `path` when `existing` (the log's text, empty when it is not there yet)
// is not a log of this header or does not end with a line break.
void CheckImportLog(std::string_view existing, const std::string& path);

// The whole new text of the log at `path`: `existing` (empty for a log not there yet: then the
// header first) and the run's rows. Throws as CheckImportLog does.
std::string AppendedImportLog(std::string_view existing, const ImportRun& run,
                              const std::string& path);

// The text of the log at `path`, empty when it is not there; FileError when it cannot be read.
std::string ReadImportLog(const std::string& path);

// The command line as a shell would take it back: words with other characters than letters,
// digits and -_./=:,+@% in single quotes.
std::string CommandLineText(std::span<const std::string_view> words);

}  // namespace fof2
