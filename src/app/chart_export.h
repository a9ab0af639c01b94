// Charts out of the window: figures as PNG, PDF or SVG files, and the points as text.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

class QCustomPlot;

namespace fof2 {

enum class FigureFormat { Png, Pdf, Svg };

// The format a file name asks for by its extension (".png", ".pdf", ".svg", any case), if any.
std::optional<FigureFormat> FigureFormatOf(const QString& path);

// A chart drawn into a figure at `place` (figure pixels), at that size.
struct PlacedChart {
  QCustomPlot* chart;
  QRect place;
};

// The charts drawn at their places on a white figure of `size`.
struct Figure {
  std::vector<PlacedChart> charts;
  QSize size;
};

// One chart alone, at its size on the screen.
Figure ChartFigure(QCustomPlot* chart);

// Charts at their places relative to the smallest rectangle that holds them all (their
// geometries are taken in their common parent's coordinates).
Figure ChartsFigure(const std::vector<QCustomPlot*>& charts);

// A figure that cannot be written; what() names the file and why.
class ExportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes the figure in the format of `path`'s extension: PNG with `pngScale` pixels per figure
// pixel, PDF and SVG as vectors on a page of the figure's size in points. The file is replaced
// only once the whole figure is written. Throws ExportError.
void SaveFigure(const Figure& figure, const QString& path, double pngScale = 2.0);

// The figure as a picture, `scale` pixels per figure pixel.
QImage RenderFigure(const Figure& figure, double scale = 1.0);

// The header of the data columns: the series, then x and y with their quantities and units.
struct DataColumns {
  QString series;
  QString x;
  QString y;
};

// What a chart's series hold, one row per point under the header: the series' name, x, y.
// `separator` is a TAB for the clipboard or a comma for CSV (where a field with a comma, a quote
// or a line end is quoted). A value that is not a number is left empty. Numbers are written with a
// point, as the shortest text that reads back to the same double.
QString ChartDataText(QCustomPlot* chart, const DataColumns& columns, QChar separator);

}  // namespace fof2
