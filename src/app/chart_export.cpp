// Painting charts into pictures, PDF pages and SVG documents; their points as text.
#include "app/chart_export.h"

#include <qcustomplot.h>

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cmath>

#include "app/svg_texts.h"
#include "storage/file_error.h"
#include "storage/single_file.h"
#include "text/messages.h"
#include "views/stored_number.h"

namespace fof2 {

namespace {

struct Extension {
  const char* suffix;
  FigureFormat format;
};
constexpr Extension Extensions[] = {
    {"png", FigureFormat::Png}, {"pdf", FigureFormat::Pdf}, {"svg", FigureFormat::Svg}};

// The messages of a failed export, in one place.
struct ExportMessages {
  const char* noFormat = "the name must end in .png, .pdf or .svg";
  const char* empty = "nothing to draw";
  const char* badScale = "the scale must lie above 0 and at most 16";
  const char* notWritten = "the picture was not written";
  const char* tooLarge = "the picture of {1} x {2} pixels does not fit in memory";
};
constexpr ExportMessages Messages;

QString CoreText(const char* text) {
  const std::string_view shown = Tr(text);
  return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}

constexpr int PngQuality = 80;

// Draws every chart at its place. QCustomPlot lays a chart out for the size it is drawn at, so a
// chart is drawn at its place's size.
void PaintCharts(QCPPainter& painter, const Figure& figure, bool vector) {
  painter.fillRect(QRect(QPoint(0, 0), figure.size), Qt::white);
  for (const PlacedChart& placed : figure.charts) {
    painter.save();
    painter.translate(placed.place.topLeft());
    painter.setClipRect(QRect(QPoint(0, 0), placed.place.size()));
    if (vector) painter.setMode(QCPPainter::pmVectorized);
    placed.chart->toPainter(&painter, placed.place.width(), placed.place.height());
    painter.restore();
  }
  for (const FigureText& text : figure.texts) {
    painter.save();
    painter.setFont(text.font);
    painter.setPen(Qt::black);
    painter.drawText(text.place, Qt::AlignCenter, text.text);
    painter.restore();
  }
}

[[noreturn]] void Fail(const QString& path, const QString& why) {
  throw ExportError(
      QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why).toStdString());
}

void WritePdf(const Figure& figure, QIODevice& device) {
  QPdfWriter writer(&device);
  writer.setCreator(QStringLiteral("fof2trend"));
  // One page of the figure's size, a figure pixel to a point, as QCustomPlot's own PDF export.
  QPageLayout layout;
  layout.setMode(QPageLayout::FullPageMode);
  layout.setOrientation(QPageLayout::Portrait);
  layout.setMargins(QMarginsF(0, 0, 0, 0));
  layout.setPageSize(
      figure.print
          ? QPageSize(figure.print->pageMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch)
          : QPageSize(figure.size, QPageSize::Point, QString(), QPageSize::ExactMatch));
  writer.setPageLayout(layout);
  // Fonts are sized in points at the device's resolution: at the screen's 96 dpi the text keeps
  // its size beside the lines.
  writer.setResolution(96);
  QCPPainter painter;
  if (!painter.begin(&writer)) return;
  painter.setMode(QCPPainter::pmNoCaching);
  painter.setWindow(QRect(QPoint(0, 0), figure.size));
  PaintCharts(painter, figure, true);
  painter.end();
}

void WriteSvg(const Figure& figure, QIODevice& device) {
  QSvgGenerator generator;
  generator.setOutputDevice(&device);
  generator.setSize(figure.size);
  generator.setViewBox(QRect(QPoint(0, 0), figure.size));
  // Fonts are sized in points at the device's resolution: at the screen's 96 dpi the text keeps
  // its size beside the lines, and a browser shows the figure at its pixel size.
  generator.setResolution(96);
  generator.setTitle(QStringLiteral("fof2trend"));
  QCPPainter painter;
  if (!painter.begin(&generator)) return;
  painter.setMode(QCPPainter::pmNoCaching);
  PaintCharts(painter, figure, true);
  painter.end();
}

// A figure for print: each label one text element, for a vector editor to change a word.
void WriteJoinedSvg(const Figure& figure, QIODevice& device) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  WriteSvg(figure, buffer);
  device.write(JoinSvgTexts(buffer.data()));
}

// As the batch CSV spells a cell: a gap (NaN) empty, a value by the shortest text of its type.
QString NumberText(double value, Stored stored) {
  if (std::isnan(value)) return {};
  return QString::fromStdString(StoredNumberText(value, stored));
}

QString Field(const QString& text, QChar separator) {
  if (separator != QLatin1Char(',')) return text;
  if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
      !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) {
    return text;
  }
  QString quoted = text;
  quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace

std::optional<FigureFormat> FigureFormatOf(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  for (const Extension& e : Extensions) {
    if (suffix == QLatin1String(e.suffix)) return e.format;
  }
  return std::nullopt;
}

Figure ChartFigure(QCustomPlot* chart) {
  Figure figure;
  figure.charts.push_back({chart, QRect(QPoint(0, 0), chart->size())});
  figure.size = chart->size();
  return figure;
}

Figure ChartsFigure(const std::vector<QCustomPlot*>& charts) {
  QRect bounds;
  for (QCustomPlot* chart : charts) bounds |= chart->geometry();
  Figure figure;
  figure.size = bounds.size();
  for (QCustomPlot* chart : charts) {
    figure.charts.push_back({chart, chart->geometry().translated(-bounds.topLeft())});
  }
  return figure;
}

QImage RenderFigure(const Figure& figure, double scale) {
  QImage image(QSize(static_cast<int>(std::lround(figure.size.width() * scale)),
                     static_cast<int>(std::lround(figure.size.height() * scale))),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QCPPainter painter;
  if (!painter.begin(&image)) return image;
  painter.setMode(QCPPainter::pmNoCaching);
  painter.scale(scale, scale);
  PaintCharts(painter, figure, false);
  painter.end();
  return image;
}

namespace {

QImage PngImage(const Figure& figure, double scale) {
  QImage image = RenderFigure(figure, scale).convertToFormat(QImage::Format_RGB32);
  if (figure.print && figure.print->dpi > 0) {
    const int perMetre = static_cast<int>(std::lround(figure.print->dpi / 0.0254));
    image.setDotsPerMeterX(perMetre);
    image.setDotsPerMeterY(perMetre);
  }
  return image;
}

}  // namespace

void SaveFigure(const Figure& figure, const QString& path, double pngScale) {
  const std::optional<FigureFormat> format = FigureFormatOf(path);
  if (!format) Fail(path, CoreText(Messages.noFormat));
  if (figure.size.isEmpty()) Fail(path, CoreText(Messages.empty));
  if (*format == FigureFormat::Png && !(pngScale > 0 && pngScale <= 16)) {
    Fail(path, CoreText(Messages.badScale));
  }
  // Drawn into memory first, then written with every byte checked: a disk that fills up leaves
  // the old file (or none), never a cut figure.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  switch (*format) {
    case FigureFormat::Png: {
      // Opaque, without an alpha channel, at a fast zlib level (PNG quality 80 is level 1): the
      // mostly white figure is written in two thirds of the time for a file a sixth larger.
      const QImage image = PngImage(figure, pngScale);
      if (image.isNull()) {  // QImage gives a null image when its pixels cannot be allocated
        const std::string why = TrFormat(
            Messages.tooLarge, {std::to_string(std::lround(figure.size.width() * pngScale)),
                                std::to_string(std::lround(figure.size.height() * pngScale))});
        Fail(path, QString::fromStdString(why));
      }
      if (!image.save(&buffer, "PNG", PngQuality)) Fail(path, CoreText(Messages.notWritten));
      break;
    }
    case FigureFormat::Pdf:
      WritePdf(figure, buffer);
      break;
    case FigureFormat::Svg:
      if (figure.print) {
        WriteJoinedSvg(figure, buffer);
      } else {
        WriteSvg(figure, buffer);
      }
      break;
  }
  buffer.close();
  WriteExportFile(path, bytes);
}

void WriteExportFile(const QString& path, const QByteArray& bytes) {
  try {
    WriteSingleFile(
        QFile::encodeName(path).toStdString(),
        std::as_bytes(std::span(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
  } catch (const FileError& error) {
    throw ExportError(error.what());
  }
}

QString ChartDataText(QCustomPlot* chart, const ChartMeanings& meanings, const DataHeader& header,
                      QChar separator) {
  bool sharedUnit = !meanings.series.empty();
  for (const ChartMeanings::Series& series : meanings.series) {
    sharedUnit = sharedUnit && series.unit == meanings.series.front().unit;
  }
  const QString unit = sharedUnit ? meanings.series.front().unit : QString();
  auto withUnit = [](const QString& name, const QString& unit) {
    return unit.isEmpty() ? name : QStringLiteral("%1, %2").arg(name, unit);
  };
  const QString lineEnd = QStringLiteral("\n");
  QString text = Field(header.series, separator) + separator +
                 Field(meanings.x.isEmpty() ? QStringLiteral("x") : meanings.x, separator) +
                 separator + Field(withUnit(header.value, unit), separator) + lineEnd;
  for (int i = 0; i < chart->graphCount(); ++i) {
    const auto index = static_cast<std::size_t>(i);
    const ChartMeanings::Series series =
        index < meanings.series.size() ? meanings.series[index] : ChartMeanings::Series{};
    const QString name =
        Field(sharedUnit ? series.name : withUnit(series.name, series.unit), separator);
    for (const QCPGraphData& point : *chart->graph(i)->data()) {
      text += name + separator + NumberText(point.key, meanings.xStored) + separator +
              NumberText(point.value, series.stored) + lineEnd;
    }
  }
  return text;
}

}  // namespace fof2
