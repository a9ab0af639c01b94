// The GFZ Potsdam list of Kp, ap, Ap, SN and F10.7: header lines beginning with '#', then a row a
// day of 28 blank-separated numbers, Ap the 24th, SN the 25th, F10.7obs the 26th and F10.7adj the
// 27th; -1 is no value.
#include "data/indices/index_format.h"
#include "data/indices/index_text.h"

namespace fof2 {

namespace {

using namespace indices;

constexpr std::size_t FieldsPerRow = 28;

// In the builder's order: f107obs, f107adj, sn, ap.
constexpr FieldColumn Columns[] = {{26, "F10.7obs"}, {27, "F10.7adj"}, {25, "SN"}, {24, "Ap"}};

}  // namespace

IndexFileReading ReadGfzList(std::string_view text, const std::string& path, const std::string&) {
  ReadingBuilder builder(path, {"f107obs", "f107adj", "sn", "ap"});
  ForEachLine(text, [&](int line, std::string_view content) {
    const std::string_view trimmed = Trim(content);
    if (trimmed.empty() || trimmed.starts_with('#')) return true;
    const std::vector<std::string_view> fields = SplitBlanks(trimmed);
    StartDayRow(builder, path, line, fields, FieldsPerRow,
                "has {1} fields, a day row of the GFZ list {2}", "{1} {2} {3} is not a date");
    for (std::size_t i = 0; i < std::size(Columns); ++i) {
      std::string value = ValueText(path, line, Columns[i].what, fields[Columns[i].field - 1]);
      if (!IsNegative(value)) builder.Set(i, std::move(value));
    }
    return true;
  });
  return builder.Finish();
}

}  // namespace fof2
