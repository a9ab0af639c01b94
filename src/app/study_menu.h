// The window's entries for study folders: "Открыть папку исследования…" (also Ctrl+O) and the
// recently opened folders, on the context menu of the window's free area.
#pragma once

#include <QKeySequence>
#include <QString>
#include <functional>
#include <vector>

class QMenu;
class QWidget;

namespace fof2 {

using OpenFolder = std::function<void(const QString& folder)>;

// Another entry of the free area's menu, after the dialog entry, with its shortcut.
struct FreeAreaEntry {
  QString text;
  QKeySequence shortcut;
  std::function<void()> run;
};

// The menu as it is shown: the dialog entry, then one entry per recent folder (none when the
// list is empty). Owned by `parent`.
QMenu* MakeStudyMenu(QWidget* parent, const OpenFolder& open,
                     const std::vector<FreeAreaEntry>& more = {});

// Shows the menu on a right click of `window` and opens the folder dialog on Ctrl+O; `open` gets
// the folder chosen. Each of `more` also runs on its shortcut.
void InstallStudyMenu(QWidget& window, const OpenFolder& open,
                      const std::vector<FreeAreaEntry>& more = {});

}  // namespace fof2
