// The window on a folder other runs rebuild: a set a killed rebuild left half replaced is put back
// and said before anything else, at the start and on a rebuild button; the buttons fail at once
// while another rebuild holds the folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <qcustomplot.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "app/tform1.h"
#include "app_test_support.h"
#include "data/median_file.h"
#include "prepare/regression_table_builder.h"
#include "storage/file_set_replacement.h"
#include "storage/folder_lock.h"

namespace fof2::test {
namespace {

constexpr const char* Put = "1960 100.0  5.0\n";

std::string MonthFile(int month) { return MedianFileName(month); }

// What a rebuild killed after `renamed` of the twelve files leaves in the working directory: the
// first `renamed` files new, the journal and the old files beside them. An exception out of the
// rename step stands for the kill; it leaves the same.
struct Killed {};
struct KilledAt final : ReplacementHooks {
  std::size_t at;
  explicit KilledAt(std::size_t renamed) : at(renamed) {}
  int BeforeRename(std::size_t index, const std::string&) const override {
    if (index == at) throw Killed{};
    return 0;
  }
};
void LeaveHalfReplaced(std::size_t renamed) {
  std::vector<NewFileContent> files;
  for (int month = 1; month <= 12; ++month) files.push_back({MonthFile(month), Put});
  try {
    const FolderLock lock(".");
    ReplaceFiles(lock, files, {}, KilledAt(renamed));
  } catch (const Killed&) {
  }
}

std::string Said(int restored) {
  std::string names;
  for (int month = 1; month <= restored; ++month) {
    names += (month == 1 ? "" : ", ") + MonthFile(month);
  }
  return QDir::currentPath().toStdString() +
         ": a rebuild was interrupted while it replaced its files; the previous " + names +
         " were put back.";
}

TEST(WindowSharedFolder, StartUpPutsBackASetLeftHalfReplacedAndSaysSoFirst) {
  TestApplication();
  WorkingDirectory dir;
  WriteSampleAll(dir);
  LeaveHalfReplaced(5);
  ASSERT_EQ(dir.Read("fof2_f107_01.dat"), Put) << "not half replaced";
  ASSERT_EQ(dir.Read("fof2_f107_06.dat"), ReadSample("fof2_f107_06.dat")) << "not half replaced";

  TForm1 form;
  const std::vector<ShownBox> boxes = CatchBoxes([&] { form.FormCreate(); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].icon, QMessageBox::Information);
  EXPECT_EQ(boxes[0].text.toStdString(), Said(5));
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ(dir.Read(QString::fromStdString(MonthFile(month))), ReadSample(MonthFile(month)))
        << month;
  }
  // January is drawn from its own file, not from the one year of the half-replaced set.
  const std::string january = ReadSample("fof2_f107_01.dat");
  EXPECT_EQ(form.findChild<QCustomPlot*>("Chart1")->graph(0)->dataCount(),
            std::count(january.begin(), january.end(), '\n'));
  EXPECT_EQ(QDir().entryList(QDir::Hidden | QDir::Files).filter(QStringLiteral(".fof2")).size(), 0)
      << "the journal is left";
}

// Another run holds the folder: both buttons fail at once with the lock's message, nothing
// changed; Mediana F107 holds it itself until its question is answered; a set left half replaced
// meanwhile is put back by the next button and said first.
TEST(WindowSharedFolder, ButtonsFailWhileAnotherRunHoldsTheFolderAndPutBackAHalfSet) {
  TestApplication();
  WorkingDirectory dir;
  WriteSampleAll(dir);
  const std::string archive = std::string(FOF2_SOURCE_DIR) + "/sample/archive";
  TForm1 form(true);
  form.archiveRoots = ArchiveRoots{archive + "/drive_f", archive + "/drive_d"};
  CatchBoxes([&] { form.FormCreate(); });
  auto* medians = form.findChild<QPushButton*>("Button1");
  auto* regression = form.findChild<QPushButton*>("Button2");
  const std::string table = dir.Read("ABCf2.dat");

  {
    const int other = ::open(".", O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    for (QPushButton* button : {medians, regression}) {
      const std::vector<ShownBox> boxes =
          CatchBoxes([&] { QTest::mouseClick(button, Qt::LeftButton); });
      ASSERT_EQ(boxes.size(), 1u) << button->objectName().toStdString();
      EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
      EXPECT_EQ(boxes[0].text.toStdString(),
                "another rebuild is running in " + QDir::currentPath().toStdString() + ".");
    }
    ::close(other);
  }
  EXPECT_EQ(dir.Read("fof2_f107_01.dat"), ReadSample("fof2_f107_01.dat"));
  EXPECT_EQ(dir.Read("ABCf2.dat"), table);

  // Mediana F107 holds the folder from its first read until the question is answered, and not
  // after.
  int heldAtQuestion = -1;
  CatchBoxes([&] { QTest::mouseClick(medians, Qt::LeftButton); },
             [&](QMessageBox& box) {
               if (box.icon() != QMessageBox::Question) return;
               try {
                 const FolderLock probe(".");
                 heldAtQuestion = 0;
               } catch (const RebuildRunning&) {
                 heldAtQuestion = 1;
               }
             });
  EXPECT_EQ(heldAtQuestion, 1);
  EXPECT_NO_THROW(FolderLock probe("."));
  EXPECT_EQ(dir.Read("fof2_f107_01.dat"), ReadSample("fof2_f107_01.dat"));

  LeaveHalfReplaced(2);
  const std::vector<ShownBox> boxes =
      CatchBoxes([&] { QTest::mouseClick(regression, Qt::LeftButton); });
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
  EXPECT_EQ(boxes[0].text.toStdString(), Said(2));
  EXPECT_EQ(boxes[1].icon, QMessageBox::Information);
  EXPECT_TRUE(boxes[1].text.startsWith(QStringLiteral("ABCf2.dat пересобран")));
  // The table is fitted to the sample's twelve, not to the half-replaced set.
  EXPECT_EQ(dir.Read("fof2_f107_01.dat"), ReadSample("fof2_f107_01.dat"));
  EXPECT_EQ(dir.Read("ABCf2.dat"), table);
}

}  // namespace
}  // namespace fof2::test
