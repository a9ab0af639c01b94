// The CelesTrak/CSSI space-weather file (version 1.2): of its blocks only BEGIN OBSERVED … END
// OBSERVED holds measurements, one row a day of 33 blank-separated numbers; the blocks after it
// are predictions. The file fills the gaps of its sources with repeated values and does not say
// where: its rows cannot tell a measured day from a filled one.
#include "data/indices/index_format.h"
#include "data/indices/index_text.h"
#include "text/messages.h"

namespace fof2 {

namespace {

using namespace indices;

constexpr std::size_t FieldsPerRow = 33;

// In the builder's order: f107obs, f107adj, sn, ap.
constexpr FieldColumn Columns[] = {{31, "F10.7obs"}, {27, "F10.7adj"}, {26, "ISN"}, {23, "Ap"}};

}  // namespace

IndexFileReading ReadCssi(std::string_view text, const std::string& path, const std::string&) {
  ReadingBuilder builder(path, {"f107obs", "f107adj", "sn", "ap"});
  enum { Before, Inside, After } block = Before;
  ForEachLine(text, [&](int line, std::string_view content) {
    const std::string_view trimmed = Trim(content);
    if (block == Before) {
      if (trimmed == "BEGIN OBSERVED") block = Inside;
      return true;
    }
    if (trimmed == "END OBSERVED") {
      block = After;
      return false;
    }
    if (trimmed.empty()) return true;
    const std::vector<std::string_view> fields = SplitBlanks(trimmed);
    StartDayRow(builder, path, line, fields, FieldsPerRow,
                "has {1} fields, a row of the observed block {2}", "{1} {2} {3} is not a date");
    for (std::size_t i = 0; i < std::size(Columns); ++i) {
      builder.Set(i, ValueText(path, line, Columns[i].what, fields[Columns[i].field - 1]));
    }
    return true;
  });
  if (block == Before) {
    throw FileError(path, std::string(Tr("has no line BEGIN OBSERVED: it is not a CSSI "
                                         "space-weather file")));
  }
  if (block == Inside) {
    throw FileError(path, std::string(Tr("ends inside the observed block (no line END "
                                         "OBSERVED): it is cut short")));
  }
  return builder.Finish();
}

}  // namespace fof2
