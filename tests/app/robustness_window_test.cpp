// The window never falls over: opened on bad files and driven through every month, both
// regressions and every trend order, and hit by errors of every type inside its handlers, it shows
// each error in the standard error display and goes on working.
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <map>
#include <new>
#include <stdexcept>
#include <string>

#include "app/radio_group.h"
#include "app/tform1.h"
#include "app_test_support.h"

namespace fof2::test {
namespace {

std::string Garbage() {
  std::string bytes;
  for (int r = 0; r < 8; ++r) {
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  }
  return bytes;
}

std::string Records(int count) {
  std::string text;
  for (int k = 0; k < count; ++k) {
    text += std::to_string(1948 + k) + " " + std::to_string(70 + k) + ".0 " +
            std::to_string(5 + k % 5) + ".0\n";
  }
  return text;
}

QString MonthFile(int month) {
  return QStringLiteral("fof2_f107_%1.dat").arg(month, 2, 10, QLatin1Char('0'));
}

// A working directory of bad files, and what a user sees for each month with the fof2 regression:
// the start of the error box's text, or nothing for a month drawn without an error.
struct BadFiles {
  const char* name;
  std::map<QString, std::string> files;  // written over the sample; "<dir>" makes a directory
  std::map<int, QString> errors;         // month index -> start of the error text
};

const QString Invalid = QStringLiteral("Invalid floating point operation.");

std::vector<BadFiles> BadFileSets() {
  return {
      {"MonthlyFiles",
       {{MonthFile(1), ""},
        {MonthFile(2), Garbage()},
        {MonthFile(3), "<dir>"},
        {MonthFile(4), "<missing>"},
        {MonthFile(5), Records(101)},
        {MonthFile(6), Records(30) + "-2000000000 150 9\n1800 140 8\n9999 130 7\n"},
        {MonthFile(7), "1950 nan 7\n1951 110 8\n1952 120 9\n"},
        {MonthFile(8), "1950 100 inf\n1951 110 8\n1952 120 9\n"},
        {MonthFile(9), "1950 100." + std::string(500000, '0') + " 7\n1951 110 8\n1952 120 9\n"},
        {MonthFile(10), "1950 100 7\n3000000000 110 8\n"},
        {MonthFile(11), "1960 150.0 7.5\n"}},
       {{0, QStringLiteral("fof2_f107_01.dat: no record could be read")},
        {1, QStringLiteral("fof2_f107_02.dat: no record could be read")},
        {2, "fof2_f107_03.dat: could not be opened (it is a folder)"},
        {3, "fof2_f107_04.dat: could not be opened (No such file or directory)"},
        {4, "fof2_f107_05.dat: more than 100 records"},
        {6, Invalid},
        {7, Invalid},
        {8, "fof2_f107_09.dat: line 1: a field longer than 4096 characters"},
        {9, "fof2_f107_10.dat: record 2: the year 3000000000 is not a 32-bit integer"},
        {10,
         "a trend needs at least 3 years; fof2_f107_11.dat has 1: Floating point division "
         "by zero."}}},
      // Tables: ABCf2.dat breaks off in March's B (the rest 0), ABCne.dat is binary garbage.
      {"BrokenTables",
       {{"ABCf2.dat", "1 0.039 2.19 0.93 0.96\n2 0.035 2.88 0.90 0.95\n3 0.033 x\n"},
        {"ABCne.dat", Garbage()}},
       {}},
      // NaN and the infinities in every field of the fof2 table: A or B break every month.
      {"NonFiniteTables",
       {{"ABCf2.dat",
         "1 nan 2 0.9 0.9\n2 1 nan 0.9 0.9\n3 inf 1 0.9 0.9\n4 0.03 -inf 0.9 0.9\n"
         "5 0.03 2 nan nan\n6 0.03 2 inf -inf\n7 1e39 2 0.9 0.9\n8 0.03 -1e39 0.9 0.9\n"
         "9 0.03 2 1e39 1e39\n10 0.03 2 0.9 0.9\n11 0.03 2 0.9 0.9\n"
         "12 0.03 2 0.9 0.9\n"}},
       {{0, Invalid}, {1, Invalid}, {2, Invalid}, {3, Invalid}, {6, Invalid}, {7, Invalid}}},
      {"TablesAreFolders", {{"ABCf2.dat", "<dir>"}, {"ABCne.dat", "<dir>"}}, {}},
  };
}

void WriteBadFiles(const WorkingDirectory& dir, const BadFiles& set) {
  WriteSampleAll(dir);
  for (const auto& [name, text] : set.files) {
    if (text == "<dir>" || text == "<missing>") QFile::remove(dir.Path(name));
    if (text == "<dir>") QDir().mkdir(dir.Path(name));
    if (text != "<dir>" && text != "<missing>") dir.Write(name, text);
  }
}

// A user's click on a radio item: on its indicator, which is inside the button's hit area whatever
// the length of its text.
void ClickItem(TForm1& form, const char* group, int index) {
  QRadioButton* button =
      form.findChild<RadioGroup*>(group)->findChildren<QRadioButton*>().at(index);
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

int PointCount(TForm1& form, const char* chart, int series) {
  return form.findChild<QCustomPlot*>(chart)->graph(series)->dataCount();
}

// One user event: the handler runs once and shows at most one box, an error box with the caption.
QString RunEvent(TForm1& form, const std::function<void()>& act, const std::string& what) {
  QSignalSpy runs(&form, &TForm1::HandlerStarted);
  const std::vector<ShownBox> boxes = CatchBoxes(act);
  EXPECT_EQ(runs.size(), 1) << what;
  EXPECT_LE(boxes.size(), 1u) << what;
  if (boxes.empty()) return {};
  EXPECT_EQ(boxes[0].icon, QMessageBox::Critical) << what;
  EXPECT_EQ(boxes[0].caption, "fof2trend") << what;
  return boxes[0].text;
}

void PrintTo(const BadFiles& set, std::ostream* os) { *os << set.name; }

class WindowOnBadFiles : public ::testing::TestWithParam<BadFiles> {};

TEST_P(WindowOnBadFiles, ShowsEachErrorAndStaysUsableThroughEverySelector) {
  TestApplication();
  const BadFiles& set = GetParam();
  WorkingDirectory dir;
  WriteBadFiles(dir, set);
  TForm1 form;
  const std::vector<ShownBox> startBoxes = CatchBoxes([&] { form.FormCreate(); });
  form.show();
  // Start-up shows at most the tables' warning and January's error; an error in January ends
  // start-up before the fit-quality view.
  EXPECT_LE(startBoxes.size(), 2u);
  EXPECT_EQ(PointCount(form, "Chart4", 1), set.errors.contains(0) ? 0 : 12);

  auto* months = form.findChild<QComboBox*>("ComboBox2");
  auto* orders = form.findChild<QComboBox*>("ComboBox3");
  // Every month with the fof2 regression, downwards from January.
  for (int month = 0; month < 12; ++month) {
    if (month > 0) {
      const QString shown = RunEvent(
          form, [&] { QTest::keyClick(months, Qt::Key_Down); },
          std::string(set.name) + " month " + std::to_string(month + 1));
      ASSERT_EQ(months->currentIndex(), month);
      const auto expected = set.errors.find(month);
      if (expected == set.errors.end()) {
        EXPECT_TRUE(shown.isEmpty()) << "month " << month + 1 << ": " << shown.toStdString();
        EXPECT_EQ(PointCount(form, "Chart3", 2), 76) << "month " << month + 1;
      } else {
        EXPECT_TRUE(shown.startsWith(expected->second))
            << "month " << month + 1 << ": " << shown.toStdString();
      }
    }
  }
  // The Ne regression, and every month back upwards with it.
  RunEvent(
      form, [&] { ClickItem(form, "RadioGroup1", 1); }, "Ne regression");
  for (int month = 10; month >= 0; --month) {
    RunEvent(
        form, [&] { QTest::keyClick(months, Qt::Key_Up); },
        std::string(set.name) + " Ne month " + std::to_string(month + 1));
  }
  // Every trend order on January, and the two quantities of the fit-quality view.
  for (int order = 6; order < 20; ++order) {
    RunEvent(
        form, [&] { QTest::keyClick(orders, Qt::Key_Down); }, "order " + std::to_string(order + 1));
  }
  for (int order = 18; order >= 0; --order) {
    RunEvent(
        form, [&] { QTest::keyClick(orders, Qt::Key_Up); }, "order " + std::to_string(order + 1));
  }
  EXPECT_EQ(orders->currentText(), "1");
  for (const int item : {1, 0}) {
    EXPECT_TRUE(RunEvent(
                    form, [&] { ClickItem(form, "RadioGroup2", item); }, "quality")
                    .isEmpty());
    EXPECT_EQ(PointCount(form, "Chart4", 1), 12);
  }

  // Still usable: good monthly files back, and December (whose table entries are sound in every
  // set) is drawn in full.
  for (int month = 1; month <= 12; ++month) {
    QDir().rmdir(dir.Path(MonthFile(month)));
    dir.Write(MonthFile(month), ReadSample(MonthFile(month).toStdString()));
  }
  RunEvent(
      form, [&] { ClickItem(form, "RadioGroup1", 0); }, "fof2");
  EXPECT_TRUE(RunEvent(
                  form, [&] { QTest::keyClick(months, Qt::Key_End); }, "good December")
                  .isEmpty());
  EXPECT_EQ(months->currentText(), "12");
  EXPECT_GT(PointCount(form, "Chart1", 0), 50);
  EXPECT_EQ(PointCount(form, "Chart2", 1), 2);
  EXPECT_EQ(PointCount(form, "Chart3", 1), 2);
  EXPECT_TRUE(form.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, WindowOnBadFiles, ::testing::ValuesIn(BadFileSets()),
                         [](const auto& info) { return std::string(info.param.name); });

// Not derived from std::exception: the box shows an empty message.
struct NotAStandardError {};

struct Thrown {
  const char* name;
  std::function<void()> raise;
  QString shown;
};

// Errors of every type thrown inside a handler, from each control that runs one: each is shown in
// one error box, and the same control works afterwards.
TEST(WindowErrorsOfEveryType, AreShownAndTheWindowGoesOn) {
  TestApplication();
  WorkingDirectory dir;
  WriteSampleAll(dir);
  qputenv("FOF2TREND_DRIVE_F", dir.Path("none").toUtf8());
  qputenv("FOF2TREND_DRIVE_D", dir.Path("none").toUtf8());
  TForm1 form{true};
  ASSERT_TRUE(CatchBoxes([&] { form.FormCreate(); }).empty());
  form.show();
  auto* months = form.findChild<QComboBox*>("ComboBox2");
  auto* years = form.findChild<QComboBox*>("ComboBox1");
  auto* regression = form.findChild<QPushButton*>("Button2");

  const Thrown errors[] = {
      {"bad_alloc", [] { throw std::bad_alloc(); }, "Out of memory."},
      {"runtime_error", [] { throw std::runtime_error("disk on fire"); }, "disk on fire."},
      {"logic_error ending in a full stop", [] { throw std::logic_error("stop."); }, "stop."},
      {"int", [] { throw 42; }, ""},
      {"a type of its own", [] { throw NotAStandardError{}; }, ""},
  };
  struct Control {
    const char* name;
    std::function<void()> act;
  };
  bool down = true;
  const Control controls[] = {
      {"month", [&] { QTest::keyClick(months, down ? Qt::Key_Down : Qt::Key_Up); }},
      {"year", [&] { QTest::keyClick(years, down ? Qt::Key_Down : Qt::Key_Up); }},
      {"regression button", [&] { QTest::mouseClick(regression, Qt::LeftButton); }},
      {"quality", [&] { ClickItem(form, "RadioGroup2", down ? 1 : 0); }},
  };
  for (const Control& control : controls) {
    for (const Thrown& error : errors) {
      const auto connection = QObject::connect(&form, &TForm1::HandlerStarted, &form,
                                               [&error](const QString&) { error.raise(); });
      const std::vector<ShownBox> boxes = CatchBoxes(control.act);
      QObject::disconnect(connection);
      down = !down;
      ASSERT_EQ(boxes.size(), 1u) << control.name << " " << error.name;
      EXPECT_EQ(boxes[0].icon, QMessageBox::Critical) << control.name << " " << error.name;
      EXPECT_EQ(boxes[0].text, error.shown) << control.name << " " << error.name;
    }
    // The same control once more without an error: no box but the rebuilt table's notice.
    const std::vector<ShownBox> boxes = CatchBoxes(control.act);
    down = !down;
    for (const ShownBox& box : boxes) {
      const bool notice = box.icon == QMessageBox::Information &&
                          std::string(control.name) == "regression button" &&
                          box.text.startsWith("ABCf2.dat пересобран");
      if (!notice) ADD_FAILURE() << control.name << ": " << box.text.toStdString();
    }
  }
  // After all that, the month trend view still draws.
  EXPECT_TRUE(CatchBoxes([&] { QTest::keyClick(months, Qt::Key_Down); }).empty());
  EXPECT_GT(PointCount(form, "Chart1", 0), 50);
  EXPECT_EQ(PointCount(form, "Chart3", 2), 76);
  qunsetenv("FOF2TREND_DRIVE_F");
  qunsetenv("FOF2TREND_DRIVE_D");
}

}  // namespace
}  // namespace fof2::test
