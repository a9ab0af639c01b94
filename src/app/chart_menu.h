// The context menu of every chart: save and copy the picture or the points, the legend, the
// view's own scale, the whole window as one figure; and entries a chart adds for itself.
#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "app/chart_export.h"
#include "views/chart_sink.h"

class QCustomPlot;
class QMenu;
class QWidget;

namespace fof2 {

// The texts of the menus and their dialogs, in one place.
struct ChartMenuTexts {
  QString saveImage = QCoreApplication::translate("Window", "Сохранить изображение…");
  QString saveForPrint = QCoreApplication::translate("Window", "Сохранить для публикации…");
  QString copyImage = QCoreApplication::translate("Window", "Копировать изображение");
  QString copyData = QCoreApplication::translate("Window", "Копировать данные");
  QString saveData = QCoreApplication::translate("Window", "Сохранить данные…");
  QString showLegend = QCoreApplication::translate("Window", "Показать легенду");
  QString resetView = QCoreApplication::translate("Window", "Исходный масштаб");
  QString saveWindow = QCoreApplication::translate("Window", "Сохранить окно…");
  QString imageFilter = QStringLiteral("PNG (*.png);;PDF (*.pdf);;SVG (*.svg)");
  QString dataFilter = QStringLiteral("CSV (*.csv)");
  QString scaleCaption = QCoreApplication::translate("Window", "Масштаб PNG");
  QString scaleLabel = QCoreApplication::translate("Window", "Пикселей PNG на пиксель экрана:");
  DataHeader dataHeader = {QCoreApplication::translate("Window", "серия"),
                           QCoreApplication::translate("Window", "значение")};
};
// Made at each call, so that they follow the translator installed.
ChartMenuTexts MenuTexts();

// The menu entries by object name, for the tests and for whoever adds to a menu.
inline constexpr const char* SaveImageAction = "SaveImage";
inline constexpr const char* SaveForPrintAction = "SaveForPrint";
inline constexpr const char* CopyImageAction = "CopyImage";
inline constexpr const char* CopyDataAction = "CopyData";
inline constexpr const char* SaveDataAction = "SaveData";
inline constexpr const char* ShowLegendAction = "ShowLegend";
inline constexpr const char* ResetViewAction = "ResetView";
inline constexpr const char* SaveWindowAction = "SaveWindow";

class ChartMenus : public QObject {
  Q_OBJECT

 public:
  // One menu per chart, opened by a right click on it. `window` parents the dialogs.
  ChartMenus(QWidget* window, const std::array<QCustomPlot*, 4>& charts);
  ~ChartMenus() override;

  // Adds an entry of the chart's own below the common ones (after a separator), e.g. a dialog
  // about what the chart shows.
  void AddEntry(Chart chart, const QString& text, const QString& objectName,
                std::function<void()> run);

  // The chart's menu as it opens.
  QMenu* Menu(Chart chart) const;

  // What the chart's series show in the view that last drew them: their names in the legend (the
  // graphs' names), in the copied and saved data and in the hover tips.
  void ShowMeanings(Chart chart, ChartMeanings meanings);
  const ChartMeanings& Meanings(Chart chart) const;

  // Names the default files of the charts the view of `context` fills, for month or year
  // `number` (FileStemOf); a chart no view has named is saved under its own name ("Chart3.png").
  void NameFiles(SeriesContext context, int number);

  // What "Исходный масштаб" does for a chart; the interaction sets it.
  std::function<void(Chart)> resetView;

  // The dialogs, replaceable by the tests: a file name to save to (empty: cancelled), and the PNG
  // scale (none: cancelled).
  std::function<QString(const QString& caption, const QString& filter, const QString& name)>
      askSavePath;
  std::function<std::optional<double>()> askPngScale;
  // The figure style of a figure for print (a shipped style's name or a file; none: cancelled).
  std::function<std::optional<QString>()> askFigureStyle;
  // The caption of a chart saved for print, from the view of `context` that drew it; empty (or
  // no function): none.
  std::function<QString(SeriesContext context)> printCaption;

  // The actions, as the entries run them; an error is shown in a box.
  void SaveImage(Chart chart);
  // The chart in a figure style, at the style's size (the window's chart keeps its looks).
  void SaveForPrint(Chart chart);
  void CopyImage(Chart chart);
  void CopyData(Chart chart);
  void SaveData(Chart chart);
  void ShowLegend(Chart chart, bool shown);
  void SaveWindow();

 private:
  void SaveFigureAsked(const Figure& figure, const QString& caption, const QString& name);
  QCustomPlot* At(Chart chart) const;
  QString FileStem(Chart chart) const;

  QWidget* window_;
  std::array<QCustomPlot*, 4> charts_;
  std::array<QMenu*, 4> menus_{};
  std::array<ChartMeanings, 4> meanings_;
  std::array<bool, 4> ownEntries_{};
  std::array<QString, 4> fileStems_;
  std::array<SeriesContext, 4> contexts_{
      SeriesContext::MonthTrendFof2, SeriesContext::MonthTrendFof2, SeriesContext::MonthTrendFof2,
      SeriesContext::FitQualityR2};
};

}  // namespace fof2
