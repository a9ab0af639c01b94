// The window program's start: application, window, FormCreate, event loop.
#include "app/window_main.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>
#include <clocale>
#include <cstdio>
#include <exception>

#include "app/error_display.h"
#include "app/tform1.h"
#include "app/window_fit.h"

namespace fof2 {

void ConfigureApplication() {
  // QApplication sets the desktop locale; the data files keep the point as decimal separator.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QString::fromLatin1(ProgramName));
  QApplication::setOrganizationName(QString::fromLatin1(ProgramName));
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
}

int RunWindow(int argc, char** argv, bool service, const ArchiveRoots& roots,
              std::optional<YearSpan> years) {
  try {
    QApplication application(argc, argv);
    ConfigureApplication();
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
    std::fprintf(stderr, "%s: start-up failed\n", ProgramName);
  }
  return 0;
}

}  // namespace fof2
