// Entry point: the window without a command, a batch command otherwise.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch_output.h"
#include "cli/command_line.h"
#include "cli/command_table.h"
#include "cli/commands.h"
#include "cli/figure_views.h"
#include "cli/import_destination.h"
#include "data/figure_style.h"
#include "version_info.h"

#ifdef FOF2_HAVE_WINDOW
#include "app/heat_map_figure.h"
#include "app/plot_main.h"
#include "app/print_heat_maps.h"
#include "app/window_main.h"
#endif

namespace {

int OpenWindow(char* program, const fof2::Invocation& invocation) {
#ifdef FOF2_HAVE_WINDOW
  // The window reads no arguments of its own; the toolkit gets the program name only.
  char* arguments[] = {program, nullptr};
  try {
    fof2::ChangeDirectories(invocation);
  } catch (const std::exception& e) {
    return fof2::ShowStartupError(1, arguments, e.what());
  }
  return fof2::RunWindow(1, arguments, invocation.service, fof2::ArchiveRootsOf(invocation),
                         invocation.years);
#else
  (void)program;
  (void)invocation;
  std::fputs("fof2trend: built without the window; see fof2trend --help for the commands\n",
             stderr);
  return 1;
#endif
}

#ifdef FOF2_HAVE_WINDOW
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
  try {
    request.caption = fof2::MonthGridCaptionOf(invocation);
  } catch (const std::exception& e) {
    fof2::PrintError(stderr, e.what());
    return 1;
  }
  return fof2::SaveMonthGrid(program, request, [&invocation](int month, fof2::ChartSink& sink) {
    return fof2::DrawMonthPanel(invocation, month, sink);
  });
}
#endif

// --plot of a command of heat maps (the trend map, the spans): its panels, computed first.
int SaveMapPlot(char* program, const fof2::Invocation& invocation) {
  fof2::MapFigure panels;
  try {
    panels = invocation.command->heatMaps(invocation);
  } catch (const std::exception& e) {
    fof2::PrintError(stderr, e.what());
    return 1;
  }
#ifdef FOF2_HAVE_WINDOW
  std::optional<int> width, height;
  if (invocation.plotSize) {
    width = invocation.plotSize->width;
    height = invocation.plotSize->height;
  }
  if (invocation.style) {
    std::optional<fof2::FigureStyle> style;
    std::string caption;
    try {
      style = fof2::LoadFigureStyle(*invocation.style);
      caption = fof2::MapCaptionOf(invocation);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "fof2trend: %s\n", e.what());
      return 1;
    }
    std::optional<QSize> size;
    if (width && height) size = QSize(*width, *height);
    return fof2::SavePrintHeatMaps(program, *invocation.plot, panels.maps,
                                   invocation.command->mapColumns, *style, size, caption);
  }
  return fof2::SaveHeatMapFigure(program, *invocation.plot, panels, invocation.command->mapColumns,
                                 width, height);
#else
  (void)program;
  std::fputs("fof2trend: built without the window, which --plot draws with\n", stderr);
  return 1;
#endif
}

// --plot: the view drawn into the window's charts offscreen and saved as one figure.
int SavePlot(char* program, const fof2::Invocation& invocation) {
  if (invocation.command->heatMaps != nullptr) return SaveMapPlot(program, invocation);
#ifdef FOF2_HAVE_WINDOW
  try {
    fof2::ChangeDirectories(invocation);
  } catch (const std::exception& e) {
    fof2::PrintError(stderr, e.what());
    return 1;
  }
  std::optional<fof2::FigureStyle> style;
  try {
    if (invocation.style) style = fof2::LoadFigureStyle(*invocation.style);
  } catch (const std::exception& e) {
    fof2::PrintError(stderr, e.what());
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
#else
  (void)program;
  (void)invocation;
  std::fputs("fof2trend: built without the window, which --plot draws with\n", stderr);
  return 1;
#endif
}

// The project's version and, built in a git checkout, its commit.
int PrintVersion() {
  constexpr std::string_view commit = FOF2_COMMIT;
  if (commit.empty()) {
    std::fputs("fof2trend " FOF2_VERSION "\n", stdout);
  } else {
    std::fputs("fof2trend " FOF2_VERSION " (commit " FOF2_COMMIT ")\n", stdout);
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Messages follow the user's locale; every number is printed and read locale-independently.
  std::setlocale(LC_ALL, "");
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  fof2::Invocation invocation;
  try {
    std::string ignored;
    fof2::SetLanguage(fof2::LanguageOf(args, std::getenv("FOF2TREND_LANG"), &ignored)
                          .value_or(fof2::Language::Default));
    if (!ignored.empty()) fof2::PrintWarning(stderr, ignored);
    invocation = fof2::ParseCommandLine(args);
    fof2::RequireImportDestination(invocation, [](const char* name) { return std::getenv(name); });
  } catch (const fof2::UsageError& e) {
    fof2::PrintError(stderr, e.what());
    std::fprintf(stderr, "%s\n", std::string(fof2::Tr("Try 'fof2trend --help'.")).c_str());
    return 2;
  }
  if (invocation.version) return PrintVersion();
  if (invocation.command == nullptr) return OpenWindow(argv[0], invocation);
  if (invocation.plot || invocation.plotMonths) return SavePlot(argv[0], invocation);
  return fof2::RunCommand(invocation);
}
