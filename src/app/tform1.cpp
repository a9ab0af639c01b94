// The main window: start-up, the wiring of the controls and the handlers, each of which runs a
// function named after what it does (tform1_study.cpp, tform1_views.cpp, tform1_rebuilds.cpp).
#include "app/tform1.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QMessageBox>
#include <algorithm>
#include <stdexcept>
#include <string>

#include "app/chart_adapter.h"
#include "app/chart_layout.h"
#include "app/chart_menu.h"
#include "app/chart_tools.h"
#include "app/error_display.h"
#include "app/study_folder.h"
#include "app/study_menu.h"
#include "app/title_tooltip.h"
#include "app/trend_map_dialog.h"
#include "app/trend_statistics_dialog.h"
#include "app/window_fit.h"
#include "text/messages.h"
#include "ui_tform1.h"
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
  menus_->printCaption = [this](SeriesContext context) { return PrintCaption(context); };

  // Signals a user's choice alone raises: selecting from the program runs no handler.
  connect(ui_->ComboBox1, &QComboBox::activated, this, &TForm1::ComboBox1Change);
  connect(ui_->ComboBox2, &QComboBox::activated, this, &TForm1::ComboBox2Change);
  connect(ui_->ComboBox3, &QComboBox::activated, this, [this] {
    // The user's order, which a shorter study lowers only while it is open.
    chosenOrder_ = ui_->ComboBox3->currentText().toInt();
    ComboBox2Change();
  });
  connect(ui_->RadioGroup1, &RadioGroup::UserSelected, this, &TForm1::ComboBox2Change);
  connect(ui_->RadioGroup2, &RadioGroup::UserSelected, this, &TForm1::RadioGroup2Click);
  connect(ui_->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(ui_->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  InstallStudyMenu(*this, [this](const QString& folder) { OpenStudyFolder(folder); },
                   {{QCoreApplication::translate("Window", "Карта трендов…"),
                     QKeySequence(Qt::CTRL | Qt::Key_M), [this] { ShowTrendMap(); }}});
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
  const QString stale = std::exchange(staleTables_, {});
  if (!stale.isEmpty() && OfferRefit(stale)) RefitClick();
}

// Outside the template: a handler run from RunHandler's own end.
void TForm1::RefitClick() {
  RunHandler([this] { RefitStaleTables(); });
}

void TForm1::FormCreate() {
  RunHandler([this] {
    const int currentYear = QDate::currentDate().year();
    FillNumbers(ui_->ComboBox1, FirstOverviewYear, currentYear, 0);
    FillNumbers(ui_->ComboBox2, 1, 12, 0);
    FillNumbers(ui_->ComboBox3, LowestTrendOrder, HighestTrendOrder,
                DefaultTrendOrder - LowestTrendOrder);
    OpenFolderStudy();
    // The default order, or the highest a span shorter than it offers.
    chosenOrder_ = DefaultTrendOrder;
    FillTrendOrders(chosenOrder_);
    DrawMonthTrendView();
    DrawFitQualityView();
  });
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
    OpenFolderStudy();
    // The month, regression and parameter stay as chosen; the orders follow the span.
    FillTrendOrders(chosenOrder_);
    DrawStudy();
  });
}

void TForm1::DrawStudy() {
  // Nothing of the previous study stays: a view that fails leaves its charts empty, and the fit
  // quality is drawn from this folder's tables whatever the month trend met.
  ClearTrendCharts(*charts_);
  charts_->ClearSeries(Chart::Chart4, 0);
  charts_->ClearSeries(Chart::Chart4, 1);
  std::exception_ptr trendError;
  try {
    DrawMonthTrendView();
  } catch (...) {
    trendError = std::current_exception();
  }
  DrawFitQualityView();
  if (trendError) std::rethrow_exception(trendError);
}

void TForm1::FillTrendOrders(int order) {
  const int orders = TrendOrderCount(study.years);
  FillNumbers(ui_->ComboBox3, LowestTrendOrder, orders,
              std::clamp(order, LowestTrendOrder, orders) - LowestTrendOrder);
}

void TForm1::ShowTrendStatistics() {
  RunHandler([this] { OpenStatisticsDialog(); });
}

void TForm1::ShowTrendMap() {
  RunHandler([this] {
    auto* dialog = new TrendMapDialog(dataDirectory, this);
    delete trendMapDialog_;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    trendMapDialog_ = dialog;
    dialog->show();
    FitToScreen(dialog);
  });
}

void TForm1::ComboBox1Change() {
  RunHandler([this] { DrawYearOverviewView(); });
}

void TForm1::ComboBox2Change() {
  RunHandler([this] { DrawMonthTrendView(); });
}

void TForm1::RadioGroup2Click() {
  RunHandler([this] { DrawFitQualityView(); });
}

void TForm1::Button1Click() {
  RunHandler([this] { RebuildMedians(); });
}

void TForm1::Button2Click() {
  RunHandler([this] { RebuildRegressionTable(); });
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
