// A framed group of radio buttons in columns that reports the user's choice of another item.
#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

namespace fof2 {

class RadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  explicit RadioGroup(QWidget* parent = nullptr);

  // Replaces the items, laid out row by row in `columns` columns; no item is selected.
  void SetItems(const QStringList& items, int columns);
  int ItemCount() const;
  // The selected item counted from 0, -1 when none.
  int ItemIndex() const;
  // Selects from the program: emits nothing.
  void SetItemIndex(int index);

 signals:
  // The user selected another item (a click on the selected one is no change).
  void UserSelected(int index);

 private:
  QButtonGroup* buttons_;
  int reported_ = -1;  // the index the last change left, to tell a change from a repeated click
};

}  // namespace fof2
