// The trend statistics in the window: Chart3's menu entry opens the table of the selected
// regression for every month with the selected month highlighted; copy and save give the table
// and the batch command's CSV; the Chart3 title's tooltip gives the selected month's line.
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QHelpEvent>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <fstream>
#include <sstream>

#include "app/chart_adapter.h"
#include "app/chart_menu.h"
#include "app/radio_group.h"
#include "app/tform1.h"
#include "app/title_tooltip.h"
#include "app/trend_statistics_dialog.h"
#include "app_test_support.h"
#include "views/trend_statistics_format.h"

namespace fof2::test {
namespace {

struct StatisticsWindow : StartedWindow {
  // Runs Chart3's entry and returns the dialog it opened.
  TrendStatisticsDialog* Open() {
    QAction* entry =
        form.Menus()
            .Menu(Chart::Chart3)
            ->findChild<QAction*>(QStringLiteral("TrendStatistics"), Qt::FindDirectChildrenOnly);
    EXPECT_NE(entry, nullptr);
    if (entry == nullptr) return nullptr;
    EXPECT_EQ(entry->text(), QStringLiteral("Статистика тренда…"));
    const auto boxes = CatchBoxes([entry] { entry->trigger(); });
    EXPECT_TRUE(boxes.empty());
    const auto dialogs = form.findChildren<TrendStatisticsDialog*>();
    EXPECT_EQ(dialogs.size(), 1);
    return dialogs.isEmpty() ? nullptr : dialogs.front();
  }
  // The tooltip over the middle of the Chart3 title.
  QString TitleTip() {
    QCustomPlot* chart = Plot("Chart3");
    chart->replot();
    const QPoint middle = ChartTitle(chart)->outerRect().center();
    return chart->findChild<TitleTooltip*>()->TextAt(middle);
  }
  void SelectMonth(int index) {
    form.findChild<QComboBox*>(QStringLiteral("ComboBox2"))->setCurrentIndex(index);
    CatchBoxes([this] { form.ComboBox2Change(); });
  }
};

// The golden rows of `stats --csv` on the sample for one regression, with the header.
std::string GoldenCsv(const std::string& regression) {
  std::ifstream in(std::string(FOF2_SOURCE_DIR) + "/tests/cli/golden/sample_stats.csv");
  EXPECT_TRUE(in) << "the golden CSV of the sample is missing";
  std::string line;
  std::string text;
  std::getline(in, line);
  text += line + "\n";
  while (std::getline(in, line)) {
    if (line.find("," + regression + ",") != std::string::npos) text += line + "\n";
  }
  return text;
}

TEST(TrendStatisticsWindow, TheMenuEntryShowsEveryMonthOfTheRegressionWithTheMonthHighlighted) {
  StatisticsWindow w;
  w.SelectMonth(6);  // July
  TrendStatisticsDialog* dialog = w.Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  QTableWidget* table = dialog->Table();
  ASSERT_EQ(table->rowCount(), 12);
  ASSERT_EQ(table->columnCount(), static_cast<int>(StatisticsColumns().size()));
  // Each row as the core spells it for that month of the fof2 regression.
  for (int r = 0; r < 12; ++r) {
    MonthTrendSelection selection;
    selection.monthIndex = r;
    const MonthTrendStatistics row =
        ComputeMonthTrendStatistics(".", w.form.NeTable, w.form.F2Table, selection);
    for (std::size_t c = 0; c < StatisticsColumns().size(); ++c) {
      const std::string text = StatisticsColumns()[c].text(row);
      EXPECT_EQ(table->item(r, static_cast<int>(c))->text(),
                text.empty() ? QStringLiteral("н/д") : QString::fromUtf8(text).trimmed())
          << "month " << r + 1 << " column " << c;
    }
  }
  // July is the one selected and set apart.
  ASSERT_EQ(table->selectionModel()->selectedRows().size(), 1);
  EXPECT_EQ(table->selectionModel()->selectedRows().front().row(), 6);
  EXPECT_TRUE(table->item(6, 0)->font().bold());
  EXPECT_FALSE(table->item(5, 0)->font().bold());
  EXPECT_NE(table->item(6, 3)->background(), table->item(5, 3)->background());

  // Opening it again replaces it.
  w.Open();
}

TEST(TrendStatisticsWindow, CopyGivesTheTableTabSeparatedAndSaveTheBatchCommandsCsv) {
  StatisticsWindow w;
  // The Ne regression.
  QTest::mouseClick(
      w.form.findChild<RadioGroup*>("RadioGroup1")->findChildren<QRadioButton*>().at(1),
      Qt::LeftButton);
  TrendStatisticsDialog* dialog = w.Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->Table()->item(0, 1)->text(), "ne");

  dialog->findChild<QPushButton*>(QStringLiteral("CopyButton"))->click();
  const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 13);
  EXPECT_EQ(lines[0].split('\t').size(), dialog->Table()->columnCount());
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Месяц\tРегрессия\tn\t")))
      << lines[0].toStdString();
  // July of the Ne regression: the cells as the table shows them.
  QStringList july;
  for (int c = 0; c < dialog->Table()->columnCount(); ++c)
    july << dialog->Table()->item(6, c)->text();
  EXPECT_EQ(lines[7], july.join('\t'));

  // The CSV is the one of `fof2trend stats --csv` for these rows, byte for byte.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("ne.csv"));
  EXPECT_EQ(dialog->SaveCsv(path), QString());
  QFile saved(path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll().toStdString(), GoldenCsv("ne"));
  // A folder that does not exist: the message names the file, nothing is written.
  const QString nowhere = dir.filePath(QStringLiteral("no/such/folder/ne.csv"));
  EXPECT_TRUE(dialog->SaveCsv(nowhere).startsWith(nowhere));
  EXPECT_FALSE(QFile::exists(nowhere));
}

TEST(TrendStatisticsWindow, TheTitleTooltipGivesTheSelectedMonthsSenSlopeAndPValues) {
  StatisticsWindow w;
  // January of the sample, fof2: the golden's Sen slope −7.69 [−14.68, 0.79], MK and HR p 0.080.
  EXPECT_EQ(w.TitleTip(), QStringLiteral("Наклон Сена -7.69 кГц/год, 95% интервал [-14.68, 0.79]; "
                                         "p Манна–Кендалла 0.080, p Хамеда–Рао 0.080"));
  // Off the title the chart's own tips answer.
  QCustomPlot* chart = w.Plot("Chart3");
  EXPECT_EQ(chart->findChild<TitleTooltip*>()->TextAt(chart->axisRect()->rect().center()), "");
  // The tooltip event over the title shows it.
  QHelpEvent help(QEvent::ToolTip, ChartTitle(chart)->outerRect().center(),
                  chart->mapToGlobal(ChartTitle(chart)->outerRect().center()));
  QApplication::sendEvent(chart, &help);
  EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("Наклон Сена -7.69")))
      << QToolTip::text().toStdString();
  QToolTip::hideText();

  // It follows the month, and it agrees with the dialog's row of that month.
  w.SelectMonth(6);
  const QString july = w.TitleTip();
  EXPECT_TRUE(july.contains(QStringLiteral("<0.001*"))) << july.toStdString();
  TrendStatisticsDialog* dialog = w.Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(july.contains(dialog->Table()->item(6, 10)->text()));  // Sen's slope
  EXPECT_TRUE(july.contains(dialog->Table()->item(6, 11)->text()));  // its interval

  // A month whose view fails says why.
  QFile::remove(w.dir.Path(QStringLiteral("fof2_f107_03.dat")));
  w.SelectMonth(2);
  EXPECT_TRUE(
      w.TitleTip().startsWith(QStringLiteral("Статистика тренда недоступна: fof2_f107_03.dat")))
      << w.TitleTip().toStdString();
}

}  // namespace
}  // namespace fof2::test
