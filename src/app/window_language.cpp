// Loading the window's translation from the program's resources, and Qt's own from the system.
#include "app/window_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <stdexcept>

namespace fof2 {

Translators InstallWindowLanguage(Language language) {
  Translators installed;
  if (language == Language::English) {
    auto own = std::make_unique<QTranslator>();
    if (!own->load(QStringLiteral(":/i18n/fof2trend_en.qm"))) {
      throw std::runtime_error("the window's English texts could not be loaded");
    }
    installed.push_back(std::move(own));
  } else {
    // The window's own texts are Russian by default too, so Qt's buttons (OK, Cancel) and file
    // dialogs follow; without the system's translation they stay as Qt writes them.
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
      installed.push_back(std::move(qt));
    }
  }
  for (const auto& translator : installed) QCoreApplication::installTranslator(translator.get());
  return installed;
}

}  // namespace fof2
