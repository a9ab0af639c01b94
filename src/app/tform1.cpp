// The main window: start-up, the wiring of the controls and the handlers.
#include "app/tform1.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/chart_adapter.h"
#include "app/chart_layout.h"
#include "app/chart_menu.h"
#include "app/chart_tools.h"
#include "app/error_display.h"
#include "app/median_build_progress.h"
#include "app/radio_choices.h"
#include "app/rebuild_confirmation.h"
#include "app/study_folder.h"
#include "app/study_menu.h"
#include "app/title_tooltip.h"
#include "app/trend_statistics_dialog.h"
#include "app/window_fit.h"
#include "data/archive_paths.h"
#include "data/startup_tables.h"
#include "prepare/monthly_median_builder.h"
#include "prepare/regression_table_builder.h"
#include "storage/file_set_replacement.h"
#include "text/messages.h"
#include "ui_tform1.h"
#include "views/fit_quality.h"
#include "views/month_trend.h"
#include "views/trend_charts.h"
#include "views/year_overview.h"

namespace fof2 {

namespace {

// The service window reaches down to show Memo1 with this margin below it.
constexpr int ServiceMargin = 8;
constexpr int WindowLeft = 336;
constexpr int WindowTop = 109;

void FillNumbers(QComboBox* box, int first, int last, int selected) {
  const QSignalBlocker blocker(box);
  box->clear();
  for (int n = first; n <= last; ++n) box->addItem(QString::number(n));
  box->setCurrentIndex(selected);
}

}  // namespace

TForm1::TForm1(bool service, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::TForm1>()) {
  ui_->setupUi(this);
  setObjectName(QStringLiteral("Form1"));
  move(WindowLeft, WindowTop);
  // The layout's size; the service window is taller by the log below the charts. It can be
  // resized from there: the controls follow the layout stretched to the window.
  const QRect log = ui_->Memo1->geometry();
  const int layoutHeight = height();
  resize(width(), service ? log.y() + log.height() + ServiceMargin : layoutHeight);
  setMinimumSize(MinimumClientSize + QSize(0, height() - layoutHeight));
  new LayoutStretch(this, size());
  for (QWidget* control :
       {static_cast<QWidget*>(ui_->ComboBox1), static_cast<QWidget*>(ui_->Button1),
        static_cast<QWidget*>(ui_->Button2), static_cast<QWidget*>(ui_->Memo1)}) {
    control->setVisible(service);
  }
  // The narrow year selector shows four digits beside its arrow only with less padding.
  ui_->ComboBox1->setStyleSheet(QStringLiteral("QComboBox { padding-left: 2px; }"));

  ui_->RadioGroup1->SetItems({QStringLiteral("fof2"), QStringLiteral("ne")}, 2);
  ui_->RadioGroup1->SetItemIndex(0);
  ui_->RadioGroup2->SetItems({QStringLiteral("R2"), QStringLiteral("Corr")}, 2);
  ui_->RadioGroup2->SetItemIndex(0);

  const std::array<QCustomPlot*, 4> charts{ui_->Chart1, ui_->Chart2, ui_->Chart3, ui_->Chart4};
  SetUpCharts(charts);
  charts_ = std::make_unique<ChartAdapter>(charts, ui_->Memo1);
  menus_ = AddChartTools(this, charts, *charts_);
  menus_->AddEntry(Chart::Chart3, QCoreApplication::translate("Window", "Статистика тренда…"),
                   QStringLiteral("TrendStatistics"), [this] { ShowTrendStatistics(); });
  new TitleTooltip(ui_->Chart3, [this] { return TrendStatisticsTooltip(selectedStatistics_); });

  // Signals a user's choice alone raises: selecting from the program runs no handler.
  connect(ui_->ComboBox1, &QComboBox::activated, this, &TForm1::ComboBox1Change);
  connect(ui_->ComboBox2, &QComboBox::activated, this, &TForm1::ComboBox2Change);
  connect(ui_->ComboBox3, &QComboBox::activated, this, &TForm1::ComboBox2Change);
  connect(ui_->RadioGroup1, &RadioGroup::UserSelected, this, &TForm1::ComboBox2Change);
  connect(ui_->RadioGroup2, &RadioGroup::UserSelected, this, &TForm1::RadioGroup2Click);
  connect(ui_->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(ui_->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  InstallStudyMenu(*this, [this](const QString& folder) { OpenStudyFolder(folder); });
}

TForm1::~TForm1() = default;

ChartAdapter& TForm1::Charts() { return *charts_; }

std::array<QCustomPlot*, 4> TForm1::Plots() const {
  return {ui_->Chart1, ui_->Chart2, ui_->Chart3, ui_->Chart4};
}

ChartMenus& TForm1::Menus() { return *menus_; }

template <class Work>
void TForm1::RunHandler(Work&& work) {
  if (building_) return;
  std::exception_ptr error;
  try {
    work();
  } catch (...) {
    error = std::current_exception();
  }
  // What was drawn before an error stays and is shown behind the message.
  charts_->Replot();
  if (error) ShowStandardError(this, error);
  // A warning speaks of what is drawn, so it comes once the charts show it.
  const QStringList warnings = charts_->TakeWarnings();
  if (!warnings.isEmpty()) {
    QMessageBox::warning(this, QString::fromLatin1(ProgramName),
                         warnings.join(QStringLiteral("\n\n")));
  }
  const QStringList notices = std::exchange(notices_, {});
  if (!notices.isEmpty()) {
    QMessageBox::information(this, QString::fromLatin1(ProgramName),
                             notices.join(QStringLiteral("\n\n")));
  }
}

void TForm1::FormCreate() {
  RunHandler([this] {
    const int currentYear = QDate::currentDate().year();
    FillNumbers(ui_->ComboBox1, FirstOverviewYear, currentYear, 0);
    FillNumbers(ui_->ComboBox2, 1, 12, 0);
    FillNumbers(ui_->ComboBox3, 1, 20, 5);
    LoadStudy();
    // Order 6, or the longest a span shorter than 6 years offers.
    const int orders = TrendOrderCount(study.years);
    FillNumbers(ui_->ComboBox3, 1, orders, std::min(5, orders - 1));
    MonthTrend();
    FitQuality();
  });
}

// The tables and the study of dataDirectory; the caption, Chart2's axis and the Ne warning follow
// the study. A bad study.conf leaves the window on the defaults with empty charts, its error shown.
void TForm1::LoadStudy() {
  // A set a killed rebuild left half replaced is put back before anything is read from it, and
  // said before anything else.
  if (const std::optional<std::string> restored = RestoreInterruptedReplacement(dataDirectory)) {
    QMessageBox::information(this, QString::fromLatin1(ProgramName),
                             WithFullStop(QString::fromStdString(*restored)));
  }
  StartupTables tables = LoadStartupTables(dataDirectory);
  NeTable = tables.NeTable;
  F2Table = tables.F2Table;
  neWarned_ = false;
  study = Study{};
  try {
    study = ReadStudyConfig(dataDirectory);
  } catch (...) {
    ShowStudy();
    ClearTrendCharts(*charts_);
    charts_->ClearSeries(Chart::Chart4, 0);
    charts_->ClearSeries(Chart::Chart4, 1);
    throw;
  }
  if (yearsOverride) study.years = *yearsOverride;
  ShowStudy();
  if (!tables.warning.empty()) {
    QMessageBox::warning(this, QString::fromLatin1(ProgramName),
                         QString::fromStdString(tables.warning));
  }
}

void TForm1::ShowStudy() {
  setWindowTitle(StudyCaption(study, folderName_));
  ShowStudyIndex(*ui_->Chart2, study);
}

void TForm1::OpenStudyFolder(const QString& folder) {
  RunHandler([this, folder] {
    emit HandlerStarted(QStringLiteral("OpenStudyFolder"));
    const QDir dir(folder);
    if (!dir.exists()) {
      throw std::runtime_error(QDir::toNativeSeparators(folder).toStdString() + ": " +
                               std::string(Tr("no such folder")));
    }
    dataDirectory = dir.absolutePath().toStdString();
    folderName_ = dir.dirName();
    RememberStudyFolder(dir.absolutePath());
    LoadStudy();
    // The month, regression and parameter stay as chosen; the orders follow the span.
    const int order = ui_->ComboBox3->currentText().toInt();
    const int orders = TrendOrderCount(study.years);
    FillNumbers(ui_->ComboBox3, 1, orders, std::clamp(order, 1, orders) - 1);
    MonthTrend();
    FitQuality();
  });
}

void TForm1::WarnOfNeTable() {
  const std::string warning = NeTableWarning(study);
  if (warning.empty() || neWarned_) return;
  neWarned_ = true;
  charts_->Warn(warning);
}

MonthTrendSelection TForm1::SelectedView() const {
  MonthTrendSelection selection;
  selection.trendOrder = ui_->ComboBox3->currentText().toInt();
  selection.regression = RegressionAt(ui_->RadioGroup1->ItemIndex());
  selection.monthIndex = ui_->ComboBox2->currentIndex();
  selection.study = study;
  return selection;
}

void TForm1::MonthTrend() {
  emit HandlerStarted(QStringLiteral("ComboBox2Change"));
  const MonthTrendSelection selection = SelectedView();
  if (selection.regression == Regression::Ne) WarnOfNeTable();
  ShowView(Plots(), *menus_, SeriesContextOf(selection.regression), study.index);
  // The statistics of the tooltip come from this very run, on the points it draws.
  DeviationRecorder recorder(charts_.get());
  selectedStatistics_ = MonthTrendStatistics{};
  selectedStatistics_.month = selection.monthIndex + 1;
  selectedStatistics_.regression = selection.regression;
  try {
    const MonthTrendResult result =
        BuildMonthTrend(recorder, dataDirectory, NeTable, F2Table, selection);
    selectedStatistics_ = StatisticsOfRun(selection, result, recorder);
  } catch (const std::exception& error) {
    selectedStatistics_.error = error.what();
    throw;
  }
}

void TForm1::ShowTrendStatistics() {
  RunHandler([this] {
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
  });
}

void TForm1::FitQuality() {
  emit HandlerStarted(QStringLiteral("RadioGroup2Click"));
  const FitQuantity quantity = FitQuantityAt(ui_->RadioGroup2->ItemIndex());
  ShowView(Plots(), *menus_, SeriesContextOf(quantity), study.index);
  WarnOfNeTable();
  BuildFitQuality(*charts_, NeTable, F2Table, quantity);
}

void TForm1::ComboBox1Change() {
  RunHandler([this] {
    emit HandlerStarted(QStringLiteral("ComboBox1Change"));
    ShowView(Plots(), *menus_, SeriesContext::YearOverview, study.index);
    BuildYearOverview(*charts_, archiveRoots.value_or(ArchiveRoots::FromEnvironment()),
                      ui_->ComboBox1->currentIndex() + FirstOverviewYear);
  });
}

void TForm1::ComboBox2Change() {
  RunHandler([this] { MonthTrend(); });
}

void TForm1::RadioGroup2Click() {
  RunHandler([this] { FitQuality(); });
}

void TForm1::Button1Click() {
  RunHandler([this] {
    emit HandlerStarted(QStringLiteral("Button1Click"));
    std::vector<std::string> log;
    building_ = true;
    std::exception_ptr error;
    std::optional<MonthlyMedianRebuild> rebuild;
    // Filled on the builder's thread, read once it has ended.
    std::vector<std::string> warnings;
    try {
      // The study open in the window is the one rebuilt, and its study.conf with it.
      MedianBuildOptions options;
      options.roots = archiveRoots.value_or(ArchiveRoots::FromEnvironment());
      options.directory = dataDirectory;
      options.study = study;
      options.notice = [&warnings](const std::string& warning) { warnings.push_back(warning); };
      rebuild.emplace(ComputeMonthlyMediansWithProgress(this, log, medianBuilder, options));
    } catch (...) {
      error = std::current_exception();
    }
    building_ = false;
    for (const std::string& line : log) charts_->AppendLog(line);
    // A set put back, an owner not kept: said before the question whether to replace.
    ShowRebuildWarnings(std::exchange(warnings, {}));
    if (error) {
      try {
        std::rethrow_exception(error);
      } catch (const BuildCancelled& cancelled) {
        QMessageBox::information(this, QString::fromLatin1(ProgramName),
                                 WithFullStop(QString::fromUtf8(cancelled.what())));
      }
      return;
    }
    // Nothing is replaced before the user has seen what would change.
    if (!ConfirmMedianReplacement(this, rebuild->Changes())) {
      charts_->AppendLog(
          QCoreApplication::translate("Window", "Замена отменена: месячные файлы не изменены")
              .toStdString());
      return;
    }
    rebuild->Commit();
    ShowRebuildWarnings(warnings);  // what the replacement itself warned of
    notices_.append(QCoreApplication::translate(
        "Window",
        "Месячные медианы пересобраны: файлы fof2_f107_01.dat … fof2_f107_12.dat заменены. "
        "Графики построены по новым файлам."));
    MonthTrend();
  });
}

void TForm1::Button2Click() {
  RunHandler([this] {
    emit HandlerStarted(QStringLiteral("Button2Click"));
    // F2Table keeps what start-up loaded: a rebuilt table is seen at the next start.
    std::vector<std::string> warnings;
    try {
      BuildRegressionTable(
          dataDirectory, [&warnings](const std::string& warning) { warnings.push_back(warning); });
    } catch (...) {
      ShowRebuildWarnings(warnings);
      throw;
    }
    ShowRebuildWarnings(warnings);
    notices_.append(QCoreApplication::translate(
        "Window",
        "ABCf2.dat пересобран из двенадцати месячных файлов. Он будет использован со следующего "
        "запуска программы; до тех пор графики строятся по таблице, прочитанной при запуске."));
  });
}

void TForm1::ShowRebuildWarnings(const std::vector<std::string>& warnings) {
  if (warnings.empty()) return;
  QStringList texts;
  for (const std::string& warning : warnings)
    texts.append(WithFullStop(QString::fromStdString(warning)));
  QMessageBox::warning(this, QString::fromLatin1(ProgramName), texts.join(QStringLiteral("\n\n")));
}

void TForm1::closeEvent(QCloseEvent* event) {
  // The builder's thread writes into this window's state until it returns.
  if (building_) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

}  // namespace fof2
