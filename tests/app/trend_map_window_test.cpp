// The trend map in the window: "Карта трендов…" of the free area's menu (and Ctrl+M) opens the
// maps of the study folder with its choices; a cell's numbers on hover, its points on a click.
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <string>

#include "app/study_menu.h"
#include "app/tform1.h"
#include "app/trend_map_dialog.h"
#include "app_test_support.h"

namespace fof2::test {
namespace {

std::string Fixture(const char* name) {
  QFile file(QStringLiteral(FOF2_SOURCE_DIR "/tests/cli/fixtures/trend_map/") +
             QLatin1String(name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return file.readAll().toStdString();
}

QAction* MapAction(TForm1& form) {
  for (QAction* action : form.actions()) {
    if (action->text() == QStringLiteral("Карта трендов…")) return action;
  }
  return nullptr;
}

TEST(TrendMapWindow, TheFreeAreasEntryOpensTheMapsOfTheStudy) {
  StartedWindow w;
  for (const char* name : {"hourly_medians.csv", "indices.csv"}) w.dir.Write(name, Fixture(name));
  QAction* entry = MapAction(w.form);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
  const auto boxes = CatchBoxes([entry] { entry->trigger(); });
  EXPECT_TRUE(boxes.empty());
  const auto dialogs = w.form.findChildren<TrendMapDialog*>();
  ASSERT_EQ(dialogs.size(), 1);
  TrendMapDialog& dialog = *dialogs.front();

  // The folder's proxies and the models it allows: no Ap, no ap model.
  QStringList proxies, models;
  for (int i = 0; i < dialog.Proxy()->count(); ++i) proxies << dialog.Proxy()->itemText(i);
  for (int i = 0; i < dialog.Model()->count(); ++i) models << dialog.Model()->itemText(i);
  EXPECT_EQ(proxies, (QStringList{"f107obs", "f107p", "f30"}));
  EXPECT_EQ(models, (QStringList{"linear", "quadratic"}));
  EXPECT_EQ(dialog.Measure()->count(), 4);

  // January at 12 h of f30: its numbers, then its points.
  dialog.Proxy()->setCurrentIndex(2);
  const int noon = 12;
  const TrendMapCell& cell = dialog.Computed().At(2, 0, 0, noon);
  ASSERT_TRUE(cell.whole.error.empty()) << cell.whole.error;
  const QString text = dialog.CellText(noon, 0);
  EXPECT_TRUE(text.startsWith(QStringLiteral("01, 12 ч (1990–1999, n = 8)"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::number(cell.whole.trend.ols.slope, 'f', 2)));
  dialog.ShowCell(noon, 0);
  EXPECT_EQ(dialog.Scatter()->graph(0)->dataCount(), cell.whole.n);
  EXPECT_EQ(dialog.Scatter()->graph(1)->dataCount(), cell.whole.n);
  EXPECT_EQ(dialog.Residuals()->graph(0)->dataCount(), cell.whole.n);
  EXPECT_EQ(dialog.Residuals()->graph(1)->dataCount(), 2);  // the residuals' line
  // A cell with too few years says so.
  EXPECT_TRUE(dialog.CellText(0, 12).contains(QStringLiteral("years where")))
      << dialog.CellText(0, 12).toStdString();

  dialog.resize(1000, 820);
  EXPECT_TRUE(dialog.grab().save(QCoreApplication::applicationDirPath() +
                                 QStringLiteral("/screenshot-trend-map.png")));
}

TEST(TrendMapWindow, AFolderWithoutHourlyMediansIsAnError) {
  StartedWindow w;
  const auto boxes = CatchBoxes([&w] { MapAction(w.form)->trigger(); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes.front().text.contains(QStringLiteral("hourly_medians.csv")))
      << boxes.front().text.toStdString();
  EXPECT_TRUE(w.form.findChildren<TrendMapDialog*>().isEmpty());
}

}  // namespace
}  // namespace fof2::test
