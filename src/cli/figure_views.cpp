// The views of a figure with the texts naming them.
#include "cli/figure_views.h"

#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "analysis/trend_statistics.h"
#include "cli/batch_context.h"
#include "cli/command_table.h"
#include "cli/commands.h"
#include "views/figure_caption.h"

namespace fof2 {

namespace {

// Passes every operation on and keeps the deviations the view hands to Chart3 series 0, as the
// chart holds them after the run: the points whose statistics the caption gives.
class DeviationRecorder : public ChartSink {
 public:
  explicit DeviationRecorder(ChartSink* next) : next_(next) {}
  void ClearSeries(Chart chart, int series) override {
    if (IsDeviations(chart, series)) points_.clear();
    next_->ClearSeries(chart, series);
  }
  void AddPoint(Chart chart, int series, double x, double y, std::string_view label,
                Colour colour) override {
    if (IsDeviations(chart, series)) points_.push_back({x, y});
    next_->AddPoint(chart, series, x, y, label, colour);
  }
  void SetTitle(Chart chart, std::string_view text) override { next_->SetTitle(chart, text); }
  void AppendLog(std::string_view line) override { next_->AppendLog(line); }
  void Warn(std::string_view message) override { next_->Warn(message); }
  const std::vector<TrendPoint>& points() const { return points_; }

 private:
  static bool IsDeviations(Chart chart, int series) {
    return chart == Chart::Chart3 && series == 0;
  }
  ChartSink* next_;
  std::vector<TrendPoint> points_;
};

}  // namespace

std::string FigurePlace() {
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path(error);
  if (error) return {};
  // The root has no last part: it is named whole.
  return here.filename().empty() ? here.string() : here.filename().string();
}

std::string DrawCaptionedView(const Invocation& invocation, ChartSink& sink,
                              const std::function<void(SolarIndex)>& nameIndex) {
  const auto named = [&](SolarIndex index) {
    if (nameIndex) nameIndex(index);
  };
  const std::string_view command = invocation.command->name;
  if (command == "trend") {
    DeviationRecorder recorder(&sink);
    DrawView(invocation, recorder, named);
    MonthTrendSelection selection = invocation.trend;
    selection.study = StudyOf(invocation);
    return MonthTrendCaption(FigurePlace(), selection, ComputeTrendStatistics(recorder.points()));
  }
  DrawView(invocation, sink, named);
  if (command == "quality") {
    return FitQualityCaption(FigurePlace(), StudyOf(invocation), invocation.quality);
  }
  return YearOverviewCaption(invocation.year);
}

std::string DrawMonthPanel(const Invocation& invocation, int monthIndex, ChartSink& sink) {
  Invocation month = invocation;
  month.trend.monthIndex = monthIndex;
  DeviationRecorder recorder(&sink);
  DrawView(month, recorder);
  return MonthPanelTitle(monthIndex + 1, ComputeTrendStatistics(recorder.points()));
}

std::string MonthGridCaptionOf(const Invocation& invocation) {
  MonthTrendSelection selection = invocation.trend;
  selection.study = StudyOf(invocation);
  return MonthGridCaption(FigurePlace(), selection);
}

}  // namespace fof2
