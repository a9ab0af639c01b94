// The window's view of the trend statistics: the table of one regression for all twelve months,
// the selected month highlighted, with copy (tab-separated) and save as CSV; and the line the
// title of Chart3 shows on hover.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "views/month_trend_statistics.h"

class QTableWidget;

namespace fof2 {

class TrendStatisticsDialog : public QDialog {
  Q_OBJECT

 public:
  // `rows` in month order; the row of `selectedMonth` (1 to 12) is selected and scrolled to.
  TrendStatisticsDialog(std::vector<MonthTrendStatistics> rows, int selectedMonth,
                        QWidget* parent = nullptr);

  QTableWidget* Table() const { return table_; }

  // The table as shown, headings first, cells parted by TABs, lines ending in "\n": what the copy
  // button puts on the clipboard.
  QString TabSeparatedText() const;

  // Writes the rows as the CSV of `fof2trend stats --csv`. Returns the error message, empty on
  // success.
  QString SaveCsv(const QString& path) const;

 private:
  void Copy();
  void Save();

  std::vector<MonthTrendStatistics> rows_;
  QTableWidget* table_;
};

// The selected month's line for the Chart3 title's tooltip: Sen's slope with its interval and
// the Mann–Kendall and Hamed–Rao p-values, or why there are none.
QString TrendStatisticsTooltip(const MonthTrendStatistics& row);

}  // namespace fof2
