// Asking before the twelve monthly files are replaced.
#include "app/rebuild_confirmation.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include "app/error_display.h"

namespace fof2 {

QString YearsWord(int count) {
  const int lastTwo = count % 100;
  const int last = count % 10;
  // Russian says "21 год" where English says "21 years": the two are told apart for the
  // translation.
  if (count == 1) return QCoreApplication::translate("Window", "год", "1");
  if (last == 1 && lastTwo != 11) return QCoreApplication::translate("Window", "год", "21, 31, …");
  if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
    return QCoreApplication::translate("Window", "года");
  return QCoreApplication::translate("Window", "лет");
}

QString MedianReplacementQuestion(const std::array<MonthYearsChange, 12>& changes) {
  QString text = QCoreApplication::translate(
      "Window",
      "Новые месячные медианы вычислены. Годы в файле каждого месяца, сейчас → после:\n\n");
  for (const MonthYearsChange& change : changes) {
    const QString before =
        change.before ? QStringLiteral("%1 %2").arg(*change.before).arg(YearsWord(*change.before))
                      : QCoreApplication::translate("Window", "нет файла");
    text += QStringLiteral("%1: %2 → %3 %4\n")
                .arg(change.month, 2, 10, QLatin1Char('0'))
                .arg(before)
                .arg(change.after)
                .arg(YearsWord(change.after));
  }
  text += QCoreApplication::translate("Window",
                                      "\nЗаменить файлы fof2_f107_01.dat … fof2_f107_12.dat?");
  return text;
}

bool ConfirmMedianReplacement(QWidget* parent, const std::array<MonthYearsChange, 12>& changes) {
  QMessageBox box(QMessageBox::Question, QString::fromLatin1(ProgramName),
                  MedianReplacementQuestion(changes), QMessageBox::NoButton, parent);
  QPushButton* replace =
      box.addButton(QCoreApplication::translate("Window", "Заменить"), QMessageBox::AcceptRole);
  QPushButton* keep =
      box.addButton(QCoreApplication::translate("Window", "Отмена"), QMessageBox::RejectRole);
  box.setDefaultButton(keep);
  box.setEscapeButton(keep);
  box.exec();
  return box.clickedButton() == replace;
}

}  // namespace fof2
