// The window as laid out before start-up: controls, radio groups, charts and their series.
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/chart_adapter.h"
#include "app/radio_group.h"
#include "app/tform1.h"
#include "app_test_support.h"

namespace fof2::test {
namespace {

// Compares a freshly built TForm1 with tables of literals: places, captions, tab order, selectors,
// graphs and axis titles. Each test calls TestApplication and then builds a form of its own, so no
// window state passes from one test to the next. Widgets are looked up by object name, which makes
// the names part of what is checked. Row order matters in both tables: in Controls it is the
// expected order of the form's child widgets, in Series the graph index within a chart.
struct ControlRow {
  const char* name;
  // The name as Qt's meta-object gives it, with the namespace, as in "fof2::RadioGroup". A
  // subclass with its own Q_OBJECT would not match its base's name.
  const char* className;
  // Left, top, width and height within the form. QRect's right edge is inclusive: Chart1, 8 + 665
  // - 1, ends at 672, before Chart2 starts at 680.
  QRect geometry;
  const char* caption;  // nullptr: none to check
  bool visible;         // in the normal window; the service window shows them all
};

// A new control belongs at the position in which the form creates it, since the rows are compared
// with the form's children in order.
const ControlRow Controls[] = {
    {"Label1", "QLabel", {368, 16, 40, 13}, "месяцы", true},
    {"Label2", "QLabel", {520, 16, 89, 13}, "Порядок тренда", true},
    {"ComboBox1", "QComboBox", {8, 8, 49, 21}, nullptr, false},
    {"Chart1", "QCustomPlot", {8, 40, 665, 250}, nullptr, true},
    {"Memo1", "QPlainTextEdit", {16, 560, 329, 65}, nullptr, false},
    {"Button1", "QPushButton", {56, 8, 97, 25}, "Mediana F107", false},
    {"Chart2", "QCustomPlot", {680, 8, 329, 281}, nullptr, true},
    {"ComboBox2", "QComboBox", {424, 8, 57, 21}, nullptr, true},
    {"Button2", "QPushButton", {152, 8, 75, 25}, "Регрессия", false},
    {"Chart3", "QCustomPlot", {8, 296, 665, 250}, nullptr, true},
    {"RadioGroup1", "fof2::RadioGroup", {232, 0, 121, 33}, "Выбор регрессии", true},
    {"Chart4", "QCustomPlot", {679, 336, 329, 209}, nullptr, true},
    {"RadioGroup2", "fof2::RadioGroup", {760, 296, 185, 33}, "Выбор параметра", true},
    {"ComboBox3", "QComboBox", {608, 8, 57, 21}, nullptr, true},
};

// These widget classes share no common accessor for their text, so each is tried in turn. A
// RadioGroup is caught by the QGroupBox cast and gives its title. Other widgets yield a null
// string, but the test does not ask for those whose row has no caption.
QString Caption(QWidget* w) {
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  if (auto* button = qobject_cast<QPushButton*>(w)) return button->text();
  if (auto* group = qobject_cast<QGroupBox*>(w)) return group->title();
  return {};
}

TEST(WindowLayout, EveryControlAtItsPlaceWithItsCaptionAndVisibility) {
  // Qt needs the application object before the first widget is built.
  TestApplication();
  for (const bool service : {false, true}) {
    SCOPED_TRACE(service ? "service window" : "normal window");
    TForm1 form(service);
    EXPECT_EQ(form.objectName(), "Form1");
    EXPECT_EQ(form.windowTitle(), "Тренды fof2 и солнечная активность F10,7");
    EXPECT_EQ(form.pos(), QPoint(336, 109));
    // Memo1 ends at 560 + 65 - 1 = 624, which lies inside the height of 633 but below that of 556.
    // The last check of the loop rests on this.
    const QSize client(1016, service ? 633 : 556);
    EXPECT_EQ(form.size(), client);
    // Resizable and maximisable, down to a size where the controls still stand apart.
    EXPECT_EQ(form.minimumSize(), QSize(768, service ? 477 : 400));
    // QWIDGETSIZE_MAX is Qt's value for a widget without a maximum size.
    EXPECT_EQ(form.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowSystemMenuHint);

    QStringList childOrder;
    for (QObject* child : form.children()) {
      // children() also returns objects that are not widgets, and these have no place in the
      // order. Any direct child widget missing from Controls makes the comparison of the two lists
      // fail.
      if (child->isWidgetType()) childOrder << child->objectName();
    }
    QStringList expectedOrder;
    for (const ControlRow& row : Controls) {
      SCOPED_TRACE(row.name);
      expectedOrder << row.name;
      // Only direct children are searched, as the geometry is relative to the parent and would
      // mean another place inside a nested widget.
      auto* w = form.findChild<QWidget*>(row.name, Qt::FindDirectChildrenOnly);
      ASSERT_NE(w, nullptr);
      EXPECT_STREQ(w->metaObject()->className(), row.className);
      EXPECT_EQ(w->geometry(), row.geometry);
      if (row.caption != nullptr) {
        EXPECT_EQ(Caption(w), QString::fromUtf8(row.caption));
      }
      // The form is not shown in this test, so isVisible() would be false for all controls.
      // isVisibleTo tells whether a control would appear once the form does.
      EXPECT_EQ(w->isVisibleTo(&form), row.visible || service);
    }
    // Created in the layout's order, so they stack as laid out.
    EXPECT_EQ(childOrder, expectedOrder);
    // Only the service window is tall enough for the log below the charts.
    EXPECT_EQ(form.findChild<QWidget*>("Memo1")->geometry().bottom() < client.height(), service);
  }
}

TEST(WindowLayout, TabOrderFollowsTheLayout) {
  TestApplication();
  TForm1 form;
  // The order of Controls without the two labels.
  const QStringList expected = {"ComboBox1",   "Chart1",    "Memo1",       "Button1",
                                "Chart2",      "ComboBox2", "Button2",     "Chart3",
                                "RadioGroup1", "Chart4",    "RadioGroup2", "ComboBox3"};
  QStringList seen;
  QWidget* w = form.findChild<QWidget*>("ComboBox1");
  // The focus chain is a ring that also passes through widgets not listed here. The limit of 200
  // steps ends the walk if an expected name never turns up, and the comparison then shows which
  // are missing.
  for (int step = 0; step < 200 && seen.size() < expected.size(); ++step) {
    // Only the first visit counts, so a further round of the ring adds nothing.
    if (expected.contains(w->objectName()) && !seen.contains(w->objectName())) {
      seen << w->objectName();
    }
    w = w->nextInFocusChain();
  }
  EXPECT_EQ(seen, expected);
}

TEST(WindowLayout, SelectorsAndLogAreWhatTheUserNeeds) {
  TestApplication();
  TForm1 form;
  form.show();  // lays out the radio groups
  for (const char* name : {"ComboBox1", "ComboBox2", "ComboBox3"}) {
    // A list to choose from, no text field to type into.
    EXPECT_FALSE(form.findChild<QComboBox*>(name)->isEditable()) << name;
  }
  auto* memo = form.findChild<QPlainTextEdit*>("Memo1");
  EXPECT_TRUE(memo->isReadOnly());
  EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

  struct GroupRow {
    const char* name;
    QStringList items;
  };
  for (const GroupRow& row :
       {GroupRow{"RadioGroup1", {"fof2", "ne"}}, GroupRow{"RadioGroup2", {"R2", "Corr"}}}) {
    SCOPED_TRACE(row.name);
    auto* group = form.findChild<RadioGroup*>(row.name);
    // The count is asserted before the buttons and the row's items are indexed.
    ASSERT_EQ(group->ItemCount(), 2);
    EXPECT_EQ(group->ItemIndex(), 0);
    const auto buttons = group->findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 2);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(buttons[i]->text(), row.items[i]);
      // The first item is chosen from the start and the second is not, in agreement with
      // ItemIndex() being 0.
      EXPECT_EQ(buttons[i]->isChecked(), i == 0);
    }
    // Two columns: the items side by side.
    EXPECT_EQ(buttons[0]->geometry().top(), buttons[1]->geometry().top());
    // Strictly less, so the two buttons share no pixel column.
    EXPECT_LT(buttons[0]->geometry().right(), buttons[1]->geometry().left());
    // The right-hand button is the one that would stick out if the group were too narrow for its
    // items.
    EXPECT_TRUE(group->contentsRect().contains(buttons[1]->geometry()));
  }
}

struct SeriesRow {
  const char* chart;
  const char* name;
  bool points;  // dots without lines; otherwise a line without markers
};

// Rows of the same chart stand in the order of its graphs: Chart3 has LineSeries3 at index 0,
// LineSeries4 at 1 and Series3 at 2.
const SeriesRow Series[] = {
    {"Chart1", "Series1", false},     {"Chart1", "Series2", false},
    {"Chart2", "LineSeries1", true},  {"Chart2", "LineSeries2", false},
    {"Chart3", "LineSeries3", false}, {"Chart3", "LineSeries4", false},
    {"Chart3", "Series3", false},     {"Chart4", "PointSeries1", false},
    {"Chart4", "LineSeries5", false},
};

TEST(WindowLayout, NineSeriesOfTheirKindsInIndexOrder) {
  TestApplication();
  TForm1 form;
  // Counts the rows seen for each chart. A new key starts at 0, and the increment below returns
  // the index for this row and leaves the count: Chart3 gives 0, 1, 2 and ends at 3.
  std::map<QString, int> nextIndex;
  for (const SeriesRow& row : Series) {
    SCOPED_TRACE(row.name);
    auto* chart = form.findChild<QCustomPlot*>(row.chart);
    const int index = nextIndex[row.chart]++;
    // Stops before graph(index) is asked for a graph the chart does not have.
    ASSERT_LT(index, chart->graphCount());
    QCPGraph* graph = chart->graph(index);
    EXPECT_EQ(graph->objectName(), row.name);
    // The graphs exist from construction, but hold no points until the window is started.
    EXPECT_EQ(graph->dataCount(), 0);
    if (row.points) {
      EXPECT_EQ(graph->lineStyle(), QCPGraph::lsNone);
      EXPECT_EQ(graph->scatterStyle().shape(), QCPScatterStyle::ssDisc);
      EXPECT_EQ(graph->scatterStyle().size(), 3.0);
    } else {
      EXPECT_EQ(graph->lineStyle(), QCPGraph::lsLine);
      EXPECT_TRUE(graph->scatterStyle().isNone());
    }
  }
  // The other direction: the loop above finds missing graphs, this one finds any that a listed
  // chart has beyond its rows.
  for (const auto& [chart, count] : nextIndex) {
    EXPECT_EQ(form.findChild<QCustomPlot*>(chart)->graphCount(), count) << chart.toStdString();
  }
}

TEST(WindowLayout, ChartsAreFlatWhitePanelsWithTheirAxisTitles) {
  TestApplication();
  TForm1 form;
  // Here left may be an empty string, which is compared too: Chart2 and Chart4 must have no title
  // on the y axis.
  struct ChartRow {
    const char* name;
    const char* bottom;
    const char* left;
    bool titleShown;
  };
  const ChartRow charts[] = {
      {"Chart1", "годы", "fof2, МГц", false},
      {"Chart2", "F10,7", "", true},
      {"Chart3", "годы", "Dfof2, кГц", true},
      {"Chart4", "месяцы", "", false},
  };
  for (const ChartRow& row : charts) {
    SCOPED_TRACE(row.name);
    auto* chart = form.findChild<QCustomPlot*>(row.name);
    EXPECT_FALSE(chart->legend->visible());
    EXPECT_EQ(chart->axisRect()->backgroundBrush().color(), QColor(Qt::white));
    EXPECT_EQ(chart->xAxis->label(), QString::fromUtf8(row.bottom));
    EXPECT_EQ(chart->yAxis->label(), QString::fromUtf8(row.left));
    QCPTextElement* title = ChartTitle(chart);
    // Fails both when a title is missing and when one appears where none belongs.
    ASSERT_EQ(title != nullptr, row.titleShown);
    // Charts without a title are done here, as the checks below read the title.
    if (title == nullptr) continue;
    // The text before start-up. A started window replaces it, for Chart3 with the trend.
    EXPECT_EQ(title->text(), "TChart");
    EXPECT_TRUE(title->font().bold());
    EXPECT_EQ(title->font().pointSize(), 8);
    EXPECT_EQ(title->textColor(), QColor(Qt::blue));
  }
}

}  // namespace
}  // namespace fof2::test
