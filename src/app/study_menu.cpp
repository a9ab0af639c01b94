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

QMenu* MakeStudyMenu(QWidget* parent, const OpenFolder& open) {
  auto* menu = new QMenu(parent);
  QAction* choose = menu->addAction(OpenText());
  QObject::connect(choose, &QAction::triggered, parent,
                   [parent, open] { ChooseFolder(parent, open); });
  const QStringList recent = RecentStudyFolders();
  if (!recent.isEmpty()) menu->addSection(QCoreApplication::translate("Window", "Недавние папки"));
  for (const QString& folder : recent) {
    QAction* entry = menu->addAction(QDir::toNativeSeparators(folder));
    entry->setData(folder);
    QObject::connect(entry, &QAction::triggered, parent, [open, folder] { open(folder); });
  }
  return menu;
}

void InstallStudyMenu(QWidget& window, const OpenFolder& open) {
  QWidget* parent = &window;
  auto* shortcut = new QAction(OpenText(), parent);
  shortcut->setShortcut(QKeySequence::Open);
  shortcut->setShortcutContext(Qt::WindowShortcut);
  QObject::connect(shortcut, &QAction::triggered, parent,
                   [parent, open] { ChooseFolder(parent, open); });
  window.addAction(shortcut);

  window.setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(&window, &QWidget::customContextMenuRequested, parent,
                   [parent, open](const QPoint& at) {
                     QMenu* menu = MakeStudyMenu(parent, open);
                     menu->setAttribute(Qt::WA_DeleteOnClose);
                     menu->popup(parent->mapToGlobal(at));
                   });
}

}  // namespace fof2
