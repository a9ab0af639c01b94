// The charts' context menus and what their entries do.
#include "app/chart_menu.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QMimeData>
#include <exception>

#include "app/chart_meanings.h"
#include "app/error_display.h"
#include "app/print_export.h"

namespace fof2 {

namespace {

constexpr double DefaultPngScale = 2.0;

// A name typed without an extension takes the one of the chosen filter ("PNG (*.png)").
QString AskSavePath(QWidget* parent, const QString& caption, const QString& filter,
                    const QString& name) {
  QString chosenFilter;
  QString path = QFileDialog::getSaveFileName(parent, caption, name, filter, &chosenFilter);
  if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
  const qsizetype star = chosenFilter.indexOf(QStringLiteral("*."));
  const qsizetype close = chosenFilter.indexOf(QLatin1Char(')'), star);
  if (star >= 0 && close > star) path += chosenFilter.mid(star + 1, close - star - 1);
  return path;
}

std::optional<double> AskPngScale(QWidget* parent) {
  bool ok = false;
  const double scale =
      QInputDialog::getDouble(parent, MenuTexts().scaleCaption, MenuTexts().scaleLabel,
                              DefaultPngScale, 0.5, 8.0, 1, &ok, Qt::WindowFlags(), 0.5);
  if (!ok) return std::nullopt;
  return scale;
}

// Runs an entry's work; an error is shown as every error of the window is.
template <class Work>
void Guarded(QWidget* window, Work&& work) {
  try {
    work();
  } catch (...) {
    ShowStandardError(window, std::current_exception());
  }
}

}  // namespace

ChartMenuTexts MenuTexts() {
  const ChartMenuTexts texts;
  return texts;
}

ChartMenus::ChartMenus(QWidget* window, const std::array<QCustomPlot*, 4>& charts)
    : QObject(window), window_(window), charts_(charts) {
  askSavePath = [this](const QString& caption, const QString& filter, const QString& name) {
    return AskSavePath(window_, caption, filter, name);
  };
  askPngScale = [this] { return AskPngScale(window_); };
  askFigureStyle = [this] { return AskFigureStyle(window_); };
  const ChartMenuTexts& texts = MenuTexts();
  for (std::size_t c = 0; c < charts_.size(); ++c) {
    const auto chart = static_cast<Chart>(c);
    QCustomPlot* plot = charts_[c];
    auto* menu = new QMenu(plot);
    menu->setObjectName(QStringLiteral("%1Menu").arg(QLatin1String(ChartName(chart))));
    struct Entry {
      const QString& text;
      const char* name;
      void (ChartMenus::*run)(Chart);
    };
    const Entry entries[] = {
        {texts.saveImage, SaveImageAction, &ChartMenus::SaveImage},
        {texts.saveForPrint, SaveForPrintAction, &ChartMenus::SaveForPrint},
        {texts.copyImage, CopyImageAction, &ChartMenus::CopyImage},
        {texts.copyData, CopyDataAction, &ChartMenus::CopyData},
        {texts.saveData, SaveDataAction, &ChartMenus::SaveData},
    };
    for (const Entry& entry : entries) {
      QAction* action = menu->addAction(entry.text);
      action->setObjectName(QLatin1String(entry.name));
      connect(action, &QAction::triggered, this,
              [this, chart, run = entry.run] { (this->*run)(chart); });
    }
    menu->addSeparator();
    QAction* legend = menu->addAction(texts.showLegend);
    legend->setObjectName(QLatin1String(ShowLegendAction));
    legend->setCheckable(true);
    legend->setChecked(plot->legend->visible());
    connect(legend, &QAction::toggled, this,
            [this, chart](bool shown) { ShowLegend(chart, shown); });
    QAction* reset = menu->addAction(texts.resetView);
    reset->setObjectName(QLatin1String(ResetViewAction));
    connect(reset, &QAction::triggered, this, [this, chart] {
      if (resetView) resetView(chart);
    });
    menu->addSeparator();
    QAction* window = menu->addAction(texts.saveWindow);
    window->setObjectName(QLatin1String(SaveWindowAction));
    connect(window, &QAction::triggered, this, &ChartMenus::SaveWindow);
    menus_[c] = menu;

    plot->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(plot, &QWidget::customContextMenuRequested, menu,
            [plot, menu](const QPoint& at) { menu->popup(plot->mapToGlobal(at)); });
  }
}

ChartMenus::~ChartMenus() = default;

QCustomPlot* ChartMenus::At(Chart chart) const {
  return charts_.at(static_cast<std::size_t>(chart));
}

QMenu* ChartMenus::Menu(Chart chart) const { return menus_.at(static_cast<std::size_t>(chart)); }

void ChartMenus::AddEntry(Chart chart, const QString& text, const QString& objectName,
                          std::function<void()> run) {
  const auto c = static_cast<std::size_t>(chart);
  QMenu* menu = menus_.at(c);
  if (!ownEntries_[c]) menu->addSeparator();
  ownEntries_[c] = true;
  QAction* action = menu->addAction(text);
  action->setObjectName(objectName);
  connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
}

void ChartMenus::ShowMeanings(Chart chart, ChartMeanings meanings) {
  QCustomPlot* plot = At(chart);
  for (int i = 0; i < plot->graphCount(); ++i) {
    const auto index = static_cast<std::size_t>(i);
    plot->graph(i)->setName(index < meanings.series.size() ? meanings.series[index].name
                                                           : QString());
  }
  meanings_.at(static_cast<std::size_t>(chart)) = std::move(meanings);
}

const ChartMeanings& ChartMenus::Meanings(Chart chart) const {
  return meanings_.at(static_cast<std::size_t>(chart));
}

void ChartMenus::NameFiles(SeriesContext context, int number) {
  for (const Chart chart : ChartsOf(context)) {
    fileStems_.at(static_cast<std::size_t>(chart)) = FileStemOf(context, chart, number);
    contexts_.at(static_cast<std::size_t>(chart)) = context;
  }
}

QString ChartMenus::FileStem(Chart chart) const {
  const QString& stem = fileStems_.at(static_cast<std::size_t>(chart));
  return stem.isEmpty() ? QString(QLatin1String(ChartName(chart))) : stem;
}

void ChartMenus::SaveFigureAsked(const Figure& figure, const QString& caption,
                                 const QString& name) {
  const QString path = askSavePath(caption, MenuTexts().imageFilter, name);
  if (path.isEmpty()) return;
  Guarded(window_, [&] {
    double scale = DefaultPngScale;
    if (FigureFormatOf(path) == FigureFormat::Png) {
      const std::optional<double> asked = askPngScale();
      if (!asked) return;
      scale = *asked;
    }
    SaveFigure(figure, path, scale);
  });
}

void ChartMenus::SaveForPrint(Chart chart) {
  const std::optional<QString> style = askFigureStyle();
  if (!style) return;
  const QString path = askSavePath(MenuTexts().saveForPrint, MenuTexts().imageFilter,
                                   FileStem(chart) + QStringLiteral(".pdf"));
  if (path.isEmpty()) return;
  Guarded(window_, [&] {
    const SeriesContext context = contexts_.at(static_cast<std::size_t>(chart));
    SaveChartForPrint(At(chart), chart, context, *style,
                      printCaption ? printCaption(context) : QString(), path);
  });
}

void ChartMenus::SaveImage(Chart chart) {
  SaveFigureAsked(ChartFigure(At(chart)), MenuTexts().saveImage,
                  FileStem(chart) + QStringLiteral(".png"));
}

void ChartMenus::SaveWindow() {
  SaveFigureAsked(ChartsFigure({charts_.begin(), charts_.end()}), MenuTexts().saveWindow,
                  QStringLiteral("fof2trend.png"));
}

void ChartMenus::CopyImage(Chart chart) {
  QApplication::clipboard()->setImage(RenderFigure(ChartFigure(At(chart))));
}

void ChartMenus::CopyData(Chart chart) {
  QApplication::clipboard()->setText(
      ChartDataText(At(chart), Meanings(chart), MenuTexts().dataHeader, QLatin1Char('\t')));
}

void ChartMenus::SaveData(Chart chart) {
  const QString path = askSavePath(MenuTexts().saveData, MenuTexts().dataFilter,
                                   FileStem(chart) + QStringLiteral(".csv"));
  if (path.isEmpty()) return;
  Guarded(window_, [&] {
    WriteExportFile(
        path, ChartDataText(At(chart), Meanings(chart), MenuTexts().dataHeader, QLatin1Char(','))
                  .toUtf8());
  });
}

void ChartMenus::ShowLegend(Chart chart, bool shown) {
  QCustomPlot* plot = At(chart);
  plot->legend->setVisible(shown);
  for (QAction* action : Menu(chart)->actions()) {
    if (action->objectName() == QLatin1String(ShowLegendAction) && action->isChecked() != shown) {
      const QSignalBlocker blocker(action);
      action->setChecked(shown);
    }
  }
  plot->replot();
}

}  // namespace fof2
