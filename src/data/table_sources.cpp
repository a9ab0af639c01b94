// The sources file of a regression table: written by the builder, read by the views.
#include "data/table_sources.h"

#include <algorithm>
#include <optional>

#include "data/data_directory.h"
#include "data/file_digest.h"
#include "data/input_file.h"
#include "data/median_file.h"
#include "storage/errno_text.h"
#include "storage/file_error.h"
#include "storage/whole_read.h"
#include "text/messages.h"

namespace fof2 {

namespace {

// Twelve lines of a name and 64 hex digits, a comment and some slack.
constexpr std::size_t MaxSourcesBytes = 4096;

bool IsDigest(std::string_view text) {
  return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// The month index a file name belongs to, if it is a monthly median file's.
std::optional<int> MonthOf(std::string_view name) {
  for (int month = 1; month <= 12; ++month) {
    if (name == MedianFileName(month)) return month - 1;
  }
  return std::nullopt;
}

// Parses the text; throws the problem with its line.
MonthlyDigests ParseSources(std::string_view text) {
  MonthlyDigests digests;
  std::size_t start = 0;
  for (int line = 1; start < text.size(); ++line) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view row = text.substr(start, end - start);
    start = end + 1;
    if (row.empty() || row.front() == '#') continue;
    const std::size_t blank = row.find(' ');
    const std::string_view name = row.substr(0, blank);
    const std::string_view digest =
        blank == std::string_view::npos ? std::string_view{} : row.substr(blank + 1);
    const std::optional<int> month = MonthOf(name);
    if (!month || !IsDigest(digest) || !digests[static_cast<std::size_t>(*month)].empty()) {
      throw std::runtime_error(
          TrFormat("line {1}: not a monthly median file named once with its SHA-256",
                   {std::to_string(line)}));
    }
    digests[static_cast<std::size_t>(*month)] = digest;
  }
  if (std::any_of(digests.begin(), digests.end(), [](const std::string& d) { return d.empty(); })) {
    throw std::runtime_error(std::string(Tr("does not name all twelve monthly median files")));
  }
  return digests;
}

}  // namespace

std::string TableSourcesFileName(std::string_view tableName) {
  const std::string_view stem = tableName.substr(0, tableName.rfind('.'));
  return std::string(stem) + ".sources";
}

MonthlyDigests DigestMonthlyFiles(const std::string& directory) {
  MonthlyDigests digests;
  for (int month = 1; month <= 12; ++month) {
    std::string& digest = digests[static_cast<std::size_t>(month - 1)];
    try {
      digest = FileSha256(PathInDirectory(directory, MedianFileName(month))).value_or("");
    } catch (const FileError&) {
      digest = UnreadableDigest;  // the view that reads it says why
    }
  }
  return digests;
}

std::string TableSourcesText(std::string_view tableName, std::string_view fittedBy,
                             const MonthlyDigests& digests) {
  std::string text = "# " + std::string(tableName) + " was fitted by '" + std::string(fittedBy) +
                     "' to these monthly median files (SHA-256 of each file's bytes).\n";
  for (int month = 1; month <= 12; ++month) {
    text += MedianFileName(month) + " " + digests[static_cast<std::size_t>(month - 1)] + "\n";
  }
  return text;
}

TableSources ReadTableSources(const std::string& directory, std::string_view tableName) {
  TableSources sources;
  sources.table = tableName;
  const std::string path = PathInDirectory(directory, TableSourcesFileName(tableName));
  const auto unknown = [&](const std::string& problem) {
    sources.problem = TrFormat(
        "{1}: {2}; whether {3} was fitted to these monthly median files is "
        "not known",
        {path, problem, tableName});
    return sources;
  };
  std::optional<FileHandle> file;
  try {
    file = OpenFileIfPresent(path);
  } catch (const FileError& error) {
    sources.problem = TrFormat(
        "{1}; whether {2} was fitted to these monthly median files is "
        "not known",
        {error.what(), tableName});
    return sources;
  }
  if (!file) return sources;
  const WholeRead read = ReadWhole(fileno(file->get()), MaxSourcesBytes);
  if (read.error != 0) {
    return unknown(TrFormat("could not be read ({1})", {ErrnoText(read.error)}));
  }
  if (read.tooLarge) return unknown(std::string(Tr("too large for a sources file")));
  try {
    sources.recorded = ParseSources(read.bytes);
  } catch (const std::runtime_error& bad) {
    return unknown(bad.what());
  }
  sources.known = true;
  return sources;
}

std::string StaleTableWarning(const TableSources& sources, const MonthlyDigests& current,
                              std::span<const int> monthIndexes) {
  if (!sources.problem.empty()) return sources.problem;
  if (!sources.known) return {};
  std::vector<int> changed(monthIndexes.begin(), monthIndexes.end());
  std::sort(changed.begin(), changed.end());
  changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
  std::erase_if(changed, [&](int m) {
    const std::string& now = current.at(static_cast<std::size_t>(m));
    return now == UnreadableDigest || sources.recorded.at(static_cast<std::size_t>(m)) == now;
  });
  if (changed.empty()) return {};
  std::string names;
  for (const int m : changed) {
    if (!names.empty()) names += ", ";
    names += MedianFileName(m + 1);
  }
  if (changed.size() == 12) names = MedianFileName(1) + " to " + MedianFileName(12);
  return TrFormat(
      "{1} was not fitted to these monthly median files: {2} changed after it was "
      "built",
      {sources.table, names});
}

}  // namespace fof2
