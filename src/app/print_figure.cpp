// Laying the copies of the charts out on the page of a figure style.
#include "app/print_figure.h"

#include <qcustomplot.h>

#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "app/chart_adapter.h"
#include "app/figure_looks.h"

namespace fof2 {

namespace {

int MmToPixels(double mm) { return static_cast<int>(std::lround(mm / 25.4 * 96.0)); }

// Each chart about this much as high as wide when the style leaves the height to the width.
constexpr double ChartAspect = 0.62;

QFont CaptionFont(const FigureStyle& style) {
  QFont font(QString::fromStdString(style.font));
  font.setPointSizeF(style.titleSize);
  return font;
}

// The caption in lines no wider than `width`, broken between its parts (" · "), then between
// words where one part is wider than a line.
QStringList CaptionLines(const QString& caption, const QFont& font, double width) {
  static const QImage device(1, 1, QImage::Format_RGB32);
  const QFontMetricsF metrics(font, &device);
  const QString separator = QStringLiteral(" · ");
  QStringList lines;
  QString line;
  auto add = [&](const QString& piece, const QString& joint) {
    if (line.isEmpty()) {
      line = piece;
    } else if (metrics.horizontalAdvance(line + joint + piece) <= width) {
      line += joint + piece;
    } else {
      lines << (joint == separator ? line + QStringLiteral(" ·") : line);
      line = piece;
    }
  };
  for (const QString& part : caption.split(separator)) {
    if (metrics.horizontalAdvance(part) <= width) {
      add(part, separator);
      continue;
    }
    const QStringList words = part.split(QLatin1Char(' '));
    add(words.front(), separator);
    for (qsizetype w = 1; w < words.size(); ++w) add(words[w], QStringLiteral(" "));
  }
  if (!line.isEmpty()) lines << line;
  return lines;
}

// The caption's lines at the top of the figure; returns the height they take.
int PlaceCaption(Figure& figure, const FigureStyle& style, const QString& caption) {
  if (!style.caption || caption.isEmpty()) return 0;
  const QFont font = CaptionFont(style);
  static const QImage device(1, 1, QImage::Format_RGB32);
  const QFontMetricsF metrics(font, &device);
  const double pad = style.titleSize * PixelsPerPoint * 0.4;
  double top = pad;
  for (const QString& line : CaptionLines(caption, font, figure.size.width() - 2 * pad)) {
    figure.texts.push_back(
        {line, font, QRectF(pad, top, figure.size.width() - 2 * pad, metrics.height())});
    top += metrics.lineSpacing();
  }
  return static_cast<int>(std::ceil(top + pad * 0.5));
}

// A figure of `size`; its page the style's own when `styleSize`, else the size at 96 to the inch.
PrintFigure Started(const FigureStyle& style, QSize size, bool styleSize) {
  PrintFigure print;
  print.figure.size = size;
  const QSizeF page = styleSize ? QSizeF(*style.widthMm, *style.heightMm)
                                : QSizeF(size.width() * 25.4 / 96.0, size.height() * 25.4 / 96.0);
  print.figure.print = PrintSettings{page, style.dpi};
  print.pngScale = style.dpi / 96.0;
  return print;
}

// The height the caption takes on a figure `width` wide.
int CaptionHeight(const FigureStyle& style, const QString& caption, int width) {
  Figure measured;
  measured.size = QSize(width, 1);
  return PlaceCaption(measured, style, caption);
}

// The start of the cell `index` of `count` along `length`, the first (or with `last` the last)
// cell `extra` longer than the others; `index` == `count` gives the end.
int Edge(int index, int count, int length, int extra, bool last) {
  const int shared = length - extra;
  int edge = index * shared / count;
  if (last ? index == count : index > 0) edge += extra;
  return edge;
}

TextFit Place(PrintFigure& print, std::unique_ptr<QCustomPlot> chart, const QRect& cell,
              const FigureStyle& style) {
  const TextFit fit = FitTexts(chart.get(), style, cell.size());
  print.figure.charts.push_back({chart.get(), cell});
  print.charts.push_back(std::move(chart));
  return fit;
}

}  // namespace

FigureStyle ScaledTo(const FigureStyle& style, std::optional<QSize> size) {
  if (!size || !style.widthMm) return style;
  double factor = std::min(1.0, size->width() / (*style.widthMm / 25.4 * 96.0));
  if (style.heightMm) factor = std::min(factor, size->height() / (*style.heightMm / 25.4 * 96.0));
  FigureStyle scaled = style;
  scaled.fontSize = std::max(4.0, style.fontSize * factor);
  scaled.titleSize = std::max(4.0, style.titleSize * factor);
  scaled.lineWidth = style.lineWidth * factor;
  scaled.markerSize = style.markerSize * factor;
  return scaled;
}

PrintFigure CaptionedPage(const FigureStyle& style, const QString& caption, int width,
                          std::optional<int> height, double chartsHeight, bool styleSize) {
  const int high = height           ? *height
                   : style.heightMm ? MmToPixels(*style.heightMm)
                                    : static_cast<int>(std::lround(chartsHeight)) +
                                          CaptionHeight(style, caption, width);
  PrintFigure print =
      Started(style, QSize(width, high), styleSize && style.widthMm && style.heightMm);
  print.captionHeight = PlaceCaption(print.figure, style, caption);
  return print;
}

PrintFigure ViewFigure(const std::vector<SourceChart>& charts, SeriesContext context,
                       const FigureStyle& ownStyle, const QString& caption,
                       std::optional<QSize> size, int windowWidth) {
  const FigureStyle style = ScaledTo(ownStyle, size);
  const int count = static_cast<int>(charts.size());
  const bool several = count > 1;
  const FigureArrangement arrangement = several ? style.arrangement : FigureArrangement::Column;
  const int width = size ? size->width() : style.widthMm ? MmToPixels(*style.widthMm) : windowWidth;
  int height = 0;
  if (size) {
    height = size->height();
  } else if (style.heightMm && several) {
    height = MmToPixels(*style.heightMm);
  } else {
    const double rows = arrangement == FigureArrangement::Column ? count
                        : arrangement == FigureArrangement::Row  ? 1.0 / count
                                                                 : 1.0;
    height = static_cast<int>(std::lround(width * ChartAspect * rows)) +
             CaptionHeight(style, caption, width);
  }
  PrintFigure print =
      Started(style, QSize(width, height), !size && several && style.widthMm && style.heightMm);
  const int top = PlaceCaption(print.figure, style, caption);
  const int chartsHeight = print.figure.size.height() - top;
  for (int i = 0; i < count; ++i) {
    QRect cell;
    switch (arrangement) {
      case FigureArrangement::Grid:
        if (i < 2 && count == 3) {
          cell = QRect(i * width / 2, top, (i + 1) * width / 2 - i * width / 2, chartsHeight / 2);
        } else {
          cell = QRect(0, top + chartsHeight / 2, width, chartsHeight - chartsHeight / 2);
        }
        break;
      case FigureArrangement::Column:
        cell = QRect(0, top + i * chartsHeight / count, width,
                     (i + 1) * chartsHeight / count - i * chartsHeight / count);
        break;
      case FigureArrangement::Row:
        cell = QRect(i * width / count, top, (i + 1) * width / count - i * width / count,
                     chartsHeight);
        break;
    }
    std::unique_ptr<QCustomPlot> copy = CopyChart(charts[static_cast<std::size_t>(i)].chart,
                                                  charts[static_cast<std::size_t>(i)].which);
    ApplyFigureStyle(copy.get(), charts[static_cast<std::size_t>(i)].which, context, style);
    Place(print, std::move(copy), cell, style);
  }
  // The charts that stand one above the other: all of a column, Chart1 and Chart3 of the grid.
  std::vector<QCustomPlot*> stacked;
  std::vector<QSize> sizes;
  for (std::size_t i = 0; i < print.charts.size(); ++i) {
    const bool right = arrangement == FigureArrangement::Grid && count == 3 && i == 1;
    if (arrangement != FigureArrangement::Row && !right) {
      stacked.push_back(print.charts[i].get());
      sizes.push_back(print.figure.charts[i].place.size());
    }
  }
  if (stacked.size() > 1) AlignLeftEdges(stacked, sizes);
  return print;
}

PrintFigure MonthGridFigure(const std::vector<MonthPanel>& panels, SeriesContext context,
                            const FigureStyle& ownStyle, const QString& caption,
                            std::optional<QSize> size, bool sameScale) {
  // Twelve panels of the same three series need no legend each.
  FigureStyle style = ScaledTo(ownStyle, size);
  style.legend = LegendPlace::None;
  // A page of the style's size; without one, an upright page a column wide.
  const int width = size ? size->width() : MmToPixels(style.widthMm.value_or(85.0));
  const int columnsGuess = size ? (size->width() >= size->height() ? 4 : 3)
                           : style.heightMm && *style.heightMm < style.widthMm.value_or(85.0) ? 4
                                                                                              : 3;
  const int rowsGuess = 12 / columnsGuess;
  const int height = size ? size->height()
                     : style.heightMm
                         ? MmToPixels(*style.heightMm)
                         : static_cast<int>(std::lround(width / columnsGuess * 0.8 * rowsGuess));
  PrintFigure print =
      Started(style, QSize(width, height), !size && style.widthMm && style.heightMm);
  const int top = PlaceCaption(print.figure, style, caption);
  const int columns = columnsGuess;
  const int rows = rowsGuess;
  const int panelsHeight = height - top;
  // The left column and the bottom row wider by the axis title they alone show, so that every
  // panel's data take the same room.
  const double em = style.fontSize * PixelsPerPoint;
  const int extraLeft = style.axisTitles ? static_cast<int>(std::lround(em * 1.6)) : 0;
  const int extraBelow = extraLeft;
  QCPRange years, values;
  bool first = true;
  for (const MonthPanel& panel : panels) {
    const QCPRange x = panel.chart->xAxis->range();
    const QCPRange y = panel.chart->yAxis->range();
    years = first ? x : QCPRange(std::min(years.lower, x.lower), std::max(years.upper, x.upper));
    values = first ? y : QCPRange(std::min(values.lower, y.lower), std::max(values.upper, y.upper));
    first = false;
  }
  // The panels' titles alike: each on two lines, the month above its trend, when one would be
  // wider than its panel.
  QFont titleFont = CaptionFont(style);
  static const QImage device(1, 1, QImage::Format_RGB32);
  bool twoLines = false;
  for (const MonthPanel& panel : panels) {
    twoLines = twoLines ||
               QFontMetricsF(titleFont, &device).horizontalAdvance(panel.title) > width / columns;
  }
  std::vector<TextFit> fits;
  for (std::size_t i = 0; i < panels.size(); ++i) {
    const int column = static_cast<int>(i) % columns;
    const int row = static_cast<int>(i) / columns;
    const QRect cell(Edge(column, columns, width, extraLeft, false),
                     top + Edge(row, rows, panelsHeight, extraBelow, true),
                     Edge(column + 1, columns, width, extraLeft, false) -
                         Edge(column, columns, width, extraLeft, false),
                     Edge(row + 1, rows, panelsHeight, extraBelow, true) -
                         Edge(row, rows, panelsHeight, extraBelow, true));
    std::unique_ptr<QCustomPlot> copy = CopyChart(panels[i].chart, Chart::Chart3);
    if (QCPTextElement* title = ChartTitle(copy.get())) {
      QString text = panels[i].title;
      if (twoLines) text.replace(text.indexOf(QLatin1Char(' ')), 1, QLatin1Char('\n'));
      title->setText(text);
    }
    ApplyFigureStyle(copy.get(), Chart::Chart3, context, style);
    // The axes' titles once for the page: the values' on the left column, the years' below.
    if (column != 0) copy->yAxis->setLabel(QString());
    if (row != rows - 1) copy->xAxis->setLabel(QString());
    if (sameScale) {
      copy->xAxis->setRange(years);
      copy->yAxis->setRange(values);
    }
    fits.push_back(Place(print, std::move(copy), cell, style));
  }
  // Every panel with the fewest ticks and the smallest texts any of them needed.
  TextFit alike;
  for (const TextFit& fit : fits) {
    alike.xTicks = std::min(alike.xTicks, fit.xTicks);
    alike.yTicks = std::min(alike.yTicks, fit.yTicks);
    alike.scale = std::min(alike.scale, fit.scale);
  }
  for (std::size_t i = 0; i < fits.size(); ++i) {
    ApplyTextFit(print.charts[i].get(), alike, fits[i], print.figure.charts[i].place.size());
  }
  return print;
}

}  // namespace fof2
