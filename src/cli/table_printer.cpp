// The readable table and the CSV of the series a batch command drew.
#include "cli/table_printer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "cli/text_fields.h"
#include "data/solar_index.h"
#include "text/csv_field.h"
#include "text/messages.h"
#include "text/utf8.h"
#include "views/series_table.h"
#include "views/sorted_points.h"

namespace fof2 {

namespace {

struct ColourName {
  Colour colour;
  const char* name;
};
constexpr ColourName ColourNames[] = {{Blue, "blue"}, {Red, "red"}, {Green, "green"}};

std::string ReadableColour(Colour colour) {
  for (const ColourName& known : ColourNames) {
    if (known.colour == colour) return std::string(Tr(known.name));
  }
  return ColourText(colour);
}

void Write(std::FILE* file, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), file);
}

std::string PadLeft(const std::string& text, std::size_t width) {
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

Chart ChartAt(std::size_t index) { return static_cast<Chart>(index); }

// A NaN is an empty cell: a gap a spreadsheet leaves out of its sums and charts.
std::string CsvNumber(double value, Stored stored) {
  return std::isnan(value) ? "" : StoredNumberText(value, stored);
}

}  // namespace

TablePrinter::Series& TablePrinter::At(Chart chart, int series) {
  const auto c = static_cast<std::size_t>(chart);
  if (c >= charts_.size() || !FindSeries(chart, series)) {
    throw std::out_of_range(std::string(ChartName(chart)) + " has no series " +
                            std::to_string(series));
  }
  return charts_[c][static_cast<std::size_t>(series)];
}

void TablePrinter::ClearSeries(Chart chart, int series) {
  Series& s = At(chart, series);
  s.touched = true;
  s.points.clear();
}

void TablePrinter::AddPoint(Chart chart, int series, double x, double y, std::string_view,
                            Colour colour) {
  Series& s = At(chart, series);
  s.touched = true;
  InsertByX(s.points, x, Point{x, y, colour}, [](const Point& p) { return p.x; });
}

void TablePrinter::SetTitle(Chart chart, std::string_view text) {
  titles_.at(static_cast<std::size_t>(chart)) = std::string(text);
}

void TablePrinter::AppendLog(std::string_view line) {
  Write(csv_ ? err_ : out_, PrintableText(line) + "\n");
}

void TablePrinter::Warn(std::string_view message) { PrintWarning(err_, message); }

void TablePrinter::Finish() {
  if (csv_) {
    PrintCsv();
  } else {
    PrintTable();
  }
  std::fflush(out_);
}

void TablePrinter::ReportError(std::string_view message) {
  Write(err_, "fof2trend: " + PrintableText(message) + "\n");
}

// One block per title and per series, blocks parted by an empty line.
void TablePrinter::PrintTable() const {
  bool first = true;
  const auto block = [&](const std::string& text) {
    Write(out_, (first ? "" : "\n") + text);
    first = false;
  };
  for (std::size_t c = 0; c < charts_.size(); ++c) {
    const std::string chart = ChartName(ChartAt(c));
    if (titles_[c]) block(TrFormat("{1} title: {2}", {chart, *titles_[c]}) + "\n");
    for (std::size_t i = 0; i < charts_[c].size(); ++i) {
      const Series& series = charts_[c][i];
      if (!series.touched) continue;
      const std::size_t count = series.points.size();
      std::string text =
          TrFormat(
              count == 1 ? "{1} series {2} ({3}): {4} point" : "{1} series {2} ({3}): {4} points",
              {chart, std::to_string(i), FindSeries(ChartAt(c), static_cast<int>(i))->layoutName,
               std::to_string(count)}) +
          "\n";
      std::vector<std::array<std::string, 3>> rows;
      std::array<std::size_t, 2> width{1, 1};
      for (const Point& p : series.points) {
        rows.push_back(
            {ReadableNumberText(p.x), ReadableNumberText(p.y), ReadableColour(p.colour)});
        width[0] = std::max(width[0], rows.back()[0].size());
        width[1] = std::max(width[1], rows.back()[1].size());
      }
      if (!rows.empty()) {
        text += "  " + PadLeft("x", width[0]) + "  " + PadLeft("y", width[1]) + "  " +
                std::string(Tr("colour")) + "\n";
      }
      for (const auto& row : rows) {
        text += "  " + PadLeft(row[0], width[0]) + "  " + PadLeft(row[1], width[1]) + "  " +
                row[2] + "\n";
      }
      block(text);
    }
  }
}

// Every series the view shows, in the series table's order (one it does not name, were a view
// to draw there, by its chart and index, its values as doubles).
void TablePrinter::PrintCsv() const {
  struct Column {
    std::string xHeading, yHeading;
    Stored xStored, yStored;
    const std::vector<Point>* points;
  };
  std::vector<Column> columns;
  std::size_t rows = 0;
  for (const SeriesInfo& info : SeriesTable) {
    const Series& series = charts_[static_cast<std::size_t>(info.chart)][info.index];
    const SeriesMeaning* y = SeriesMeaningOf(*csv_, info.chart, info.index);
    const SeriesMeaning* x = AxisMeaningOf(*csv_, info.chart);
    if (y != nullptr && x != nullptr) {
      columns.push_back({AxisMeaningText(*csv_, info.chart, index_), MeaningText(*y),
                         StoredXOf(*csv_, info.chart),
                         StoredValuesOf(*csv_, info.chart, info.index), &series.points});
    } else if (!series.points.empty()) {
      const std::string name =
          std::string(ChartName(info.chart)) + " series " + std::to_string(info.index);
      columns.push_back({name + " x", name, Stored::Double, Stored::Double, &series.points});
    } else {
      continue;
    }
    rows = std::max(rows, series.points.size());
  }
  std::string line;
  for (const Column& column : columns) {
    if (!line.empty()) line += ',';
    line.append(CsvField(column.xHeading)).append(",").append(CsvField(column.yHeading));
    (line += ",") += Tr("цвет");
  }
  Write(out_, line + "\n");
  for (std::size_t row = 0; row < rows; ++row) {
    line.clear();
    for (std::size_t k = 0; k < columns.size(); ++k) {
      if (k > 0) line += ",";
      const std::vector<Point>& points = *columns[k].points;
      if (row >= points.size()) {
        line += ",,";
        continue;
      }
      const Point& p = points[row];
      line.append(CsvNumber(p.x, columns[k].xStored)).append(",");
      line.append(CsvNumber(p.y, columns[k].yStored)).append(",");
      line.append(RgbColourText(p.colour));
    }
    Write(out_, line + "\n");
  }
  for (std::size_t c = 0; c < charts_.size(); ++c) {
    if (titles_[c]) {
      Write(err_, TrFormat("{1} title: {2}", {ChartName(ChartAt(c)), *titles_[c]}) + "\n");
    }
  }
}

}  // namespace fof2
