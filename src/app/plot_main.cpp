// Drawing a view into the window's charts offscreen and saving them as one figure.
#include "app/plot_main.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QFile>
#include <QResizeEvent>
#include <cstdio>
#include <exception>

#include "app/chart_adapter.h"
#include "app/chart_export.h"
#include "app/chart_tools.h"
#include "app/figure_looks.h"
#include "app/print_figure.h"
#include "app/study_folder.h"
#include "app/tform1.h"
#include "app/window_language.h"
#include "app/window_main.h"
#include "text/messages.h"
#include "text/utf8.h"

namespace fof2 {

namespace {

// The PNG's pixels to a pixel of the window, as the window's own "save" offers first.
constexpr double PlotPngScale = 2.0;

std::vector<QCustomPlot*> PlotsOf(const TForm1& form, const std::vector<Chart>& charts) {
  std::vector<QCustomPlot*> plots;
  for (const Chart chart : charts)
    plots.push_back(form.Plots().at(static_cast<std::size_t>(chart)));
  return plots;
}

QRect Bounds(const std::vector<QCustomPlot*>& plots) {
  QRect bounds;
  for (QCustomPlot* plot : plots) bounds |= plot->geometry();
  return bounds;
}

// The window is never shown: its controls follow its size as they would on the screen.
void Resize(TForm1& form, QSize size) {
  const QSize old = form.size();
  form.resize(size);
  QResizeEvent event(size, old);
  QApplication::sendEvent(&form, &event);
}

// A chart alone takes the size itself; several are stretched with the window, whose margins
// around them stay, so that their bounds reach the size asked for.
void SizeCharts(TForm1& form, const std::vector<QCustomPlot*>& plots, QSize wanted) {
  if (plots.size() == 1) {
    plots.front()->resize(wanted);
    return;
  }
  form.setMinimumSize(0, 0);
  // A few steps: a narrow window starts the charts of the right column lower.
  for (int step = 0; step < 3 && Bounds(plots).size() != wanted; ++step) {
    Resize(form, form.size() + wanted - Bounds(plots).size());
  }
}

// Qt's own remarks on the offscreen platform (no runtime folder, no size hints) are no news to
// the user of a batch command; its errors still are.
void QuietRemarks(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) {
    std::fprintf(stderr, "fof2trend: %s\n", message.toUtf8().constData());
  }
}

void PrintWarnings(ChartAdapter& charts) {
  for (const QString& warning : charts.TakeWarnings()) {
    const std::string line = TrFormat("warning: {1}", {warning.toStdString()});
    std::fprintf(stderr, "fof2trend: %s\n", PrintableText(line).c_str());
  }
}

}  // namespace

int InApplication(char* program, const std::function<void()>& body) {
  // The figure needs no display, whatever the session has.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietRemarks);
  int argc = 1;
  char* argv[] = {program, nullptr};
  try {
    QApplication application(argc, argv);
    ConfigureApplication();
    const Translators translation = InstallWindowLanguage(CurrentLanguage());
    body();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fof2trend: %s\n", PrintableText(e.what()).c_str());
    return 1;
  } catch (...) {
    std::fprintf(stderr, "fof2trend: %s\n", std::string(Tr("unknown error")).c_str());
    return 1;
  }
  return 0;
}

int SavePlot(char* program, const PlotRequest& request, const PlotDraw& draw) {
  return InApplication(program, [&] {
    TForm1 form;
    const std::vector<QCustomPlot*> plots = PlotsOf(form, request.charts);
    const QSize inWindow = Bounds(plots).size();
    if (!request.style) {
      SizeCharts(form, plots,
                 QSize(request.width.value_or(inWindow.width()),
                       request.height.value_or(inWindow.height())));
    }
    Study shown;
    std::string caption;
    try {
      caption = draw(form.Charts(), [&shown](SolarIndex index) { shown.index = index; });
    } catch (...) {
      PrintWarnings(form.Charts());
      throw;
    }
    PrintWarnings(form.Charts());
    ShowStudyIndex(*form.Plots()[static_cast<std::size_t>(Chart::Chart2)], shown);
    ShowView(form.Plots(), form.Menus(), request.context, shown.index);
    form.Charts().Replot();
    const QString path = QFile::decodeName(request.path.c_str());
    if (!request.style) {
      SaveFigure(ChartsFigure(plots), path, PlotPngScale);
      return;
    }
    std::vector<SourceChart> sources;
    for (std::size_t i = 0; i < plots.size(); ++i) sources.push_back({plots[i], request.charts[i]});
    std::optional<QSize> size;
    if (request.width && request.height) size = QSize(*request.width, *request.height);
    const PrintFigure figure = ViewFigure(sources, request.context, *request.style,
                                          QString::fromStdString(caption), size, inWindow.width());
    SaveFigure(figure.figure, path, figure.pngScale);
  });
}

int SaveMonthGrid(char* program, const MonthGridRequest& request,
                  const std::function<std::string(int monthIndex, ChartSink&)>& drawMonth) {
  return InApplication(program, [&] {
    TForm1 form;
    QCustomPlot* deviations = form.Plots()[static_cast<std::size_t>(Chart::Chart3)];
    std::vector<std::unique_ptr<QCustomPlot>> months;
    std::vector<MonthPanel> panels;
    for (int month = 0; month < 12; ++month) {
      std::string title;
      try {
        title = drawMonth(month, form.Charts());
      } catch (...) {
        PrintWarnings(form.Charts());
        throw;
      }
      PrintWarnings(form.Charts());
      form.Charts().Replot();
      // Each month's chart kept as it stands before the next month is drawn over it.
      months.push_back(CopyChart(deviations, Chart::Chart3));
      panels.push_back({months.back().get(), QString::fromStdString(title)});
    }
    std::optional<QSize> size;
    if (request.width && request.height) size = QSize(*request.width, *request.height);
    const PrintFigure figure =
        MonthGridFigure(panels, request.context, request.style,
                        QString::fromStdString(request.caption), size, request.sameScale);
    SaveFigure(figure.figure, QFile::decodeName(request.path.c_str()), figure.pngScale);
  });
}

}  // namespace fof2
