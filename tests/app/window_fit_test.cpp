// A window that fits: the layout stretched to any client size, the window placed on the screen,
// tick labels with the decimal point under any desktop locale.
#include "app/window_fit.h"

#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QLocale>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <map>

#include "app/radio_group.h"
#include "app_test_support.h"

namespace fof2::test {
namespace {

std::map<QString, QRect> Geometries(QWidget& form) {
  std::map<QString, QRect> rects;
  for (QWidget* w : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!w->isWindow()) rects[w->objectName()] = w->geometry();
  }
  return rects;
}

const char* const Charts[] = {"Chart1", "Chart2", "Chart3", "Chart4"};
const char* const Selectors[] = {"Label1",    "Label2",    "ComboBox1",   "Button1",
                                 "ComboBox2", "ComboBox3", "RadioGroup1", "Button2"};

TEST(WindowFit, ResizedTheChartsShareTheSpaceAndTheControlsKeepTheirPlaces) {
  TestApplication();
  for (const bool service : {false, true}) {
    SCOPED_TRACE(service ? "service window" : "normal window");
    TForm1 form(service);
    form.show();
    const QSize base = form.size();
    const auto layout = Geometries(form);
    struct Size {
      const char* what;
      QSize client;
    };
    const Size sizes[] = {
        {"grown both ways", base + QSize(500, 300)},
        {"wider only", base + QSize(904, 0)},
        {"taller only", base + QSize(0, 524)},
        {"a 1280x720 screen at 150 %", QSize(853, base.height() - 120)},
        {"the smallest", form.minimumSize()},
    };
    for (const Size& size : sizes) {
      SCOPED_TRACE(size.what);
      form.resize(size.client);
      ASSERT_EQ(form.size(), size.client);
      const auto now = Geometries(form);
      const QRect client(QPoint(0, 0), size.client);
      for (const char* name : Selectors) EXPECT_EQ(now.at(name), layout.at(name)) << name;
      // Every control inside the window, no two overlapping.
      for (const auto& [name, rect] : now) {
        if (name == "Memo1" && !service) continue;  // below the client area, as laid out
        EXPECT_TRUE(client.contains(rect)) << name.toStdString();
        for (const auto& [other, otherRect] : now) {
          if (other <= name || (!service && other == "Memo1")) continue;
          // The layout's own neighbours that touch by a pixel.
          if (layout.at(name).intersects(layout.at(other))) continue;
          EXPECT_FALSE(rect.intersects(otherRect))
              << name.toStdString() << " " << other.toStdString();
        }
      }
      // The margins to the window's right and bottom edges stay as laid out.
      const int extraW = size.client.width() - base.width();
      const int extraH = size.client.height() - base.height();
      EXPECT_EQ(now.at("Chart2").right(), layout.at("Chart2").right() + extraW);
      EXPECT_EQ(now.at("Chart3").bottom(), layout.at("Chart3").bottom() + extraH);
      EXPECT_EQ(now.at("Chart4").bottom(), layout.at("Chart4").bottom() + extraH);
      // The columns share the width, and each column its height, in the layout's proportions.
      const double left = now.at("Chart1").width(), right = now.at("Chart2").width();
      EXPECT_NEAR(left / (left + right), 665.0 / (665 + 329), 0.005);
      EXPECT_NEAR(static_cast<double>(now.at("Chart1").height()) / now.at("Chart3").height(), 1.0,
                  0.01);
      if (extraW >= 0) {
        EXPECT_NEAR(static_cast<double>(now.at("Chart2").height() - 281) /
                        std::max(1, now.at("Chart4").height() - 209),
                    extraH == 0 ? 0.0 : 281.0 / 209.0, 0.02);
      }
      // The parameter choice stays between the charts of its column.
      EXPECT_GT(now.at("RadioGroup2").top(), now.at("Chart2").bottom());
      EXPECT_LT(now.at("RadioGroup2").bottom(), now.at("Chart4").top());
      EXPECT_GE(now.at("RadioGroup2").left(), now.at("Chart4").left());
      EXPECT_LE(now.at("RadioGroup2").right(), now.at("Chart4").right());
    }
    // Back at the layout's size, everything is where the layout puts it.
    form.resize(base);
    EXPECT_EQ(Geometries(form), layout);
  }
}

TEST(WindowFit, GrownByHandTheChartsAreWhereTheProportionsPutThem) {
  TestApplication();
  TForm1 form;
  form.show();
  form.resize(1516, 856);
  // Width +500: 334.2 to the left column (665 of 995), 165.8 to the right; height +300: 150 to
  // each left chart, 172.0 to Chart2 (281 of 490) and 128.0 to Chart4.
  const std::pair<const char*, QRect> expected[] = {
      {"Chart1", {8, 40, 999, 400}},         {"Chart3", {8, 446, 999, 400}},
      {"Chart2", {1015, 8, 494, 453}},       {"Chart4", {1013, 508, 494, 337}},
      {"RadioGroup2", {1094, 468, 185, 33}},
  };
  for (const auto& [name, rect] : expected) {
    EXPECT_EQ(form.findChild<QWidget*>(name)->geometry(), rect) << name;
  }
}

TEST(WindowFit, AFrameIsMovedAndIfNeedBeShrunkIntoTheAvailableArea) {
  const QSize minimum(768, 430);
  struct Case {
    const char* what;
    QRect frame, available, expected;
  };
  const Case cases[] = {
      {"fits: unchanged", {336, 109, 1020, 590}, {0, 0, 1920, 1050}, {336, 109, 1020, 590}},
      {"fits exactly", {0, 0, 1020, 590}, {0, 0, 1020, 590}, {0, 0, 1020, 590}},
      {"off the right and bottom: moved",
       {336, 109, 1020, 590},
       {0, 0, 1280, 690},
       {260, 100, 1020, 590}},
      {"too wide: shrunk and moved", {336, 109, 1020, 590}, {0, 0, 853, 450}, {0, 0, 853, 450}},
      {"a panel above and left", {10, 10, 1020, 590}, {48, 32, 1232, 688}, {48, 32, 1020, 590}},
      {"a second screen to the right",
       {336, 109, 1020, 590},
       {1920, 0, 1280, 1024},
       {1920, 109, 1020, 590}},
      {"smaller than the smallest: the smallest, at the area's corner",
       {336, 109, 1020, 590},
       {0, 0, 640, 400},
       {0, 0, 768, 430}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FitFrame(c.frame, c.available, minimum), c.expected);
  }
}

// Run on the test platform's default screen (800 x 800, too narrow for the layout) and, as
// app.window_fit.big_screen and app.window_fit.small_screen, on a 1920 x 1080 screen and on the
// 853 x 480 points of a 1280 x 720 screen at 150 %.
TEST(WindowFit, TheWindowOpensAtTheLayoutWhenItFitsAndInsideTheScreenWhenNot) {
  TestApplication();
  TForm1 form;
  const QRect available = form.screen()->availableGeometry();
  form.winId();
  FitToScreen(&form);
  form.show();
  const QRect frame = form.frameGeometry();
  const QRect layoutFrame(QPoint(336, 109), QSize(1016, 556) + (frame.size() - form.size()));
  if (available.contains(layoutFrame)) {
    EXPECT_EQ(form.pos(), QPoint(336, 109));
    EXPECT_EQ(form.size(), QSize(1016, 556));
  } else {
    EXPECT_TRUE(available.contains(frame)) << available.width() << "x" << available.height();
    EXPECT_EQ(form.findChild<QWidget*>("Chart2")->geometry().right(), form.width() - 8);
  }
  const QByteArray expected = qgetenv("FOF2_TEST_SCREEN_FITS");
  if (!expected.isEmpty()) {
    EXPECT_EQ(available.contains(layoutFrame), expected == "yes");
  }
}

TEST(WindowFit, TickLabelsUseThePointUnderARussianLocale) {
  TestApplication();
  const QLocale previous;
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  StartedWindow w;
  QLocale::setDefault(previous);
  for (const char* name : Charts) {
    QCustomPlot* plot = w.Plot(name);
    SCOPED_TRACE(name);
    plot->replot();
    const QStringList labels = plot->yAxis->tickVectorLabels().toList();
    ASSERT_FALSE(labels.isEmpty());
    for (const QString& label : labels)
      EXPECT_FALSE(label.contains(QLatin1Char(','))) << label.toStdString();
  }
  // R2 runs from 0 to 1 in tenths: with points.
  EXPECT_TRUE(w.Plot("Chart4")->yAxis->tickVectorLabels().join(' ').contains('.'));
  // Ne, some 10^6 cm-3, keeps its powers of ten (drawn as "·10" with the exponent raised).
  QTest::mouseClick(
      w.form.findChild<RadioGroup*>("RadioGroup1")->findChildren<QRadioButton*>().at(1),
      Qt::LeftButton);
  QCustomPlot* chart2 = w.Plot("Chart2");
  chart2->replot();
  for (const QString& label : chart2->yAxis->tickVectorLabels()) {
    EXPECT_TRUE(label == "0" || label.contains("e+0")) << label.toStdString();
  }
}

}  // namespace
}  // namespace fof2::test
