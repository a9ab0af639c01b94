// The window program's start: application, window, FormCreate, event loop.
#include "app/window_main.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>
#include <QtGlobal>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>

#include "app/display_check.h"
#include "app/error_display.h"
#include "app/tform1.h"
#include "app/window_fit.h"
#include "app/window_language.h"
#include "text/messages.h"

namespace fof2 {

void ConfigureApplication() {
  // QApplication sets the desktop locale; the data files keep the point as decimal separator.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QString::fromLatin1(ProgramName));
  QApplication::setOrganizationName(QString::fromLatin1(ProgramName));
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
}

namespace {

QtMessageHandler qtMessages = nullptr;

// While the application object is made: a platform that cannot start (a display that does not
// answer, a missing plugin) is Qt's fatal error, which aborts; say why and end with status 1.
void StartupMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    qtMessages(type, context, message);
    return;
  }
  const std::string line =
      TrFormat("the window could not be opened: {1}", {message.toLocal8Bit().toStdString()});
  std::fprintf(stderr, "%s: %s\n%s", ProgramName, line.c_str(), DisplayHelp().c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

// The application object, made with Qt's start-up failures said in words and status 1, then
// configured.
class StartedApplication {
 public:
  StartedApplication(int& argc, char** argv)
      : handler_(qtMessages = qInstallMessageHandler(StartupMessages)), application_(argc, argv) {
    qInstallMessageHandler(handler_);
    ConfigureApplication();
  }

 private:
  QtMessageHandler handler_;
  QApplication application_;
};

}  // namespace

int RunWindow(int argc, char** argv, bool service, const ArchiveRoots& roots,
              std::optional<YearSpan> years) {
  if (const auto missing = MissingDisplay([](const char* name) { return std::getenv(name); })) {
    std::fprintf(stderr, "%s: %s\n%s", ProgramName, missing->c_str(), DisplayHelp().c_str());
    return 1;
  }
  try {
    const StartedApplication application(argc, argv);
    const Translators translation = InstallWindowLanguage(CurrentLanguage());
    try {
      TForm1 form(service);
      form.archiveRoots = roots;
      form.yearsOverride = years;
      form.FormCreate();
      FitToScreen(&form);
      form.show();
      QApplication::exec();
    } catch (...) {
      ShowStandardError(nullptr, std::current_exception());
    }
  } catch (const std::exception& e) {
    // No application object to show a box with.
    std::fprintf(stderr, "%s: %s\n", ProgramName, e.what());
  } catch (...) {
    std::fprintf(stderr, "%s: %s\n", ProgramName, std::string(Tr("start-up failed")).c_str());
  }
  return 0;
}

int ShowStartupError(int argc, char** argv, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", ProgramName, message.c_str());
  if (MissingDisplay([](const char* name) { return std::getenv(name); })) return 1;
  const StartedApplication application(argc, argv);
  ShowStandardError(nullptr, std::make_exception_ptr(std::runtime_error(message)));
  return 1;
}

}  // namespace fof2
