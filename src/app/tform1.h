// The main window: its layout, start-up and the handlers that run the views and the builders.
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/median_build_progress.h"
#include "data/archive_paths.h"
#include "data/regression_table.h"
#include "data/study_config.h"
#include "data/table_sources.h"
#include "views/month_trend_statistics.h"

class QCustomPlot;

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

  // Loads the study folder `folder` as FormCreate loads the start-up one: its tables (a missing
  // one reported as at start-up), its study.conf and its monthly files, without a restart; the
  // caption then names the folder, which heads the recent folders.
  void OpenStudyFolder(const QString& folder);

  // "Статистика тренда…" of Chart3's menu: the statistics of the selected regression for all
  // twelve months, in the view's trend order and study, the selected month highlighted.
  void ShowTrendStatistics();

  // "Карта трендов…" of the free area's menu (also Ctrl+M): the trend map of the study folder.
  void ShowTrendMap();

  // What the last month trend run gives the statistics (its error if it failed): the line of the
  // Chart3 title's tooltip.
  const MonthTrendStatistics& SelectedStatistics() const { return selectedStatistics_; }

  // Both tables as FormCreate (or the last OpenStudyFolder) loaded them; a rebuild does not
  // change them.
  RegressionTable NeTable;
  RegressionTable F2Table;

  // The folder of the tables and monthly files ("." at start: the start-up changed into it), and
  // its study as study.conf gives it, the span replaced by yearsOverride (--years) when set.
  std::string dataDirectory = ".";
  Study study;
  std::optional<YearSpan> yearsOverride;

  // Where the year overview and the median builder read the archives; without a value the
  // environment's roots at each run.
  std::optional<ArchiveRoots> archiveRoots;

  // The run behind Button1; a test may hold it at a known point.
  MedianBuilder medianBuilder = ComputeMonthlyMedians;

  // The chart operations of the views land here.
  ChartAdapter& Charts();

  // The charts' context menus; a chart's own entry goes in with ChartMenus::AddEntry.
  ChartMenus& Menus();
  // Chart1 to Chart4.
  std::array<QCustomPlot*, 4> Plots() const;

 signals:
  // Emitted as a handler starts its work, with the handler's name ("ComboBox2Change", ...).
  void HandlerStarted(const QString& name);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  template <class Work>
  void RunHandler(Work&& work);

  // Opening the study of dataDirectory (tform1_study.cpp): an interrupted replacement put back,
  // both tables, study.conf and yearsOverride; the caption, Chart2's axis and the Ne warning
  // follow the study.
  void OpenFolderStudy();
  void ShowStudy();
  // Draws the month trend and the fit quality of the study just opened, from empty charts.
  void DrawStudy();
  // The tables loaded against the monthly files as they are now: a table fitted to other files
  // is said once the charts are drawn (staleTables_), with Регрессия offered.
  void CheckTableSources();
  // Asks whether to fit the stale tables anew; true for Регрессия.
  bool OfferRefit(const QString& warning);
  // Fits the stale tables to the folder's monthly files and draws the study with them; the
  // handler of the offer's Регрессия.
  void RefitStaleTables();
  void RefitClick();
  // ComboBox3 offers the orders the span allows, `order` selected or the nearest of them.
  void FillTrendOrders(int order);
  void WarnOfNeTable();

  // Drawing a view (tform1_views.cpp): each computes its value in the core, then draws it.
  void DrawMonthTrendView();
  void DrawFitQualityView();
  void DrawYearOverviewView();
  void OpenStatisticsDialog();
  // The month trend view the controls select.
  MonthTrendSelection SelectedView() const;
  // The caption of a chart saved for print, from the view of `context`: the study's folder and
  // what the view shows (tform1_views.cpp).
  QString PrintCaption(SeriesContext context) const;

  // Rebuilding the study's files (tform1_rebuilds.cpp): the monthly medians, asked before they
  // are replaced, then the month trend redrawn; the fof2 regression table, used from the next
  // start.
  void RebuildMedians();
  void RebuildRegressionTable();
  // A warning box with what a rebuild warned of (a set put back, an owner not kept), if anything.
  void ShowRebuildWarnings(const std::vector<std::string>& warnings);

  std::unique_ptr<Ui::TForm1> ui_;
  std::unique_ptr<ChartAdapter> charts_;
  ChartMenus* menus_ = nullptr;  // owned by the window
  QStringList notices_;          // what a handler did, told once the charts are drawn
  bool building_ = false;        // the median builder runs: no other handler may start
  bool neWarned_ = false;        // the Ne table's mismatch with the study's index was shown
  bool spanGiven_ = false;       // the study's span was chosen: records outside it are left out
  std::set<std::string> saidLeftOut_;  // the warnings of records left out, shown once a study
  std::string neTableWarning_;         // of the study open; empty when the Ne table fits its index
  int chosenOrder_ = DefaultTrendOrder;  // the user's trend order, lowered only for a short span
  TableSources f2Sources_;               // what the loaded tables were fitted to
  TableSources neSources_;
  QString staleTables_;  // what CheckTableSources found, told after the handler
  QString folderName_;   // of the folder opened in the window; empty for the start-up one
  MonthTrendStatistics selectedStatistics_;
  QPointer<QWidget> statisticsDialog_;  // the one open, replaced by the next
  QPointer<QWidget> trendMapDialog_;    // the same for the trend map
};

}  // namespace fof2
