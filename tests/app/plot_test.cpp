// fof2trend VIEW --plot FILE: the program draws the view into the window's charts without a
// display and saves them as one figure, in each format, read back here.
#include <gtest/gtest.h>
#include <qcustomplot.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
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

// A target that is a link, a FIFO or a folder is refused, naming what it is, and left as it was;
// a disk that fills up leaves the old figure and no temporary.
TEST(Plot, ATargetThatIsNotAFileOrDoesNotFitIsRefusedAndLeftAsItWas) {
  TestApplication();
  WorkingDirectory dir;
  WriteSampleStart(dir);  // January only
  dir.Write("kept.svg", "old");
  ASSERT_EQ(::symlink("kept.svg", dir.Path("link.svg").toLocal8Bit().constData()), 0);
  ASSERT_EQ(::symlink("nowhere.svg", dir.Path("dangling.svg").toLocal8Bit().constData()), 0);
  ASSERT_EQ(::mkfifo(dir.Path("fifo.png").toLocal8Bit().constData(), 0600), 0);
  ASSERT_TRUE(QDir(dir.Path("")).mkdir(QStringLiteral("folder.pdf")));
  struct Case {
    const char* file;
    const char* inMessage;
  };
  const Case cases[] = {
      {"link.svg", "link.svg: is a symbolic link to kept.svg; a figure is not written through"},
      {"dangling.svg", "dangling.svg: is a symbolic link to nowhere.svg"},
      {"fifo.png", "fifo.png: is not a regular file"},
      {"folder.pdf", "folder.pdf: is not a regular file"},
  };
  const QStringList before = QDir(dir.Path("")).entryList(QDir::AllEntries | QDir::Hidden);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Ran run = Program(dir.Path(""), QStringList{"trend", "--month", "1", "--plot", c.file});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(c.inMessage)) << run.err.toStdString();
  }
  EXPECT_EQ(QDir(dir.Path("")).entryList(QDir::AllEntries | QDir::Hidden), before);
  EXPECT_EQ(dir.Read("kept.svg"), "old");
  EXPECT_FALSE(QFile::exists(dir.Path("nowhere.svg")));
  EXPECT_TRUE(QFileInfo(dir.Path("fifo.png")).isFile() == false);

  // A small file system, nearly full: the SVG does not fit.
  const QString full = dir.Path("full");
  ASSERT_TRUE(QDir(dir.Path("")).mkdir(QStringLiteral("full")));
  if (::mount("tmpfs", full.toLocal8Bit().constData(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno) << ")";
  }
  struct Unmount {
    QString at;
    ~Unmount() { ::umount2(at.toLocal8Bit().constData(), MNT_DETACH); }
  } unmount{full};
  dir.Write(QStringLiteral("full/kept.svg"), "old");
  dir.Write(QStringLiteral("full/filler"), std::string(40 * 1024, 'x'));
  const Ran run =
      Program(dir.Path(""), QStringList{"trend", "--month", "1", "--plot", "full/kept.svg"});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.err.contains("full/kept.svg: could not be written (No space left on device)"))
      << run.err.toStdString();
  EXPECT_EQ(dir.Read(QStringLiteral("full/kept.svg")), "old");
  EXPECT_EQ(QDir(full).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{"filler", "kept.svg"}));
}

// The figure a style asks for, read back from each format: the page in mm, the text sizes and
// line widths in points, the PNG's dpi.
TEST(PlotStyle, AStylesSizesReadBackFromTheFigures) {
  TestApplication();
  WorkingDirectory dir;
  WriteSampleAll(dir);
  dir.Write("mine.style",
            "font-size = 10\ntitle-size = 12\nline-width = 2\nwidth = 200 mm\nheight = 120 mm\n"
            "dpi = 300\nlayout = grid\ncolours = 0072B2\n");
  struct Case {
    const char* style;
    double widthMm, heightMm, fontPt, titlePt, linePt;
    int dpi;
  };
  const Case cases[] = {{"paper", 85, 150, 8, 8, 1, 600}, {"mine.style", 200, 120, 10, 12, 2, 300}};
  const double pixelsPerPoint = 96.0 / 72.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    const QStringList args = {"trend", "--month", "7", "--style", c.style, "--plot"};
    for (const char* file : {"f.pdf", "f.svg", "f.png"}) {
      const Ran run = Program(dir.Path(""), args + QStringList{file});
      ASSERT_EQ(run.status, 0) << run.err.toStdString();
      EXPECT_EQ(run.err, "");
    }
    // The PDF's page in points, and its font embedded.
    const std::string pdf = dir.Read("f.pdf");
    double width = 0, height = 0;
    const std::size_t box = pdf.find("/MediaBox [0 0 ");
    ASSERT_NE(box, std::string::npos);
    ASSERT_EQ(std::sscanf(pdf.c_str() + box, "/MediaBox [0 0 %lf %lf]", &width, &height), 2);
    // Qt gives a page whole points.
    EXPECT_NEAR(width / 72 * 25.4, c.widthMm, 25.4 / 72);
    EXPECT_NEAR(height / 72 * 25.4, c.heightMm, 25.4 / 72);
    EXPECT_NE(pdf.find("/FontFile2"), std::string::npos);
    // In the SVG: a tick label, Chart2's title, and the width of the first series' lines.
    const QByteArray svg = QByteArray::fromStdString(dir.Read("f.svg"));
    const std::vector<SvgLabel> labels = SvgLabels(svg);
    auto sizeOf = [&](const QString& start) {
      for (const SvgLabel& label : labels) {
        if (label.text.startsWith(start)) return label.fontSize;
      }
      return 0.0;
    };
    EXPECT_NEAR(sizeOf(QStringLiteral("1960")), c.fontPt * pixelsPerPoint, 0.1);
    EXPECT_NEAR(sizeOf(QStringLiteral("fof2[")), c.titlePt * pixelsPerPoint, 0.1);
    const QRegularExpression stroke(
        QStringLiteral(R"re(stroke="#0072b2"[^>]*stroke-width="([0-9.]+)")re"));
    const QRegularExpressionMatch line = stroke.match(QString::fromUtf8(svg));
    ASSERT_TRUE(line.hasMatch());
    EXPECT_NEAR(line.captured(1).toDouble(), c.linePt * pixelsPerPoint, 0.01);
    const QImage png(dir.Path("f.png"));
    EXPECT_NEAR(png.width(), c.widthMm / 25.4 * c.dpi, c.dpi / 96.0);
    EXPECT_NEAR(png.height(), c.heightMm / 25.4 * c.dpi, c.dpi / 96.0);
    EXPECT_NEAR(png.dotsPerMeterX() * 0.0254, c.dpi, 0.5);
  }
}

// A vector editor finds each label whole, Latin and Cyrillic letters in one element, and the
// caption names the folder, month, regression, span and the trend's uncertainty.
TEST(PlotStyle, EachLabelOfTheSvgIsOneTextElement) {
  TestApplication();
  WorkingDirectory dir;
  WriteSampleAll(dir);
  const Ran run = Program(dir.Path(""), {"--lang", "en", "trend", "--month", "7", "--style",
                                         "paper", "--plot", "f.svg"});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  QStringList texts;
  for (const SvgLabel& label : SvgLabels(QByteArray::fromStdString(dir.Read("f.svg")))) {
    texts << label.text;
  }
  for (const char* whole : {"fof2, MHz", "Dfof2, kHz", "fof2[MHz]  R2= 0.74   Corr= 0.86",
                            "Linear trend -7.48 kHz/year", "years", "−500"}) {
    EXPECT_TRUE(texts.contains(QString::fromUtf8(whole))) << whole << "\n"
                                                          << texts.join('|').toStdString();
  }
  // The caption's lines, drawn after the charts.
  // The caption's lines, drawn after the charts, with the numbers stats prints for the month.
  const QString caption = texts.mid(texts.size() - 3).join(' ');
  const Ran stats =
      Program(dir.Path(""), {"stats", "--month", "7", "--regression", "fof2", "--csv"});
  ASSERT_EQ(stats.status, 0) << stats.err.toStdString();
  const QList<QByteArray> rows = stats.out.trimmed().split('\n');
  ASSERT_EQ(rows.size(), 2);
  const QList<QByteArray> names = rows[0].split(',');
  const QList<QByteArray> values = rows[1].split(',');
  auto number = [&](const char* column, int decimals) {
    const double value = values.at(names.indexOf(column)).toDouble();
    return QString::number(value, 'f', decimals).replace(QLatin1Char('-'), QChar(0x2212));
  };
  const double half = (values.at(names.indexOf("ols_ci_high")).toDouble() -
                       values.at(names.indexOf("ols_ci_low")).toDouble()) /
                      2;
  const QString trend =
      QStringLiteral("trend %1 ± %2 kHz/yr (OLS, 95 %), Sen %3 [%4, %5]")
          .arg(number("ols_slope", 2), QString::number(half, 'f', 2), number("sen_slope", 2),
               number("sen_ci_low", 1), number("sen_ci_high", 1));
  for (const QString& part : {QStringLiteral("July"), QStringLiteral("fof2 regression vs F10.7"),
                              QStringLiteral("1948–2023"), trend}) {
    EXPECT_TRUE(caption.contains(part)) << caption.toStdString() << "\n" << part.toStdString();
  }
}

// No text leaves the figure or runs into another, from a figure a column wide up.
TEST(PlotStyle, TextsFitAndStandApartAtEverySize) {
  TestApplication();
  WorkingDirectory dir;
  WriteSampleAll(dir);
  dir.Write("narrow.style", "width = 60 mm\nlayout = column\n");
  const QStringList overview = {"overview",
                                "--year",
                                "1960",
                                "--drive-f",
                                SampleArchive("drive_f"),
                                "--drive-d",
                                SampleArchive("drive_d")};
  const QStringList trend = {"trend", "--month", "7"};
  std::vector<QStringList> cases;
  for (const char* size : {"500x300", "640x400", "800x500", "1200x700", "1600x1000"}) {
    for (const char* style : {"paper", "slides"}) {
      cases.push_back(trend + QStringList{"--style", style, "--size", size});
    }
  }
  cases.push_back(trend + QStringList{"--style", "narrow.style"});
  cases.push_back({"quality", "--style", "paper", "--size", "500x300"});
  cases.push_back(overview + QStringList{"--style", "paper", "--size", "500x300"});
  cases.push_back(trend + QStringList{"--style", "paper"});
  // The heat maps of the trend map and of the spans.
  const QString maps = QStringLiteral(FOF2_SOURCE_DIR "/tests/cli/fixtures/trend_map");
  cases.push_back({"-C", maps, "trend-map", "--proxy", "f107obs,f30", "--periods", "01,12,DJF",
                   "--hours", "0,12", "--style", "paper"});
  cases.push_back({"-C", maps, "trend-span", "--period", "01", "--hour", "0", "--proxy", "f107obs",
                   "--min-years", "6", "--style", "slides", "--size", "500x300"});
  for (const QStringList& args : cases) {
    SCOPED_TRACE(args.join(' ').toStdString());
    const Ran run = Program(dir.Path(""), args + QStringList{"--plot", dir.Path("f.svg")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QByteArray svg = QByteArray::fromStdString(dir.Read("f.svg"));
    const QRegularExpressionMatch view =
        QRegularExpression(QStringLiteral(R"re(viewBox="0 0 ([0-9]+) ([0-9]+)")re"))
            .match(QString::fromUtf8(svg));
    ASSERT_TRUE(view.hasMatch());
    const QRectF figure(0, 0, view.captured(1).toDouble(), view.captured(2).toDouble());
    const std::vector<SvgLabel> labels = SvgLabels(svg);
    ASSERT_GT(labels.size(), 10u);
    for (std::size_t i = 0; i < labels.size(); ++i) {
      EXPECT_TRUE(figure.adjusted(-0.5, -0.5, 0.5, 0.5).contains(labels[i].box))
          << labels[i].text.toStdString();
      for (std::size_t j = i + 1; j < labels.size(); ++j) {
        const QRectF both = labels[i].box.intersected(labels[j].box);
        EXPECT_FALSE(both.width() > 0.5 && both.height() > 0.5)
            << labels[i].text.toStdString() << " | " << labels[j].text.toStdString();
      }
    }
  }
}

// The twelve months on one page, each panel titled with its month, the texts apart; the PNG at
// the style's dpi.
TEST(PlotStyle, TheMonthGridHoldsTwelvePanels) {
  TestApplication();
  WorkingDirectory dir;
  WriteSampleAll(dir);
  for (const char* file : {"m.svg", "m.png"}) {
    const Ran run = Program(dir.Path(""), {"--lang", "en", "trend", "--plot-months", file,
                                           "--style", "paper", "--same-scale"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
  }
  const std::vector<SvgLabel> labels = SvgLabels(QByteArray::fromStdString(dir.Read("m.svg")));
  const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                          "July",    "August",   "September", "October", "November", "December"};
  for (const char* month : months) {
    const auto count = std::count_if(labels.begin(), labels.end(), [&](const SvgLabel& label) {
      return label.text.startsWith(QLatin1String(month));
    });
    EXPECT_EQ(count, 1) << month;
  }
  // On the same scale every panel has the same value ticks: twelve of each.
  const auto zeros = std::count_if(labels.begin(), labels.end(),
                                   [](const SvgLabel& label) { return label.text == "0"; });
  EXPECT_EQ(zeros, 12);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    for (std::size_t j = i + 1; j < labels.size(); ++j) {
      const QRectF both = labels[i].box.intersected(labels[j].box);
      EXPECT_FALSE(both.width() > 0.5 && both.height() > 0.5)
          << labels[i].text.toStdString() << " | " << labels[j].text.toStdString();
    }
  }
  const QImage png(dir.Path("m.png"));
  EXPECT_NEAR(png.width(), 85 / 25.4 * 600, 600 / 96.0);
}

}  // namespace
}  // namespace fof2::test
