// The views of a figure with the texts naming them.
#include "cli/figure_views.h"

#include <filesystem>
#include <functional>
#include <string_view>

#include "cli/batch_context.h"
#include "cli/command_functions.h"
#include "cli/command_table.h"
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
  const std::string_view command = invocation.command->name;
  if (command == "trend") {
    const MonthTrend trend = DrawTrendValue(invocation, sink, named);
    return MonthTrendCaption(FigurePlace(), trend.selection, StatisticsOf(trend).statistics);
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
  const MonthTrend trend = DrawTrendValue(month, sink, {});
  return MonthPanelTitle(monthIndex + 1, StatisticsOf(trend).statistics);
}

std::string MapCaptionOf(const Invocation& invocation) {
  const bool spans = std::string_view(invocation.command->name) == "trend-span";
  return FigurePlace() + " · " +
         std::string(Tr(spans ? "one cell's trend over every span of years"
                              : "the residual trend of fof2 by local hour and period"));
}

std::string MonthGridCaptionOf(const Invocation& invocation) {
  MonthTrendSelection selection = invocation.trend;
  selection.study = StudyOf(invocation);
  return MonthGridCaption(FigurePlace(), selection);
}

}  // namespace fof2
