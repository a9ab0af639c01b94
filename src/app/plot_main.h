// A view's charts drawn as the window draws them, without a display, and saved as one figure.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/figure_style.h"
#include "data/solar_index.h"
#include "views/chart_sink.h"
#include "views/series_table.h"

namespace fof2 {

struct PlotRequest {
  std::string path;           // .png, .pdf or .svg
  std::vector<Chart> charts;  // the charts the view draws, in the figure at their layout places
  SeriesContext context = SeriesContext::MonthTrendFof2;  // what it draws there
  std::optional<int> width;   // the figure's size in the window's pixels; default the charts'
  std::optional<int> height;  // size in the window
  // A figure for print in this style: copies of the charts laid out on its page under the
  // caption `draw` returns. None: the window's charts as they stand.
  std::optional<FigureStyle> style;
};

// What a view drew: the caption of a figure for print.
using PlotDraw =
    std::function<std::string(ChartSink&, const std::function<void(SolarIndex)>& nameIndex)>;

// The twelve months' deviations on one page.
struct MonthGridRequest {
  std::string path;
  SeriesContext context = SeriesContext::MonthTrendFof2;
  FigureStyle style;
  bool sameScale = false;  // every panel on the ranges of all
  std::optional<int> width, height;
  std::string caption;
};

// Runs `body` in an application on the offscreen platform, the window's language installed;
// an error it throws goes to standard error ("fof2trend: ..."). Returns the exit status.
int InApplication(char* program, const std::function<void()>& body);

// Creates the application on the offscreen platform and the window's charts, runs `draw` into
// them, names what they show as the window does (the axis titles of the request's context,
// Chart2's by the solar index `draw` names, F10.7 unless it names another) and saves the charts
// of the request as one figure (PNG at two pixels to the window's pixel). The view's warnings and
// any error go to standard error ("fof2trend: ..."); on an error no file is written. Returns the
// exit status: 0, or 1 when the view or the saving failed.
int SavePlot(char* program, const PlotRequest& request, const PlotDraw& draw);

// As SavePlot, for the month trend view of each month index 0 to 11 that `drawMonth` runs into
// the window's charts, returning the title of its panel.
int SaveMonthGrid(char* program, const MonthGridRequest& request,
                  const std::function<std::string(int monthIndex, ChartSink&)>& drawMonth);

}  // namespace fof2
