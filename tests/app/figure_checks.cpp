// Decoding exported figures for the tests.
#include "figure_checks.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <cstdlib>

namespace fof2::test {

double ShareOf(const QImage& image, QColor colour) {
  qint64 count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 &&
          std::abs(c.blue() - colour.blue()) < 40) {
        ++count;
      }
    }
  }
  return static_cast<double>(count) / (static_cast<double>(image.width()) * image.height());
}

void ExpectDrawnChart(const QImage& image) {
  ASSERT_FALSE(image.isNull());
  EXPECT_GT(ShareOf(image, Qt::white), 0.5);
  EXPECT_GT(ShareOf(image, Qt::black), 0.001);
  EXPECT_GT(ShareOf(image, Qt::blue), 0.0005);
}

QImage PdfPage(const QString& pdf, const QString& png) {
  QProcess render;
  render.start(QStringLiteral("pdftoppm"),
               {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                QStringLiteral("-singlefile"), pdf, png.chopped(4)});
  EXPECT_TRUE(render.waitForFinished(20000)) << "pdftoppm (poppler-utils) did not run";
  EXPECT_EQ(render.exitCode(), 0);
  return QImage(png);
}

QImage SvgPicture(const QString& svg, QSize size) {
  QSvgRenderer renderer(svg);
  if (!renderer.isValid()) return {};
  QImage image(size, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}

}  // namespace fof2::test
