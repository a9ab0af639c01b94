// A chart of the window saved as a figure for print: the style asked (the last one chosen offered
// first, remembered in the settings), the chart copied in it, the window's chart untouched.
#pragma once

#include <QString>
#include <optional>

#include "views/series_table.h"

class QCustomPlot;
class QWidget;

namespace fof2 {

// The settings key of the style last chosen: a shipped style's name or a style file's path.
inline constexpr const char* FigureStyleKey = "figures/style";

// Asks for a shipped style or a style file, offering the one last chosen; none: cancelled.
// The choice is remembered.
std::optional<QString> AskFigureStyle(QWidget* parent);

// Saves `chart` (the window's chart `which`, drawn by the view of `context`) in the style
// `nameOrPath` as a figure of the style's size in `path` (.png, .pdf or .svg), under `caption`
// when it is not empty. Throws FileError for a bad style file, ExportError for a figure that
// cannot be written.
void SaveChartForPrint(QCustomPlot* chart, Chart which, SeriesContext context,
                       const QString& nameOrPath, const QString& caption, const QString& path);

}  // namespace fof2
