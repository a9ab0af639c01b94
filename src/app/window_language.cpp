// Loading the window's translation from the program's resources.
#include "app/window_language.h"

#include <QCoreApplication>
#include <stdexcept>

namespace fof2 {

std::unique_ptr<QTranslator> InstallWindowLanguage(Language language) {
  if (language != Language::English) return nullptr;
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QStringLiteral(":/i18n/fof2trend_en.qm"))) {
    throw std::runtime_error("the window's English texts could not be loaded");
  }
  QCoreApplication::installTranslator(translator.get());
  return translator;
}

}  // namespace fof2
