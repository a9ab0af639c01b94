// Asking before the twelve monthly files are replaced.
#include "app/rebuild_confirmation.h"

#include <QMessageBox>
#include <QPushButton>

#include "app/error_display.h"

namespace fof2 {

QString YearsWord(int count) {
  const int lastTwo = count % 100;
  const int last = count % 10;
  if (last == 1 && lastTwo != 11) return QStringLiteral("год");
  if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return QStringLiteral("года");
  return QStringLiteral("лет");
}

QString MedianReplacementQuestion(const std::array<MonthYearsChange, 12>& changes) {
  QString text = QStringLiteral(
      "Новые месячные медианы вычислены. Годы в файле каждого месяца, сейчас → после:\n\n");
  for (const MonthYearsChange& change : changes) {
    const QString before =
        change.before ? QStringLiteral("%1 %2").arg(*change.before).arg(YearsWord(*change.before))
                      : QStringLiteral("нет файла");
    text += QStringLiteral("%1: %2 → %3 %4\n")
                .arg(change.month, 2, 10, QLatin1Char('0'))
                .arg(before)
                .arg(change.after)
                .arg(YearsWord(change.after));
  }
  text += QStringLiteral("\nЗаменить файлы fof2_f107_01.dat … fof2_f107_12.dat?");
  return text;
}

bool ConfirmMedianReplacement(QWidget* parent, const std::array<MonthYearsChange, 12>& changes) {
  QMessageBox box(QMessageBox::Question, QString::fromLatin1(ProgramName),
                  MedianReplacementQuestion(changes), QMessageBox::NoButton, parent);
  QPushButton* replace = box.addButton(QStringLiteral("Заменить"), QMessageBox::AcceptRole);
  QPushButton* keep = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
  box.setDefaultButton(keep);
  box.setEscapeButton(keep);
  box.exec();
  return box.clickedButton() == replace;
}

}  // namespace fof2
