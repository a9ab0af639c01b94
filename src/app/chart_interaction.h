// Reading a chart with the mouse: the wheel zooms about the cursor, dragging pans, a double click
// gives the view's own ranges back, and hovering near a point tells what it is.
#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QPointF>
#include <QString>
#include <functional>

#include "app/chart_meanings.h"

class QCustomPlot;
class QMouseEvent;

namespace fof2 {

// The texts of the hover tips, in one place.
struct HoverTexts {
  QString missing = QCoreApplication::translate("Window", "нет значения");
};
HoverTexts HoverTextTable();

// How far from a point, in pixels, the cursor still names it.
inline constexpr double HoverRadius = 8.0;

// What the hover tip says at `pixel` (widget coordinates): the nearest point within
// HoverRadius, as "series\nx: x\nvalue unit" (the value alone for a pure number), with a
// missing value (the missing-value mark, or a gap in the line at that x) said to be missing.
// Empty when no point is that near. The series, x and units are named by `meanings`.
QString HoverText(QCustomPlot* chart, QPointF pixel, const ChartMeanings& meanings);

class ChartInteraction : public QObject {
  Q_OBJECT

 public:
  // Sets up zoom and pan on `chart`; `reset` gives it its view's ranges back; `hoverText` says
  // what the tip at a position shows (empty: none).
  ChartInteraction(QCustomPlot* chart, std::function<void()> reset,
                   std::function<QString(QPointF)> hoverText);

 private:
  void OnMove(QMouseEvent* event);

  QCustomPlot* chart_;
  std::function<void()> reset_;
  std::function<QString(QPointF)> hoverText_;
};

}  // namespace fof2
