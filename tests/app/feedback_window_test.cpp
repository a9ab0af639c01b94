// What the window tells beside its charts: a monthly file read only in part is a warning shown once
// the charts are drawn; titles follow what the charts draw; a median rebuild asks before it
// replaces the files and says it did; the archive roots it was given are the ones its log shows.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/chart_adapter.h"
#include "app/rebuild_confirmation.h"
#include "app/tform1.h"
#include "app_test_support.h"

namespace fof2::test {
namespace {

std::string SampleJanuaryWith(const std::string& from, const std::string& to) {
  std::string text = ReadSample("fof2_f107_01.dat");
  text.replace(text.find(from), from.size(), to);
  return text;
}

int PointCount(TForm1& form, const char* chart, int series) {
  return form.findChild<QCustomPlot*>(chart)->graph(series)->dataCount();
}

struct ReadStopCase {
  const char* name;
  std::string january;
  int records;          // the records drawn: those before the stop
  const char* warning;  // how the box's text begins
};

TEST(WindowReadStop, WarnsOnceTheChartsOfTheRecordsBeforeTheStopAreDrawn) {
  TestApplication();
  const ReadStopCase cases[] = {
      {"decimal comma", SampleJanuaryWith("1978 106.3  6.7", "1978 106.3  6,7"), 20,
       "fof2_f107_01.dat: line 20 \"1978 106.3  6,7\": the reading stops at \",7\" in \"6,7\", "
       "which is not a number; the record of 1978 is wrong already"},
      {"letter", SampleJanuaryWith("1978 106.3  6.7", "1978 106.3  x"), 19,
       "fof2_f107_01.dat: line 20 \"1978 106.3  x\": the reading stops at \"x\""},
      {"record cut at the end", SampleJanuaryWith("2023 189.1  8.9\n", "2023 189.1"), 61,
       "fof2_f107_01.dat: line 62 \"2023 189.1\": the file ends after 2 of the 3 fields"},
  };
  for (const ReadStopCase& c : cases) {
    SCOPED_TRACE(c.name);
    WorkingDirectory dir;
    WriteSampleStart(dir);
    dir.Write("fof2_f107_01.dat", c.january);
    TForm1 form;
    int drawnWhenShown = -1;
    const std::vector<ShownBox> boxes = CatchBoxes(
        [&] { form.FormCreate(); },
        [&](QMessageBox& box) {
          drawnWhenShown = PointCount(form, "Chart3", 0);
          if (c.records == 20) {
            box.grab().save(QCoreApplication::applicationDirPath() + "/screenshot-read-stop.png");
          }
        });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
    EXPECT_EQ(boxes[0].caption, "fof2trend");
    EXPECT_TRUE(boxes[0].text.startsWith(QString::fromUtf8(c.warning)))
        << boxes[0].text.toStdString();
    EXPECT_EQ(drawnWhenShown, c.records) << "the box opens on the drawn charts";
    EXPECT_EQ(PointCount(form, "Chart1", 0), c.records);
    // The fit-quality view still ran: the warning ends nothing.
    EXPECT_EQ(PointCount(form, "Chart4", 1), 12);

    // Each run of the view warns again.
    auto* orders = form.findChild<QComboBox*>("ComboBox3");
    const std::vector<ShownBox> again = CatchBoxes([&] { QTest::keyClick(orders, Qt::Key_Down); });
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].text, boxes[0].text);
  }
}

struct SpoiltJanuaryCase {
  const char* name;
  std::string january;
  QMessageBox::Icon startIcon;  // the box at start-up: a warning, or the error of no record
  const char* startText;        // how it begins
  const char* refusal;          // how Регрессия's error begins
};

// A January read only in part, or yielding no record, at start-up and under Регрессия: the start
// shows one box (a warning over the records before the stop, or the error naming the file), and
// the regression table builder refuses the file naming it and its line, leaving ABCf2.dat as it
// was and the window at work.
TEST(WindowReadStop, RegressionRefusesTheFileAndAFileWithoutARecordIsNamed) {
  TestApplication();
  const SpoiltJanuaryCase cases[] = {
      {"decimal comma", SampleJanuaryWith("1978 106.3  6.7", "1978 106.3  6,7"),
       QMessageBox::Warning, "fof2_f107_01.dat: line 20 \"1978 106.3  6,7\"",
       "fof2_f107_01.dat: line 20 \"1978 106.3  6,7\": the reading stops at \",7\""},
      {"letter", SampleJanuaryWith("1978 106.3  6.7", "1978 1O6.3  6.7"), QMessageBox::Warning,
       "fof2_f107_01.dat: line 20 \"1978 1O6.3  6.7\"",
       "fof2_f107_01.dat: line 20 \"1978 1O6.3  6.7\": the reading stops at \"O6.3\""},
      {"header line", "year F10.7 fof2\n" + ReadSample("fof2_f107_01.dat"), QMessageBox::Critical,
       "fof2_f107_01.dat: no record could be read (line 1 \"year F10.7 fof2\": the reading stops "
       "at \"year\", which is not a number): Invalid floating point operation.",
       "fof2_f107_01.dat: line 1 \"year F10.7 fof2\": the reading stops at \"year\""},
      {"record cut at the end", SampleJanuaryWith("2023 189.1  8.9\n", "2023 189.1"),
       QMessageBox::Warning, "fof2_f107_01.dat: line 62 \"2023 189.1\"",
       "fof2_f107_01.dat: line 62 \"2023 189.1\": the file ends after 2 of the 3 fields"},
  };
  for (const SpoiltJanuaryCase& c : cases) {
    SCOPED_TRACE(c.name);
    WorkingDirectory dir;
    WriteSampleAll(dir);
    dir.Write("fof2_f107_01.dat", c.january);
    TForm1 form;
    const std::vector<ShownBox> started = CatchBoxes([&] { form.FormCreate(); });
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].icon, c.startIcon);
    EXPECT_TRUE(started[0].text.startsWith(QString::fromUtf8(c.startText)))
        << started[0].text.toStdString();
    if (c.startIcon == QMessageBox::Critical) {
      EXPECT_EQ(PointCount(form, "Chart1", 0), 0);
    }

    const std::vector<ShownBox> refused = CatchBoxes(
        [&] { QTest::mouseClick(form.findChild<QPushButton*>("Button2"), Qt::LeftButton); });
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(refused[0].text.startsWith(QString::fromUtf8(c.refusal)))
        << refused[0].text.toStdString();
    EXPECT_TRUE(refused[0].text.endsWith(
        QStringLiteral("ABCf2.dat is built from whole files only and was not changed.")))
        << refused[0].text.toStdString();
    EXPECT_EQ(dir.Read("ABCf2.dat"), ReadSample("ABCf2.dat"));

    // February is whole: the window goes on.
    auto* months = form.findChild<QComboBox*>("ComboBox2");
    EXPECT_TRUE(CatchBoxes([&] { QTest::keyClick(months, Qt::Key_Down); }).empty());
    EXPECT_GT(PointCount(form, "Chart1", 0), 50);
  }
}

QString AxisTitle(TForm1& form, const char* chart, bool bottom) {
  QCustomPlot* plot = form.findChild<QCustomPlot*>(chart);
  return (bottom ? plot->xAxis : plot->yAxis)->label();
}

// A title never describes what is no longer drawn: a run that cleared a chart and ended before it
// set the title again shows the chart without it, as does a view that does not draw the chart;
// the chart operations stay as they were (the title as last set). The year overview's Chart1 has
// axis titles of its own, and the month trend view's come back with it.
TEST(WindowTitles, FollowWhatTheChartsDraw) {
  TestApplication();
  WorkingDirectory dir;
  WriteSampleAll(dir);
  dir.Write("fof2_f107_02.dat", "1960 150.0 7.5\n");  // one record: the line fit fails
  const std::string archive = std::string(FOF2_SOURCE_DIR) + "/sample/archive";
  TForm1 form(true);
  form.archiveRoots = ArchiveRoots{archive + "/drive_f", archive + "/drive_d"};
  CatchBoxes([&] { form.FormCreate(); });
  form.show();
  ChartAdapter& charts = form.Charts();
  const QString slope = charts.ShownTitle(Chart::Chart3);
  const QString scatter = charts.ShownTitle(Chart::Chart2);
  ASSERT_TRUE(slope.startsWith(QStringLiteral("Линейный тренд"))) << slope.toStdString();
  ASSERT_TRUE(scatter.startsWith(QStringLiteral("fof2[МГц]"))) << scatter.toStdString();
  EXPECT_EQ(AxisTitle(form, "Chart1", true), QStringLiteral("годы"));

  auto* months = form.findChild<QComboBox*>("ComboBox2");
  const std::vector<ShownBox> failed = CatchBoxes([&] { QTest::keyClick(months, Qt::Key_Down); });
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].icon, QMessageBox::Critical);
  EXPECT_EQ(charts.ShownTitle(Chart::Chart3), "");
  EXPECT_EQ(charts.ShownTitle(Chart::Chart2), "");
  EXPECT_EQ(charts.Title(Chart::Chart3), slope) << "the operations are the same";
  form.grab().save(QCoreApplication::applicationDirPath() + "/screenshot-stale-titles.png");

  // January again: drawn whole, titled again.
  EXPECT_TRUE(CatchBoxes([&] { QTest::keyClick(months, Qt::Key_Up); }).empty());
  EXPECT_EQ(charts.ShownTitle(Chart::Chart3), slope);
  EXPECT_EQ(charts.ShownTitle(Chart::Chart2), scatter);

  // The year overview draws Chart1 over the day of the year and empties the trend charts.
  auto* years = form.findChild<QComboBox*>("ComboBox1");
  years->setCurrentIndex(1960 - 1936 - 1);
  EXPECT_TRUE(CatchBoxes([&] { QTest::keyClick(years, Qt::Key_Down); }).empty());
  EXPECT_EQ(AxisTitle(form, "Chart1", true), QStringLiteral("день года"));
  EXPECT_EQ(AxisTitle(form, "Chart1", false), QStringLiteral("запись; станция × 100"));
  EXPECT_EQ(charts.ShownTitle(Chart::Chart3), "");
  EXPECT_EQ(charts.ShownTitle(Chart::Chart2), "");
  EXPECT_EQ(PointCount(form, "Chart4", 1), 12) << "Chart4 keeps its points";
  form.grab().save(QCoreApplication::applicationDirPath() + "/screenshot-overview-axes.png");

  // The month trend view brings back its axis titles, also when it fails (February), and its
  // titles once it draws whole (January).
  EXPECT_EQ(CatchBoxes([&] { QTest::keyClick(months, Qt::Key_Down); }).size(), 1u);
  EXPECT_EQ(AxisTitle(form, "Chart1", true), QStringLiteral("годы"));
  EXPECT_EQ(charts.ShownTitle(Chart::Chart3), "");
  EXPECT_TRUE(CatchBoxes([&] { QTest::keyClick(months, Qt::Key_Up); }).empty());
  EXPECT_EQ(AxisTitle(form, "Chart1", false), QStringLiteral("fof2, МГц"));
  EXPECT_EQ(charts.ShownTitle(Chart::Chart3), slope);
}

// Mediana F107 computes the new set, shows month by month what would change and replaces the files
// only on Заменить; the charts are then drawn from the new files and a box says it succeeded.
TEST(WindowMedianRebuild, AsksWithTheYearsOfEachMonthAndReplacesOnlyWhenConfirmed) {
  TestApplication();
  WorkingDirectory dir;
  WriteSampleAll(dir);
  dir.Write("fof2_f107_02.dat", "1990 100.0  5.0\n");
  QFile::remove(dir.Path("fof2_f107_03.dat"));
  const std::string archive = std::string(FOF2_SOURCE_DIR) + "/sample/archive";
  TForm1 form(true);
  form.archiveRoots = ArchiveRoots{archive + "/drive_f", archive + "/drive_d"};
  CatchBoxes([&] { form.FormCreate(); });
  const int januaryYears = PointCount(form, "Chart1", 0);
  ASSERT_GT(januaryYears, 3);
  auto* rebuild = form.findChild<QPushButton*>("Button1");

  // Отмена: nothing replaced, the charts as they were.
  const std::vector<ShownBox> kept = CatchBoxes(
      [&] { QTest::mouseClick(rebuild, Qt::LeftButton); },
      [](QMessageBox& box) {
        box.grab().save(QCoreApplication::applicationDirPath() + "/screenshot-median-question.png");
      });
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].icon, QMessageBox::Question);
  const QString question = kept[0].text;
  EXPECT_TRUE(question.contains(
      QStringLiteral("01: %1 %2 → 3 года").arg(januaryYears).arg(YearsWord(januaryYears))))
      << question.toStdString();
  EXPECT_TRUE(question.contains(QStringLiteral("02: 1 год → 3 года"))) << question.toStdString();
  EXPECT_TRUE(question.contains(QStringLiteral("03: нет файла → 3 года")))
      << question.toStdString();
  EXPECT_EQ(dir.Read("fof2_f107_01.dat"), ReadSample("fof2_f107_01.dat"));
  EXPECT_EQ(dir.Read("fof2_f107_02.dat"), "1990 100.0  5.0\n");
  EXPECT_FALSE(QFile::exists(dir.Path("fof2_f107_03.dat")));
  EXPECT_EQ(PointCount(form, "Chart1", 0), januaryYears);

  // Заменить: the twelve files replaced, January drawn from its new file, then the notice.
  int drawnAtNotice = -1;
  const std::vector<ShownBox> replaced =
      CatchBoxes([&] { QTest::mouseClick(rebuild, Qt::LeftButton); },
                 [&](QMessageBox& box) {
                   if (box.icon() == QMessageBox::Information)
                     drawnAtNotice = PointCount(form, "Chart1", 0);
                   ClickReplace(box);
                 });
  ASSERT_EQ(replaced.size(), 2u);
  EXPECT_EQ(replaced[0].text, question);
  EXPECT_EQ(replaced[1].icon, QMessageBox::Information);
  EXPECT_TRUE(replaced[1].text.startsWith(QStringLiteral("Месячные медианы пересобраны")))
      << replaced[1].text.toStdString();
  const std::string january = dir.Read("fof2_f107_01.dat");
  EXPECT_EQ(std::count(january.begin(), january.end(), '\n'), 3) << january;
  EXPECT_TRUE(QFile::exists(dir.Path("fof2_f107_03.dat")));
  EXPECT_EQ(PointCount(form, "Chart1", 0), 3);
  EXPECT_EQ(drawnAtNotice, 3) << "the notice comes once the new charts are drawn";
}

TEST(RebuildConfirmation, CountsYearsInRussian) {
  const std::pair<int, const char*> cases[] = {
      {0, "лет"},  {1, "год"},  {2, "года"},  {4, "года"}, {5, "лет"},   {11, "лет"}, {12, "лет"},
      {14, "лет"}, {21, "год"}, {22, "года"}, {66, "лет"}, {101, "год"}, {111, "лет"}};
  for (const auto& [count, word] : cases)
    EXPECT_EQ(YearsWord(count), QString::fromUtf8(word)) << count;
}

// The roots given to the window (--drive-f, --drive-d) take the place of the environment's; the log
// shows the paths in force.
TEST(WindowArchiveRoots, GivenRootsTakeThePlaceOfTheEnvironment) {
  TestApplication();
  WorkingDirectory dir;
  WriteSampleStart(dir);
  qputenv("FOF2TREND_DRIVE_F", "nowhere");
  qputenv("FOF2TREND_DRIVE_D", "nowhere");
  const std::string archive = std::string(FOF2_SOURCE_DIR) + "/sample/archive";
  TForm1 form(true);
  form.archiveRoots = ArchiveRoots{archive + "/drive_f", archive + "/drive_d"};
  CatchBoxes([&] { form.FormCreate(); });
  auto* years = form.findChild<QComboBox*>("ComboBox1");
  years->setCurrentIndex(1960 - 1936 - 1);
  QTest::keyClick(years, Qt::Key_Down);
  qunsetenv("FOF2TREND_DRIVE_F");
  qunsetenv("FOF2TREND_DRIVE_D");
  EXPECT_GT(PointCount(form, "Chart1", 0), 300);
  EXPECT_GT(PointCount(form, "Chart1", 1), 300);
  const QString log = form.findChild<QPlainTextEdit*>("Memo1")->toPlainText();
  EXPECT_TRUE(log.contains(QString::fromStdString(archive + "/drive_f/d-disk/dbi/1960/*.dbi")))
      << log.toStdString();
  EXPECT_TRUE(log.contains(
      QString::fromStdString(archive + "/drive_d/2024/zelvar.v53/ggf/Canada/ca_1960.dat")))
      << log.toStdString();
}

}  // namespace
}  // namespace fof2::test
