// Names of the charts as the window and the batch output spell them.
#include "views/chart_sink.h"

namespace fof2 {

const char* ChartName(Chart chart) {
  static constexpr const char* names[] = {"Chart1", "Chart2", "Chart3", "Chart4"};
  return names[static_cast<int>(chart)];
}

}  // namespace fof2
