// The NoRP daily solar radio fluxes (Toyokawa and Nobeyama Radio Polarimeters, NAOJ): a title
// line, a header "Date,1 GHz,2 GHz,3.75 GHz,9.4 GHz", then a row a day with the date in double
// quotes and NaN for no value. The four frequencies are the F30, F15, F8 and F3.2 proxies.
#include <algorithm>

#include "data/indices/index_date.h"
#include "data/indices/index_format.h"
#include "data/indices/index_text.h"
#include "text/messages.h"

namespace fof2 {

namespace {

using namespace indices;

struct Frequency {
  std::string_view heading;
  std::string_view index;
};

// The published header spells the last heading "9.4 GHzss".
constexpr Frequency Frequencies[] = {{"1 GHz", "f30"},
                                     {"2 GHz", "f15"},
                                     {"3.75 GHz", "f8"},
                                     {"9.4 GHz", "f3_2"},
                                     {"9.4 GHzss", "f3_2"}};

// The headings' columns in the builder, or the problem.
std::string MapHeader(const std::vector<std::string_view>& fields,
                      std::vector<std::size_t>& columns) {
  if (fields.empty() || fields[0] != "Date") return "the first heading is not Date";
  const std::vector<std::string_view> names = {"f30", "f15", "f8", "f3_2"};
  for (std::size_t i = 1; i < fields.size(); ++i) {
    const auto* known = std::find_if(std::begin(Frequencies), std::end(Frequencies),
                                     [&](const Frequency& f) { return f.heading == fields[i]; });
    if (known == std::end(Frequencies)) {
      return TrFormat("heading '{1}' is not 1 GHz, 2 GHz, 3.75 GHz or 9.4 GHz", {fields[i]});
    }
    const auto column = static_cast<std::size_t>(
        std::find(names.begin(), names.end(), known->index) - names.begin());
    if (std::find(columns.begin(), columns.end(), column) != columns.end()) {
      return TrFormat("heading '{1}' comes twice", {fields[i]});
    }
    columns.push_back(column);
  }
  return {};
}

}  // namespace

IndexFileReading ReadNorp(std::string_view text, const std::string& path, const std::string&) {
  ReadingBuilder builder(path, {"f30", "f15", "f8", "f3_2"});
  std::vector<std::size_t> columns;  // of the builder, by field after the date
  bool header = false;
  ForEachLine(text, [&](int line, std::string_view content) {
    if (Trim(content).empty()) return true;
    const std::vector<std::string_view> fields = SplitAt(content, ',');
    if (!header) {
      // The title lines before the header.
      if (!content.starts_with("Date,")) {
        if (line > 3) throw LineError(path, line, Tr("no header line 'Date,1 GHz,…' before it"));
        return true;
      }
      if (const std::string problem = MapHeader(fields, columns); !problem.empty()) {
        throw LineError(path, line, problem);
      }
      header = true;
      return true;
    }
    if (fields.size() != columns.size() + 1) {
      throw LineError(
          path, line,
          TrFormat("has {1} fields, the header {2}",
                   {std::to_string(fields.size()), std::to_string(columns.size() + 1)}));
    }
    const std::optional<int> day = ParseDayText(Unquote(fields[0]));
    if (!day) {
      throw LineError(path, line,
                      TrFormat("date '{1}' is not a date like \"1957-03-01\"", {fields[0]}));
    }
    builder.StartRow(*day, line);
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const std::string_view field = fields[i + 1];
      if (field.empty() || field == "NaN") continue;
      builder.Set(columns[i], ValueText(path, line, Frequencies[columns[i]].heading, field));
    }
    return true;
  });
  if (!header) throw FileError(path, std::string(Tr("has no header line 'Date,1 GHz,…'")));
  return builder.Finish();
}

}  // namespace fof2
