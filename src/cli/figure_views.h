// The views drawn for a figure: the caption naming what the charts show, and the twelve months'
// deviations one panel each. The figure itself is drawn by the window's charts.
#pragma once

#include <functional>
#include <string>

#include "cli/invocation.h"
#include "views/chart_sink.h"

namespace fof2 {

// The folder the study lies in, by its name: the working directory's last part.
std::string FigurePlace();

// Runs the view of trend, quality or overview into `sink` as DrawView does and returns the
// figure's caption: for trend the trend statistics of the deviations the view drew.
std::string DrawCaptionedView(const Invocation& invocation, ChartSink& sink,
                              const std::function<void(SolarIndex)>& nameIndex);

// The month trend view of the invocation's regression for month index `monthIndex` (0 to 11)
// into `sink`; returns the panel's title, the month with its least-squares trend.
std::string DrawMonthPanel(const Invocation& invocation, int monthIndex, ChartSink& sink);

// The caption of the heat maps of trend-map or trend-span.
std::string MapCaptionOf(const Invocation& invocation);

// The caption of the twelve months' deviations.
std::string MonthGridCaptionOf(const Invocation& invocation);

}  // namespace fof2
