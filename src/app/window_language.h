// The window's texts in the language of the run: Qt's translator over the window's own texts
// (translations/fof2trend_*.ts); the core's texts follow fof2::Tr.
#pragma once

#include <QTranslator>
#include <memory>

#include "text/messages.h"

namespace fof2 {

// Installs the window's translation into `language` on the application, before any window is
// made; nothing for Default and Russian, whose window texts are the sources. The translator
// stays installed while the returned object lives. Throws std::runtime_error when the
// translation the program carries cannot be loaded.
std::unique_ptr<QTranslator> InstallWindowLanguage(Language language);

}  // namespace fof2
