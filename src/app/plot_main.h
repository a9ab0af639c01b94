// A view's charts drawn as the window draws them, without a display, and saved as one figure.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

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
};

// Creates the application on the offscreen platform and the window's charts, runs `draw` into
// them, names what they show as the window does (the axis titles of the request's context,
// Chart2's by the solar index `draw` names, F10.7 unless it names another) and saves the charts
// of the request as one figure (PNG at two pixels to the window's pixel). The view's warnings and
// any error go to standard error ("fof2trend: ..."); on an error no file is written. Returns the
// exit status: 0, or 1 when the view or the saving failed.
int SavePlot(char* program, const PlotRequest& request,
             const std::function<void(ChartSink&, const std::function<void(SolarIndex)>&)>& draw);

}  // namespace fof2
