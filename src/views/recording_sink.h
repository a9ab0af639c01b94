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

class RecordingSink : public ChartSink {
 public:
  void ClearSeries(Chart chart, int series) override { ops.push_back(ClearOp{chart, series}); }
  void AddPoint(Chart chart, int series, double x, double y, std::string_view label,
                Colour colour) override {
    ops.push_back(PointOp{chart, series, x, y, std::string(label), colour});
  }
  void SetTitle(Chart chart, std::string_view text) override {
    ops.push_back(TitleOp{chart, std::string(text)});
  }
  void AppendLog(std::string_view line) override { ops.push_back(LogOp{std::string(line)}); }
  void Warn(std::string_view message) override { warnings.emplace_back(message); }

  std::vector<ChartOp> ops;
  std::vector<std::string>
      warnings;  // apart from the chart operations, as the front ends keep them
};

}  // namespace fof2
