// Charts out of the window: figures as PNG, PDF or SVG files, and the points as text.
#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

#include "app/chart_meanings.h"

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

// A line of text of the figure itself (a caption), drawn at its place, centred.
struct FigureText {
  QString text;
  QFont font;
  QRectF place;
};

// How a figure for print is written, where the window's export differs.
struct PrintSettings {
  QSizeF pageMm;  // the PDF page and the SVG's size; the figure is scaled onto it
  int dpi = 0;    // a PNG's pixels to the inch, written into the file
};

// The charts drawn at their places on a white figure of `size`, with its texts on top.
struct Figure {
  std::vector<PlacedChart> charts;
  QSize size;
  std::vector<FigureText> texts;
  std::optional<PrintSettings> print;  // none: the window's export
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

// Writes `bytes` to `path` whole or not at all (the old file stays as it was). Throws ExportError
// naming the file.
void WriteExportFile(const QString& path, const QByteArray& bytes);

// Writes the figure in the format of `path`'s extension: PNG with `pngScale` pixels per figure
// pixel, PDF and SVG as vectors on a page of the figure's size in points. A figure for print
// has the page of its settings, its PNG their dpi, and each text of its SVG one element. The
// file is replaced only once the whole figure is written. Throws ExportError.
void SaveFigure(const Figure& figure, const QString& path, double pngScale = 2.0);

// The figure as a picture, `scale` pixels per figure pixel.
QImage RenderFigure(const Figure& figure, double scale = 1.0);

// The words of the data's header beside the meanings: the series column and the values'.
struct DataHeader {
  QString series;
  QString value;
};

// What a chart's series hold, one row per point under a header: the series, the x (named by
// `meanings`, "x" when unnamed) and the value, with the unit the chart's series share; were
// their units to differ, each row's series names its own. `separator` is a TAB for the clipboard
// or a comma for CSV (where a field with a comma, a quote or a line end is quoted). A value that
// is not a number is left empty. Numbers are spelled as the batch CSV spells them: with a point,
// the shortest text that reads back to the same value in the type the view stored it in (a 32-bit
// value read from a file as 8.7).
QString ChartDataText(QCustomPlot* chart, const ChartMeanings& meanings, const DataHeader& header,
                      QChar separator);

}  // namespace fof2
