// The progress dialog of the monthly median builder and the thread the builder runs on.
#include "app/median_build_progress.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMetaObject>
#include <QProgressDialog>
#include <atomic>
#include <exception>
#include <optional>
#include <thread>

#include "app/error_display.h"
#include "data/archive_paths.h"
#include "data/year_span.h"
#include "prepare/monthly_median_builder.h"

namespace fof2 {

namespace {

// A progress dialog that the user cannot dismiss: Cancel, Escape and closing the dialog only
// ask the builder to stop, and the dialog closes once the builder has returned.
class BuildProgressDialog : public QProgressDialog {
 public:
  explicit BuildProgressDialog(QWidget* parent) : QProgressDialog(parent) {
    // By default Cancel resets and hides the dialog while the builder is still running.
    disconnect(this, SIGNAL(canceled()), this, SLOT(cancel()));
  }
  void reject() override { emit canceled(); }

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    emit canceled();
  }
};

QString ReadingText(int year, const YearSpan& years) {
  return year <= years.last
             ? QCoreApplication::translate("Window", "Чтение суточных архивов: %1 год").arg(year)
             : QCoreApplication::translate("Window", "Запись месячных файлов");
}

}  // namespace

MonthlyMedianRebuild ComputeMonthlyMediansWithProgress(QWidget* parent,
                                                       std::vector<std::string>& log,
                                                       const MedianBuilder& build,
                                                       MedianBuildOptions options) {
  const YearSpan years = options.study.years;
  BuildProgressDialog dialog(parent);
  dialog.setWindowTitle(QString::fromLatin1(ProgramName));
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.setAutoClose(false);
  dialog.setAutoReset(false);
  dialog.setMinimumDuration(0);
  dialog.setRange(years.first, years.last + 1);
  dialog.setValue(years.first);
  dialog.setLabelText(ReadingText(years.first, years));
  dialog.setCancelButtonText(QCoreApplication::translate("Window", "Отмена"));
  dialog.setMinimumWidth(320);

  std::atomic<bool> cancel{false};
  QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&] {
    cancel = true;
    dialog.setLabelText(QCoreApplication::translate("Window", "Остановка после текущего года…"));
  });

  options.cancel = &cancel;
  // Called on the builder's thread: the dialog is changed on the GUI thread only.
  options.yearDone = [&dialog, &cancel, years](int year) {
    QMetaObject::invokeMethod(
        &dialog,
        [&dialog, &cancel, year, years] {
          dialog.setValue(year + 1);
          if (!cancel) dialog.setLabelText(ReadingText(year + 1, years));
        },
        Qt::QueuedConnection);
  };

  std::exception_ptr error;
  std::optional<MonthlyMedianRebuild> rebuild;
  std::atomic<bool> finished{false};
  std::thread worker([&] {
    try {
      rebuild.emplace(build(log, options));
    } catch (...) {
      error = std::current_exception();
    }
    finished = true;
    QMetaObject::invokeMethod(
        &dialog, [&dialog] { dialog.done(0); }, Qt::QueuedConnection);
  });
  dialog.exec();
  // Only the end of the run closes the dialog, unless the application quits all event loops.
  if (!finished) cancel = true;
  worker.join();
  if (error) std::rethrow_exception(error);
  return std::move(*rebuild);
}

}  // namespace fof2
