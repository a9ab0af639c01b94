// Zoom, pan, reset and the hover tip of a chart.
#include "app/chart_interaction.h"

#include <qcustomplot.h>

#include <QLocale>
#include <QMouseEvent>
#include <QToolTip>
#include <cmath>
#include <limits>

#include "data/year_span.h"

namespace fof2 {

namespace {

// The views draw a missing value at the mark itself, or at the mark in kHz (the smoothed curve).
bool IsMissing(double value) {
  // The mark is compared exactly, so a value reached from it by any arithmetic other than the
  // factor of 1000 counts as an ordinary number.
  const double mark = MissingValue;
  return !std::isfinite(value) || value == mark || value == mark * 1000.0;
}

// Six significant digits with a decimal point whatever the system locale: 1234567 reads
// "1.23457e+06".
QString Number(double value) { return QLocale::c().toString(value, 'g', 6); }

// The closest point found so far; a series of -1 means none yet, and the infinite distance lets
// the first candidate within the radius win.
struct Nearest {
  int series = -1;
  double key = 0;
  double value = 0;
  double distance = std::numeric_limits<double>::infinity();
};

}  // namespace

HoverTexts HoverTextTable() { return HoverTexts(); }

QString HoverText(QCustomPlot* chart, QPointF pixel, const ChartMeanings& meanings) {
  if (!chart->axisRect()->rect().contains(pixel.toPoint())) return {};
  Nearest nearest;
  for (int i = 0; i < chart->graphCount(); ++i) {
    QCPGraph* graph = chart->graph(i);
    // A hidden graph is skipped but still counted in i, which must stay in step with the indices
    // of `meanings.series`.
    if (!graph->visible()) continue;
    for (const QCPGraphData& point : *graph->data()) {
      const double x = chart->xAxis->coordToPixel(point.key);
      double distance = 0;
      if (std::isfinite(point.value)) {
        // Measured on the screen, so the axis scales do not matter: a point 3 pixels aside and 4
        // below is 5 away.
        distance = std::hypot(x - pixel.x(), chart->yAxis->coordToPixel(point.value) - pixel.y());
      } else {
        // A gap has no height: the cursor names it anywhere above or below its x.
        distance = std::abs(x - pixel.x());
      }
      // On equal distances the earlier point stays. A gap competes by its x alone, so one 2 pixels
      // aside wins over a drawn point 5 pixels away.
      if (distance <= HoverRadius && distance < nearest.distance) {
        nearest = Nearest{i, point.key, point.value, distance};
      }
    }
  }
  if (nearest.series < 0) return {};
  const auto index = static_cast<std::size_t>(nearest.series);
  // A series past the end of the meanings gets an empty name and unit: the tip then opens with an
  // empty line and gives the bare value.
  const ChartMeanings::Series series =
      index < meanings.series.size() ? meanings.series[index] : ChartMeanings::Series{};
  const QString where = meanings.x.isEmpty()
                            ? Number(nearest.key)
                            : QStringLiteral("%1: %2").arg(meanings.x, Number(nearest.key));
  QString what;
  if (IsMissing(nearest.value)) {
    what = HoverTextTable().missing;
  } else if (series.unit.isEmpty()) {
    what = Number(nearest.value);
  } else {
    what = QStringLiteral("%1 %2").arg(Number(nearest.value), series.unit);
  }
  // The three texts go in with one call, so a percent sign and digit inside a name or unit are not
  // taken for a placeholder.
  return QStringLiteral("%1\n%2\n%3").arg(series.name, where, what);
}

// The chart is the parent and deletes this object, so chart_ stays valid throughout. Both
// functions are called unchecked and must be set.
ChartInteraction::ChartInteraction(QCustomPlot* chart, std::function<void()> reset,
                                   std::function<QString(QPointF)> hoverText)
    : QObject(chart), chart_(chart), reset_(std::move(reset)), hoverText_(std::move(hoverText)) {
  chart_->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
  chart_->axisRect()->setRangeDrag(Qt::Horizontal | Qt::Vertical);
  chart_->axisRect()->setRangeZoom(Qt::Horizontal | Qt::Vertical);
  // Without tracking, Qt reports moves only while a button is held, which are the very moves
  // OnMove gives no tip for.
  chart_->setMouseTracking(true);
  connect(chart_, &QCustomPlot::mouseDoubleClick, this, [this](QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) reset_();
  });
  connect(chart_, &QCustomPlot::mouseMove, this, &ChartInteraction::OnMove);
}

void ChartInteraction::OnMove(QMouseEvent* event) {
  // While the user drags, the points move under the cursor: no tip.
  const QString text = event->buttons() == Qt::NoButton ? hoverText_(event->position()) : QString();
  // The chart's own tool tip property remembers the last text, so moves around one point do not
  // show the same tip again.
  if (text == chart_->toolTip()) return;
  chart_->setToolTip(text);
  if (text.isEmpty()) {
    QToolTip::hideText();
  } else {
    QToolTip::showText(event->globalPosition().toPoint(), text, chart_);
  }
}

}  // namespace fof2
