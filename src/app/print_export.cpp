// The window's export for print.
#include "app/print_export.h"

#include <qcustomplot.h>

#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QSettings>
#include <QStringList>

#include "app/print_figure.h"
#include "data/figure_style.h"

namespace fof2 {

std::optional<QString> AskFigureStyle(QWidget* parent) {
  const QString fileEntry = QCoreApplication::translate("Window", "Файл стиля…");
  QStringList items;
  for (const ShippedStyle& style : ShippedStyles()) {
    items << QString::fromUtf8(style.name.data(), static_cast<qsizetype>(style.name.size()));
  }
  const QString last = QSettings().value(QLatin1String(FigureStyleKey)).toString();
  // A file chosen before is offered as itself, above the entry that picks another.
  if (!last.isEmpty() && !items.contains(last)) items << last;
  items << fileEntry;
  bool ok = false;
  const QString chosen =
      QInputDialog::getItem(parent, QCoreApplication::translate("Window", "Стиль рисунка"),
                            QCoreApplication::translate("Window", "Стиль:"), items,
                            std::max<qsizetype>(0, items.indexOf(last)), false, &ok);
  if (!ok) return std::nullopt;
  QString style = chosen;
  if (chosen == fileEntry) {
    style = QFileDialog::getOpenFileName(
        parent, QCoreApplication::translate("Window", "Стиль рисунка"), QString(),
        QCoreApplication::translate("Window", "Стили рисунков (*.style)"));
    if (style.isEmpty()) return std::nullopt;
  }
  QSettings().setValue(QLatin1String(FigureStyleKey), style);
  return style;
}

void SaveChartForPrint(QCustomPlot* chart, Chart which, SeriesContext context,
                       const QString& nameOrPath, const QString& caption, const QString& path) {
  const FigureStyle style = LoadFigureStyle(nameOrPath.toStdString());
  const PrintFigure figure =
      ViewFigure({{chart, which}}, context, style, caption, std::nullopt, chart->width());
  SaveFigure(figure.figure, path, figure.pngScale);
}

}  // namespace fof2
