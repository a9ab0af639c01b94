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
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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

// The core's row of a month (1 to 12) of the sample, as the window's view selects it.
MonthTrendStatistics CoreRow(TForm1& form, int month, Regression regression) {
  MonthTrendSelection selection;
  selection.monthIndex = month - 1;
  selection.regression = regression;
  selection.study = form.study;
  return ComputeMonthTrendStatistics(".", form.NeTable, form.F2Table, selection);
}

// The numbers of a shown text ("-7.69", "[-14.68, 0.79]", "0.080", "<0.001*"), in order.
std::vector<double> Numbers(const QString& text) {
  std::vector<double> numbers;
  static const QRegularExpression number(QStringLiteral(R"(-?\d+\.\d+)"));
  for (auto match = number.globalMatch(text); match.hasNext();) {
    numbers.push_back(match.next().captured().toDouble());
  }
  return numbers;
}

// A shown number agrees with the core's value to the two or three decimals it is shown with.
void ExpectShows(const QString& text, std::vector<double> values, double decimals) {
  const std::vector<double> shown = Numbers(text);
  ASSERT_EQ(shown.size(), values.size()) << text.toStdString();
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_NEAR(shown[i], values[i], 0.5 * decimals + 1e-12) << text.toStdString();
  }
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
  // Each row as the core spells it for that month of the fof2 regression, and its numbers those
  // the core computes.
  for (int r = 0; r < 12; ++r) {
    SCOPED_TRACE("month " + std::to_string(r + 1));
    const MonthTrendStatistics row = CoreRow(w.form, r + 1, Regression::Fof2);
    ASSERT_TRUE(row.error.empty()) << row.error;
    for (std::size_t c = 0; c < StatisticsColumns().size(); ++c) {
      const std::string text = StatisticsColumns()[c].text(row);
      EXPECT_EQ(table->item(r, static_cast<int>(c))->text(),
                text.empty() ? QStringLiteral("н/д") : QString::fromUtf8(text).trimmed())
          << "column " << c;
    }
    const auto cell = [&](const char* header) {
      for (int c = 0; c < table->columnCount(); ++c) {
        if (table->horizontalHeaderItem(c)->text() == QString::fromUtf8(header)) {
          return table->item(r, c)->text();
        }
      }
      ADD_FAILURE() << "no column " << header;
      return QString();
    };
    const TrendStatistics& s = row.statistics;
    EXPECT_EQ(cell("Месяц"), QString::number(r + 1));
    EXPECT_EQ(cell("n").toInt(), s.n);
    ExpectShows(cell("Заголовок"), {row.titleSlope}, 0.01);
    ExpectShows(cell("МНК ± ст. ошибка"), {s.ols.slope, s.ols.se}, 0.01);
    ExpectShows(cell("95% интервал МНК"), {s.ols.ciLow, s.ols.ciHigh}, 0.01);
    ExpectShows(cell("Наклон Сена"), {s.sen.slope}, 0.01);
    ExpectShows(cell("95% интервал Сена"), {s.sen.ciLow, s.sen.ciHigh}, 0.01);
    for (const auto& [header, p] :
         {std::pair{"p МНК", s.ols.p}, std::pair{"p Манна–Кендалла", s.mk.p},
          std::pair{"p Хамеда–Рао", s.hr.p}}) {
      const QString text = cell(header);
      EXPECT_EQ(text.endsWith('*'), p < 0.05) << header;
      if (p >= 0.001) {
        ExpectShows(text, {p}, 0.001);
      } else {
        EXPECT_EQ(text, "<0.001*") << header;
      }
    }
  }
  // The selected month's title slope is the number Chart3's title shows.
  const QString title = ChartTitle(w.Plot("Chart3"))->text();
  EXPECT_EQ(Numbers(title), Numbers(table->item(6, 3)->text())) << title.toStdString();
  // On the screen whole, shrunk to it when the table is wider.
  EXPECT_TRUE(dialog->screen()->availableGeometry().contains(dialog->geometry()));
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
  for (const auto& [month, regression] :
       {std::pair{1, Regression::Fof2}, std::pair{7, Regression::Fof2},
        std::pair{7, Regression::Ne}}) {
    SCOPED_TRACE("month " + std::to_string(month) + " " + std::string(RegressionName(regression)));
    if (regression == Regression::Ne) {
      QTest::mouseClick(
          w.form.findChild<RadioGroup*>("RadioGroup1")->findChildren<QRadioButton*>().at(1),
          Qt::LeftButton);
    }
    if (month != 1) w.SelectMonth(month - 1);
    const MonthTrendStatistics row = CoreRow(w.form, month, regression);
    const TrendStatistics& s = row.statistics;
    const QString tip = w.TitleTip();
    EXPECT_EQ(tip, QStringLiteral("Наклон Сена %1 кГц/год, 95% интервал %2; p Манна–Кендалла %3, "
                                  "p Хамеда–Рао %4")
                       .arg(QString::fromStdString(SlopeText(s.sen.slope)),
                            QString::fromStdString(IntervalText(s.sen.ciLow, s.sen.ciHigh)),
                            QString::fromStdString(PValueText(s.mk.p)).trimmed(),
                            QString::fromStdString(PValueText(s.hr.p)).trimmed()));
    // Sen's slope and bounds first, then the p-values where they are shown as numbers.
    std::vector<double> values = {s.sen.slope, s.sen.ciLow, s.sen.ciHigh};
    const std::vector<double> shown = Numbers(tip);
    ASSERT_GE(shown.size(), 3u) << tip.toStdString();
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(shown[i], values[i], 0.005 + 1e-12);
    // The dialog's row of that month says the same.
    TrendStatisticsDialog* dialog = w.Open();
    ASSERT_NE(dialog, nullptr);
    const QTableWidget* table = dialog->Table();
    EXPECT_TRUE(tip.contains(" " + table->item(month - 1, 10)->text() + " "));  // Sen's slope
    EXPECT_TRUE(tip.contains(" " + table->item(month - 1, 11)->text() + ";"));  // its interval
    EXPECT_TRUE(tip.contains("Кендалла " + table->item(month - 1, 12)->text() + ","));
    EXPECT_TRUE(tip.endsWith("Рао " + table->item(month - 1, 13)->text()));
  }
  // The sample's July is a trend both tests mark.
  EXPECT_TRUE(w.TitleTip().contains(QStringLiteral("<0.001*"))) << w.TitleTip().toStdString();

  // Off the title the chart's own tips answer.
  QCustomPlot* chart = w.Plot("Chart3");
  EXPECT_EQ(chart->findChild<TitleTooltip*>()->TextAt(chart->axisRect()->rect().center()), "");
  // The tooltip event over the title shows it.
  const QPoint middle = ChartTitle(chart)->outerRect().center();
  QHelpEvent help(QEvent::ToolTip, middle, chart->mapToGlobal(middle));
  QApplication::sendEvent(chart, &help);
  EXPECT_EQ(QToolTip::text(), w.TitleTip());
  QToolTip::hideText();
  // The mouse resting on the title brings no point's tip of its own.
  QTest::mouseMove(chart, middle);
  EXPECT_EQ(chart->toolTip(), "");

  // A month whose view fails hides the title and with it the tooltip; the statistics kept say
  // why.
  QFile::remove(w.dir.Path(QStringLiteral("fof2_f107_03.dat")));
  w.SelectMonth(2);
  EXPECT_FALSE(ChartTitle(chart)->visible());
  EXPECT_EQ(chart->findChild<TitleTooltip*>()->TextAt(middle), "");
  const QString why = TrendStatisticsTooltip(w.form.SelectedStatistics());
  EXPECT_TRUE(why.startsWith(QStringLiteral("Статистика тренда недоступна: fof2_f107_03.dat")))
      << why.toStdString();
  // The next month that draws brings both back.
  w.SelectMonth(3);
  EXPECT_TRUE(ChartTitle(chart)->visible());
  EXPECT_TRUE(w.TitleTip().startsWith(QStringLiteral("Наклон Сена ")))
      << w.TitleTip().toStdString();
}

TEST(TrendStatisticsWindow, AFailedMonthShowsItsErrorAndAPartReadFileItsWarning) {
  StatisticsWindow w;
  const int whole = CoreRow(w.form, 1, Regression::Fof2).statistics.n;
  // March is gone; January stops at a decimal comma in 1978.
  QFile::remove(w.dir.Path(QStringLiteral("fof2_f107_03.dat")));
  std::string january = ReadSample("fof2_f107_01.dat");
  january.replace(january.find("1978 106.3  6.7"), 15, "1978 106.3  6,7");
  w.dir.Write("fof2_f107_01.dat", january);

  TrendStatisticsDialog* dialog = w.Open();
  ASSERT_NE(dialog, nullptr);
  const QTableWidget* table = dialog->Table();
  ASSERT_EQ(table->rowCount(), 12);
  // March: its month and regression, then the error across the rest of the row.
  EXPECT_EQ(table->item(2, 0)->text(), "3");
  EXPECT_EQ(table->item(2, 1)->text(), "fof2");
  EXPECT_TRUE(table->item(2, 2)->text().startsWith("fof2_f107_03.dat"))
      << table->item(2, 2)->text().toStdString();
  EXPECT_EQ(table->columnSpan(2, 2), table->columnCount() - 2);
  // The other months stand; January on the records before the stop.
  const MonthTrendStatistics january1 = CoreRow(w.form, 1, Regression::Fof2);
  EXPECT_LT(january1.statistics.n, whole);
  EXPECT_EQ(table->item(0, 2)->text().toInt(), january1.statistics.n);
  EXPECT_EQ(table->item(0, 10)->text(),
            QString::fromStdString(SlopeText(january1.statistics.sen.slope)));
  EXPECT_EQ(table->item(3, 2)->text().toInt(), CoreRow(w.form, 4, Regression::Fof2).statistics.n);
  // The warning is shown once above the table.
  const auto* warned = dialog->findChild<QLabel*>(QStringLiteral("WarningsLabel"));
  ASSERT_NE(warned, nullptr);
  EXPECT_FALSE(warned->isHidden());
  ASSERT_EQ(january1.warnings.size(), 1u);
  EXPECT_EQ(warned->text(), QString::fromStdString(january1.warnings[0]));

  dialog->grab().save(QCoreApplication::applicationDirPath() +
                      "/screenshot-trend-statistics-failed.png");

  // The copy gives the error in March's line; the CSV is the batch command's, error and all.
  dialog->findChild<QPushButton*>(QStringLiteral("CopyButton"))->click();
  const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 13);
  EXPECT_EQ(lines[3], "3\tfof2\t" + table->item(2, 2)->text());
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("fof2.csv"));
  EXPECT_EQ(dialog->SaveCsv(path), QString());
  QFile saved(path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  std::vector<MonthTrendStatistics> rows;
  for (int m = 1; m <= 12; ++m) rows.push_back(CoreRow(w.form, m, Regression::Fof2));
  EXPECT_EQ(saved.readAll().toStdString(), TrendStatisticsCsv(rows));
  EXPECT_NE(TrendStatisticsCsv(rows).find("\n3,fof2,nan,"), std::string::npos);

  // With every file whole, no warning.
  w.dir.Write("fof2_f107_01.dat", ReadSample("fof2_f107_01.dat"));
  w.dir.Write("fof2_f107_03.dat", ReadSample("fof2_f107_03.dat"));
  dialog = w.Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("WarningsLabel"))->isHidden());
  dialog->grab().save(QCoreApplication::applicationDirPath() + "/screenshot-trend-statistics.png");
}

}  // namespace
}  // namespace fof2::test
