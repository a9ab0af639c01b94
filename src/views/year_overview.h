// The year overview: the daily values of one year from the daily archives on Chart1.
#pragma once

#include <optional>
#include <string>

#include "data/archive_paths.h"
#include "views/chart_sink.h"

namespace fof2 {

// The first year the window's year selector offers and the overview command accepts.
inline constexpr int FirstOverviewYear = 1936;

// Roots that hold no record archive, for the overview command's warning (the window's overview
// shows no message, and its log names the paths): the record folder (d-disk/dbi) that does not
// exist, and the station folder when it is missing too. Station files alone are optional, as
// their years are: std::nullopt when the record folder exists.
std::optional<std::string> MissingArchive(const ArchiveRoots& roots);

// Clears the trend charts, logs the record listing pattern, draws every record of the year with
// an OverviewValue above 0 on Chart1 series 0 (blue, at its own date), logs the station file's
// path and draws every station group on Chart1 series 1 (red, value × 100). Missing files are
// skipped; a file that is there but cannot be read is named in the log with the reason, and the
// overview goes on. A date whose day number is undefined is not drawn.
void BuildYearOverview(ChartSink& sink, const ArchiveRoots& roots, int year);

}  // namespace fof2
