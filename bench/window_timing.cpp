// Times the window: start-up to all four charts painted (against a bare window with four empty
// QCustomPlot charts of the same sizes), a user's change of month to the charts repainted, a wheel
// step and a drag step to the chart repainted, and the export of each chart and of the window as
// PNG, PDF and SVG files.
#include <qcustomplot.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/chart_export.h"
#include "app/tform1.h"

namespace {

// Counts the paint events of a set of widgets; a widget counts as painted once an event loop pass
// has delivered its paint event.
class PaintWatch : public QObject {
 public:
  void Watch(const std::vector<QWidget*>& widgets) {
    painted_.clear();
    waiting_ = std::set<QObject*>(widgets.begin(), widgets.end());
    for (QWidget* w : widgets) w->installEventFilter(this);
  }
  bool AllPainted() const { return painted_.size() == waiting_.size(); }

  // Runs the event loop until every watched widget was painted; false after the time limit.
  bool WaitAllPainted(int limitMs = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!AllPainted()) {
      QApplication::processEvents(QEventLoop::AllEvents);
      if (timer.elapsed() > limitMs) return false;
    }
    return true;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && waiting_.count(watched)) painted_.insert(watched);
    return false;
  }

 private:
  std::set<QObject*> waiting_;
  std::set<QObject*> painted_;
};

std::array<QCustomPlot*, 4> ChartsOf(QWidget& form) {
  std::array<QCustomPlot*, 4> charts{};
  for (int i = 0; i < 4; ++i) {
    charts[i] = form.findChild<QCustomPlot*>(QString("Chart%1").arg(i + 1));
    if (!charts[i]) {
      std::fprintf(stderr, "fof2_bench_window: the window has no Chart%d\n", i + 1);
      std::exit(1);
    }
  }
  return charts;
}

// Where the window places its charts, so the bare window paints the same areas.
struct Geometry {
  QSize window;
  std::array<QRect, 4> charts;
};

double Milliseconds(qint64 ns) { return static_cast<double>(ns) / 1e6; }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Start-up of the real window in its three steps: construct (layout and charts), FormCreate
// (tables, selectors, both views), show until all four charts are painted. Milliseconds.
struct StartTimes {
  double construct = 0;
  double create = 0;
  double paint = 0;
  double total() const { return construct + create + paint; }
};

StartTimes StartForm(PaintWatch& watch, Geometry* geometry = nullptr) {
  StartTimes times;
  QElapsedTimer timer;
  timer.start();
  auto form = std::make_unique<fof2::TForm1>(false);
  times.construct = Milliseconds(timer.nsecsElapsed());
  form->FormCreate();
  times.create = Milliseconds(timer.nsecsElapsed()) - times.construct;
  const auto charts = ChartsOf(*form);
  watch.Watch({charts.begin(), charts.end()});
  form->show();
  if (!watch.WaitAllPainted()) {
    std::fputs("fof2_bench_window: the window's charts were never painted\n", stderr);
    std::exit(1);
  }
  times.paint = Milliseconds(timer.nsecsElapsed()) - times.construct - times.create;
  if (geometry) {
    geometry->window = form->size();
    for (int i = 0; i < 4; ++i) geometry->charts[i] = charts[i]->geometry();
  }
  return times;
}

// The same for a bare window holding four empty QCustomPlot charts at the window's places.
double StartBare(PaintWatch& watch, const Geometry& geometry) {
  QElapsedTimer timer;
  timer.start();
  auto window = std::make_unique<QWidget>();
  window->setFixedSize(geometry.window);
  std::vector<QWidget*> charts;
  for (const QRect& r : geometry.charts) {
    auto* chart = new QCustomPlot(window.get());
    chart->setGeometry(r);
    charts.push_back(chart);
  }
  watch.Watch(charts);
  window->show();
  if (!watch.WaitAllPainted()) {
    std::fputs("fof2_bench_window: the bare charts were never painted\n", stderr);
    std::exit(1);
  }
  return Milliseconds(timer.nsecsElapsed());
}

struct MonthChangeTimes {
  std::vector<double> handler;  // the key press returned: handler and replot into the buffers
  std::vector<double> painted;  // the three trend charts painted on the window
};

// A user steps through the months with the arrow keys on ComboBox2, down to December and back.
MonthChangeTimes ChangeMonths(PaintWatch& watch, int changes) {
  fof2::TForm1 form(false);
  form.FormCreate();
  form.show();
  const auto charts = ChartsOf(form);
  watch.Watch({charts.begin(), charts.end()});
  watch.WaitAllPainted();
  auto* month = form.findChild<QComboBox*>("ComboBox2");
  if (!month) {
    std::fputs("fof2_bench_window: the window has no ComboBox2\n", stderr);
    std::exit(1);
  }
  int runs = 0;
  QObject::connect(&form, &fof2::TForm1::HandlerStarted, [&runs](const QString& name) {
    if (name == "ComboBox2Change") ++runs;
  });
  MonthChangeTimes times;
  Qt::Key key = Qt::Key_Down;
  for (int i = 0; i < changes; ++i) {
    if (month->currentIndex() == month->count() - 1) key = Qt::Key_Up;
    if (month->currentIndex() == 0) key = Qt::Key_Down;
    const int before = runs;
    watch.Watch({charts[0], charts[1], charts[2]});
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(month, key);
    times.handler.push_back(Milliseconds(timer.nsecsElapsed()));
    if (!watch.WaitAllPainted()) {
      std::fputs("fof2_bench_window: a change of month left the charts unpainted\n", stderr);
      std::exit(1);
    }
    times.painted.push_back(Milliseconds(timer.nsecsElapsed()));
    if (runs != before + 1) {
      std::fputs("fof2_bench_window: a key press on ComboBox2 did not run the month trend view\n",
                 stderr);
      std::exit(1);
    }
  }
  return times;
}

// The process's CPU time: on a loaded machine the wall time also counts the waits for a core.
double CpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Max(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

// A started and shown window with its charts painted once.
struct ShownWindow {
  explicit ShownWindow(PaintWatch& watch) : charts(ChartsOf(form)) {
    form.FormCreate();
    form.show();
    watch.Watch({charts.begin(), charts.end()});
    if (!watch.WaitAllPainted()) {
      std::fputs("fof2_bench_window: the window's charts were never painted\n", stderr);
      std::exit(1);
    }
  }
  fof2::TForm1 form{false};
  std::array<QCustomPlot*, 4> charts;
};

// Sends `send` to the chart and waits for its paint event; milliseconds from the event sent to the
// chart painted on the window. Stops the run when the chart is not repainted.
template <class Send>
double ToPainted(PaintWatch& watch, QCustomPlot* chart, Send&& send, const char* what) {
  watch.Watch({chart});
  QElapsedTimer timer;
  timer.start();
  send();
  if (!watch.WaitAllPainted()) {
    std::fprintf(stderr, "fof2_bench_window: a %s left the chart unpainted\n", what);
    std::exit(1);
  }
  return Milliseconds(timer.nsecsElapsed());
}

// Stops the run when a step left the chart's ranges as they were: it timed nothing.
void ExpectMoved(QCustomPlot* chart, const QCPRange& x, const QCPRange& y, const char* what) {
  if (chart->xAxis->range() == x && chart->yAxis->range() == y) {
    std::fprintf(stderr, "fof2_bench_window: a %s did not change the chart's ranges\n", what);
    std::exit(1);
  }
}

struct InteractionTimes {
  std::vector<double> zoom;  // one wheel notch, in and out in turn, to the chart painted
  std::vector<double> pan;   // one mouse move of a drag, to the chart painted
};

// Wheel notches about a point inside the chart's axes, then a drag that moves the cursor back and
// forth by 6 pixels.
void ZoomAndPanChart(PaintWatch& watch, QCustomPlot* chart, int steps, InteractionTimes& times) {
  const QPointF at = chart->axisRect()->rect().center() + QPointF(30, -15);
  for (int i = 0; i < steps; ++i) {
    const int delta = i % 2 == 0 ? 120 : -120;
    const QCPRange x = chart->xAxis->range(), y = chart->yAxis->range();
    times.zoom.push_back(ToPainted(
        watch, chart,
        [&] {
          QWheelEvent event(at, chart->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                            Qt::NoModifier, Qt::NoScrollPhase, false);
          QApplication::sendEvent(chart, &event);
        },
        "wheel step"));
    ExpectMoved(chart, x, y, "wheel step");
  }
  auto mouse = [chart](QEvent::Type type, QPointF where, Qt::MouseButtons held) {
    QMouseEvent event(type, where, chart->mapToGlobal(where), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(chart, &event);
  };
  mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
  for (int i = 0; i < steps; ++i) {
    const QPointF to = at + QPointF(i % 2 == 0 ? 6 : 0, i % 2 == 0 ? 6 : 0);
    const QCPRange x = chart->xAxis->range(), y = chart->yAxis->range();
    times.pan.push_back(ToPainted(
        watch, chart, [&] { mouse(QEvent::MouseMove, to, Qt::LeftButton); }, "drag step"));
    ExpectMoved(chart, x, y, "drag step");
  }
  mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
  QApplication::processEvents();
}

// Every chart of the month trend and fit-quality views, then Chart1 with the year overview of 1960
// (the densest chart of the sample: a point a day) when DIR holds the sample's archive.
std::pair<InteractionTimes, InteractionTimes> ZoomAndPan(PaintWatch& watch, int steps) {
  ShownWindow window(watch);
  InteractionTimes views, overview;
  for (QCustomPlot* chart : window.charts) ZoomAndPanChart(watch, chart, steps, views);
  if (QFileInfo::exists(QStringLiteral("archive/drive_f"))) {
    window.form.archiveRoots = fof2::ArchiveRoots{"archive/drive_f", "archive/drive_d"};
    auto* years = window.form.findChild<QComboBox*>("ComboBox1");
    years->setCurrentIndex(1960 - 1936);
    window.form.ComboBox1Change();
    if (window.charts[0]->graph(0)->dataCount() < 300) {
      std::fputs("fof2_bench_window: the year overview of 1960 drew no year of points\n", stderr);
      std::exit(1);
    }
    QApplication::processEvents();
    ZoomAndPanChart(watch, window.charts[0], steps, overview);
  }
  return {views, overview};
}

struct ExportCase {
  const char* what;
  std::vector<int> charts;  // indexes into the window's charts
};

// Each figure written `runs` times in each format (PNG at 2 pixels to a pixel, as the menu offers
// first); milliseconds per write, whole files renamed into place.
void TimeExports(PaintWatch& watch, int runs) {
  ShownWindow window(watch);
  QTemporaryDir dir;
  const ExportCase cases[] = {
      {"Chart1", {0}}, {"Chart2", {1}}, {"Chart3", {2}}, {"Chart4", {3}}, {"window", {0, 1, 2, 3}}};
  std::printf(
      "export, %d writes each: median / max wall time, median CPU time (ms)\n"
      "                             PNG 2x              PDF                 SVG\n",
      runs);
  for (const ExportCase& c : cases) {
    std::vector<QCustomPlot*> charts;
    for (const int i : c.charts) charts.push_back(window.charts[i]);
    const fof2::Figure figure =
        charts.size() == 1 ? fof2::ChartFigure(charts.front()) : fof2::ChartsFigure(charts);
    std::printf("  %-7s %4dx%-4d", c.what, figure.size.width(), figure.size.height());
    for (const char* suffix : {"png", "pdf", "svg"}) {
      const QString path = dir.filePath(QStringLiteral("figure.") + QLatin1String(suffix));
      std::vector<double> wall, cpu;
      for (int r = 0; r < runs; ++r) {
        QElapsedTimer timer;
        const double cpuBefore = CpuMilliseconds();
        timer.start();
        fof2::SaveFigure(figure, path, 2.0);
        wall.push_back(Milliseconds(timer.nsecsElapsed()));
        cpu.push_back(CpuMilliseconds() - cpuBefore);
      }
      std::printf("  %5.1f / %5.1f, %5.1f", Median(wall), Max(wall), Median(cpu));
    }
    std::printf("\n");
  }
}

int Usage() {
  std::fputs(
      "usage: fof2_bench_window DIR [--once form|bare]\n"
      "Runs the window on the monthly files and tables in DIR (e.g. sample/) under the offscreen\n"
      "platform. Without --once: start-up against a bare window with four empty charts, the\n"
      "change of month, wheel and drag steps and the export of figures, in milliseconds. With "
      "--once: start one window, wait until its\n"
      "charts are painted, print the milliseconds since main() began, exit (for timing whole\n"
      "processes with hyperfine).\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer sinceMain;
  sinceMain.start();
  if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--once") == 0)) return Usage();
  const std::string once = argc == 4 ? argv[3] : "";
  if (!once.empty() && once != "form" && once != "bare") return Usage();
  if (chdir(argv[1]) != 0) {
    std::fprintf(stderr, "fof2_bench_window: cannot enter %s\n", argv[1]);
    return 1;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  PaintWatch watch;

  if (once == "form") {
    StartForm(watch);
    std::printf("%.3f\n", Milliseconds(sinceMain.nsecsElapsed()));
    return 0;
  }
  if (once == "bare") {
    // The places the window's layout gives its charts.
    const Geometry layout{QSize(1016, 556),
                          {QRect(8, 40, 665, 250), QRect(680, 8, 329, 281), QRect(8, 296, 665, 250),
                           QRect(679, 336, 329, 209)}};
    StartBare(watch, layout);
    std::printf("%.3f\n", Milliseconds(sinceMain.nsecsElapsed()));
    return 0;
  }

  Geometry geometry;
  const StartTimes first = StartForm(watch, &geometry);
  std::vector<double> form, bare, construct, create, paint;
  for (int i = 0; i < 30; ++i) {
    const StartTimes t = StartForm(watch);
    form.push_back(t.total());
    construct.push_back(t.construct);
    create.push_back(t.create);
    paint.push_back(t.paint);
    bare.push_back(StartBare(watch, geometry));
  }
  const MonthChangeTimes months = ChangeMonths(watch, 60);
  std::printf("first start-up in the process:      %7.2f ms\n", first.total());
  std::printf("start-up to 4 charts painted:       %7.2f ms (median of %zu)\n", Median(form),
              form.size());
  std::printf("  construct / FormCreate / paint:   %7.2f / %.2f / %.2f ms (medians)\n",
              Median(construct), Median(create), Median(paint));
  std::printf("bare window, 4 empty charts:        %7.2f ms (median of %zu)\n", Median(bare),
              bare.size());
  std::printf("start-up / bare:                    %7.2f\n", Median(form) / Median(bare));
  std::printf("change of month, handler + replot:  %7.2f ms (median of %zu, max %.2f)\n",
              Median(months.handler), months.handler.size(),
              *std::max_element(months.handler.begin(), months.handler.end()));
  std::printf("change of month to charts painted:  %7.2f ms (median of %zu, max %.2f)\n",
              Median(months.painted), months.painted.size(),
              *std::max_element(months.painted.begin(), months.painted.end()));
  const auto [views, overview] = ZoomAndPan(watch, 40);
  std::printf("wheel notch to chart painted:       %7.2f ms (median of %zu, max %.2f)\n",
              Median(views.zoom), views.zoom.size(), Max(views.zoom));
  std::printf("drag step to chart painted:         %7.2f ms (median of %zu, max %.2f)\n",
              Median(views.pan), views.pan.size(), Max(views.pan));
  if (!overview.zoom.empty()) {
    std::printf("  the same, year overview's Chart1: %7.2f / %.2f ms (medians; max %.2f / %.2f)\n",
                Median(overview.zoom), Median(overview.pan), Max(overview.zoom), Max(overview.pan));
  }
  TimeExports(watch, 20);
  return 0;
}
