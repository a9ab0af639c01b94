// Reading, writing and merging the daily index table.
#include "data/indices/index_table.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "data/data_directory.h"
#include "data/indices/index_date.h"
#include "data/indices/index_names.h"
#include "data/indices/index_text.h"
#include "data/input_file.h"
#include "text/messages.h"

namespace fof2 {

namespace {

using namespace indices;

std::string ReadWholeFile(const std::string& path, bool& missing) {
  const OpenedInput in = OpenInputFile(path);
  missing = in.missing;
  if (!in.file) {
    if (missing) return {};
    throw FileError(path, in.problem);
  }
  std::string content;
  char buffer[1 << 16];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in.file.get())) > 0;) {
    content.append(buffer, n);
  }
  if (std::ferror(in.file.get())) throw FileError(path, std::string(Tr("could not be read")));
  return content;
}

}  // namespace

const IndexColumn* IndexTable::Find(std::string_view name) const {
  const auto at = std::find_if(columns.begin(), columns.end(),
                               [&](const IndexColumn& column) { return column.name == name; });
  return at == columns.end() ? nullptr : &*at;
}

IndexColumn* IndexTable::Find(std::string_view name) {
  return const_cast<IndexColumn*>(std::as_const(*this).Find(name));
}

IndexColumn& IndexTable::Column(const std::string& name) {
  if (IndexColumn* column = Find(name)) return *column;
  // Before the first column it precedes: the standard ones in their order, the others appended.
  const auto at = std::find_if(columns.begin(), columns.end(), [&](const IndexColumn& column) {
    return ComesBefore(name, column.name);
  });
  return *columns.insert(at, IndexColumn{name, {}});
}

bool IndexTable::Empty() const {
  return std::all_of(columns.begin(), columns.end(),
                     [](const IndexColumn& column) { return column.values.empty(); });
}

IndexTable ParseIndexTable(std::string_view text, const std::string& path) {
  IndexTable table;
  bool header = false;
  std::optional<int> previous;
  ForEachLine(text, [&](int line, std::string_view content) {
    if (!header) {
      const std::vector<std::string_view> fields = SplitAt(content, ',');
      if (fields.empty() || fields[0] != "date") {
        throw LineError(path, line, Tr("the header does not begin with date"));
      }
      for (std::size_t i = 1; i < fields.size(); ++i) {
        const std::string name(fields[i]);
        if (!IsIndexName(name))
          throw LineError(path, line, TrFormat("'{1}' is no index name", {name}));
        if (table.Find(name)) throw LineError(path, line, TrFormat("{1} comes twice", {name}));
        table.columns.push_back({name, {}});
      }
      header = true;
      return true;
    }
    if (content.empty()) return true;
    const std::vector<std::string_view> fields = SplitAt(content, ',');
    if (fields.size() != table.columns.size() + 1) {
      throw LineError(
          path, line,
          TrFormat("has {1} fields, the header {2}",
                   {std::to_string(fields.size()), std::to_string(table.columns.size() + 1)}));
    }
    const std::optional<int> day = ParseDayText(fields[0]);
    if (!day) throw LineError(path, line, TrFormat("'{1}' is not a date YYYY-MM-DD", {fields[0]}));
    if (previous && *day <= *previous) {
      throw LineError(path, line, TrFormat("{1} does not follow the row before it", {fields[0]}));
    }
    previous = day;
    for (std::size_t i = 1; i < fields.size(); ++i) {
      if (fields[i].empty()) continue;
      table.columns[i - 1].values.emplace(
          *day, ValueText(path, line, table.columns[i - 1].name, fields[i]));
    }
    return true;
  });
  if (!header) throw FileError(path, std::string(Tr("is empty: it has no header line")));
  return table;
}

std::string IndexTableText(const IndexTable& table) {
  std::string text = "date";
  for (const IndexColumn& column : table.columns) text += "," + column.name;
  text += '\n';
  std::set<int> days;
  for (const IndexColumn& column : table.columns) {
    for (const auto& entry : column.values) days.insert(entry.first);
  }
  for (const int day : days) {
    text += DayText(day);
    for (const IndexColumn& column : table.columns) {
      text += ',';
      if (const auto at = column.values.find(day); at != column.values.end()) text += at->second;
    }
    text += '\n';
  }
  return text;
}

IndexTable ReadIndexTable(const std::string& directory) {
  const std::string path = PathInDirectory(directory, std::string(IndexTableName));
  bool missing = false;
  const std::string text = ReadWholeFile(path, missing);
  if (missing) return {};
  return ParseIndexTable(text, path);
}

IndexMergeResult MergeIndexInputs(const IndexTable& table, const std::string& tablePath,
                                  std::span<const IndexInput> inputs, bool replace) {
  // Named in the error by the file of the second value.
  const auto conflict = [](const std::string& name, int day, const std::string& first,
                           const std::string& firstPath, const std::string& second) {
    return TrFormat("{1} of {2} is {3} here but {4} in {5}",
                    {name, DayText(day), second, first, firstPath});
  };

  // The inputs among themselves first: a conflict between two of them is never replaced.
  struct Incoming {
    std::string value;
    const std::string* path;
  };
  std::map<std::string, std::map<int, Incoming>> incoming;
  std::vector<std::string> order;  // of the names as they came
  for (const IndexInput& input : inputs) {
    for (const IndexColumn& column : input.reading.columns) {
      auto [byDay, added] = incoming.try_emplace(column.name);
      if (added) order.push_back(column.name);
      for (const auto& [day, value] : column.values) {
        const auto [at, fresh] = byDay->second.try_emplace(day, Incoming{value, &input.path});
        if (!fresh && at->second.value != value) {
          throw FileError(input.path,
                          conflict(column.name, day, at->second.value, *at->second.path, value));
        }
      }
    }
  }

  IndexMergeResult result{table, 0};
  std::set<int> changed;
  for (const std::string& name : order) {
    const std::map<int, Incoming>& byDay = incoming[name];
    if (byDay.empty()) continue;
    IndexValues& values = result.table.Column(name).values;
    for (const auto& [day, value] : byDay) {
      const auto [at, fresh] = values.try_emplace(day, value.value);
      if (fresh) {
        changed.insert(day);
      } else if (at->second != value.value) {
        if (!replace) {
          throw FileError(*value.path, conflict(name, day, at->second, tablePath, value.value) +
                                           std::string(Tr("; --replace takes the new value")));
        }
        at->second = value.value;
        changed.insert(day);
      }
    }
  }
  result.daysChanged = static_cast<int>(changed.size());
  return result;
}

}  // namespace fof2
