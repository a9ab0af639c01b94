// The window in each language: every text it shows (captions, axes, titles, series, menus, the
// boxes of its handlers) in English under English, Russian as always by default, and the
// program's own messages in Russian under Russian.
#include "app/window_language.h"

#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QAbstractButton>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>

#include "app/chart_menu.h"
#include "app/study_menu.h"
#include "app/title_tooltip.h"
#include "app/trend_statistics_dialog.h"
#include "app_test_support.h"
#include "prepare/build_cancelled.h"

namespace fof2::test {
namespace {

// The language of the core and the window's translator for one test; Default again after it.
class ScopedLanguage {
 public:
  explicit ScopedLanguage(Language language)
      : translators_((TestApplication(), InstallWindowLanguage(language))) {
    SetLanguage(language);
  }
  ~ScopedLanguage() { SetLanguage(Language::Default); }

 private:
  Translators translators_;
};

// Every text the started window shows, named by where it stands.
std::vector<std::pair<std::string, QString>> ShownTexts(StartedWindow& w) {
  std::vector<std::pair<std::string, QString>> texts;
  const auto add = [&](const std::string& where, const QString& text) {
    if (!text.isEmpty()) texts.emplace_back(where, text);
  };
  add("caption", w.form.windowTitle());
  for (QLabel* label : w.form.findChildren<QLabel*>()) {
    add(label->objectName().toStdString(), label->text());
  }
  for (QPushButton* button : w.form.findChildren<QPushButton*>()) {
    add(button->objectName().toStdString(), button->text());
  }
  for (QGroupBox* group : w.form.findChildren<QGroupBox*>()) {
    add(group->objectName().toStdString(), group->title());
  }
  for (const char* name : {"Chart1", "Chart2", "Chart3", "Chart4"}) {
    QCustomPlot* plot = w.Plot(name);
    const std::string chart = name;
    add(chart + " x axis", plot->xAxis->label());
    add(chart + " y axis", plot->yAxis->label());
    for (int i = 0; i < plot->graphCount(); ++i) {
      add(chart + " series " + std::to_string(i), plot->graph(i)->name());
    }
    if (auto* title = qobject_cast<QCPTextElement*>(plot->plotLayout()->element(0, 0))) {
      add(chart + " title", title->text());
    }
  }
  for (const Chart chart : {Chart::Chart1, Chart::Chart2, Chart::Chart3, Chart::Chart4}) {
    for (QAction* action : w.form.Menus().Menu(chart)->actions()) {
      add(std::string(ChartName(chart)) + " menu", action->text());
    }
  }
  QMenu* study = MakeStudyMenu(&w.form, [](const QString&) {});
  for (QAction* action : study->actions()) add("study menu", action->text());
  delete study;
  // The trend statistics: Chart3's dialog and its title's tooltip.
  QCustomPlot* chart3 = w.Plot("Chart3");
  chart3->replot();
  if (auto* title = qobject_cast<QCPTextElement*>(chart3->plotLayout()->element(0, 0))) {
    add("Chart3 title tooltip",
        chart3->findChild<TitleTooltip*>()->TextAt(title->outerRect().center()));
  }
  QAction* statistics = w.form.Menus().Menu(Chart::Chart3)->findChild<QAction*>("TrendStatistics");
  if (statistics != nullptr) {
    CatchBoxes([statistics] { statistics->trigger(); });
    for (TrendStatisticsDialog* dialog : w.form.findChildren<TrendStatisticsDialog*>()) {
      add("statistics caption", dialog->windowTitle());
      for (QLabel* label : dialog->findChildren<QLabel*>()) add("statistics label", label->text());
      for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        add("statistics button", button->text());
      }
      add("statistics table", dialog->TabSeparatedText());
      delete dialog;
    }
  }
  return texts;
}

const QRegularExpression Cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));

TEST(WindowLanguage, EnglishShowsEveryTextInEnglish) {
  const ScopedLanguage english(Language::English);
  StartedWindow w;
  // The picture of docs/window.md, to look at.
  EXPECT_TRUE(w.form.grab().save(QCoreApplication::applicationDirPath() + "/screenshot-en.png"));
  for (const auto& [where, text] : ShownTexts(w)) {
    EXPECT_FALSE(text.contains(Cyrillic)) << where << ": " << text.toStdString();
  }
  // A few by name, as a reader of the window sees them.
  const struct {
    const char* what;
    QString shown;
    QString expected;
  } named[] = {
      {"caption", w.form.windowTitle(), "fof2 trends and solar activity F10.7"},
      {"Label2", w.form.findChild<QLabel*>("Label2")->text(), "Trend order"},
      {"RadioGroup1", w.form.findChild<QGroupBox*>("RadioGroup1")->title(), "Regression"},
      {"Chart1 x axis", w.Plot("Chart1")->xAxis->label(), "years"},
      {"Chart2 x axis", w.Plot("Chart2")->xAxis->label(), "F10.7"},
      {"Chart3 y axis", w.Plot("Chart3")->yAxis->label(), "Dfof2, kHz"},
      {"Chart1 series 0", w.Plot("Chart1")->graph(0)->name(), "fof2 observed"},
      {"save image", w.form.Menus().Menu(Chart::Chart1)->actions().value(0)->text(), "Save image…"},
  };
  for (const auto& n : named) EXPECT_EQ(n.shown, n.expected) << n.what;
  const auto shown = ShownTexts(w);
  const auto statistics = std::find_if(shown.begin(), shown.end(), [](const auto& text) {
    return text.first == "statistics table";
  });
  ASSERT_NE(statistics, shown.end()) << "no trend statistics dialog";
  EXPECT_TRUE(statistics->second.startsWith("Month\tRegression\tn\tTitle\tOLS ± SE"))
      << statistics->second.toStdString();
  const auto* title = qobject_cast<QCPTextElement*>(w.Plot("Chart3")->plotLayout()->element(0, 0));
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->text().startsWith("Linear trend ")) << title->text().toStdString();
  EXPECT_TRUE(title->text().endsWith(" kHz/year")) << title->text().toStdString();

  // The copied points are headed in English too.
  w.form.Menus().CopyData(Chart::Chart1);
  const QString header = QApplication::clipboard()->text().section('\n', 0, 0);
  EXPECT_EQ(header.toStdString(), "series\tyear\tvalue, MHz");
}

TEST(WindowLanguage, DefaultKeepsTheRussianTextsAfterAnEnglishWindow) {
  { const ScopedLanguage english(Language::English); }
  StartedWindow w;
  // No text was left over from the English window: the window is as it always was.
  EXPECT_EQ(w.form.windowTitle(), "Тренды fof2 и солнечная активность F10,7");
  EXPECT_EQ(w.form.findChild<QLabel*>("Label2")->text(), "Порядок тренда");
  EXPECT_EQ(w.Plot("Chart1")->xAxis->label(), "годы");
  EXPECT_EQ(w.Plot("Chart1")->graph(0)->name(), "fof2 наблюдаемая");
  EXPECT_EQ(w.form.Menus().Menu(Chart::Chart1)->actions().value(0)->text(),
            "Сохранить изображение…");
  const auto* title = qobject_cast<QCPTextElement*>(w.Plot("Chart3")->plotLayout()->element(0, 0));
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->text().startsWith("Линейный тренд ")) << title->text().toStdString();
}

// The program's own messages in the window's boxes, by language: a cancelled rebuild, a
// folder that is not there, a month file that cannot be read.
TEST(WindowLanguage, MessagesFollowTheLanguage) {
  const struct {
    Language language;
    const char* cancelled;
    const char* noFolder;
    const char* noRecord;
    const char* cancelButton;
  } cases[] = {
      {Language::Default, "Cancelled: the files were not changed.", ": no such folder.",
       "fof2_f107_01.dat: no record could be read (the file holds no field): Invalid floating "
       "point operation.",
       "Отмена"},
      {Language::Russian, "Отменено: файлы не изменены.", ": нет такой папки.",
       "fof2_f107_01.dat: не прочитано ни одной записи (в файле нет ни одного поля): "
       "Недопустимая операция с плавающей точкой.",
       "Отмена"},
      {Language::English, "Cancelled: the files were not changed.", ": no such folder.",
       "fof2_f107_01.dat: no record could be read (the file holds no field): Invalid floating "
       "point operation.",
       "Cancel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.language));
    const ScopedLanguage language(c.language);
    StartedWindow w;
    w.form.medianBuilder = [](std::vector<std::string>&,
                              const MedianBuildOptions&) -> MonthlyMedianRebuild {
      throw BuildCancelled();
    };
    std::vector<ShownBox> boxes = CatchBoxes([&] { w.form.Button1Click(); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QString::fromUtf8(c.cancelled));

    boxes = CatchBoxes([&] { w.form.OpenStudyFolder(w.dir.Path("no-such-folder")); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.endsWith(QString::fromUtf8(c.noFolder)))
        << boxes[0].text.toStdString();

    w.dir.Write("fof2_f107_01.dat", "");
    boxes = CatchBoxes([&] { w.form.ComboBox2Change(); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QString::fromUtf8(c.noRecord));
    // Qt's own buttons and dialogs: Russian wherever the window's texts are (Qt's translation
    // from the system).
    QMessageBox box(QMessageBox::Question, "", "", QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QString::fromUtf8(c.cancelButton));
  }
}

}  // namespace
}  // namespace fof2::test
