// Decoding exported figures for the tests.
#include "figure_checks.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTransform>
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

std::vector<SvgLabel> SvgLabels(const QByteArray& svg) {
  static const QImage device(1, 1, QImage::Format_RGB32);  // 96 dpi: a pixel of the SVG
  const QString text = QString::fromUtf8(svg);
  const QRegularExpression element(
      QStringLiteral(R"re(<g\b([^>]*)>|<text\b([^>]*)>([^<]*)</text>)re"));
  const QRegularExpression matrix(QStringLiteral(
      R"re(transform="matrix\(([-0-9.e]+),([-0-9.e]+),([-0-9.e]+),([-0-9.e]+),([-0-9.e]+),([-0-9.e]+)\)")re"));
  auto attribute = [](const QString& attributes, const char* name) {
    const QRegularExpression pattern(QStringLiteral("\\b%1=\"([^\"]*)\"").arg(QLatin1String(name)));
    return pattern.match(attributes).captured(1);
  };
  std::vector<SvgLabel> labels;
  QTransform transform;
  for (const QRegularExpressionMatch& m : element.globalMatch(text)) {
    if (!m.captured(1).isNull()) {
      const QRegularExpressionMatch t = matrix.match(m.captured(1));
      transform = t.hasMatch() ? QTransform(t.captured(1).toDouble(), t.captured(2).toDouble(),
                                            t.captured(3).toDouble(), t.captured(4).toDouble(),
                                            t.captured(5).toDouble(), t.captured(6).toDouble())
                               : QTransform();
      continue;
    }
    const QString attributes = m.captured(2);
    SvgLabel label;
    label.text = m.captured(3).trimmed().replace(QLatin1String("&amp;"), QLatin1String("&"));
    label.fontSize = attribute(attributes, "font-size").toDouble();
    QFont font(attribute(attributes, "font-family"));
    font.setPointSizeF(label.fontSize * 0.75);
    font.setWeight(static_cast<QFont::Weight>(attribute(attributes, "font-weight").toInt()));
    const QFontMetricsF metrics(font, &device);
    const QPointF at(attribute(attributes, "x").toDouble(), attribute(attributes, "y").toDouble());
    const QRectF box(at.x(), at.y() - metrics.ascent(), metrics.horizontalAdvance(label.text),
                     metrics.ascent() + metrics.descent());
    label.box = transform.mapRect(box);
    labels.push_back(label);
  }
  return labels;
}

}  // namespace fof2::test
