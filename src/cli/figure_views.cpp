// The views of a figure with the texts naming them.
#include "cli/figure_views.h"

#include <filesystem>
#include <functional>

#include "cli/commands.h"
#include "views/figure_caption.h"
#include "views/month_trend_statistics.h"

namespace fof2 {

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
  switch (invocation.command) {
    case Command::Trend: {
      DeviationRecorder recorder(&sink);
      DrawView(invocation, recorder, named);
      MonthTrendSelection selection = invocation.trend;
      selection.study = StudyOf(invocation);
      return MonthTrendCaption(FigurePlace(), selection, ComputeTrendStatistics(recorder.points()));
    }
    case Command::Quality:
      DrawView(invocation, sink, named);
      return FitQualityCaption(FigurePlace(), StudyOf(invocation), invocation.quality);
    default:
      DrawView(invocation, sink, named);
      return YearOverviewCaption(invocation.year);
  }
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
