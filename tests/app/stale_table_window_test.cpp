// A changed study in the window: a table fitted to other monthly files is said once the charts
// are drawn, with Регрессия to fit it anew and draw with it; opening another folder draws every
// chart from it; a short study lowers the trend order only while it is open.
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <string>

#include "app/chart_adapter.h"
#include "app/tform1.h"
#include "app_test_support.h"
#include "data/regression_table.h"
#include "prepare/regression_table_builder.h"

namespace fof2::test {
namespace {

// Both tables were fitted to the files before the rebuild; Chart4 shows every month of both.
const char* const StaleBoth =
    "ABCne.dat was not fitted to these monthly median files: fof2_f107_01.dat to "
    "fof2_f107_12.dat changed after it was built.\n\n"
    "ABCf2.dat was not fitted to these monthly median files: fof2_f107_01.dat to "
    "fof2_f107_12.dat changed after it was built.";

RegressionTable TableOnDisk(const WorkingDirectory& dir, const char* name) {
  RegressionTable table;
  LoadRegressionTable(dir.Path(QString::fromLatin1(name)).toStdString(), table);
  return table;
}

void ClickRefit(QMessageBox& box) {
  if (auto* refit = box.findChild<QPushButton*>("Refit")) refit->click();
}

// The sample's table fitted anew (the same lines, now with their sources), then the medians
// rebuilt from the sample archive's three years: the table in use belongs to the old files.
struct RebuiltStudy {
  RebuiltStudy() {
    WriteSampleAll(dir);
    BuildRegressionTable(dir.Path(".").toStdString());
    BuildRegressionTable(dir.Path(".").toStdString(), {}, {}, FittedQuantity::Ne);
    const std::string archive = std::string(FOF2_SOURCE_DIR) + "/sample/archive";
    form.archiveRoots = ArchiveRoots{archive + "/drive_f", archive + "/drive_d"};
    started = CatchBoxes([&] { form.FormCreate(); });
    oldTable = form.F2Table;
    rebuilt = CatchBoxes(
        [&] { QTest::mouseClick(form.findChild<QPushButton*>("Button1"), Qt::LeftButton); },
        ClickReplace);
  }
  QApplication& application = TestApplication();
  WorkingDirectory dir;
  TForm1 form{true};
  std::vector<ShownBox> started;
  std::vector<ShownBox> rebuilt;
  RegressionTable oldTable;
};

TEST(StaleTableWindow, RebuiltMediansAreSaidToBelongToNoTableInUse) {
  RebuiltStudy study;
  EXPECT_TRUE(study.started.empty()) << "the table fits the files it was fitted to";
  // The question, the notice of the rebuild, then the table's warning with its offer.
  ASSERT_EQ(study.rebuilt.size(), 3u);
  EXPECT_EQ(study.rebuilt[2].icon, QMessageBox::Warning);
  EXPECT_TRUE(study.rebuilt[2].text.startsWith(StaleBoth)) << study.rebuilt[2].text.toStdString();
  EXPECT_TRUE(study.rebuilt[2].text.contains("«Регрессия»"));
  // Closed: the charts keep the table that was loaded, and the next view says nothing more.
  EXPECT_EQ(study.form.F2Table.A, study.oldTable.A);
  auto* months = study.form.findChild<QComboBox*>("ComboBox2");
  EXPECT_TRUE(CatchBoxes([&] { QTest::keyClick(months, Qt::Key_Down); }).empty());
  // The offer as it looks, for a look by eye.
  CatchBoxes(
      [&] { study.form.OpenStudyFolder(study.dir.Path(".")); },
      [](QMessageBox& box) {
        box.grab().save(QCoreApplication::applicationDirPath() + "/screenshot-stale-table.png");
      });
}

TEST(StaleTableWindow, RegressionFitsTheTableAnewAndDrawsWithIt) {
  RebuiltStudy study;
  ASSERT_EQ(study.rebuilt.size(), 3u);
  // The offer again on opening the folder, now answered with Регрессия.
  std::vector<ShownBox> boxes =
      CatchBoxes([&] { study.form.OpenStudyFolder(study.dir.Path(".")); }, ClickRefit);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_TRUE(boxes[0].text.startsWith(StaleBoth)) << boxes[0].text.toStdString();
  EXPECT_EQ(boxes[1].text,
            "Построено заново по месячным файлам этой папки: ABCf2.dat, ABCne.dat. Графики "
            "построены по новым таблицам.");
  const RegressionTable fitted = TableOnDisk(study.dir, "ABCf2.dat");
  EXPECT_NE(fitted.A, study.oldTable.A);
  EXPECT_EQ(study.form.F2Table.A, fitted.A) << "drawn with the tables just fitted";
  EXPECT_EQ(study.form.NeTable.A, TableOnDisk(study.dir, "ABCne.dat").A);
  EXPECT_EQ(study.form.Charts().Title(Chart::Chart2).left(10), "fof2[МГц] ");
  // Fitted to these files: nothing to say any more.
  EXPECT_TRUE(CatchBoxes([&] { study.form.OpenStudyFolder(study.dir.Path(".")); }).empty());
}

// A study folder beside the working directory with the sample's tables and January, and a
// study.conf.
QString StudyFolderWith(QTemporaryDir& base, const std::string& config,
                        const std::string& january) {
  const QString path = QDir(base.path()).filePath("study");
  QDir().mkpath(path);
  for (const char* file : {"ABCf2.dat", "ABCne.dat"}) {
    std::ofstream(QDir(path).filePath(file).toStdString(), std::ios::binary) << ReadSample(file);
  }
  std::ofstream(QDir(path).filePath("fof2_f107_01.dat").toStdString(), std::ios::binary) << january;
  if (!config.empty()) {
    std::ofstream(QDir(path).filePath("study.conf").toStdString(), std::ios::binary) << config;
  }
  return path;
}

int PointCount(TForm1& form, const char* chart, int series) {
  return form.findChild<QCustomPlot*>(chart)->graph(series)->dataCount();
}

// A folder whose month trend fails still gets its fit quality, and nothing of the study before
// stays on the trend charts.
TEST(StaleTableWindow, AnotherFolderRedrawsEveryChart) {
  StartedWindow w;
  ASSERT_GT(PointCount(w.form, "Chart1", 0), 0);
  QTemporaryDir base;
  const QString folder = StudyFolderWith(base, "", "");  // January holds no record
  std::ofstream(QDir(folder).filePath("ABCf2.dat").toStdString(), std::ios::trunc)
      << "1 0.1 1.0 0.5 0.7\n2 0.1 1.0 0.25 0.5\n";
  const auto boxes = CatchBoxes([&] { w.form.OpenStudyFolder(folder); });
  EXPECT_FALSE(boxes.empty());
  for (const char* chart : {"Chart1", "Chart2", "Chart3"}) {
    EXPECT_EQ(PointCount(w.form, chart, 0), 0) << chart;
  }
  // R2 of the new fof2 table: 0.5 and 0.25 for January and February, 0 for the months it lacks.
  const QSharedPointer<QCPGraphDataContainer> r2 =
      w.form.findChild<QCustomPlot*>("Chart4")->graph(1)->data();
  ASSERT_EQ(r2->size(), 12);
  EXPECT_EQ(r2->at(0)->value, 0.5);
  EXPECT_EQ(r2->at(1)->value, 0.25);
  EXPECT_EQ(r2->at(11)->value, 0.0);
}

// The order chosen stays the user's: a three-year study offers order 1 alone (order k needs 2k
// years) and shows it, the next folder of 76 years shows the order chosen before it again.
TEST(StaleTableWindow, AShortStudyLowersTheOrderOnlyWhileItIsOpen) {
  StartedWindow w;
  auto* orders = w.form.findChild<QComboBox*>("ComboBox3");
  ASSERT_EQ(orders->currentText(), "6");
  orders->setCurrentIndex(8);
  emit orders->activated(8);
  ASSERT_EQ(orders->currentText(), "9");
  QTemporaryDir shortBase;
  const QString shortStudy = StudyFolderWith(shortBase, "years = 2000-2002\n",
                                             "2000 150.0 9.5\n2001 140.0 9.0\n2002 120.0 8.0\n");
  CatchBoxes([&] { w.form.OpenStudyFolder(shortStudy); });
  EXPECT_EQ(orders->count(), 1);
  EXPECT_EQ(orders->currentText(), "1");
  EXPECT_TRUE(CatchBoxes([&] { w.form.OpenStudyFolder(w.dir.Path(".")); }).empty());
  EXPECT_EQ(orders->count(), 20);
  EXPECT_EQ(orders->currentText(), "9");
}

}  // namespace
}  // namespace fof2::test
