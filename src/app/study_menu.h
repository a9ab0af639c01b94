// The window's entries for study folders: "Открыть папку исследования…" (also Ctrl+O) and the
// recently opened folders, on the context menu of the window's free area.
#pragma once

#include <QString>
#include <functional>

class QMenu;
class QWidget;

namespace fof2 {

using OpenFolder = std::function<void(const QString& folder)>;

// The menu as it is shown: the dialog entry, then one entry per recent folder (none when the
// list is empty). Owned by `parent`.
QMenu* MakeStudyMenu(QWidget* parent, const OpenFolder& open);

// Shows the menu on a right click of `window` and opens the folder dialog on Ctrl+O; `open` gets
// the folder chosen.
void InstallStudyMenu(QWidget& window, const OpenFolder& open);

}  // namespace fof2
