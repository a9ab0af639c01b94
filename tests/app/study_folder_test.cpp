// The window on a study folder: opening another folder without a restart, what the caption, the
// index axis, the trend orders and the charts then show, a folder lacking files or with a bad
// study.conf, the Ne table's warning, and the recent folders (in the test run's own settings).
#include "app/study_folder.h"

#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/chart_adapter.h"
#include "app/chart_menu.h"
#include "app/study_menu.h"
#include "app/tform1.h"
#include "app_test_support.h"
#include "prepare/build_cancelled.h"
#include "prepare/monthly_median_builder.h"

namespace fof2::test {
namespace {

const QString DefaultCaption = QStringLiteral("Тренды fof2 и солнечная активность F10,7");

// A study folder beside the working directory, named `name`, holding the sample's start files
// and, when given, a study.conf.
class StudyFolder {
 public:
  StudyFolder(const QString& name, const std::string& config, bool withFiles = true) {
    QDir(base_.path()).mkdir(name);
    path_ = QDir(base_.path()).filePath(name);
    if (withFiles) {
      for (const char* file : {"ABCf2.dat", "ABCne.dat", "fof2_f107_01.dat"})
        Write(file, ReadSample(file));
    }
    if (!config.empty()) Write("study.conf", config);
  }
  const QString& Path() const { return path_; }

 private:
  void Write(const char* name, const std::string& text) const {
    std::ofstream(QDir(path_).filePath(QString::fromLatin1(name)).toStdString(), std::ios::binary)
        << text;
  }
  QTemporaryDir base_;
  QString path_;
};

std::vector<double> Xs(TForm1& form, const char* chart, int series) {
  std::vector<double> xs;
  for (const QCPGraphData& p : *form.findChild<QCustomPlot*>(chart)->graph(series)->data()) {
    xs.push_back(p.key);
  }
  return xs;
}

QStringList Items(TForm1& form, const char* name) {
  QStringList items;
  auto* box = form.findChild<QComboBox*>(name);
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

QStringList Numbers(int first, int last) {
  QStringList numbers;
  for (int n = first; n <= last; ++n) numbers << QString::number(n);
  return numbers;
}

QString AxisOf(TForm1& form) { return form.findChild<QCustomPlot*>("Chart2")->xAxis->label(); }

class StudyWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    QSettings().remove(QStringLiteral("study"));
    WriteSampleStart(start);
  }
  WorkingDirectory start;
};

TEST_F(StudyWindow, OpensAnotherFolderWithItsSpanAndIndexWithoutARestart) {
  TForm1 form;
  ASSERT_TRUE(CatchBoxes([&] { form.FormCreate(); }).empty());
  EXPECT_EQ(form.windowTitle(), DefaultCaption);
  EXPECT_EQ(AxisOf(form), "F10,7");
  EXPECT_EQ(Items(form, "ComboBox3"), Numbers(1, 20));

  // Fifteen years against the sunspot number: the orders that 15 years carry (order k needs 2k
  // years), the line from 1995 to 2009, one smoothing point a year; the order chosen before stays.
  const StudyFolder folder(QStringLiteral("Juliusruh"), "years = 1995-2009\nproxy = sn\n");
  const auto boxes = CatchBoxes([&] { form.OpenStudyFolder(folder.Path()); });
  ASSERT_EQ(boxes.size(), 1u) << "the Ne table's warning, once";
  EXPECT_TRUE(boxes[0].text.contains("ABCne.dat")) << boxes[0].text.toStdString();
  EXPECT_EQ(form.windowTitle(), "Тренды fof2 и солнечная активность SN — Juliusruh");
  EXPECT_EQ(AxisOf(form), "SN");
  // The copied points and the hover tips name the index too.
  EXPECT_EQ(form.Menus().Meanings(Chart::Chart2).x, "SN");
  form.Menus().Menu(Chart::Chart2)->findChild<QAction*>(CopyDataAction)->trigger();
  EXPECT_TRUE(QApplication::clipboard()->text().startsWith("серия\tSN\tзначение, МГц\n"));
  EXPECT_EQ(Items(form, "ComboBox3"), Numbers(1, 7));
  EXPECT_EQ(form.findChild<QComboBox*>("ComboBox3")->currentText(), "6");
  EXPECT_EQ(Xs(form, "Chart3", 1), (std::vector<double>{1995, 2009}));
  std::vector<double> years;
  for (int year = 1995; year <= 2009; ++year) years.push_back(year);
  EXPECT_EQ(Xs(form, "Chart3", 2), years);
  EXPECT_TRUE(
      ChartTitle(form.findChild<QCustomPlot*>("Chart2"))->text().startsWith("fof2[МГц] от SN"));
  EXPECT_EQ(form.dataDirectory, QDir(folder.Path()).absolutePath().toStdString());

  // Back to a folder without study.conf: the default study again.
  const StudyFolder plain(QStringLiteral("Plain"), "");
  EXPECT_TRUE(CatchBoxes([&] { form.OpenStudyFolder(plain.Path()); }).empty());
  EXPECT_EQ(form.windowTitle(), DefaultCaption + " — Plain");
  EXPECT_EQ(AxisOf(form), "F10,7");
  EXPECT_EQ(form.Menus().Meanings(Chart::Chart2).x, "F10,7");
  EXPECT_EQ(Items(form, "ComboBox3"), Numbers(1, 20));
  EXPECT_EQ(Xs(form, "Chart3", 1), (std::vector<double>{1948, 2023}));
}

TEST_F(StudyWindow, AFolderLackingFilesSaysWhatIsMissing) {
  TForm1 form;
  CatchBoxes([&] { form.FormCreate(); });
  const StudyFolder empty(QStringLiteral("Empty"), "", false);
  const auto boxes = CatchBoxes([&] { form.OpenStudyFolder(empty.Path()); });
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
  EXPECT_TRUE(boxes[0].text.contains("ABCne.dat") && boxes[0].text.contains("ABCf2.dat"))
      << boxes[0].text.toStdString();
  EXPECT_EQ(boxes[1].icon, QMessageBox::Critical);
  EXPECT_TRUE(boxes[1].text.contains("fof2_f107_01.dat")) << boxes[1].text.toStdString();
  EXPECT_EQ(form.windowTitle(), DefaultCaption + " — Empty");

  const auto missing = CatchBoxes([&] { form.OpenStudyFolder(empty.Path() + "/nowhere"); });
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_TRUE(missing[0].text.contains("no such folder")) << missing[0].text.toStdString();
}

TEST_F(StudyWindow, ABadStudyConfIsNamedWithItsLineAndLeavesNoChartOfTheFolderBefore) {
  TForm1 form;
  CatchBoxes([&] { form.FormCreate(); });
  ASSERT_FALSE(Xs(form, "Chart1", 0).empty());
  const StudyFolder bad(QStringLiteral("Bad"), "years = 1957-2026\nproxy = f10.7\n");
  const auto boxes = CatchBoxes([&] { form.OpenStudyFolder(bad.Path()); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].text.contains("study.conf: line 2: proxy:")) << boxes[0].text.toStdString();
  EXPECT_EQ(form.windowTitle(), DefaultCaption + " — Bad");
  EXPECT_TRUE(Xs(form, "Chart1", 0).empty());
  EXPECT_TRUE(Xs(form, "Chart4", 0).empty());
}

// A span shorter than twelve years offers fewer orders than the start-up's 6: the longest is
// chosen, and it is drawn.
// A bad study.conf at start-up still leaves the selectors filled.
TEST_F(StudyWindow, StartUpInAShortOrBadStudyKeepsTheSelectorsUsable) {
  start.Write("study.conf", "years = 2001-2004\n");
  TForm1 form;
  for (const auto& box : CatchBoxes([&] { form.FormCreate(); })) {
    EXPECT_FALSE(box.text.contains("smoothing")) << box.text.toStdString();
  }
  EXPECT_EQ(Items(form, "ComboBox3"), Numbers(1, 2));
  EXPECT_EQ(form.findChild<QComboBox*>("ComboBox3")->currentText(), "2");

  start.Write("study.conf", "years = 2001\n");
  TForm1 bad;
  const auto boxes = CatchBoxes([&] { bad.FormCreate(); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].text.contains("study.conf: line 1: years:")) << boxes[0].text.toStdString();
  EXPECT_EQ(Items(bad, "ComboBox3"), Numbers(1, 20));
  EXPECT_EQ(bad.findChild<QComboBox*>("ComboBox2")->count(), 12);
}

TEST_F(StudyWindow, YearsGivenAtStartReplaceTheSpanOfEveryFolder) {
  start.Write("study.conf", "years = 1957-2026\nproxy = f107p\n");
  TForm1 form;
  form.yearsOverride = YearSpan{2000, 2017};
  CatchBoxes([&] { form.FormCreate(); });
  EXPECT_EQ(form.windowTitle(), "Тренды fof2 и солнечная активность F10,7P");
  EXPECT_EQ(Items(form, "ComboBox3"), Numbers(1, 9));
  EXPECT_EQ(Xs(form, "Chart3", 1), (std::vector<double>{2000, 2017}));
  const StudyFolder other(QStringLiteral("Other"), "years = 1960-1990\n");
  CatchBoxes([&] { form.OpenStudyFolder(other.Path()); });
  EXPECT_EQ(Xs(form, "Chart3", 1), (std::vector<double>{2000, 2017}));
}

// A span given leaves the records of other years out of every chart and says once per file and
// study how many, however often the month is drawn again.
TEST_F(StudyWindow, ASpanLeavesOutOtherYearsAndSaysSoOncePerFile) {
  WriteSampleAll(start);
  start.Write("study.conf", "years = 2000-2017\n");
  TForm1 form;
  const auto said = [](const std::vector<ShownBox>& boxes, const char* file) {
    int count = 0;
    for (const ShownBox& box : boxes) {
      count +=
          box.text.contains(QString::fromLatin1(file) + ": ") &&
          box.text.contains("records are outside the study's years 2000-2017 and were left out");
    }
    return count;
  };
  EXPECT_EQ(said(CatchBoxes([&] { form.FormCreate(); }), "fof2_f107_01.dat"), 1);
  std::vector<double> years = Xs(form, "Chart1", 0);
  EXPECT_EQ(years.size(), 17u);  // January has no 2011
  EXPECT_EQ(*std::min_element(years.begin(), years.end()), 2000);
  EXPECT_EQ(*std::max_element(years.begin(), years.end()), 2017);
  EXPECT_EQ(Xs(form, "Chart3", 0).size(), 17u);

  auto* months = form.findChild<QComboBox*>("ComboBox2");
  EXPECT_EQ(said(CatchBoxes([&] { QTest::keyClick(months, Qt::Key_Down); }), "fof2_f107_02.dat"),
            1);
  EXPECT_TRUE(CatchBoxes([&] { QTest::keyClick(months, Qt::Key_Up); }).empty());
  EXPECT_TRUE(CatchBoxes([&] { QTest::keyClick(months, Qt::Key_Down); }).empty());
  // Opened again, the study says it again.
  const auto again = CatchBoxes([&] { form.OpenStudyFolder(QDir::currentPath()); });
  EXPECT_EQ(said(again, "fof2_f107_02.dat"), 1);
}

// The service window's median builder rebuilds the study open in the window: its folder, its
// span and index (so that its study.conf is written again with them), and its progress dialog
// runs over the study's years.
TEST_F(StudyWindow, MedianBuilderRunsOnTheOpenStudy) {
  TForm1 form(true);
  CatchBoxes([&] { form.FormCreate(); });
  const StudyFolder folder(QStringLiteral("Station"), "years = 1990-2019\nproxy = f107p\n");
  CatchBoxes([&] { form.OpenStudyFolder(folder.Path()); });
  std::optional<MedianBuildOptions> given;
  // The first year done, then the run waits for the cancel, so that the dialog is seen while the
  // run is under way.
  form.medianBuilder = [&given](std::vector<std::string>&,
                                const MedianBuildOptions& options) -> MonthlyMedianRebuild {
    given = options;
    options.yearDone(options.study.years.first);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!*options.cancel && std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    throw BuildCancelled();
  };
  struct Shown {
    int minimum = 0;
    int maximum = 0;
    QString label;
  };
  std::optional<Shown> shown;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || shown || dialog->value() == dialog->minimum()) return;
    shown = Shown{dialog->minimum(), dialog->maximum(), dialog->labelText()};
    dialog->findChild<QPushButton*>()->click();
  });
  poll.start();
  CatchBoxes([&] { form.findChild<QPushButton*>("Button1")->click(); });
  poll.stop();
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->minimum, 1990);
  EXPECT_EQ(shown->maximum, 2020);  // the step after the last year: writing the files
  EXPECT_TRUE(shown->label.contains("1991")) << shown->label.toStdString();
  ASSERT_TRUE(given.has_value());
  EXPECT_EQ(given->directory, QDir(folder.Path()).absolutePath().toStdString());
  EXPECT_EQ(given->study, (Study{{1990, 2019}, SolarIndex::F107P}));
}

TEST_F(StudyWindow, RecentFoldersComeFirstInTheMenuAndOpenAgain) {
  TForm1 form;
  CatchBoxes([&] { form.FormCreate(); });
  const StudyFolder a(QStringLiteral("A"), ""), b(QStringLiteral("B"), "proxy = f107adj\n");
  CatchBoxes([&] { form.OpenStudyFolder(a.Path()); });
  CatchBoxes([&] { form.OpenStudyFolder(b.Path()); });
  CatchBoxes([&] { form.OpenStudyFolder(a.Path()); });
  const QString pathA = QDir(a.Path()).absolutePath(), pathB = QDir(b.Path()).absolutePath();
  EXPECT_EQ(RecentStudyFolders(), (QStringList{pathA, pathB}));

  QMenu* menu = MakeStudyMenu(&form, [&](const QString& folder) { form.OpenStudyFolder(folder); });
  QStringList entries;
  QAction* entryB = nullptr;
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    entries << action->text();
    if (action->data().toString() == pathB) entryB = action;
  }
  EXPECT_EQ(entries, (QStringList{"Открыть папку исследования…", QDir::toNativeSeparators(pathA),
                                  QDir::toNativeSeparators(pathB)}));
  ASSERT_NE(entryB, nullptr);
  CatchBoxes([&] { entryB->trigger(); });
  EXPECT_EQ(form.windowTitle(), "Тренды fof2 и солнечная активность F10,7adj — B");
  EXPECT_EQ(RecentStudyFolders().front(), pathB);
  delete menu;

  // The list is kept in the test run's settings file, never the user's.
  EXPECT_TRUE(QSettings().fileName().startsWith(QDir::tempPath()))
      << QSettings().fileName().toStdString();
  for (int i = 0; i < RecentFolderCount + 3; ++i)
    RememberStudyFolder("/study/" + QString::number(i));
  EXPECT_EQ(RecentStudyFolders().size(), RecentFolderCount);
  EXPECT_EQ(RecentStudyFolders().front(), "/study/" + QString::number(RecentFolderCount + 2));
}

}  // namespace
}  // namespace fof2::test
