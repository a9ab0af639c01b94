// The radio group: items in a grid, and a change signal that the program's own selection never
// emits.
#include "app/radio_group.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace fof2 {

namespace {

// As in the radio groups users know, an item answers to a click anywhere in its column, not only
// on its circle and the letters of its label.
class ItemButton : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

}  // namespace

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent), buttons_(new QButtonGroup(this)) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(6, 0, 4, 1);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(0);
  // clicked is emitted for the user (mouse, keyboard, QAbstractButton::click), never by setChecked.
  connect(buttons_, &QButtonGroup::idClicked, this, [this](int id) {
    if (id == reported_) return;
    reported_ = id;
    emit UserSelected(id);
  });
}

void RadioGroup::SetItems(const QStringList& items, int columns) {
  for (QAbstractButton* button : buttons_->buttons()) {
    buttons_->removeButton(button);
    delete button;
  }
  auto* grid = static_cast<QGridLayout*>(layout());
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new ItemButton(items[i], this);
    button->setObjectName(objectName() + QStringLiteral("Item%1").arg(i));
    buttons_->addButton(button, i);
    grid->addWidget(button, i / columns, i % columns);
  }
  reported_ = -1;
}

int RadioGroup::ItemCount() const { return static_cast<int>(buttons_->buttons().size()); }

int RadioGroup::ItemIndex() const { return buttons_->checkedId(); }

void RadioGroup::SetItemIndex(int index) {
  if (QAbstractButton* button = buttons_->button(index)) {
    button->setChecked(true);
  } else if (QAbstractButton* checked = buttons_->checkedButton()) {
    buttons_->setExclusive(false);
    checked->setChecked(false);
    buttons_->setExclusive(true);
  }
  reported_ = ItemIndex();
}

}  // namespace fof2
