// The window's texts in the language of the run: Qt's translator over the window's own texts
// (translations/fof2trend_*.ts) and over Qt's own (its dialogs' buttons); the core's texts follow
// fof2::Tr.
#pragma once

#include <QTranslator>
#include <memory>
#include <vector>

#include "text/messages.h"

namespace fof2 {

using Translators = std::vector<std::unique_ptr<QTranslator>>;

// Installs the window's translation into `language` on the application, before any window is
// made: for English the window's own texts (their sources are Russian); for Russian and by
// default Qt's own texts, when the system has Qt's Russian translation (qt6-translations-l10n).
// The translators stay installed while the returned ones live. Throws std::runtime_error when the
// translation the program carries cannot be loaded.
Translators InstallWindowLanguage(Language language);

}  // namespace fof2
