// Reading exported figures back: PNG decoded, PDF pages through poppler's pdftoppm, SVG through
// Qt SVG, and checks that a picture shows a drawn chart.
#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>
#include <vector>

namespace fof2::test {

// Share of the picture's pixels of about this colour.
double ShareOf(const QImage& image, QColor colour);

// A drawn chart: mostly white, with black axes and text and the blue points of series 0 in it.
void ExpectDrawnChart(const QImage& image);

// The PDF's first page at 72 dpi (a pixel to a point), written as `png` on the way.
QImage PdfPage(const QString& pdf, const QString& png);

// The SVG drawn onto a white picture of `size`; null when it cannot be read.
QImage SvgPicture(const QString& svg, QSize size);

// A text element of an SVG that Qt wrote: its text, font size (SVG pixels) and the box it
// takes on the figure, measured here with the font it names.
struct SvgLabel {
  QString text;
  double fontSize = 0;
  QRectF box;
};
std::vector<SvgLabel> SvgLabels(const QByteArray& svg);

}  // namespace fof2::test
