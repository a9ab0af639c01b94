// The monthly median builder run on a worker thread behind a modal progress dialog.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "prepare/monthly_median_builder.h"

class QWidget;

namespace fof2 {

// The run behind the dialog: BuildMonthlyMedians, or what a test puts in its place.
using MedianBuilder =
    std::function<void(std::vector<std::string>& log, const MedianBuildOptions& options)>;

// Runs `build` on the archives below `roots` in the working directory.
// The dialog shows the year being read and stays until the builder has returned, so the window
// keeps painting but takes no input meanwhile; its Cancel stops the builder after the current
// year. Returns or throws as the builder does (BuildCancelled after a cancel); `log` receives the
// builder's lines either way.
void BuildMonthlyMediansWithProgress(QWidget* parent, std::vector<std::string>& log,
                                     const MedianBuilder& build, const ArchiveRoots& roots);

}  // namespace fof2
