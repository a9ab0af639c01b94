// Cutting the published GFZ list into per-year index files: rows kept byte for byte, the header
// dropped, every year file written whole or not at all.
#include "prepare/gfz_import.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "data/calendar.h"
#include "data/input_file.h"
#include "prepare/import_log.h"
#include "storage/created_folders.h"
#include "storage/file_error.h"
#include "storage/file_set_replacement.h"
#include "storage/whole_read.h"
#include "text/messages.h"

namespace fof2 {

namespace {

namespace fs = std::filesystem;

constexpr int NumbersPerRow = 28;
constexpr int LastYearOfPaths = 9999;

struct Date {
  int year = 0;
  int month = 1;
  int day = 1;
  auto operator<=>(const Date&) const = default;
};

Date NextDay(Date date) {
  if (++date.day > DaysInMonth(date.year, date.month)) {
    date.day = 1;
    if (++date.month > 12) {
      date.month = 1;
      ++date.year;
    }
  }
  return date;
}

template <typename Number>
bool ParseWhole(std::string_view token, Number& value) {
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  return error == std::errc() && end == token.data() + token.size();
}

// The date of a day row, or what keeps the line from being one: a row is 28 decimal numbers, the
// first three the year, the month and the day of a real date.
std::string ParseDayRow(std::string_view content, Date& date) {
  std::vector<std::string_view> tokens;
  for (std::size_t pos = content.find_first_not_of(" \t"); pos != std::string_view::npos;) {
    const std::size_t end = std::min(content.find_first_of(" \t", pos), content.size());
    tokens.push_back(content.substr(pos, end - pos));
    pos = content.find_first_not_of(" \t", end);
  }
  if (tokens.size() != NumbersPerRow) {
    return TrFormat("is not a day row: it has {1} fields, a day row {2}",
                    {std::to_string(tokens.size()), std::to_string(NumbersPerRow)});
  }
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    double number = 0;
    if (!ParseWhole(tokens[i], number) || !std::isfinite(number)) {
      return TrFormat("is not a day row: field {1} \"{2}\" is not a number",
                      {std::to_string(i + 1), tokens[i]});
    }
  }
  if (!ParseWhole(tokens[0], date.year) || !ParseWhole(tokens[1], date.month) ||
      !ParseWhole(tokens[2], date.day)) {
    return std::string(Tr("is not a day row: it does not begin with a year, a month and a day"));
  }
  if (date.year < 1 || date.year > LastYearOfPaths || date.month < 1 || date.month > 12 ||
      date.day < 1 || date.day > DaysInMonth(date.year, date.month)) {
    return TrFormat("is not a day row: {1} {2} {3} is not a date",
                    {tokens[0], tokens[1], tokens[2]});
  }
  return {};
}

// A row for a day the list does not have: its F10.7 (and every other number) is -1, "no value",
// so that the days after it stay in their places in the file.
std::string PlaceholderRow(const Date& date) {
  char start[16];
  std::snprintf(start, sizeof start, "%04d %02d %02d", date.year, date.month, date.day);
  std::string row = start;
  for (int i = 3; i < NumbersPerRow; ++i) row += " -1";
  return row + "\n";
}

struct YearFile {
  std::string text;
  int listRows = 0;
  Date next;  // the day the next row stands for
};

std::string ReadList(const std::string& path) {
  const OpenedInput in = OpenInputFile(path);
  if (!in.file) throw FileError(path, in.problem);
  WholeRead read = ReadWhole(fileno(in.file.get()), SIZE_MAX);
  if (read.error != 0) throw FileError(path, std::string(Tr("could not be read")));
  return std::move(read.bytes);
}

std::map<int, YearFile> CutIntoYears(const std::string& listPath) {
  const std::string list = ReadList(listPath);
  std::map<int, YearFile> years;
  std::optional<Date> previous;
  int lineNumber = 0;
  for (std::size_t start = 0; start < list.size();) {
    const std::size_t newline = list.find('\n', start);
    const std::size_t end = newline == std::string::npos ? list.size() : newline + 1;
    const std::string_view line(list.data() + start, end - start);
    start = end;
    ++lineNumber;

    std::string_view content = line;
    while (!content.empty() && (content.back() == '\n' || content.back() == '\r')) {
      content.remove_suffix(1);
    }
    if (content.starts_with('#')) continue;  // the header
    if (content.find_first_not_of(" \t") == std::string_view::npos) continue;

    const auto fail = [&](const std::string& problem) {
      return FileError(listPath, TrFormat("line {1} {2}", {std::to_string(lineNumber), problem}));
    };
    Date date;
    if (const std::string problem = ParseDayRow(content, date); !problem.empty())
      throw fail(problem);
    if (previous && date <= *previous) {
      throw fail(std::string(Tr("is out of order: its date does not follow the row before it")));
    }
    previous = date;

    YearFile& file =
        years.try_emplace(date.year, YearFile{{}, 0, Date{date.year, 1, 1}}).first->second;
    for (; file.next < date; file.next = NextDay(file.next)) file.text += PlaceholderRow(file.next);
    file.text += line;
    if (!line.ends_with('\n')) file.text += '\n';
    ++file.listRows;
    file.next = NextDay(date);
  }
  if (years.empty()) throw FileError(listPath, std::string(Tr("holds no day rows")));
  return years;
}

}  // namespace

GfzImportResult ImportGfz(const std::string& listPath, const ArchiveRoots& roots, bool force,
                          const RebuildNotice& notice,
                          const std::function<void(const GfzImportResult&)>& beforeReplacing,
                          const ReplacementHooks& hooks, const std::string& commandLine) {
  std::map<int, YearFile> years;
  try {
    years = CutIntoYears(listPath);
  } catch (...) {
    RethrowNaming(listPath);
  }

  std::vector<NewFileContent> files;
  GfzImportResult result;
  std::int64_t rows = 0;
  for (const auto& [year, file] : years) {
    files.push_back({IndexFilePath(roots, year), file.text});
    result.written.push_back(year);
    rows += file.listRows;
    if (file.listRows < DaysInYear(year)) result.incomplete.push_back(year);
  }
  const std::size_t yearFiles = files.size();

  const fs::path folder = fs::path(files.front().path).parent_path();
  // A failed import leaves no folder of its own behind.
  const std::vector<fs::path> created = CreateFolders(folder);
  try {
    const FolderLock lock(folder.string(), notice);
    // Under the lock: two imports at once cannot both find the files absent.
    if (!force) {
      for (const NewFileContent& file : files) {
        std::error_code error;
        if (fs::exists(fs::symlink_status(file.path, error))) {
          throw FileError(
              file.path,
              std::string(Tr("already exists; an import overwrites it only when forced")));
        }
      }
    }
    // The run's row in the log, replaced with the year files as one set.
    ImportRun run{std::time(nullptr),
                  commandLine,
                  static_cast<std::int64_t>(yearFiles),
                  std::string(force ? "force=yes" : "force=no"),
                  {DigestOfFile(listPath)}};
    run.inputs.front().rows = rows;
    const std::string logPath = (folder / std::string(ImportLogName)).string();
    files.push_back({logPath, AppendedImportLog(ReadImportLog(logPath), run, logPath)});
    FileSetReplacement replacement(lock, files, notice, hooks);
    if (beforeReplacing) beforeReplacing(result);
    replacement.Commit();
  } catch (...) {
    RemoveFolders(created);
    throw;
  }
  return result;
}

}  // namespace fof2
