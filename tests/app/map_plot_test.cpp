// trend-map and trend-span --plot: the heat maps saved without a display, read back here.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <string>

#include "app_test_support.h"
#include "figure_checks.h"

namespace fof2::test {
namespace {

const QString Study = QStringLiteral(FOF2_SOURCE_DIR "/tests/cli/fixtures/trend_map");

struct Ran {
  int status = -1;
  QByteArray out, err;
};

Ran Program(const QStringList& args) {
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  program.setProcessEnvironment(env);
  program.start(QStringLiteral(FOF2TREND_PROGRAM), QStringList{"-C", Study} + args);
  EXPECT_TRUE(program.waitForFinished(60000));
  return {program.exitCode(), program.readAllStandardOutput(), program.readAllStandardError()};
}

// The ends of the trend's scale: its strongest fall and rise.
const QColor Fall(33, 102, 171);
const QColor Rise(178, 23, 43);

TEST(MapPlot, TheMapsOfEveryProxyAtTheSizeAskedFor) {
  TestApplication();
  WorkingDirectory dir;
  const Ran run = Program({"trend-map", "--proxy", "f107obs,f30", "--periods", "01,12,DJF",
                           "--hours", "0,12", "--size", "1000x700", "--plot", dir.Path("map.png")});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  const QImage image(dir.Path("map.png"));
  ASSERT_EQ(image.size(), QSize(2000, 1400));
  EXPECT_GT(ShareOf(image, Qt::white), 0.3);
  EXPECT_GT(ShareOf(image, Qt::black), 0.001);  // titles, axes
  // Each proxy's trends reach one end of the symmetric scale; r2's map is in blues.
  EXPECT_GT(ShareOf(image, Fall) + ShareOf(image, Rise), 0.01);
  // DJF has no December of 1989's median: its cells are grey.
  EXPECT_GT(ShareOf(image, QColor(217, 217, 217)), 0.01);
}

TEST(MapPlot, TheProxiesTrendsAtOnePeriodAndHourBelowTheMaps) {
  TestApplication();
  WorkingDirectory dir;
  const Ran run =
      Program({"trend-map", "--proxy", "f107obs,f30", "--periods", "01,12", "--hours", "0,12",
               "--period", "01", "--hour", "12", "--plot", dir.Path("ranked.png")});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  const QImage image(dir.Path("ranked.png"));
  // Four maps and the chart: three rows of two default panels (560 × 380).
  EXPECT_EQ(image.size(), QSize(2 * 2 * 560, 2 * 3 * 380));
  // The chart's points and intervals, in the scale's colours, in the bottom row.
  const QImage chart = image.copy(0, 2 * 2 * 380, 2 * 560, 2 * 380);
  EXPECT_GT(ShareOf(chart, Fall) + ShareOf(chart, Rise), 0.0005);
  EXPECT_EQ(Program({"trend-map", "--periods", "12", "--period", "01", "--hour", "12", "--plot",
                     dir.Path("none.png")})
                .err,
            "fof2trend: --period and --hour name no cell of the map\n");
}

TEST(MapPlot, TheTriangleOfTheSpansAsSvg) {
  TestApplication();
  WorkingDirectory dir;
  const Ran run =
      Program({"trend-span", "--period", "01", "--hour", "0", "--proxy", "f107obs", "--min-years",
               "6", "--size", "600x500", "--plot", dir.Path("spans.svg")});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  const std::string bytes = dir.Read("spans.svg");
  EXPECT_NE(bytes.find("viewBox=\"0 0 600 500\""), std::string::npos);
  const QImage image = SvgPicture(dir.Path("spans.svg"), QSize(600, 500));
  EXPECT_GT(ShareOf(image, Fall) + ShareOf(image, Rise), 0.005);
}

TEST(MapPlot, AnErrorWritesNoFigure) {
  TestApplication();
  WorkingDirectory dir;
  const Ran run = Program({"trend-map", "--proxy", "sn", "--plot", dir.Path("none.png")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "fof2trend: no index 'sn' in the study's indices\n");
  EXPECT_FALSE(QFile::exists(dir.Path("none.png")));
}

}  // namespace
}  // namespace fof2::test
