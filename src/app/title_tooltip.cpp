// The title's tooltip: answers the chart's tooltip event only over the title element.
#include "app/title_tooltip.h"

#include <qcustomplot.h>

#include <QHelpEvent>
#include <QToolTip>

#include "app/chart_adapter.h"

namespace fof2 {

TitleTooltip::TitleTooltip(QCustomPlot* chart, std::function<QString()> text)
    : QObject(chart), chart_(chart), text_(std::move(text)) {
  chart->installEventFilter(this);
}

QString TitleTooltip::TextAt(const QPoint& position) const {
  const QCPTextElement* title = ChartTitle(chart_);
  // A hidden title (its chart cleared since) has nothing to tell.
  if (title == nullptr || !title->visible() || !title->outerRect().contains(position)) return {};
  return text_();
}

bool TitleTooltip::eventFilter(QObject* watched, QEvent* event) {
  if (watched != chart_ || event->type() != QEvent::ToolTip) return false;
  const auto* help = static_cast<QHelpEvent*>(event);
  const QString text = TextAt(help->pos());
  // Off the title the chart's own tips (its points) answer.
  if (text.isEmpty()) return false;
  QToolTip::showText(help->globalPos(), text, chart_);
  return true;
}

}  // namespace fof2
