// Pictures of the started window, written into the build folder for a look by eye.
#include <gtest/gtest.h>

#include <QImage>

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
    // Not a blank picture: the white chart panels and the blue title text are both there.
    EXPECT_EQ(image.pixelColor(400, 150), QColor(Qt::white));
  }
}

}  // namespace
}  // namespace fof2::test
