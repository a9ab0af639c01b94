// The monthly median builder run on a worker thread behind a modal progress dialog.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "prepare/monthly_median_builder.h"

class QWidget;

namespace fof2 {

// The run behind the dialog: ComputeMonthlyMedians, or what a test puts in its place.
using MedianBuilder = std::function<MonthlyMedianRebuild(std::vector<std::string>& log,
                                                         const MedianBuildOptions& options)>;

// Runs `build` with `options` (archives, folder, study) and returns the new set, not yet in place.
// The dialog shows the year being read and stays until the builder has returned, so the window
// keeps painting but takes no input meanwhile; its Cancel stops the builder after the current
// year. Throws as the builder does (BuildCancelled after a cancel); `log` receives the builder's
// lines either way.
MonthlyMedianRebuild ComputeMonthlyMediansWithProgress(QWidget* parent,
                                                       std::vector<std::string>& log,
                                                       const MedianBuilder& build,
                                                       MedianBuildOptions options);

}  // namespace fof2
