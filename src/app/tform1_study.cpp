// The window's study: opening the folder's study, its caption and the Ne table's warning.
#include <QMessageBox>
#include <exception>

#include "app/chart_adapter.h"
#include "app/error_display.h"
#include "app/study_folder.h"
#include "app/tform1.h"
#include "data/open_study.h"
#include "ui_tform1.h"
#include "views/trend_charts.h"

namespace fof2 {

// A bad study.conf leaves the window on the defaults with empty charts, its error shown.
void TForm1::OpenFolderStudy() {
  OpenedStudy opened = fof2::OpenStudy(dataDirectory, {yearsOverride});
  // Said before anything else.
  if (opened.restored) {
    QMessageBox::information(this, QString::fromLatin1(ProgramName),
                             WithFullStop(QString::fromStdString(*opened.restored)));
  }
  NeTable = opened.tables.NeTable;
  F2Table = opened.tables.F2Table;
  neWarned_ = false;
  study = opened.study;
  spanGiven_ = opened.spanGiven;
  saidLeftOut_.clear();
  neTableWarning_ = opened.neTableWarning;
  f2Sources_ = opened.f2Sources;
  neSources_ = opened.neSources;
  CheckTableSources();
  ShowStudy();
  if (opened.error) {
    ClearTrendCharts(*charts_);
    charts_->ClearSeries(Chart::Chart4, 0);
    charts_->ClearSeries(Chart::Chart4, 1);
    std::rethrow_exception(opened.error);
  }
  if (!opened.tables.warning.empty()) {
    QMessageBox::warning(this, QString::fromLatin1(ProgramName),
                         QString::fromStdString(opened.tables.warning));
  }
}

void TForm1::ShowStudy() {
  setWindowTitle(StudyCaption(study, folderName_));
  ShowStudyIndex(*ui_->Chart2, study);
}

void TForm1::CheckTableSources() {
  staleTables_.clear();
  if (!f2Sources_.known && !neSources_.known && f2Sources_.problem.empty() &&
      neSources_.problem.empty()) {
    return;  // nothing to compare with: a table of an older build or made elsewhere
  }
  const MonthlyDigests now = DigestMonthlyFiles(dataDirectory);
  QStringList warnings;
  // Chart3 models with either table and Chart4 shows every month of both.
  for (const TableSources* sources : {&neSources_, &f2Sources_}) {
    const std::string warning = StaleTableWarning(*sources, now, EveryMonth);
    if (!warning.empty()) warnings << WithFullStop(QString::fromStdString(warning));
  }
  staleTables_ = warnings.join(QStringLiteral("\n\n"));
}

void TForm1::WarnOfNeTable() {
  if (neTableWarning_.empty() || neWarned_) return;
  neWarned_ = true;
  charts_->Warn(neTableWarning_);
}

}  // namespace fof2
