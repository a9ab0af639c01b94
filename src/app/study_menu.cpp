// The study folder menu and its folder dialog.
#include "app/study_menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

#include "app/study_folder.h"

namespace fof2 {

namespace {

QString OpenText() { return QCoreApplication::translate("Window", "Открыть папку исследования…"); }

void ChooseFolder(QWidget* parent, const OpenFolder& open) {
  const QString folder = QFileDialog::getExistingDirectory(
      parent, QCoreApplication::translate("Window", "Открыть папку исследования"),
      QDir::currentPath());
  if (!folder.isEmpty()) open(folder);
}

}  // namespace

QMenu* MakeStudyMenu(QWidget* parent, const OpenFolder& open,
                     const std::vector<FreeAreaEntry>& more) {
  auto* menu = new QMenu(parent);
  QAction* choose = menu->addAction(OpenText());
  QObject::connect(choose, &QAction::triggered, parent,
                   [parent, open] { ChooseFolder(parent, open); });
  for (const FreeAreaEntry& entry : more) {
    QAction* action = menu->addAction(entry.text);
    action->setShortcut(entry.shortcut);
    QObject::connect(action, &QAction::triggered, parent, entry.run);
  }
  const QStringList recent = RecentStudyFolders();
  if (!recent.isEmpty()) menu->addSection(QCoreApplication::translate("Window", "Недавние папки"));
  for (const QString& folder : recent) {
    QAction* entry = menu->addAction(QDir::toNativeSeparators(folder));
    entry->setData(folder);
    QObject::connect(entry, &QAction::triggered, parent, [open, folder] { open(folder); });
  }
  return menu;
}

void InstallStudyMenu(QWidget& window, const OpenFolder& open,
                      const std::vector<FreeAreaEntry>& more) {
  QWidget* parent = &window;
  auto* shortcut = new QAction(OpenText(), parent);
  shortcut->setShortcut(QKeySequence::Open);
  shortcut->setShortcutContext(Qt::WindowShortcut);
  QObject::connect(shortcut, &QAction::triggered, parent,
                   [parent, open] { ChooseFolder(parent, open); });
  window.addAction(shortcut);
  for (const FreeAreaEntry& entry : more) {
    auto* action = new QAction(entry.text, parent);
    action->setShortcut(entry.shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, parent, entry.run);
    window.addAction(action);
  }

  window.setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(&window, &QWidget::customContextMenuRequested, parent,
                   [parent, open, more](const QPoint& at) {
                     QMenu* menu = MakeStudyMenu(parent, open, more);
                     menu->setAttribute(Qt::WA_DeleteOnClose);
                     menu->popup(parent->mapToGlobal(at));
                   });
}

}  // namespace fof2
