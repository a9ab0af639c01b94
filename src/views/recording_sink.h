// A chart sink that keeps every operation in order, for tests, fuzzing and benchmarks.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "views/chart_sink.h"

namespace fof2 {

struct ClearOp {
  Chart chart;
  int series;
  bool operator==(const ClearOp&) const = default;
};
struct PointOp {
  Chart chart;
  int series;
  double x;
  double y;
  std::string label;
  Colour colour;
};
struct TitleOp {
  Chart chart;
  std::string text;
  bool operator==(const TitleOp&) const = default;
};
struct LogOp {
  std::string line;
  bool operator==(const LogOp&) const = default;
};
using ChartOp = std::variant<ClearOp, PointOp, TitleOp, LogOp>;

// Each operation is built in its place: moving a whole variant into the vector makes GCC 12 warn
// of members of the other alternatives as maybe uninitialised.
class RecordingSink : public ChartSink {
 public:
  void ClearSeries(Chart chart, int series) override {
    ops.emplace_back(std::in_place_type<ClearOp>, ClearOp{chart, series});
  }
  void AddPoint(Chart chart, int series, double x, double y, std::string_view label,
                Colour colour) override {
    ops.emplace_back(std::in_place_type<PointOp>,
                     PointOp{chart, series, x, y, std::string(label), colour});
  }
  void SetTitle(Chart chart, std::string_view text) override {
    ops.emplace_back(std::in_place_type<TitleOp>, TitleOp{chart, std::string(text)});
  }
  void AppendLog(std::string_view line) override {
    ops.emplace_back(std::in_place_type<LogOp>, LogOp{std::string(line)});
  }
  void Warn(std::string_view message) override { warnings.emplace_back(message); }

  std::vector<ChartOp> ops;
  // Apart from the chart operations, as the front ends keep them.
  std::vector<std::string> warnings;
};

}  // namespace fof2
