// Any one daily index as a CSV of its own (a Mg II composite, an EUV proxy, a user's series): a
// header line, then rows "date,value" with the date as YYYY-MM-DD; an empty value or NaN is none,
// lines beginning with '#' are comments.
#include "data/indices/index_date.h"
#include "data/indices/index_format.h"
#include "data/indices/index_text.h"
#include "text/messages.h"

namespace fof2 {

namespace {

using namespace indices;

bool IsNone(std::string_view value) {
  return value.empty() || value == "NaN" || value == "nan" || value == "NA";
}

}  // namespace

IndexFileReading ReadIndexCsv(std::string_view text, const std::string& path,
                              const std::string& name) {
  ReadingBuilder builder(path, {name});
  bool header = false;
  ForEachLine(text, [&](int line, std::string_view content) {
    const std::string_view trimmed = Trim(content);
    if (trimmed.empty() || trimmed.starts_with('#')) return true;
    const std::vector<std::string_view> fields = SplitAt(trimmed, ',');
    if (!header) {
      if (fields.size() != 2 || ParseDayText(Unquote(fields[0]))) {
        throw LineError(path, line, Tr("is not a header line of two names such as date,value"));
      }
      header = true;
      return true;
    }
    if (fields.size() != 2) {
      throw LineError(
          path, line,
          TrFormat("has {1} fields, a row date,value 2", {std::to_string(fields.size())}));
    }
    const std::optional<int> day = ParseDayText(Unquote(fields[0]));
    if (!day) {
      throw LineError(path, line,
                      TrFormat("date '{1}' is not a date like 2001-02-03", {fields[0]}));
    }
    builder.StartRow(*day, line);
    const std::string_view value = Unquote(fields[1]);
    if (!IsNone(value)) builder.Set(0, ValueText(path, line, name, value));
    return true;
  });
  return builder.Finish();
}

}  // namespace fof2
