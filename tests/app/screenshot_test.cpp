// Pictures of the started window, written into the build folder for a look by eye.
#include <gtest/gtest.h>

#include <QImage>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "app/radio_group.h"
#include "app/tform1.h"
#include "app_test_support.h"

namespace fof2::test {
namespace {

TEST(WindowScreenshot, StartedWindowRendersToPng) {
  TestApplication();
  for (const bool service : {false, true}) {
    WorkingDirectory dir;
    WriteSampleStart(dir);
    TForm1 form(service);
    const auto boxes = CatchBoxes([&] { form.FormCreate(); });
    EXPECT_TRUE(boxes.empty());
    form.show();
    const QImage image = form.grab().toImage();
    ASSERT_EQ(image.size(), form.size());
    const QString path = QCoreApplication::applicationDirPath() +
                         (service ? "/screenshot-service.png" : "/screenshot.png");
    ASSERT_TRUE(image.save(path)) << path.toStdString();
    // Not a blank picture: a white chart panel where Chart1 stands, the window's face elsewhere.
    EXPECT_EQ(image.pixelColor(20, 50), QColor(Qt::white));
    EXPECT_NE(image.pixelColor(4, 4), QColor(Qt::white));
    if (QGuiApplication::platformName() == "xcb") {
      // Under a real X server: what the screen shows of the mapped window.
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
      QTest::qWait(200);
      const QPixmap shown = form.screen()->grabWindow(form.winId());
      EXPECT_TRUE(shown.save(QCoreApplication::applicationDirPath() +
                             (service ? "/screenshot-service-x11.png" : "/screenshot-x11.png")));
    }
    if (!service) {
      // The Ne regression, whose scatter runs to some 10^6 cm-3.
      QTest::mouseClick(
          form.findChild<RadioGroup*>("RadioGroup1")->findChildren<QRadioButton*>().at(1),
          Qt::LeftButton);
      EXPECT_TRUE(form.grab().save(QCoreApplication::applicationDirPath() + "/screenshot-ne.png"));
    }
  }
}

TEST(WindowScreenshot, ResizedWindowRendersToPng) {
  TestApplication();
  WorkingDirectory dir;
  WriteSampleStart(dir);
  TForm1 form;
  const auto boxes = CatchBoxes([&] { form.FormCreate(); });
  EXPECT_TRUE(boxes.empty());
  form.show();
  struct Shot {
    QSize client;
    const char* file;
  };
  // Grown, and the 853 x 480 points of a 1280 x 720 screen at 150 % less a title bar.
  for (const Shot& shot :
       {Shot{{1400, 800}, "/screenshot-grown.png"}, Shot{{853, 440}, "/screenshot-small.png"}}) {
    form.resize(shot.client);
    const QImage image = form.grab().toImage();
    ASSERT_EQ(image.size(), shot.client);
    EXPECT_TRUE(image.save(QCoreApplication::applicationDirPath() + shot.file));
    // The charts reach to the window's right and bottom margins.
    EXPECT_EQ(image.pixelColor(shot.client.width() - 12, shot.client.height() - 16),
              QColor(Qt::white));
  }
}

}  // namespace
}  // namespace fof2::test
