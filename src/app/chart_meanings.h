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
    QString unit;                    // of its values; empty for a pure number
    Stored stored = Stored::Double;  // the type the view stored its values in
  };
  QString x;                        // the x of every series, with its unit: "год", "F10,7"
  std::vector<Series> series;       // by index; empty for a chart the view does not draw
  Stored xStored = Stored::Double;  // the type the view stored the x in
};

// The meanings of `chart` in the view of `context`, Chart2's x named by the study's `index`.
ChartMeanings MeaningsOf(SeriesContext context, Chart chart, SolarIndex index);

// The charts the view of `context` draws, in chart order.
std::vector<Chart> ChartsOf(SeriesContext context);

// The name without extension that a picture or the points of `chart` are saved under by default,
// after the view of `context` for month `number` (1 to 12) or year `number`: the view as the batch
// command names it and what it chose ("trend-07", "trend-07-ne-fof2", "overview-1960",
// "quality-r2"); the chart's own name when the view does not draw it.
QString FileStemOf(SeriesContext context, Chart chart, int number);

}  // namespace fof2
