// The window's rebuilds of the study's files: the twelve monthly medians and the fof2 regression
// table, each asked about or told of in the window's boxes.
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/chart_adapter.h"
#include "app/error_display.h"
#include "app/median_build_progress.h"
#include "app/rebuild_confirmation.h"
#include "app/tform1.h"
#include "data/table_sources.h"
#include "prepare/regression_table_builder.h"

namespace fof2 {

void TForm1::RebuildMedians() {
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
  CheckTableSources();            // the tables in use were fitted to the files just replaced
  notices_.append(QCoreApplication::translate(
      "Window",
      "Месячные медианы пересобраны: файлы fof2_f107_01.dat … fof2_f107_12.dat заменены. "
      "Графики построены по новым файлам."));
  DrawMonthTrendView();
}

void TForm1::RebuildRegressionTable() {
  emit HandlerStarted(QStringLiteral("Button2Click"));
  // F2Table keeps what start-up loaded: a rebuilt table is seen at the next start.
  std::vector<std::string> warnings;
  try {
    BuildRegressionTable(dataDirectory,
                         [&warnings](const std::string& warning) { warnings.push_back(warning); });
  } catch (...) {
    ShowRebuildWarnings(warnings);
    throw;
  }
  ShowRebuildWarnings(warnings);
  notices_.append(QCoreApplication::translate(
      "Window",
      "ABCf2.dat пересобран из двенадцати месячных файлов. Он будет использован со следующего "
      "запуска программы; до тех пор графики строятся по таблице, прочитанной при запуске."));
}

bool TForm1::OfferRefit(const QString& warning) {
  QMessageBox box(QMessageBox::Warning, QString::fromLatin1(ProgramName),
                  warning + QStringLiteral("\n\n") +
                      QCoreApplication::translate(
                          "Window",
                          "«Регрессия» строит таблицу заново по месячным файлам этой папки и "
                          "перерисовывает графики по ней."),
                  QMessageBox::NoButton, this);
  QPushButton* refit =
      box.addButton(QCoreApplication::translate("Window", "Регрессия"), QMessageBox::AcceptRole);
  refit->setObjectName(QStringLiteral("Refit"));
  box.setDefaultButton(box.addButton(QMessageBox::Close));
  box.exec();
  return box.clickedButton() == refit;
}

void TForm1::RefitStaleTables() {
  emit HandlerStarted(QStringLiteral("RefitStaleTables"));
  std::vector<std::string> warnings;
  QStringList refitted;
  try {
    const MonthlyDigests now = DigestMonthlyFiles(dataDirectory);
    const std::pair<const TableSources*, FittedQuantity> tables[] = {
        {&f2Sources_, FittedQuantity::Fof2}, {&neSources_, FittedQuantity::Ne}};
    for (const auto& [sources, quantity] : tables) {
      if (StaleTableWarning(*sources, now, EveryMonth).empty()) continue;
      BuildRegressionTable(
          dataDirectory, [&warnings](const std::string& warning) { warnings.push_back(warning); },
          {}, quantity);
      refitted << QString::fromLatin1(TableFileNameOf(quantity));
    }
  } catch (...) {
    ShowRebuildWarnings(warnings);
    throw;
  }
  ShowRebuildWarnings(warnings);
  // Unlike Button2's rebuild, seen at the next start, the tables just fitted are drawn at once:
  // that is what was asked for.
  OpenFolderStudy();
  FillTrendOrders(chosenOrder_);
  notices_.append(
      QCoreApplication::translate("Window",
                                  "Построено заново по месячным файлам этой папки: %1. Графики "
                                  "построены по новым таблицам.")
          .arg(refitted.join(QStringLiteral(", "))));
  DrawStudy();
}

void TForm1::ShowRebuildWarnings(const std::vector<std::string>& warnings) {
  if (warnings.empty()) return;
  QStringList texts;
  for (const std::string& warning : warnings)
    texts.append(WithFullStop(QString::fromStdString(warning)));
  QMessageBox::warning(this, QString::fromLatin1(ProgramName), texts.join(QStringLiteral("\n\n")));
}

}  // namespace fof2
