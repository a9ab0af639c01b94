// The chart operations of the views applied to the window's four QCustomPlot charts and its log.
#pragma once

#include <qcustomplot.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "views/chart_sink.h"

class QPlainTextEdit;

namespace fof2 {

// A VCL colour value (0xBBGGRR) as a Qt colour.
QColor ToQColor(Colour colour);

// Operations change the adapter's own copy of every series at once; the charts show them at the
// next Replot, so that a handler costs one replot however many points it adds.
class ChartAdapter : public ChartSink {
 public:
  // The series of each chart are its graphs, by index; `log` receives the log lines.
  ChartAdapter(const std::array<QCustomPlot*, 4>& charts, QPlainTextEdit* log);

  void ClearSeries(Chart chart, int series) override;
  void AddPoint(Chart chart, int series, double x, double y, std::string_view label,
                Colour colour) override;
  void SetTitle(Chart chart, std::string_view text) override;
  void AppendLog(std::string_view line) override;
  // Kept until TakeWarnings: the window shows them once the charts are drawn.
  void Warn(std::string_view message) override;

  // Hands the changed series to their graphs, rescales the changed charts with a margin and
  // replots each of them once.
  void Replot();

  // The title as last set, also for a chart whose title is not shown.
  QString Title(Chart chart) const;
  // The title as the chart shows it since the last Replot: none for a chart without a title row,
  // and none while its series were cleared after the title was last set (a run that ended before
  // it set the title again, or a view that does not draw this chart), so that a title never
  // describes what is no longer drawn.
  QString ShownTitle(Chart chart) const;

  // The warnings issued since the last call, in order.
  QStringList TakeWarnings();

  // Gives the chart back the ranges its last Replot fitted to its points (the ones it was set up
  // with before any point), after a user's zoom or pan, and replots it.
  void ResetView(Chart chart);

 private:
  struct Series {
    QCPGraph* graph;
    QList<QCPGraphData> points;  // ascending x, equal x in the order added
    bool changed = false;
  };
  Series& At(Chart chart, int series);

  std::array<QCustomPlot*, 4> charts_;
  std::array<std::vector<Series>, 4> series_;
  std::array<QString, 4> titles_;
  std::array<bool, 4> changed_{};
  std::array<bool, 4> titleStale_{};  // a series cleared since the title was last set
  std::array<std::pair<QCPRange, QCPRange>, 4> home_;  // x and y ranges of each chart's view
  QPlainTextEdit* log_;
  QStringList warnings_;
};

// The title element of a chart that shows one (the first element of its layout), else nullptr.
QCPTextElement* ChartTitle(QCustomPlot* chart);

}  // namespace fof2
