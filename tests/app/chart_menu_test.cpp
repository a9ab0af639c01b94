// The charts' context menus on the started window: their entries, the clipboard, the data as text
// and CSV, the pictures saved in each format and read back, the legend, errors.
#include "app/chart_menu.h"

#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <charconv>
#include <cstdio>
#include <functional>
#include <sstream>

#include "app/radio_group.h"
#include "app/tform1.h"
#include "app_test_support.h"
#include "figure_checks.h"
#include "views/year_overview.h"

namespace fof2::test {
namespace {

// The started window with its dialogs answered by the test.
struct MenuWindow : StartedWindow {
  MenuWindow() {
    form.Menus().askSavePath = [this](const QString&, const QString&, const QString& name) {
      askedName = name;
      return savePath;
    };
    form.Menus().askPngScale = [this] { return pngScale; };
    form.Menus().askFigureStyle = [this] { return figureStyle; };
  }
  QAction* Action(Chart chart, const char* name) {
    return form.Menus().Menu(chart)->findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
  }
  // Runs an entry; message boxes it opens are recorded and closed.
  std::vector<ShownBox> Trigger(Chart chart, const char* name) {
    QAction* action = Action(chart, name);
    EXPECT_NE(action, nullptr) << name;
    if (action == nullptr) return {};
    return CatchBoxes([action] { action->trigger(); });
  }

  QString savePath;
  QString askedName;  // the name the save dialog offered last
  std::optional<double> pngScale = 2.0;
  std::optional<QString> figureStyle = QStringLiteral("paper");
};

TEST(ChartMenu, EveryChartOffersTheSameEntriesInOrderWithTheLegendHidden) {
  MenuWindow w;
  const QStringList expected = {
      "Сохранить изображение…", "Сохранить для публикации…", "Копировать изображение",
      "Копировать данные",      "Сохранить данные…",         "",
      "Показать легенду",       "Исходный масштаб",          "",
      "Сохранить окно…"};
  for (const Chart chart : {Chart::Chart1, Chart::Chart2, Chart::Chart3, Chart::Chart4}) {
    SCOPED_TRACE(ChartName(chart));
    QStringList texts;
    for (QAction* action : w.form.Menus().Menu(chart)->actions()) texts << action->text();
    // Chart3, the month trend, has its own entry below the common ones.
    const QStringList own =
        chart == Chart::Chart3 ? QStringList{"", "Статистика тренда…"} : QStringList{};
    EXPECT_EQ(texts, expected + own);
    QCustomPlot* plot = w.Plot(ChartName(chart));
    EXPECT_EQ(plot->contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_FALSE(plot->legend->visible());
    EXPECT_FALSE(w.Action(chart, ShowLegendAction)->isChecked());
  }
}

TEST(ChartMenu, ARightClickOpensTheChartsMenu) {
  MenuWindow w;
  QCustomPlot* plot = w.Plot("Chart3");
  QMenu* menu = w.form.Menus().Menu(Chart::Chart3);
  emit plot->customContextMenuRequested(QPoint(100, 100));
  EXPECT_TRUE(menu->isVisible());
  menu->close();
}

TEST(ChartMenu, AChartsOwnEntryGoesBelowTheCommonOnesAndRuns) {
  MenuWindow w;
  int runs = 0;
  w.form.Menus().AddEntry(Chart::Chart3, QStringLiteral("Своё…"), QStringLiteral("Own"),
                          [&runs] { ++runs; });
  const auto actions = w.form.Menus().Menu(Chart::Chart3)->actions();
  ASSERT_GE(actions.size(), 2);
  // One separator parts the common entries (Chart1's, which has none of its own) from the
  // chart's own, where the one added last comes last.
  const auto common = w.form.Menus().Menu(Chart::Chart1)->actions().size();
  ASSERT_GT(actions.size(), common + 1);
  EXPECT_TRUE(actions[common]->isSeparator());
  for (auto i = common + 1; i < actions.size(); ++i) EXPECT_FALSE(actions[i]->isSeparator());
  EXPECT_EQ(actions.back()->text(), "Своё…");
  w.Trigger(Chart::Chart3, "Own");
  EXPECT_EQ(runs, 1);
  // Only that chart's menu has it.
  EXPECT_EQ(w.Action(Chart::Chart1, "Own"), nullptr);
}

// Parses tab-separated text into rows of fields.
std::vector<QStringList> Rows(const QString& text, QChar separator) {
  std::vector<QStringList> rows;
  for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    rows.push_back(line.split(separator));
  }
  return rows;
}

// A copied number read back in the type the view stored it in (a 32-bit value as a float).
bool ReadsBack(const QString& text, Stored stored, double value) {
  const std::string digits = text.toStdString();
  const char* end = digits.data() + digits.size();
  if (stored == Stored::Float) {
    float back = 0;
    const auto read = std::from_chars(digits.data(), end, back);
    return read.ec == std::errc() && read.ptr == end && static_cast<double>(back) == value;
  }
  double back = 0;
  const auto read = std::from_chars(digits.data(), end, back);
  return read.ec == std::errc() && read.ptr == end && back == value;
}

TEST(ChartMenu, CopiedDataHoldEverySeriesPointWithNamesAndUnitsReadingBackExactly) {
  MenuWindow w;
  struct Case {
    Chart chart;
    QStringList header;
  };
  const Case cases[] = {
      {Chart::Chart1, {"серия", "год", "значение, МГц"}},
      {Chart::Chart2, {"серия", "F10,7", "значение, МГц"}},
      {Chart::Chart3, {"серия", "год", "значение, кГц"}},
      {Chart::Chart4, {"серия", "месяц", "значение"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ChartName(c.chart));
    QApplication::clipboard()->clear();
    w.Trigger(c.chart, CopyDataAction);
    const auto rows = Rows(QApplication::clipboard()->text(), QLatin1Char('\t'));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], c.header);
    QCustomPlot* plot = w.Plot(ChartName(c.chart));
    const ChartMeanings& meanings = w.form.Menus().Meanings(c.chart);
    std::size_t row = 1;
    for (int s = 0; s < plot->graphCount(); ++s) {
      const Stored stored = meanings.series.at(static_cast<std::size_t>(s)).stored;
      for (const QCPGraphData& p : *plot->graph(s)->data()) {
        ASSERT_LT(row, rows.size());
        ASSERT_EQ(rows[row].size(), 3);
        EXPECT_EQ(rows[row][0], plot->graph(s)->name());
        EXPECT_TRUE(ReadsBack(rows[row][1], meanings.xStored, p.key)) << rows[row][1].toStdString();
        if (std::isnan(p.value)) {
          // A gap in the line: no number to copy.
          EXPECT_EQ(rows[row][2], "");
        } else {
          EXPECT_TRUE(ReadsBack(rows[row][2], stored, p.value)) << rows[row][2].toStdString();
        }
        ++row;
      }
    }
    EXPECT_EQ(row, rows.size());
  }
  // The sample's first January record, as the file has it.
  w.Trigger(Chart::Chart1, CopyDataAction);
  EXPECT_TRUE(QApplication::clipboard()->text().contains("\nfof2 наблюдаемая\t1958\t12\n"));
}

// The window's copied points and the batch CSV spell every number alike: a study's January
// copied from the three trend charts, against `trend --csv` of the same folder (its golden),
// series by series (three columns each: x, y, colour; a gap an empty y).
TEST(ChartMenu, CopiedPointsAreSpelledAsTheBatchCsvSpellsThem) {
  MenuWindow w;
  const QString study = QStringLiteral(FOF2_SOURCE_DIR "/tests/cli/fixtures/study");
  CatchBoxes([&] { w.form.OpenStudyFolder(study); });
  QFile golden(QStringLiteral(FOF2_SOURCE_DIR "/tests/cli/golden/study_trend_sn.csv"));
  ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
  QStringList csv =
      QString::fromUtf8(golden.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  csv.removeFirst();  // the header
  int group = 0;      // the CSV's series, in chart order
  for (const Chart chart : {Chart::Chart1, Chart::Chart2, Chart::Chart3}) {
    SCOPED_TRACE(ChartName(chart));
    QCustomPlot* plot = w.Plot(ChartName(chart));
    QStringList expected;
    for (int s = 0; s < plot->graphCount(); ++s, ++group) {
      for (const QString& line : csv) {
        const QStringList cells = line.split(QLatin1Char(','));
        const QString x = cells.value(3 * group);
        if (x.isEmpty()) continue;
        expected << plot->graph(s)->name() + '\t' + x + '\t' + cells.value(3 * group + 1);
      }
    }
    w.Trigger(chart, CopyDataAction);
    QStringList copied =
        QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    copied.removeFirst();
    EXPECT_EQ(copied, expected);
  }
  EXPECT_EQ(group, 7);
}

// What a series shows depends on the view and its choices: the copied data's header and series
// and the legend's names follow each new view, also back to the first one.
TEST(ChartMenu, TheSeriesAreNamedByTheViewThatLastDrewThem) {
  MenuWindow w;
  const std::string archive = std::string(FOF2_SOURCE_DIR) + "/sample/archive";
  w.form.archiveRoots = ArchiveRoots{archive + "/drive_f", archive + "/drive_d"};
  auto click = [&](const char* group, int item) {
    return [&w, group, item] {
      QTest::mouseClick(
          w.form.findChild<RadioGroup*>(group)->findChildren<QRadioButton*>().at(item),
          Qt::LeftButton);
    };
  };
  auto overview = [&w] {
    auto* years = w.form.findChild<QComboBox*>("ComboBox1");
    years->setCurrentIndex(1960 - FirstOverviewYear);
    emit years->activated(years->currentIndex());
  };
  struct Case {
    const char* what;
    std::function<void()> choose;
    Chart chart;
    QString header;
    QStringList names;
  };
  const Case cases[] = {
      {"the Ne regression",
       click("RadioGroup1", 1),
       Chart::Chart2,
       "серия\tF10,7\tзначение, см⁻³",
       {"Ne наблюдаемая", "Ne регрессия"}},
      {"the year overview",
       overview,
       Chart::Chart1,
       "серия\tдень года\tзначение",
       {"значение суточной записи", "значение станции × 100"}},
      {"Corr",
       click("RadioGroup2", 1),
       Chart::Chart4,
       "серия\tмесяц\tзначение",
       {"Corr регрессии Ne", "Corr регрессии fof2"}},
      {"the fof2 regression after the overview",
       click("RadioGroup1", 0),
       Chart::Chart1,
       "серия\tгод\tзначение, МГц",
       {"fof2 наблюдаемая", "fof2 модель"}},
      {"R2 again",
       click("RadioGroup2", 0),
       Chart::Chart4,
       "серия\tмесяц\tзначение",
       {"R2 регрессии Ne", "R2 регрессии fof2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(CatchBoxes(c.choose).empty());
    w.Trigger(c.chart, CopyDataAction);
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.front(), c.header);
    QCustomPlot* plot = w.Plot(ChartName(c.chart));
    QStringList names;
    for (int i = 0; i < plot->graphCount(); ++i) names << plot->graph(i)->name();
    EXPECT_EQ(names, c.names);
    // Every row names its series as the legend does.
    QSet<QString> rowNames;
    for (const QString& line : lines.mid(1, lines.size() - 2)) rowNames << line.section('\t', 0, 0);
    EXPECT_FALSE(rowNames.isEmpty());
    for (const QString& name : rowNames) EXPECT_TRUE(c.names.contains(name)) << name.toStdString();
  }
}

// The save dialogs offer a name after the view, its month or year and its choice, as the batch
// commands name them, so that the pictures of several months do not overwrite each other.
TEST(ChartMenu, TheOfferedFileNamesNameTheViewAndItsMonthOrYear) {
  MenuWindow w;
  const std::string archive = std::string(FOF2_SOURCE_DIR) + "/sample/archive";
  w.form.archiveRoots = ArchiveRoots{archive + "/drive_f", archive + "/drive_d"};
  const auto choose = [&](const char* name, int index) {
    auto* box = w.form.findChild<QComboBox*>(name);
    box->setCurrentIndex(index);
    emit box->activated(index);
  };
  const auto click = [&](const char* group, int item) {
    QTest::mouseClick(w.form.findChild<RadioGroup*>(group)->findChildren<QRadioButton*>().at(item),
                      Qt::LeftButton);
  };
  const auto offered = [&](Chart chart, const char* action) {
    w.savePath.clear();  // cancelled: only the offer counts
    w.Trigger(chart, action);
    return w.askedName;
  };
  EXPECT_EQ(offered(Chart::Chart3, SaveImageAction), "trend-01.png");
  EXPECT_EQ(offered(Chart::Chart1, SaveImageAction), "trend-01-fof2.png");
  EXPECT_EQ(offered(Chart::Chart2, SaveDataAction), "trend-01-regression.csv");
  EXPECT_EQ(offered(Chart::Chart4, SaveImageAction), "quality-r2.png");
  choose("ComboBox2", 6);
  click("RadioGroup1", 1);
  EXPECT_EQ(offered(Chart::Chart3, SaveDataAction), "trend-07-ne.csv");
  EXPECT_EQ(offered(Chart::Chart2, SaveImageAction), "trend-07-ne-regression.png");
  click("RadioGroup2", 1);
  EXPECT_EQ(offered(Chart::Chart4, SaveImageAction), "quality-corr.png");
  EXPECT_TRUE(CatchBoxes([&] { choose("ComboBox1", 1960 - FirstOverviewYear); }).empty());
  EXPECT_EQ(offered(Chart::Chart1, SaveImageAction), "overview-1960.png");
  EXPECT_EQ(offered(Chart::Chart3, SaveImageAction), "trend-07-ne.png");  // not drawn anew
  EXPECT_EQ(offered(Chart::Chart1, SaveWindowAction), "fof2trend.png");
}

// Every series of a chart shares its unit today, which the header then carries; were a chart to
// mix units, each row's series would name its own rather than the header a wrong one.
TEST(ChartData, SeriesOfDifferentUnitsNameTheirOwn) {
  TestApplication();
  QCustomPlot plot;
  plot.addGraph()->addData(1, 2);
  plot.addGraph()->addData(3, 4);
  const DataHeader header{"серия", "значение"};
  ChartMeanings meanings{"год", {{"a", "МГц"}, {"b", "МГц"}}};
  EXPECT_EQ(ChartDataText(&plot, meanings, header, QLatin1Char('\t')),
            "серия\tгод\tзначение, МГц\na\t1\t2\nb\t3\t4\n");
  meanings.series[1].unit = "кГц";
  EXPECT_EQ(ChartDataText(&plot, meanings, header, QLatin1Char(',')),
            "серия,год,значение\n\"a, МГц\",1,2\n\"b, кГц\",3,4\n");
  meanings.series[1].unit.clear();
  EXPECT_EQ(ChartDataText(&plot, meanings, header, QLatin1Char('\t')),
            "серия\tгод\tзначение\na, МГц\t1\t2\nb\t3\t4\n");
}

TEST(ChartMenu, SavedDataAreCsvWithTheSameColumnsAndQuotedCommas) {
  MenuWindow w;
  w.savePath = w.dir.Path("chart1.csv");
  EXPECT_TRUE(w.Trigger(Chart::Chart1, SaveDataAction).empty());
  const QString csv = QString::fromStdString(w.dir.Read("chart1.csv"));
  w.Trigger(Chart::Chart1, CopyDataAction);
  QString tabbed = QApplication::clipboard()->text();
  tabbed.replace(QLatin1Char('\t'), QLatin1Char(','));
  tabbed.replace(QStringLiteral("значение, МГц"), QStringLiteral("\"значение, МГц\""));
  EXPECT_EQ(csv, tabbed);
  EXPECT_TRUE(csv.startsWith("серия,год,\"значение, МГц\"\n"));

  // Cancelled: nothing written.
  w.savePath.clear();
  w.Trigger(Chart::Chart2, SaveDataAction);
  EXPECT_FALSE(QFile::exists(w.dir.Path("Chart2.csv")));
}

TEST(ChartMenu, CopiedImageIsTheChartAsShown) {
  MenuWindow w;
  QApplication::clipboard()->clear();
  w.Trigger(Chart::Chart1, CopyImageAction);
  const QImage image = QApplication::clipboard()->image();
  EXPECT_EQ(image.size(), QSize(665, 250));
  ExpectDrawnChart(image);
}

TEST(ChartMenu, SavedImagesReadBackInEachFormat) {
  MenuWindow w;
  struct Case {
    const char* file;
    std::optional<double> scale;
    QSize pixels;  // of the PNG, or of the PDF page rendered at 72 dpi
  };
  const Case cases[] = {
      {"chart.png", 2.0, {1330, 500}},
      {"chart3.PNG", 1.5, {998, 375}},
      {"chart.pdf", std::nullopt, {665, 250}},
      {"chart.svg", std::nullopt, {665, 250}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    w.savePath = w.dir.Path(c.file);
    w.pngScale = c.scale;
    EXPECT_TRUE(w.Trigger(Chart::Chart1, SaveImageAction).empty());
    const std::string bytes = w.dir.Read(c.file);
    const QString suffix = QFileInfo(c.file).suffix().toLower();
    QImage image;
    if (suffix == "png") {
      EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
      image = QImage(w.savePath);
    } else if (suffix == "pdf") {
      EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
      // One page of the chart's size in points.
      EXPECT_NE(bytes.find("/MediaBox [0 0 665.000000 250.000000]"), std::string::npos);
      image = PdfPage(w.savePath, w.dir.Path("page.png"));
    } else {
      EXPECT_NE(bytes.find("<svg"), std::string::npos);
      // The chart's pixels as its coordinates, shown at that size at 96 pixels per inch.
      EXPECT_NE(bytes.find("viewBox=\"0 0 665 250\""), std::string::npos);
      EXPECT_NE(bytes.find("width=\"175.948mm\" height=\"66.1458mm\""), std::string::npos);
      image = SvgPicture(w.savePath, QSize(665, 250));
    }
    EXPECT_EQ(image.size(), c.pixels);
    ExpectDrawnChart(image);
  }
  // A cancelled scale writes nothing.
  w.savePath = w.dir.Path("cancelled.png");
  w.pngScale = std::nullopt;
  w.Trigger(Chart::Chart2, SaveImageAction);
  EXPECT_FALSE(QFile::exists(w.savePath));
}

// A chart for print: the style's width, a chart alone about 0.62 as high as wide, the style's
// colours; the window's chart as it was.
TEST(ChartMenu, AChartIsSavedForPrintInAStyleWhileTheWindowKeepsItsLooks) {
  MenuWindow w;
  QCustomPlot* chart = w.Plot("Chart3");
  const QPen windowPen = chart->graph(0)->pen();
  const QImage before = chart->toPixmap(400, 300).toImage();
  w.dir.Write("wide.style", "width = 120 mm\nheight = 60 mm\nline-width = 1.5\n");
  struct Case {
    QString style;
    double widthPt;
    const char* file;
    QColor deviations;  // the first series' colour: the style's, else the window's
  };
  const Case cases[] = {{QStringLiteral("paper"), 241, "paper.pdf", QColor(0x00, 0x72, 0xB2)},
                        {w.dir.Path("wide.style"), 340, "wide.pdf", QColor(Qt::blue)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    w.figureStyle = c.style;
    w.savePath = w.dir.Path(c.file);
    EXPECT_TRUE(w.Trigger(Chart::Chart3, SaveForPrintAction).empty());
    EXPECT_EQ(w.askedName, "trend-01.pdf");
    const std::string pdf = w.dir.Read(c.file);
    double width = 0, height = 0;
    const std::size_t box = pdf.find("/MediaBox [0 0 ");
    ASSERT_NE(box, std::string::npos);
    ASSERT_EQ(std::sscanf(pdf.c_str() + box, "/MediaBox [0 0 %lf %lf]", &width, &height), 2);
    EXPECT_NEAR(width, c.widthPt, 1);
    // The chart's height, and the caption's lines above it.
    EXPECT_GT(height, c.widthPt * 0.62 + 8);
    EXPECT_LT(height, c.widthPt * 0.62 + 60);
    const QImage page = PdfPage(w.savePath, w.dir.Path("page.png"));
    EXPECT_GT(ShareOf(page, Qt::white), 0.5);
    EXPECT_GT(ShareOf(page, Qt::black), 0.001);
    EXPECT_GT(ShareOf(page, c.deviations), 0.0005);
  }
  EXPECT_EQ(chart->graph(0)->pen(), windowPen);
  EXPECT_EQ(chart->toPixmap(400, 300).toImage(), before);
  // The caption names the study's folder and what the view shows, as a figure of the batch
  // front end does: the month, the regression, the span and the trend; R2 for the fit quality.
  const QString folder =
      QFileInfo(QDir(QString::fromStdString(w.form.dataDirectory)).absolutePath()).fileName();
  const struct {
    Chart chart;
    std::vector<std::string> pieces;
  } captions[] = {
      {Chart::Chart3,
       {folder.toStdString(), "январь", "регрессия fof2 от F10,7", "1948–2023", "кГц/год"}},
      {Chart::Chart4, {folder.toStdString(), "R2", "F10,7", "1948–2023"}},
  };
  for (const auto& c : captions) {
    w.figureStyle = QStringLiteral("paper");
    w.savePath = w.dir.Path("captioned.svg");
    EXPECT_TRUE(w.Trigger(c.chart, SaveForPrintAction).empty());
    const std::string svg = w.dir.Read("captioned.svg");
    for (const std::string& piece : c.pieces) {
      EXPECT_NE(svg.find(piece), std::string::npos) << piece;
    }
  }
  // A style file that cannot be read says so and writes nothing; a cancelled style neither.
  w.figureStyle = w.dir.Path("missing.style");
  w.savePath = w.dir.Path("missing.pdf");
  const auto boxes = w.Trigger(Chart::Chart3, SaveForPrintAction);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("missing.style")))
      << boxes[0].text.toStdString();
  w.figureStyle = std::nullopt;
  EXPECT_TRUE(w.Trigger(Chart::Chart3, SaveForPrintAction).empty());
  EXPECT_FALSE(QFile::exists(w.savePath));
}

TEST(ChartMenu, TheWindowIsSavedAsOneFigureOfAllFourCharts) {
  MenuWindow w;
  w.savePath = w.dir.Path("window.png");
  w.pngScale = 1.0;
  EXPECT_TRUE(w.Trigger(Chart::Chart4, SaveWindowAction).empty());
  const QImage figure(w.savePath);
  // From the left of Chart1 (8) to the right of Chart2 (1009), from the top of Chart2 (8) to the
  // bottom of Chart3 (546).
  ASSERT_EQ(figure.size(), QSize(1001, 538));
  const QPoint origin(8, 8);
  for (const char* name : {"Chart1", "Chart2", "Chart3", "Chart4"}) {
    SCOPED_TRACE(name);
    QCustomPlot* plot = w.Plot(name);
    const QImage part = figure.copy(plot->geometry().translated(-origin));
    ExpectDrawnChart(part);
    // The chart as the screen shows it.
    const QImage shown = plot->toPixmap().toImage().convertToFormat(part.format());
    EXPECT_LT(std::abs(ShareOf(part, Qt::blue) - ShareOf(shown, Qt::blue)), 0.002);
  }
}

TEST(ChartMenu, AFigureThatCannotBeWrittenIsReportedAndLeavesTheOldFile) {
  MenuWindow w;
  struct Case {
    const char* path;
    const char* inMessage;
  };
  const Case cases[] = {
      {"missing/chart.png", "missing/chart.png"},
      {"chart.jpg", "must end in .png, .pdf or .svg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    w.savePath = w.dir.Path(c.path);
    const auto boxes = w.Trigger(Chart::Chart1, SaveImageAction);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(boxes[0].text.contains(c.inMessage)) << boxes[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(w.savePath));
  }
  // A figure that fails keeps the file it would have replaced.
  w.dir.Write("kept.png", "old");
  w.savePath = w.dir.Path("kept.png");
  w.pngScale = 100.0;
  EXPECT_EQ(w.Trigger(Chart::Chart1, SaveImageAction).size(), 1u);
  EXPECT_EQ(w.dir.Read("kept.png"), "old");
}

TEST(ChartMenu, TheLegendTogglesAndNamesTheSeries) {
  MenuWindow w;
  QCustomPlot* plot = w.Plot("Chart3");
  QAction* legend = w.Action(Chart::Chart3, ShowLegendAction);
  legend->trigger();
  EXPECT_TRUE(plot->legend->visible());
  EXPECT_TRUE(legend->isChecked());
  ASSERT_EQ(plot->legend->itemCount(), 3);
  QStringList names;
  for (int i = 0; i < plot->graphCount(); ++i) names << plot->graph(i)->name();
  EXPECT_EQ(names, QStringList({"Dfof2 отклонение", "Dfof2 линейный тренд", "Dfof2 сглаженное"}));
  // Drawn: the legend's frame shows in the picture.
  const QImage with = plot->toPixmap().toImage();
  legend->trigger();
  EXPECT_FALSE(plot->legend->visible());
  EXPECT_NE(with, plot->toPixmap().toImage());
  // Another chart's legend stays as it was.
  EXPECT_FALSE(w.Plot("Chart1")->legend->visible());
}

}  // namespace
}  // namespace fof2::test
