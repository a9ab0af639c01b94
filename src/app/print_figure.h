// Figures for print: copies of the window's charts in a figure style, laid out on a page of the
// style's size under a caption, and the twelve months' deviations on one page.
#pragma once

#include <QSize>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "app/chart_export.h"
#include "data/figure_style.h"
#include "views/series_table.h"

class QCustomPlot;

namespace fof2 {

struct PrintFigure {
  std::vector<std::unique_ptr<QCustomPlot>> charts;  // the copies the figure draws
  Figure figure;
  double pngScale = 2.0;  // the style's dpi to the figure's 96 pixels to the inch
  int captionHeight = 0;  // figure pixels above the charts
};

// The style on a figure of `size` (figure pixels) given in place of its own: texts and lines
// smaller in the ratio of the sizes, never larger, as the style's figure scaled down.
FigureStyle ScaledTo(const FigureStyle& style, std::optional<QSize> size);

// An empty page `width` wide with the caption at its top: `height` high when given, else the
// style's height, else the caption and `chartsHeight` below it. Its PDF page the style's own
// size in mm when `styleSize` and the style gives both.
PrintFigure CaptionedPage(const FigureStyle& style, const QString& caption, int width,
                          std::optional<int> height, double chartsHeight, bool styleSize);

// A chart of the window to copy into the figure.
struct SourceChart {
  QCustomPlot* chart;
  Chart which;
};

// The charts of a view (the trend view's three, or one) in `style`, arranged as it says, under
// `caption` when it shows one. `size` (figure pixels) in place of the style's; neither: the
// charts' width in the window, `windowWidth`.
PrintFigure ViewFigure(const std::vector<SourceChart>& charts, SeriesContext context,
                       const FigureStyle& style, const QString& caption, std::optional<QSize> size,
                       int windowWidth);

// One month's deviations chart and the title of its panel.
struct MonthPanel {
  QCustomPlot* chart;
  QString title;
};

// The twelve months' Chart3 in a grid, three across on an upright page and four on a wide one,
// the months in reading order; with `sameScale` every panel on the y (and year) range of all.
PrintFigure MonthGridFigure(const std::vector<MonthPanel>& panels, SeriesContext context,
                            const FigureStyle& style, const QString& caption,
                            std::optional<QSize> size, bool sameScale);

}  // namespace fof2
