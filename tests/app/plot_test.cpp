// fof2trend VIEW --plot FILE: the program draws the view into the window's charts without a
// display and saves them as one figure, in each format, read back here.
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <string>

#include "app/chart_export.h"
#include "app_test_support.h"
#include "figure_checks.h"

namespace fof2::test {
namespace {

struct Ran {
  int status = -1;
  QByteArray out, err;
};

// The program in `dir`; DISPLAY and the platform are taken away: --plot needs neither.
Ran Program(const QString& dir, const QStringList& args) {
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  program.setProcessEnvironment(env);
  program.setWorkingDirectory(dir);
  program.start(QStringLiteral(FOF2TREND_PROGRAM), args);
  EXPECT_TRUE(program.waitForFinished(60000));
  return {program.exitCode(), program.readAllStandardOutput(), program.readAllStandardError()};
}

QString SampleArchive(const char* drive) {
  return QStringLiteral(FOF2_SOURCE_DIR "/sample/archive/") + QLatin1String(drive);
}

TEST(Plot, EachFormatHoldsTheViewsChartsAtTheSizeAskedFor) {
  TestApplication();
  WorkingDirectory dir;
  WriteSampleAll(dir);
  struct Case {
    QStringList args;
    const char* file;
    QSize figure;  // in the window's pixels; a PNG has twice as many
  };
  const Case cases[] = {
      {{"trend", "--month", "7", "--size", "1200x640"}, "july.png", {1200, 640}},
      // Chart4 alone, at its size in the window.
      {{"quality", "--param", "corr"}, "quality.pdf", {329, 209}},
      {{"overview", "--year", "1960", "--drive-f", SampleArchive("drive_f"), "--drive-d",
        SampleArchive("drive_d"), "--size", "800x300"},
       "overview.svg",
       {800, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Ran run = Program(dir.Path(""), c.args + QStringList{"--plot", c.file});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // The figure is the output: nothing printed, not even Qt's remarks about the platform.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    const QString path = dir.Path(c.file);
    const std::string bytes = dir.Read(c.file);
    QImage image;
    switch (*FigureFormatOf(path)) {
      case FigureFormat::Png:
        image = QImage(path);
        EXPECT_EQ(image.size(), c.figure * 2);
        break;
      case FigureFormat::Pdf:
        EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
        EXPECT_NE(bytes.find("/MediaBox [0 0 329.000000 209.000000]"), std::string::npos);
        image = PdfPage(path, dir.Path("page.png"));
        EXPECT_EQ(image.size(), c.figure);
        break;
      case FigureFormat::Svg:
        EXPECT_NE(bytes.find("viewBox=\"0 0 800 300\""), std::string::npos);
        image = SvgPicture(path, c.figure);
        break;
    }
    ExpectDrawnChart(image);
  }
}

// The same pixels as the window's charts after the same choice, their axis titles included: the
// year overview's own on Chart1.
TEST(Plot, TheFigureLooksAsTheWindowsCharts) {
  struct Case {
    const char* what;
    const char* selector;
    int index;
    QStringList args;
    std::vector<const char*> charts;
    QSize pixels;
  };
  const Case cases[] = {
      {"July",
       "ComboBox2",
       6,
       {"trend", "--month", "7"},
       {"Chart1", "Chart2", "Chart3"},
       {2002, 1076}},
      {"the year 1960",
       "ComboBox1",
       1960 - 1936,
       {"overview", "--year", "1960", "--drive-f", SampleArchive("drive_f"), "--drive-d",
        SampleArchive("drive_d")},
       {"Chart1"},
       {1330, 500}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartedWindow w;
    w.form.archiveRoots = ArchiveRoots{SampleArchive("drive_f").toStdString(),
                                       SampleArchive("drive_d").toStdString()};
    auto* selector = w.form.findChild<QComboBox*>(c.selector);
    selector->setCurrentIndex(c.index);
    emit selector->activated(c.index);
    std::vector<QCustomPlot*> charts;
    for (const char* name : c.charts) charts.push_back(w.Plot(name));
    const QImage window =
        RenderFigure(ChartsFigure(charts), 2.0).convertToFormat(QImage::Format_ARGB32);

    const Ran run = Program(w.dir.Path(""), c.args + QStringList{"--plot", "figure.png"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QImage plotted = QImage(w.dir.Path("figure.png")).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(plotted.size(), c.pixels);
    EXPECT_EQ(plotted, window);
  }
}

// A study of another index names it on Chart2's axis as the window does.
TEST(Plot, TheStudysIndexNamesTheScattersAxis) {
  TestApplication();
  WorkingDirectory dir;
  WriteSampleAll(dir);
  dir.Write("study.conf", "proxy = sn\n");
  const Ran run = Program(dir.Path(""), {"trend", "--month", "7", "--plot", "july.svg"});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  const std::string svg = dir.Read("july.svg");
  EXPECT_NE(svg.find(">SN</text>"), std::string::npos);
  EXPECT_EQ(svg.find(">F10,7</text>"), std::string::npos);
}

TEST(Plot, AViewThatFailsWritesNoFigureAndSaysWhy) {
  TestApplication();
  WorkingDirectory dir;
  WriteSampleStart(dir);  // January only
  dir.Write("kept.png", "old");
  struct Case {
    QStringList args;
    const char* file;
    const char* inMessage;
  };
  const Case cases[] = {
      {{"trend", "--month", "2"}, "february.pdf", "fof2_f107_02.dat"},
      {{"trend", "--month", "2"}, "kept.png", "fof2_f107_02.dat"},
      {{"trend", "-C", "missing"}, "trend.svg", "missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const bool existed = QFile::exists(dir.Path(c.file));
    const Ran run = Program(dir.Path(""), c.args + QStringList{"--plot", c.file});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.startsWith("fof2trend: ")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(c.inMessage)) << run.err.toStdString();
    EXPECT_EQ(QFile::exists(dir.Path(c.file)), existed);
  }
  EXPECT_EQ(dir.Read("kept.png"), "old");
}

}  // namespace
}  // namespace fof2::test
