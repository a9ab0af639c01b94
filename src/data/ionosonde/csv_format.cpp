// A plain CSV a user makes from any source: a header line, then rows "time,fof2[,score]" with an
// ISO UTC time and fof2 in MHz. An empty fof2 (or NaN, NA) is no sample; '#' lines are comments.
#include <algorithm>
#include <string>

#include "data/ionosonde/ionosonde_format.h"
#include "text/blanks.h"
#include "text/messages.h"
#include "text/utf8.h"

namespace fof2 {

namespace {

constexpr std::size_t MaxFields = 3;

// A field without the blanks and the double quotes a spreadsheet may put around it.
std::string_view Unquote(std::string_view field) {
  field = TrimBlanks(field);
  if (field.size() >= 2 && field.front() == '"' && field.back() == '"') {
    field = TrimBlanks(field.substr(1, field.size() - 2));
  }
  return field;
}

std::string_view FirstField(std::string_view line) {
  return Unquote(line.substr(0, std::min(line.find(','), line.size())));
}

// The header is a line of names; a first line that already holds a time is a row.
bool FirstLineIsHeader(std::string_view line) {
  return !ParseIsoTime(FirstField(line)).has_value();
}

std::string ApplyHeader(std::string_view, SourceHeader&) { return {}; }

bool IsMissingMarker(std::string_view value) {
  return value.empty() || (value.size() == 3 && ionosonde::StartsWithNoCase(value, "nan")) ||
         (value.size() == 2 && ionosonde::StartsWithNoCase(value, "na"));
}

std::string ReadRow(std::string_view line, const SourceHeader&, IonosondeRow& row) {
  std::string_view fields[MaxFields];
  std::size_t count = 0;
  for (std::size_t start = 0;;) {
    const std::size_t comma = std::min(line.find(',', start), line.size());
    if (count == MaxFields) return std::string(Tr("has more than 3 fields (time,fof2,score)"));
    fields[count++] = Unquote(line.substr(start, comma - start));
    if (comma == line.size()) break;
    start = comma + 1;
  }
  if (count < 2) return std::string(Tr("misses a field: a row is time,fof2 or time,fof2,score"));
  const std::optional<Micros> utc = ParseIsoTime(fields[0]);
  if (!utc) {
    return TrFormat("time '{1}' is not an ISO time like 2019-01-01T00:15:00Z",
                    {Excerpt(fields[0])});
  }
  row.time = *utc;
  row.score = NoScore;
  if (count == 3 && !fields[2].empty() && !ionosonde::ReadScore(fields[2], row.score)) {
    return TrFormat("score '{1}' is not a whole number", {Excerpt(fields[2])});
  }
  if (IsMissingMarker(fields[1])) {
    row.isSample = false;
    row.valueText = fields[1];
    return {};
  }
  return ionosonde::ReadMegahertz(fields[1], row);
}

}  // namespace

const IonosondeFormat CsvFormat = {SourceHeader{{}, std::nullopt, 0, 2, 1, 3}, FirstLineIsHeader,
                                   ApplyHeader, ReadRow};

}  // namespace fof2
