// The --ops format: "clear", "point", "title", "log" and a final "error" line, fields by TAB.
#include "cli/ops_printer.h"

#include <string>

#include "cli/text_fields.h"

namespace fof2 {

void OpsPrinter::Line(std::initializer_list<std::string_view> fields) {
  std::string line;
  for (const std::string_view field : fields) {
    if (!line.empty()) line += '\t';
    line += field;
  }
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), out_);
  // A reader of a pipe sees each operation when it is issued, also when the run dies later.
  std::fflush(out_);
}

void OpsPrinter::ClearSeries(Chart chart, int series) {
  Line({"clear", ChartName(chart), std::to_string(series)});
}

// The label is always empty in this system, so it has no field.
void OpsPrinter::AddPoint(Chart chart, int series, double x, double y, std::string_view,
                          Colour colour) {
  Line({"point", ChartName(chart), std::to_string(series), ExactNumberText(x), ExactNumberText(y),
        ColourText(colour)});
}

void OpsPrinter::SetTitle(Chart chart, std::string_view text) {
  Line({"title", ChartName(chart), EscapedText(text)});
}

void OpsPrinter::AppendLog(std::string_view line) { Line({"log", EscapedText(line)}); }

void OpsPrinter::Warn(std::string_view message) { PrintWarning(err_, message); }

void OpsPrinter::Finish() { std::fflush(out_); }

void OpsPrinter::ReportError(std::string_view message) {
  Line({"error", EscapedText(message)});
  std::fflush(out_);
}

}  // namespace fof2
