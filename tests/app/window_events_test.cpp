// The window at work: start-up state, which user events run which handler, errors in handlers,
// and the two builders started from their buttons.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <qcustomplot.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QComboBox>
#include <QDate>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string_view>
#include <thread>
#include <vector>

#include "app/chart_adapter.h"
#include "app/radio_group.h"
#include "app/tform1.h"
#include "app_test_support.h"
#include "data/startup_tables.h"
#include "views/month_trend.h"
#include "views/recording_sink.h"

namespace fof2::test {
namespace {

struct TableRow {
  float a, b, r2, corr;
};

// The table file read on its own, as a check of what the window shows.
std::vector<TableRow> ParseTable(const std::string& text) {
  std::istringstream in(text);
  std::vector<TableRow> rows;
  int month;
  TableRow row;
  while (in >> month >> row.a >> row.b >> row.r2 >> row.corr) rows.push_back(row);
  return rows;
}

struct Record {
  int year;
  float f107, fof2;
};

std::vector<Record> ParseMedians(const std::string& text) {
  std::istringstream in(text);
  std::vector<Record> records;
  Record r;
  while (in >> r.year >> r.f107 >> r.fof2) records.push_back(r);
  return records;
}

std::vector<std::pair<double, double>> Points(TForm1& form, const char* chart, int series) {
  std::vector<std::pair<double, double>> points;
  for (const QCPGraphData& p : *form.findChild<QCustomPlot*>(chart)->graph(series)->data()) {
    points.emplace_back(p.key, p.value);
  }
  return points;
}

QString TitleOf(TForm1& form, const char* chart) {
  return ChartTitle(form.findChild<QCustomPlot*>(chart))->text();
}

QString Format52(const char* pattern, float a, float b) {
  char text[128];
  std::snprintf(text, sizeof text, pattern, static_cast<double>(a), static_cast<double>(b));
  return QString::fromUtf8(text);
}

QStringList Names(const QSignalSpy& spy) {
  QStringList names;
  for (const QList<QVariant>& call : spy) names << call.at(0).toString();
  return names;
}

// Archive roots that hold nothing, so that the year overview and the median builder find no files.
class EmptyArchives {
 public:
  EmptyArchives() {
    qputenv("FOF2TREND_DRIVE_F", dir_.path().toUtf8());
    qputenv("FOF2TREND_DRIVE_D", dir_.path().toUtf8());
  }
  ~EmptyArchives() {
    qunsetenv("FOF2TREND_DRIVE_F");
    qunsetenv("FOF2TREND_DRIVE_D");
  }
  QString Path(const QString& relative) const { return dir_.filePath(relative); }

 private:
  QTemporaryDir dir_;
};

TEST(WindowStartUp, SelectorsChartsAndTitlesAfterFormCreate) {
  TestApplication();
  WorkingDirectory dir;
  WriteSampleStart(dir);
  TForm1 form;
  QSignalSpy runs(&form, &TForm1::HandlerStarted);
  const auto boxes = CatchBoxes([&] { form.FormCreate(); });
  EXPECT_TRUE(boxes.empty());
  // Each view once, the month trend first; filling the selectors ran nothing.
  EXPECT_EQ(Names(runs), (QStringList{"ComboBox2Change", "RadioGroup2Click"}));

  auto* years = form.findChild<QComboBox*>("ComboBox1");
  const int currentYear = QDate::currentDate().year();
  ASSERT_EQ(years->count(), currentYear - 1936 + 1);
  EXPECT_EQ(years->itemText(0), "1936");
  EXPECT_EQ(years->itemText(years->count() - 1), QString::number(currentYear));
  EXPECT_EQ(years->currentIndex(), 0);
  auto* months = form.findChild<QComboBox*>("ComboBox2");
  ASSERT_EQ(months->count(), 12);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(months->itemText(i), QString::number(i + 1));
  EXPECT_EQ(months->currentText(), "1");
  auto* orders = form.findChild<QComboBox*>("ComboBox3");
  ASSERT_EQ(orders->count(), 20);
  EXPECT_EQ(orders->itemText(19), "20");
  EXPECT_EQ(orders->currentText(), "6");

  // Chart4: R2 of both tables by month, Ne on series 0 and fof2 on series 1.
  const auto ne = ParseTable(ReadSample("ABCne.dat"));
  const auto f2 = ParseTable(ReadSample("ABCf2.dat"));
  ASSERT_EQ(ne.size(), 12u);
  ASSERT_EQ(f2.size(), 12u);
  const auto neShown = Points(form, "Chart4", 0);
  const auto f2Shown = Points(form, "Chart4", 1);
  ASSERT_EQ(neShown.size(), 12u);
  ASSERT_EQ(f2Shown.size(), 12u);
  for (std::size_t i = 0; i < 12; ++i) {
    EXPECT_EQ(neShown[i], std::make_pair(i + 1.0, double{ne[i].r2}));
    EXPECT_EQ(f2Shown[i], std::make_pair(i + 1.0, double{f2[i].r2}));
  }

  // Chart1 series 0: January's observed fof2 by year; Chart3 series 0 one deviation per record.
  const auto january = ParseMedians(ReadSample("fof2_f107_01.dat"));
  const auto observed = Points(form, "Chart1", 0);
  ASSERT_EQ(observed.size(), january.size());
  for (std::size_t k = 0; k < january.size(); ++k) {
    EXPECT_EQ(observed[k], std::make_pair(double(january[k].year), double{january[k].fof2}));
  }
  EXPECT_EQ(Points(form, "Chart3", 0).size(), january.size());
  EXPECT_EQ(Points(form, "Chart3", 2).size(), 76u);

  EXPECT_EQ(TitleOf(form, "Chart2"),
            Format52("fof2[МГц]  R2=%5.2f   Corr=%5.2f", f2[0].r2, f2[0].corr));
  // The slope title as the view issues it for this start.
  RecordingSink expected;
  const StartupTables tables = LoadStartupTables(".");
  BuildMonthTrend(expected, ".", tables.NeTable, tables.F2Table, MonthTrendSelection{});
  QString slopeTitle;
  for (const ChartOp& op : expected.ops) {
    if (const auto* t = std::get_if<TitleOp>(&op); t && t->chart == Chart::Chart3) {
      slopeTitle = QString::fromStdString(t->text);
    }
  }
  EXPECT_TRUE(slopeTitle.startsWith("Линейный тренд ")) << slopeTitle.toStdString();
  EXPECT_EQ(TitleOf(form, "Chart3"), slopeTitle);
}

TEST(WindowStartUp, AMissingTableIsReportedOnceAndStartUpGoesOnWithZeros) {
  TestApplication();
  WorkingDirectory dir;
  WriteSampleStart(dir);
  QFile::remove(dir.Path("ABCne.dat"));
  TForm1 form;
  QSignalSpy runs(&form, &TForm1::HandlerStarted);
  const auto boxes = CatchBoxes([&] { form.FormCreate(); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
  EXPECT_EQ(boxes[0].caption, "fof2trend");
  EXPECT_TRUE(boxes[0].text.contains("ABCne.dat")) << boxes[0].text.toStdString();
  EXPECT_EQ(Names(runs), (QStringList{"ComboBox2Change", "RadioGroup2Click"}));
  const auto neShown = Points(form, "Chart4", 0);
  ASSERT_EQ(neShown.size(), 12u);
  for (const auto& [x, y] : neShown) EXPECT_EQ(y, 0.0) << x;
}

TEST(WindowStartUp, AnErrorEndsFormCreateWhereItArises) {
  TestApplication();
  WorkingDirectory dir;
  WriteSampleStart(dir);
  QFile::remove(dir.Path("fof2_f107_01.dat"));
  TForm1 form;
  QSignalSpy runs(&form, &TForm1::HandlerStarted);
  const auto boxes = CatchBoxes([&] { form.FormCreate(); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
  EXPECT_EQ(boxes[0].caption, "fof2trend");
  EXPECT_TRUE(boxes[0].text.contains("fof2_f107_01.dat")) << boxes[0].text.toStdString();
  // The selectors were filled before; the fit-quality view did not run.
  EXPECT_EQ(form.findChild<QComboBox*>("ComboBox3")->currentText(), "6");
  EXPECT_EQ(Names(runs), QStringList{"ComboBox2Change"});
  EXPECT_TRUE(Points(form, "Chart4", 0).empty());
  EXPECT_EQ(TitleOf(form, "Chart3"), "TChart");
}

// A started service window on the whole sample, with archives that hold nothing.
struct StartedWindow {
  StartedWindow() {
    WriteSampleAll(dir);
    EXPECT_TRUE(CatchBoxes([&] { form.FormCreate(); }).empty());
    form.show();
  }
  QRadioButton* Item(const char* group, int index) {
    return form.findChild<RadioGroup*>(group)->findChildren<QRadioButton*>().at(index);
  }

  QApplication& application = TestApplication();
  WorkingDirectory dir;
  EmptyArchives archives;
  TForm1 form{true};
};

TEST(WindowEvents, SelectingFromTheProgramRunsNoHandler) {
  StartedWindow w;
  QSignalSpy runs(&w.form, &TForm1::HandlerStarted);
  for (const char* name : {"ComboBox1", "ComboBox2", "ComboBox3"}) {
    w.form.findChild<QComboBox*>(name)->setCurrentIndex(3);
  }
  w.form.findChild<RadioGroup*>("RadioGroup1")->SetItemIndex(1);
  w.form.findChild<RadioGroup*>("RadioGroup2")->SetItemIndex(1);
  QCoreApplication::processEvents();
  EXPECT_TRUE(runs.isEmpty()) << Names(runs).join(' ').toStdString();
  // Clicking the item that is already selected is no change either.
  QTest::mouseClick(w.Item("RadioGroup2", 1), Qt::LeftButton);
  QTest::mouseClick(w.Item("RadioGroup1", 1), Qt::LeftButton);
  EXPECT_TRUE(runs.isEmpty()) << Names(runs).join(' ').toStdString();
}

TEST(WindowEvents, EachUserEventRunsItsHandlerOnce) {
  struct Case {
    const char* what;
    std::function<void(StartedWindow&)> act;
    const char* handler;
    std::function<void(StartedWindow&)> check;
  };
  const auto keyDown = [](const char* combo) {
    return [combo](StartedWindow& w) {
      QTest::keyClick(w.form.findChild<QComboBox*>(combo), Qt::Key_Down);
    };
  };
  const Case cases[] = {
      {"next month", keyDown("ComboBox2"), "ComboBox2Change",
       [](StartedWindow& w) {
         EXPECT_EQ(Points(w.form, "Chart1", 0).size(),
                   ParseMedians(ReadSample("fof2_f107_02.dat")).size());
       }},
      {"next trend order", keyDown("ComboBox3"), "ComboBox2Change",
       [](StartedWindow& w) {
         EXPECT_EQ(w.form.findChild<QComboBox*>("ComboBox3")->currentText(), "7");
       }},
      {"Ne regression",
       [](StartedWindow& w) { QTest::mouseClick(w.Item("RadioGroup1", 1), Qt::LeftButton); },
       "ComboBox2Change",
       [](StartedWindow& w) {
         EXPECT_TRUE(TitleOf(w.form, "Chart2").startsWith("Ne[см-3]  R2="));
       }},
      {"correlation",
       [](StartedWindow& w) { QTest::mouseClick(w.Item("RadioGroup2", 1), Qt::LeftButton); },
       "RadioGroup2Click",
       [](StartedWindow& w) {
         const auto f2 = ParseTable(ReadSample("ABCf2.dat"));
         const auto shown = Points(w.form, "Chart4", 1);
         ASSERT_EQ(shown.size(), 12u);
         for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(shown[i].second, double{f2[i].corr});
       }},
      {"next year of the overview", keyDown("ComboBox1"), "ComboBox1Change",
       [](StartedWindow& w) {
         // 1937 from the empty archives: its two paths logged and that it has no record file,
         // Chart1 to Chart3 emptied.
         const QString log = w.form.findChild<QPlainTextEdit*>("Memo1")->toPlainText();
         EXPECT_EQ(log.count('\n'), 2) << log.toStdString();
         EXPECT_TRUE(log.contains("no record file for 1937 under ")) << log.toStdString();
         EXPECT_TRUE(log.contains("1937")) << log.toStdString();
         EXPECT_TRUE(Points(w.form, "Chart2", 0).empty());
         EXPECT_EQ(Points(w.form, "Chart4", 0).size(), 12u);
       }},
      {"regression table",
       [](StartedWindow& w) {
         // A table that the rebuild must replace.
         std::string zeros;
         for (int month = 1; month <= 12; ++month) zeros += std::to_string(month) + " 0 0 0 0\n";
         w.dir.Write("ABCf2.dat", zeros);
         QTest::mouseClick(w.form.findChild<QPushButton*>("Button2"), Qt::LeftButton);
       },
       "Button2Click",
       [](StartedWindow& w) {
         // Rebuilt from the twelve files; the window keeps the table it started with.
         const auto rebuilt = ParseTable(w.dir.Read("ABCf2.dat"));
         ASSERT_EQ(rebuilt.size(), 12u);
         const auto loaded = ParseTable(ReadSample("ABCf2.dat"));
         for (std::size_t i = 0; i < 12; ++i) {
           EXPECT_GT(rebuilt[i].r2, 0.5f) << i;
           EXPECT_EQ(w.form.F2Table.R2[i], loaded[i].r2) << i;
         }
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartedWindow w;
    QSignalSpy runs(&w.form, &TForm1::HandlerStarted);
    std::vector<ShownBox> boxes = CatchBoxes([&] { c.act(w); });
    // A rebuilt table is told about; nothing else shows a box.
    if (std::string_view(c.handler) == "Button2Click") {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].icon, QMessageBox::Information);
      EXPECT_TRUE(boxes[0].text.startsWith("ABCf2.dat пересобран")) << boxes[0].text.toStdString();
      boxes.clear();
    }
    for (const ShownBox& box : boxes) ADD_FAILURE() << box.text.toStdString();
    EXPECT_EQ(Names(runs), QStringList{c.handler});
    c.check(w);
  }
}

TEST(WindowEvents, AnErrorInAHandlerKeepsWhatWasDrawnAndTheWindowUsable) {
  StartedWindow w;
  const QString slopeTitle = TitleOf(w.form, "Chart3");
  const QString scatterTitle = TitleOf(w.form, "Chart2");
  // February with a single record: the straight line has a zero denominator.
  w.dir.Write("fof2_f107_02.dat", "1960 150.0 7.5\n");
  auto* months = w.form.findChild<QComboBox*>("ComboBox2");
  const auto boxes = CatchBoxes([&] { QTest::keyClick(months, Qt::Key_Down); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
  EXPECT_EQ(boxes[0].caption, "fof2trend");
  // The cause in words, then the arithmetic's message.
  EXPECT_EQ(boxes[0].text.toStdString(),
            "a trend needs at least 3 years; fof2_f107_02.dat has 1: Floating point division by "
            "zero.");
  // The record reached Chart1 and Chart3 series 0 before the error; nothing after it was drawn.
  EXPECT_EQ(Points(w.form, "Chart1", 0), (std::vector<std::pair<double, double>>{{1960, 7.5}}));
  EXPECT_EQ(Points(w.form, "Chart1", 1).size(), 1u);
  EXPECT_EQ(Points(w.form, "Chart3", 0).size(), 1u);
  for (const auto& [chart, series] :
       {std::pair{"Chart2", 0}, {"Chart2", 1}, {"Chart3", 1}, {"Chart3", 2}}) {
    EXPECT_TRUE(Points(w.form, chart, series).empty()) << chart << " " << series;
  }
  EXPECT_EQ(TitleOf(w.form, "Chart3"), slopeTitle);
  EXPECT_EQ(TitleOf(w.form, "Chart2"), scatterTitle);
  EXPECT_EQ(Points(w.form, "Chart4", 0).size(), 12u);

  // Back to January: drawn again in full.
  QSignalSpy runs(&w.form, &TForm1::HandlerStarted);
  EXPECT_TRUE(CatchBoxes([&] { QTest::keyClick(months, Qt::Key_Up); }).empty());
  EXPECT_EQ(Names(runs), QStringList{"ComboBox2Change"});
  EXPECT_EQ(Points(w.form, "Chart1", 0).size(),
            ParseMedians(ReadSample("fof2_f107_01.dat")).size());
  EXPECT_EQ(Points(w.form, "Chart2", 1).size(), 2u);
}

TEST(WindowEvents, MedianBuilderWithoutArchivesReportsAndChangesNoFile) {
  StartedWindow w;
  const auto boxes = CatchBoxes(
      [&] { QTest::mouseClick(w.form.findChild<QPushButton*>("Button1"), Qt::LeftButton); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
  EXPECT_TRUE(boxes[0].text.contains("gfz")) << boxes[0].text.toStdString();
  // The log got one index path per year, 1948 to 2023.
  const QStringList log = w.form.findChild<QPlainTextEdit*>("Memo1")->toPlainText().split('\n');
  ASSERT_EQ(log.size(), 76);
  EXPECT_TRUE(log.front().endsWith("gfz_1948.dat")) << log.front().toStdString();
  EXPECT_TRUE(log.back().endsWith("gfz_2023.dat")) << log.back().toStdString();
  EXPECT_EQ(w.dir.Read("fof2_f107_05.dat"), ReadSample("fof2_f107_05.dat"));
  // Usable afterwards.
  QSignalSpy runs(&w.form, &TForm1::HandlerStarted);
  QTest::mouseClick(w.Item("RadioGroup2", 1), Qt::LeftButton);
  EXPECT_EQ(Names(runs), QStringList{"RadioGroup2Click"});
}

TEST(WindowEvents, CancelledMedianBuilderIsAnInformationAndKeepsTheFiles) {
  StartedWindow w;
  // The run waits for the cancel before it reads anything, so the cancel is certain to come while
  // the run is under way; the builder itself then meets it.
  w.form.medianBuilder = [](std::vector<std::string>& log,
                            const MedianBuildOptions& options) -> MonthlyMedianRebuild {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!*options.cancel && std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return ComputeMonthlyMedians(log, options);
  };

  bool cancelled = false;
  QString shownYear;
  std::vector<ShownBox> infos;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<QProgressDialog*>(modal); dialog && !cancelled) {
      shownYear = dialog->labelText();
      dialog->findChild<QPushButton*>()->click();
      cancelled = true;
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->isVisible()) {
      infos.push_back({box->icon(), box->windowTitle(), box->text()});
      box->done(QMessageBox::Ok);
    }
  });
  poll.start();
  QTest::mouseClick(w.form.findChild<QPushButton*>("Button1"), Qt::LeftButton);
  poll.stop();

  EXPECT_TRUE(cancelled);
  EXPECT_TRUE(shownYear.contains("1948")) << shownYear.toStdString();
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(infos[0].icon, QMessageBox::Information);
  EXPECT_EQ(infos[0].caption, "fof2trend");
  EXPECT_EQ(infos[0].text, "Cancelled: the files were not changed.");
  for (int month = 1; month <= 12; ++month) {
    const QString name = QStringLiteral("fof2_f107_%1.dat").arg(month, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(w.dir.Read(name), ReadSample(name.toStdString())) << name.toStdString();
  }
}

TEST(WindowEvents, ARadioItemAnswersToAClickAnywhereInItsColumn) {
  StartedWindow w;
  QTest::mouseClick(w.Item("RadioGroup2", 1), Qt::LeftButton);
  QSignalSpy runs(&w.form, &TForm1::HandlerStarted);
  QWidget* r2 = w.Item("RadioGroup2", 0);
  // Right of the short label "R2", where only the column is.
  QTest::mouseClick(r2, Qt::LeftButton, {}, QPoint(r2->width() - 3, r2->height() / 2));
  EXPECT_EQ(w.form.findChild<RadioGroup*>("RadioGroup2")->ItemIndex(), 0);
  EXPECT_EQ(Names(runs), QStringList{"RadioGroup2Click"});
}

TEST(WindowEvents, ServiceWindowRunsTheHiddenFunctionsOnTheSampleArchive) {
  StartedWindow w;
  const std::string archive = std::string(FOF2_SOURCE_DIR) + "/sample/archive";
  qputenv("FOF2TREND_DRIVE_F", QByteArray::fromStdString(archive + "/drive_f"));
  qputenv("FOF2TREND_DRIVE_D", QByteArray::fromStdString(archive + "/drive_d"));

  // The year overview of 1960: the year selector as a user picks it.
  auto* years = w.form.findChild<QComboBox*>("ComboBox1");
  years->setCurrentIndex(1960 - 1936 - 1);
  QTest::keyClick(years, Qt::Key_Down);
  EXPECT_GT(Points(w.form, "Chart1", 0).size(), 300u);  // a record for most of the 366 days
  EXPECT_GT(Points(w.form, "Chart1", 1).size(), 300u);  // the station file's days
  EXPECT_TRUE(Points(w.form, "Chart3", 2).empty());

  // The two builders: twelve monthly files for 1959 to 1961, once the user agrees to replace them,
  // then their regression table.
  const auto built = CatchBoxes(
      [&] { QTest::mouseClick(w.form.findChild<QPushButton*>("Button1"), Qt::LeftButton); },
      ClickReplace);
  ASSERT_EQ(built.size(), 2u);
  EXPECT_EQ(built[0].icon, QMessageBox::Question);
  EXPECT_EQ(built[1].icon, QMessageBox::Information);
  const std::string january = w.dir.Read("fof2_f107_01.dat");
  EXPECT_TRUE(january.starts_with("1959 ")) << january;
  EXPECT_EQ(std::count(january.begin(), january.end(), '\n'), 3) << january;
  const auto rebuilt = CatchBoxes(
      [&] { QTest::mouseClick(w.form.findChild<QPushButton*>("Button2"), Qt::LeftButton); });
  ASSERT_EQ(rebuilt.size(), 1u);
  EXPECT_EQ(rebuilt[0].icon, QMessageBox::Information);
  const std::string table = w.dir.Read("ABCf2.dat");
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 12) << table;
  EXPECT_NE(table, ReadSample("ABCf2.dat"));
}

}  // namespace
}  // namespace fof2::test
