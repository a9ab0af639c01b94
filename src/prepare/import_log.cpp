// Rows of the import log.
#include "prepare/import_log.h"

#include <cstdio>
#include <filesystem>

#include "data/input_file.h"
#include "storage/errno_text.h"
#include "storage/file_error.h"
#include "storage/whole_read.h"
#include "text/csv_field.h"
#include "text/messages.h"

namespace fof2 {

namespace {

// Far beyond the rows of a lifetime of imports.
constexpr std::size_t MaxLogBytes = std::size_t{256} << 20;

bool IsPlain(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("-_./=:,+@%").find(c) != std::string_view::npos;
}

}  // namespace

ImportedInput DigestOfFile(const std::string& path, const std::atomic<bool>* stop) {
  std::error_code error;
  const std::uintmax_t bytes = std::filesystem::file_size(path, error);
  const std::optional<std::string> digest = FileSha256(path, stop);
  if (!digest || error) {
    throw FileError(path, TrFormat("could not be read again for the import log ({1})",
                                   {error ? error.message() : std::string(Tr("not a file"))}));
  }
  return {path, bytes, *digest, 0, {}};
}

std::string UtcTimeText(std::time_t time) {
  std::tm parts{};
  gmtime_r(&time, &parts);
  char text[32];
  return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts));
}

void CheckImportLog(std::string_view existing, const std::string& path) {
  if (existing.empty()) return;
  if (!existing.starts_with(std::string(ImportLogHeader) + "\n")) {
    throw FileError(
        path, TrFormat("does not begin with the header {1}: not an import log", {ImportLogHeader}));
  }
  if (!existing.ends_with('\n')) {
    throw FileError(path, std::string(Tr("does not end with a line break: it is cut short")));
  }
}

std::string AppendedImportLog(std::string_view existing, const ImportRun& run,
                              const std::string& path) {
  CheckImportLog(existing, path);
  std::string text = existing.empty() ? std::string(ImportLogHeader) + "\n" : std::string(existing);
  // Appended piece by piece: GCC 12 warns of a false overlap in "," + std::string.
  std::string head = UtcTimeText(run.time);
  head.append(",").append(CsvField(run.commandLine)).append(",");
  std::string tail(",");
  tail.append(std::to_string(run.written)).append(",").append(CsvField(run.settings)).append(",");
  for (const ImportedInput& input : run.inputs) {
    std::string file = head;
    file.append(CsvField(input.path)).append(",").append(std::to_string(input.bytes));
    file.append(",").append(input.sha256).append(",").append(std::to_string(input.rows));
    file.append(tail);
    if (input.ranges.empty()) text.append(file).append(",,,\n");
    for (const ImportedIndexRange& range : input.ranges) {
      text.append(file).append(range.index).append(",").append(range.first).append(",");
      text.append(range.last).append(",").append(std::to_string(range.days)).append("\n");
    }
  }
  return text;
}

std::string ReadImportLog(const std::string& path) {
  const std::optional<FileHandle> file = OpenFileIfPresent(path);
  if (!file) return {};
  const WholeRead read = ReadWhole(fileno(file->get()), MaxLogBytes);
  if (read.tooLarge) {
    throw FileError(path, TrFormat("is longer than {1} bytes: not an import log",
                                   {std::to_string(MaxLogBytes)}));
  }
  if (read.error != 0) {
    throw FileError(path, TrFormat("could not be read ({1})", {ErrnoText(read.error)}));
  }
  return read.bytes;
}

std::string CommandLineText(std::span<const std::string_view> words) {
  std::string text;
  for (const std::string_view word : words) {
    if (!text.empty()) text += ' ';
    bool plain = !word.empty();
    for (const char c : word) plain = plain && IsPlain(c);
    if (plain) {
      text += word;
      continue;
    }
    text += '\'';
    for (const char c : word) {
      if (c == '\'') {
        text += "'\\''";
      } else {
        text += c;
      }
    }
    text += '\'';
  }
  return text;
}

}  // namespace fof2
