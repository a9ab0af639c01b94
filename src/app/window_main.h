// Start of the window program: the application object, the one main window and its event loop.
#pragma once

#include <optional>
#include <string>

#include "data/archive_paths.h"
#include "data/year_span.h"

namespace fof2 {

// The looks every window of the program shares: style, font, the point as decimal separator; the
// names under which the user's settings (the recent study folders) are kept. Call once the
// application object exists.
void ConfigureApplication();

// Creates the application and the window Form1 (the service window when `service` is set), runs
// FormCreate, shows the window and runs the event loop until it is closed. An error escaping the
// start-up is shown by the standard error display. The year overview and the median builder read
// the archives below `roots`; `years`, when given, replaces the span of every study's study.conf.
// Returns 0, or 1 when there is no display to open the window on (a message on standard error
// says how to get one).
int RunWindow(int argc, char** argv, bool service, const ArchiveRoots& roots,
              std::optional<YearSpan> years = std::nullopt);

// When the window cannot start on its folder (-C to a folder it cannot enter): the message on
// standard error and, where there is a display, in the standard error box, since a window user may
// not see standard error. Returns 1 once the box is closed.
int ShowStartupError(int argc, char** argv, const std::string& message);

}  // namespace fof2
