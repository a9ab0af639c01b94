// The window's views: the month trend, the fit quality, the year overview and the statistics of
// the month trend's deviations, each computed in the core and drawn into the charts.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/chart_adapter.h"
#include "app/chart_menu.h"
#include "app/chart_tools.h"
#include "app/radio_choices.h"
#include "app/tform1.h"
#include "app/trend_statistics_dialog.h"
#include "app/window_fit.h"
#include "ui_tform1.h"
#include "views/figure_caption.h"
#include "views/fit_quality.h"
#include "views/month_trend.h"
#include "views/year_overview.h"

namespace fof2 {

MonthTrendSelection TForm1::SelectedView() const {
  MonthTrendSelection selection;
  selection.trendOrder = ui_->ComboBox3->currentText().toInt();
  selection.regression = RegressionAt(ui_->RadioGroup1->ItemIndex());
  selection.monthIndex = ui_->ComboBox2->currentIndex();
  selection.study = study;
  selection.spanGiven = spanGiven_;
  return selection;
}

void TForm1::DrawMonthTrendView() {
  emit HandlerStarted(QStringLiteral("ComboBox2Change"));
  const MonthTrendSelection selection = SelectedView();
  if (selection.regression == Regression::Ne) WarnOfNeTable();
  ShowView(Plots(), *menus_, SeriesContextOf(selection.regression), study.index);
  menus_->NameFiles(SeriesContextOf(selection.regression), selection.monthIndex + 1);
  // The tooltip's statistics are those of the value drawn; a selection refused keeps its error.
  selectedStatistics_ = MonthTrendStatistics{};
  selectedStatistics_.month = selection.monthIndex + 1;
  selectedStatistics_.regression = selection.regression;
  std::optional<fof2::MonthTrend> trend;
  try {
    trend = ComputeMonthTrend(dataDirectory, NeTable, F2Table, selection);
  } catch (const std::exception& error) {
    selectedStatistics_.error = error.what();
    throw;
  }
  selectedStatistics_ = StatisticsOf(*trend);
  // The records a file leaves out are said once while the study is open.
  if (!saidLeftOut_.insert(trend->leftOutWarning).second) trend->leftOutWarning.clear();
  DrawMonthTrend(*trend, *charts_);
}

void TForm1::DrawFitQualityView() {
  emit HandlerStarted(QStringLiteral("RadioGroup2Click"));
  const FitQuantity quantity = FitQuantityAt(ui_->RadioGroup2->ItemIndex());
  ShowView(Plots(), *menus_, SeriesContextOf(quantity), study.index);
  menus_->NameFiles(SeriesContextOf(quantity), 0);
  WarnOfNeTable();
  BuildFitQuality(*charts_, NeTable, F2Table, quantity);
}

void TForm1::DrawYearOverviewView() {
  emit HandlerStarted(QStringLiteral("ComboBox1Change"));
  const int year = ui_->ComboBox1->currentIndex() + FirstOverviewYear;
  ShowView(Plots(), *menus_, SeriesContext::YearOverview, study.index);
  menus_->NameFiles(SeriesContext::YearOverview, year);
  BuildYearOverview(*charts_, archiveRoots.value_or(ArchiveRoots::FromEnvironment()), year);
}

QString TForm1::PrintCaption(SeriesContext context) const {
  std::error_code error;
  const std::filesystem::path folder =
      std::filesystem::absolute(dataDirectory, error).lexically_normal();
  // The folder's name, as a figure of the batch front end names its working folder.
  const std::filesystem::path named = folder.filename().empty() ? folder.parent_path() : folder;
  const std::string place =
      error ? dataDirectory
            : (named.filename().empty() ? named.string() : named.filename().string());
  std::string caption;
  switch (context) {
    case SeriesContext::MonthTrendFof2:
    case SeriesContext::MonthTrendNe:
      // A month the view could not draw has no statistics to name.
      if (selectedStatistics_.error.empty()) {
        caption = MonthTrendCaption(place, SelectedView(), selectedStatistics_.statistics);
      }
      break;
    case SeriesContext::FitQualityR2:
      caption = FitQualityCaption(place, study, FitQuantity::R2);
      break;
    case SeriesContext::FitQualityCorr:
      caption = FitQualityCaption(place, study, FitQuantity::Corr);
      break;
    case SeriesContext::YearOverview:
      caption = YearOverviewCaption(ui_->ComboBox1->currentIndex() + FirstOverviewYear);
      break;
  }
  return QString::fromStdString(caption);
}

void TForm1::OpenStatisticsDialog() {
  const MonthTrendSelection view = SelectedView();
  std::vector<int> months(12);
  for (int m = 0; m < 12; ++m) months[static_cast<std::size_t>(m)] = m;
  const std::vector<Regression> regression = {view.regression};
  auto rows =
      ComputeTrendStatisticsTable(dataDirectory, NeTable, F2Table, months, regression, view);
  delete statisticsDialog_;
  auto* dialog = new TrendStatisticsDialog(std::move(rows), view.monthIndex + 1, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  statisticsDialog_ = dialog;
  dialog->show();
  FitToScreen(dialog);
}

}  // namespace fof2
