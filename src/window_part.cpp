// The window and the figures of --plot, in the module the program loads for them.
#include "window_part.h"

#include <cstdio>
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "app/heat_map_figure.h"
#include "app/plot_main.h"
#include "app/print_heat_maps.h"
#include "app/window_main.h"
#include "cli/batch_context.h"
#include "cli/batch_output.h"
#include "cli/command_table.h"
#include "cli/commands.h"
#include "cli/figure_views.h"
#include "data/figure_style.h"

namespace {

// Runs a step before the figure is drawn; false, its error printed, when it throws.
template <class Step>
bool Done(Step&& step) {
  try {
    step();
    return true;
  } catch (const std::exception& e) {
    fof2::PrintError(stderr, e.what());
    return false;
  }
}

int OpenWindow(char* program, const fof2::Invocation& invocation) {
  // The window reads no arguments of its own; the toolkit gets the program name only.
  char* arguments[] = {program, nullptr};
  try {
    fof2::ChangeDirectories(invocation);
  } catch (const std::exception& e) {
    return fof2::ShowStartupError(1, arguments, e.what());
  }
  return fof2::RunWindow(1, arguments, invocation.service, fof2::ArchiveRootsOf(invocation),
                         invocation.years);
}

// --plot-months: the twelve months' deviations on one page.
int SaveMonthGrid(char* program, const fof2::Invocation& invocation,
                  const std::optional<fof2::FigureStyle>& style) {
  fof2::MonthGridRequest request;
  request.path = *invocation.plotMonths;
  request.context = fof2::SeriesContextOfView(invocation);
  request.style = style.value_or(fof2::FigureStyle{});
  request.sameScale = invocation.sameScale;
  if (invocation.plotSize) {
    request.width = invocation.plotSize->width;
    request.height = invocation.plotSize->height;
  }
  if (!Done([&] { request.caption = fof2::MonthGridCaptionOf(invocation); })) return 1;
  return fof2::SaveMonthGrid(program, request, [&invocation](int month, fof2::ChartSink& sink) {
    return fof2::DrawMonthPanel(invocation, month, sink);
  });
}

// --plot of a command of heat maps (the trend map, the spans): its panels, computed first.
int SaveMapPlot(char* program, const fof2::Invocation& invocation) {
  fof2::MapFigure panels;
  if (!Done([&] { panels = invocation.command->heatMaps(invocation); })) return 1;
  std::optional<int> width, height;
  if (invocation.plotSize) {
    width = invocation.plotSize->width;
    height = invocation.plotSize->height;
  }
  if (invocation.style) {
    std::optional<fof2::FigureStyle> style;
    std::string caption;
    if (!Done([&] {
          style = fof2::LoadFigureStyle(*invocation.style);
          caption = fof2::MapCaptionOf(invocation);
        })) {
      return 1;
    }
    std::optional<QSize> size;
    if (width && height) size = QSize(*width, *height);
    return fof2::SavePrintHeatMaps(program, *invocation.plot, panels.maps,
                                   invocation.command->mapColumns, *style, size, caption);
  }
  return fof2::SaveHeatMapFigure(program, *invocation.plot, panels, invocation.command->mapColumns,
                                 width, height);
}

// --plot: the view drawn into the window's charts offscreen and saved as one figure.
int SavePlot(char* program, const fof2::Invocation& invocation) {
  if (invocation.command->heatMaps != nullptr) return SaveMapPlot(program, invocation);
  std::optional<fof2::FigureStyle> style;
  if (!Done([&] {
        fof2::ChangeDirectories(invocation);
        if (invocation.style) style = fof2::LoadFigureStyle(*invocation.style);
      })) {
    return 1;
  }
  if (invocation.plotMonths) return SaveMonthGrid(program, invocation, style);
  fof2::PlotRequest request;
  request.path = *invocation.plot;
  request.charts = invocation.command->charts;
  request.context = fof2::SeriesContextOfView(invocation);
  if (invocation.plotSize) {
    request.width = invocation.plotSize->width;
    request.height = invocation.plotSize->height;
  }
  request.style = style;
  return fof2::SavePlot(
      program, request,
      [&invocation, &style](fof2::ChartSink& sink,
                            const std::function<void(fof2::SolarIndex)>& nameIndex) {
        if (!style) {
          fof2::DrawView(invocation, sink, nameIndex);
          return std::string();
        }
        return fof2::DrawCaptionedView(invocation, sink, nameIndex);
      });
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int fof2_window_part(
    fof2::WindowTask task, char* program, const fof2::Invocation& invocation) {
  if (task == fof2::WindowTask::OpenWindow) return OpenWindow(program, invocation);
  return SavePlot(program, invocation);
}
