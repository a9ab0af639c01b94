// Applying chart operations to QCustomPlot: the order of points, their colour, gaps and scaling.
#include "app/chart_adapter.h"

#include <QPlainTextEdit>
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "views/sorted_points.h"

namespace fof2 {

namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// QCustomPlot draws a NaN value as a gap; an infinite one would break the scaling, so it is a gap
// too.
QList<QCPGraphData> Drawable(const QList<QCPGraphData>& points) {
  QList<QCPGraphData> shown;
  shown.reserve(points.size());
  for (const QCPGraphData& p : points) {
    if (!std::isfinite(p.key)) continue;
    shown.append(QCPGraphData(
        p.key, std::isfinite(p.value) ? p.value : std::numeric_limits<double>::quiet_NaN()));
  }
  return shown;
}

void FollowColour(QCPGraph* graph, const QColor& colour) {
  if (graph->pen().color() == colour) return;
  QPen pen = graph->pen();
  pen.setColor(colour);
  graph->setPen(pen);
  QCPScatterStyle style = graph->scatterStyle();
  if (!style.isNone()) {
    style.setPen(QPen(colour));
    style.setBrush(colour);
    graph->setScatterStyle(style);
  }
}

// A line through one point draws nothing: a line series of one point shows it as a marker.
void ShowLonePoint(QCPGraph* graph, const QList<QCPGraphData>& points) {
  if (graph->lineStyle() != QCPGraph::lsLine) return;
  const auto drawn = std::count_if(points.begin(), points.end(),
                                   [](const QCPGraphData& p) { return std::isfinite(p.value); });
  const QColor colour = graph->pen().color();
  graph->setScatterStyle(drawn == 1 ? QCPScatterStyle(QCPScatterStyle::ssDisc, colour, colour, 5)
                                    : QCPScatterStyle(QCPScatterStyle::ssNone));
}

// rescaleAxes fits the points exactly, which would cut the markers at the extremes in half.
void AddMargin(QCPAxis* axis) {
  const QCPRange range = axis->range();
  const double size = range.size();
  double margin = size * 0.04;
  if (!(margin > 0)) {
    const double centre = std::abs(range.center());
    margin = centre > 0 ? centre * 0.05 : 1.0;
  }
  axis->setRange(range.lower - margin, range.upper + margin);
}

bool HasDrawnPoint(QCustomPlot* chart) {
  for (int i = 0; i < chart->graphCount(); ++i) {
    bool foundRange = false;
    chart->graph(i)->getKeyRange(foundRange);
    if (foundRange) return true;
  }
  return false;
}

}  // namespace

QColor ToQColor(Colour colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

QCPTextElement* ChartTitle(QCustomPlot* chart) {
  if (chart->plotLayout()->elementCount() == 0) return nullptr;
  return qobject_cast<QCPTextElement*>(chart->plotLayout()->elementAt(0));
}

ChartAdapter::ChartAdapter(const std::array<QCustomPlot*, 4>& charts, QPlainTextEdit* log)
    : charts_(charts), log_(log) {
  for (std::size_t c = 0; c < charts_.size(); ++c) {
    for (int i = 0; i < charts_[c]->graphCount(); ++i) {
      series_[c].push_back(Series{charts_[c]->graph(i), {}});
    }
    if (QCPTextElement* title = ChartTitle(charts_[c])) titles_[c] = title->text();
    home_[c] = {charts_[c]->xAxis->range(), charts_[c]->yAxis->range()};
  }
}

ChartAdapter::Series& ChartAdapter::At(Chart chart, int series) {
  auto& list = series_.at(static_cast<std::size_t>(chart));
  if (series < 0 || static_cast<std::size_t>(series) >= list.size()) {
    throw std::out_of_range(std::string(ChartName(chart)) + " has no series " +
                            std::to_string(series));
  }
  return list[static_cast<std::size_t>(series)];
}

void ChartAdapter::ClearSeries(Chart chart, int series) {
  Series& s = At(chart, series);
  s.points.clear();
  s.changed = true;
  changed_[static_cast<std::size_t>(chart)] = true;
  titleStale_[static_cast<std::size_t>(chart)] = true;
}

void ChartAdapter::AddPoint(Chart chart, int series, double x, double y, std::string_view,
                            Colour colour) {
  Series& s = At(chart, series);
  // Not QCustomPlot's own insert, which puts a point before those of equal x. A point whose x is
  // NaN is kept but not drawn.
  InsertByX(s.points, x, QCPGraphData(x, y), [](const QCPGraphData& p) { return p.key; });
  // Each view gives all points of a series one colour, so the series' pen follows its points.
  FollowColour(s.graph, ToQColor(colour));
  s.changed = true;
  changed_[static_cast<std::size_t>(chart)] = true;
}

void ChartAdapter::SetTitle(Chart chart, std::string_view text) {
  const auto c = static_cast<std::size_t>(chart);
  titles_.at(c) = FromUtf8(text);
  if (QCPTextElement* title = ChartTitle(charts_[c])) title->setText(titles_[c]);
  changed_[c] = true;
  titleStale_[c] = false;
}

void ChartAdapter::AppendLog(std::string_view line) { log_->appendPlainText(FromUtf8(line)); }

void ChartAdapter::Warn(std::string_view message) { warnings_.append(FromUtf8(message)); }

QStringList ChartAdapter::TakeWarnings() { return std::exchange(warnings_, {}); }

void ChartAdapter::Replot() {
  for (std::size_t c = 0; c < charts_.size(); ++c) {
    if (!changed_[c]) continue;
    for (Series& s : series_[c]) {
      if (!s.changed) continue;
      const QList<QCPGraphData> drawable = Drawable(s.points);
      s.graph->data()->set(drawable, true);
      ShowLonePoint(s.graph, drawable);
      s.changed = false;
    }
    QCustomPlot* chart = charts_[c];
    // Hidden, not emptied, so that the plot keeps its place below the title's row.
    if (QCPTextElement* title = ChartTitle(chart)) title->setVisible(!titleStale_[c]);
    // A new view starts from its own ranges, whatever the user zoomed to before.
    if (HasDrawnPoint(chart)) {
      chart->rescaleAxes();
      AddMargin(chart->xAxis);
      AddMargin(chart->yAxis);
      home_[c] = {chart->xAxis->range(), chart->yAxis->range()};
    } else {
      chart->xAxis->setRange(home_[c].first);
      chart->yAxis->setRange(home_[c].second);
    }
    // A chart not yet shown renders when it is first shown and sized; rendering it now as well
    // would draw it twice at start-up.
    if (!chart->testAttribute(Qt::WA_PendingResizeEvent)) chart->replot();
    changed_[c] = false;
  }
}

void ChartAdapter::ResetView(Chart chart) {
  const auto c = static_cast<std::size_t>(chart);
  charts_.at(c)->xAxis->setRange(home_[c].first);
  charts_[c]->yAxis->setRange(home_[c].second);
  charts_[c]->replot();
}

QString ChartAdapter::Title(Chart chart) const {
  return titles_.at(static_cast<std::size_t>(chart));
}

QString ChartAdapter::ShownTitle(Chart chart) const {
  const QCPTextElement* title = ChartTitle(charts_.at(static_cast<std::size_t>(chart)));
  return title != nullptr && title->visible() ? title->text() : QString();
}

}  // namespace fof2
