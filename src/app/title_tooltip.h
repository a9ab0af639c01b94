// A tooltip over a chart's title element alone, its text asked for when the mouse rests there;
// elsewhere the chart's own tips answer.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QCustomPlot;

namespace fof2 {

class TitleTooltip : public QObject {
  Q_OBJECT

 public:
  // Watches `chart` (and is owned by it); an empty text shows no tooltip.
  TitleTooltip(QCustomPlot* chart, std::function<QString()> text);

  // The text shown when the mouse rests at `position` of the chart, empty off the title and while
  // the title is hidden.
  QString TextAt(const QPoint& position) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QCustomPlot* chart_;
  std::function<QString()> text_;
};

}  // namespace fof2
