// The monthly median builder run on a worker thread behind a modal progress dialog.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace fof2 {

// Runs BuildMonthlyMedians with the archive roots of the environment in the working directory.
// The dialog shows the year being read and stays until the builder has returned, so the window
// keeps painting but takes no input meanwhile; its Cancel stops the builder after the current
// year. Returns or throws as the builder does (BuildCancelled after a cancel); `log` receives the
// builder's lines either way.
void BuildMonthlyMediansWithProgress(QWidget* parent, std::vector<std::string>& log);

}  // namespace fof2
