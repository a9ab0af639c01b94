// The application object, working directories and message-box catching of the window tests.
#include "app_test_support.h"

#include <qcustomplot.h>

#include <QAbstractButton>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <stdexcept>

#include "app/window_main.h"
#include "support/files.h"

namespace fof2::test {

QApplication& TestApplication() {
  static int argc = 1;
  static char name[] = "test_app";
  static char* argv[] = {name, nullptr};
  static QApplication* application = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    auto* app = new QApplication(argc, argv);
    ConfigureApplication();
    // The user's settings are never read or written by a test: a scratch folder per run.
    static QTemporaryDir settings;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    return app;
  }();
  return *application;
}

WorkingDirectory::WorkingDirectory() : previous_(QDir::currentPath()) {
  if (!dir_.isValid() || !QDir::setCurrent(dir_.path())) {
    throw std::runtime_error("no temporary working directory");
  }
}

WorkingDirectory::~WorkingDirectory() { QDir::setCurrent(previous_); }

QString WorkingDirectory::Path(const QString& name) const { return dir_.filePath(name); }

void WorkingDirectory::Write(const QString& name, const std::string& text) const {
  WriteFile(Path(name).toStdString(), text);
}

std::string WorkingDirectory::Read(const QString& name) const {
  return ReadFile(Path(name).toStdString());
}

std::vector<ShownBox> CatchBoxes(const std::function<void()>& action,
                                 const std::function<void(QMessageBox&)>& shown) {
  std::vector<ShownBox> boxes;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&boxes, &shown] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    boxes.push_back({box->icon(), box->windowTitle(), box->text()});
    if (shown) shown(*box);
    if (box->isVisible()) box->done(QMessageBox::Ok);
  });
  poll.start();
  action();
  return boxes;
}

void ClickReplace(QMessageBox& box) {
  for (QAbstractButton* button : box.buttons()) {
    if (button->text() == QStringLiteral("Заменить")) button->click();
  }
}

std::string ReadSample(const std::string& name) { return ReadFile(SourcePath("sample/" + name)); }

void WriteSampleStart(const WorkingDirectory& dir) {
  for (const char* name : {"ABCf2.dat", "ABCne.dat", "fof2_f107_01.dat"}) {
    dir.Write(QString::fromLatin1(name), ReadSample(name));
  }
}

void WriteSampleAll(const WorkingDirectory& dir) {
  WriteSampleStart(dir);
  for (int month = 2; month <= 12; ++month) {
    const QString name = QStringLiteral("fof2_f107_%1.dat").arg(month, 2, 10, QLatin1Char('0'));
    dir.Write(name, ReadSample(name.toStdString()));
  }
}

StartedWindow::StartedWindow() {
  WriteSampleAll(dir);
  const auto boxes = CatchBoxes([&] { form.FormCreate(); });
  if (!boxes.empty()) throw std::runtime_error("start-up showed " + boxes[0].text.toStdString());
  form.show();
}

QCustomPlot* StartedWindow::Plot(const char* name) { return form.findChild<QCustomPlot*>(name); }

}  // namespace fof2::test

// fontconfig keeps a few caches until the process ends, and the tests' application lives that
// long; under LeakSanitizer they are not this program's leaks.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
