// The daily total sunspot number of WDC-SILSO (Royal Observatory of Belgium) as CSV without a
// header: "year;month;day;decimal year;SN;sd;nobs;definitive", -1 for no value.
#include "data/indices/index_format.h"
#include "data/indices/index_text.h"

namespace fof2 {

namespace {

using namespace indices;

constexpr std::size_t FieldsPerRow = 8;

}  // namespace

IndexFileReading ReadSilso(std::string_view text, const std::string& path, const std::string&) {
  ReadingBuilder builder(path, {"sn"});
  ForEachLine(text, [&](int line, std::string_view content) {
    if (Trim(content).empty()) return true;
    const std::vector<std::string_view> fields = SplitAt(content, ';');
    StartDayRow(builder, path, line, fields, FieldsPerRow,
                "has {1} fields, a row year;month;day;decimal year;SN;sd;nobs;"
                "definitive {2}",
                "{1};{2};{3} is not a date");
    std::string value = ValueText(path, line, "SN", fields[4]);
    if (!IsNegative(value)) builder.Set(0, std::move(value));
    return true;
  });
  return builder.Finish();
}

}  // namespace fof2
