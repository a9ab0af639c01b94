// The main window: its layout, start-up and the handlers that run the views and the builders.
#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "app/median_build_progress.h"
#include "data/archive_paths.h"
#include "data/regression_table.h"

namespace Ui {
class TForm1;
}

namespace fof2 {

class ChartAdapter;
class ChartMenus;

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // The normal window hides the year selector, the two builder buttons and the log; the service
  // window shows them, with the client area grown to show the log below the charts.
  explicit TForm1(bool service = false, QWidget* parent = nullptr);
  ~TForm1() override;

  // Loads both tables (a missing or incomplete one is reported in one box and left at 0), fills
  // the selectors without running their handlers, runs the month trend and the fit-quality view.
  // An error ends it where it arises and is shown by the standard error display.
  void FormCreate();

  // The handlers as the controls run them; each ends with one replot and shows its error.
  void ComboBox1Change();   // the year overview
  void ComboBox2Change();   // the month trend view
  void RadioGroup2Click();  // the fit-quality view
  void Button1Click();      // the monthly median builder
  void Button2Click();      // the regression table builder

  // Both tables as FormCreate loaded them; they do not change afterwards.
  RegressionTable NeTable;
  RegressionTable F2Table;

  // Where the year overview and the median builder read the archives; without a value the
  // environment's roots at each run.
  std::optional<ArchiveRoots> archiveRoots;

  // The run behind Button1; a test may hold it at a known point.
  MedianBuilder medianBuilder = ComputeMonthlyMedians;

  // The chart operations of the views land here.
  ChartAdapter& Charts();

  // The charts' context menus; a chart's own entry goes in with ChartMenus::AddEntry.
  ChartMenus& Menus();

 signals:
  // Emitted as a handler starts its work, with the handler's name ("ComboBox2Change", ...).
  void HandlerStarted(const QString& name);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  template <class Work>
  void RunHandler(Work&& work);
  void MonthTrend();
  void FitQuality();

  std::unique_ptr<Ui::TForm1> ui_;
  std::unique_ptr<ChartAdapter> charts_;
  ChartMenus* menus_ = nullptr;  // owned by the window
  QStringList notices_;          // what a handler did, told once the charts are drawn
  bool building_ = false;        // the median builder runs: no other handler may start
};

}  // namespace fof2
