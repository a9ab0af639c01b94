// What a chart's series show in the view that last filled it, as the legends, the copied data and
// the hover tips name them: the series meanings of the core in Qt's text.
#pragma once

#include <QString>
#include <vector>

#include "data/solar_index.h"
#include "views/series_table.h"

namespace fof2 {

struct ChartMeanings {
  struct Series {
    QString name;
    QString unit;  // of its values; empty for a pure number
  };
  QString x;                   // the x of every series, with its unit: "год", "F10,7"
  std::vector<Series> series;  // by index; empty for a chart the view does not draw
};

// The meanings of `chart` in the view of `context`, Chart2's x named by the study's `index`.
ChartMeanings MeaningsOf(SeriesContext context, Chart chart, SolarIndex index);

// The charts the view of `context` draws, in chart order.
std::vector<Chart> ChartsOf(SeriesContext context);

}  // namespace fof2
