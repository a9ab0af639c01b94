// Helpers of the view tests: comparing recorded chart operations bit for bit; folders and files
// come from tests/support.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "support/files.h"
#include "support/temp_dir.h"
#include "views/recording_sink.h"

namespace fof2::test {

// Equal bits; any NaN matches any NaN (the sign of a NaN carries no meaning on a chart).
inline bool SameValue(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  // Comparing bits instead of values keeps 0.0 and -0.0 apart, which == would call equal.
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Points are compared field by field because x and y need SameValue: under a plain ==, a point
// holding NaN would not even equal itself.
inline bool SameOp(const ChartOp& a, const ChartOp& b) {
  // Once both hold the same alternative, the std::get calls on b below cannot throw.
  if (a.index() != b.index()) return false;
  if (const auto* pa = std::get_if<PointOp>(&a)) {
    const auto& pb = std::get<PointOp>(b);
    return pa->chart == pb.chart && pa->series == pb.series && SameValue(pa->x, pb.x) &&
           SameValue(pa->y, pb.y) && pa->label == pb.label && pa->colour == pb.colour;
  }
  if (const auto* ca = std::get_if<ClearOp>(&a)) return *ca == std::get<ClearOp>(b);
  if (const auto* ta = std::get_if<TitleOp>(&a)) return *ta == std::get<TitleOp>(b);
  // Whatever is not a point, clear or title must be a log line; std::get throws for any other
  // kind.
  return std::get<LogOp>(a) == std::get<LogOp>(b);
}

inline std::string Describe(const ChartOp& op) {
  std::ostringstream out;
  if (const auto* p = std::get_if<PointOp>(&op)) {
    // The hexadecimal form shows every bit, where six decimal digits may hide a difference: 5.23f
    // * 100.0 and 523 both read 523. The stream stays in hex after the colour, so a number added
    // behind it would print in hex too.
    out << "point " << ChartName(p->chart) << " series " << p->series << " x " << std::hexfloat
        << p->x << " y " << p->y << std::defaultfloat << " (" << p->x << ", " << p->y
        << ") label \"" << p->label << "\" colour " << std::hex << p->colour;
  } else if (const auto* c = std::get_if<ClearOp>(&op)) {
    out << "clear " << ChartName(c->chart) << " series " << c->series;
  } else if (const auto* t = std::get_if<TitleOp>(&op)) {
    out << "title " << ChartName(t->chart) << " \"" << t->text << "\"";
  } else {
    out << "log \"" << std::get<LogOp>(op).line << "\"";
  }
  return out.str();
}

// Operations are matched by position, so one missing in the middle also reports the later ones as
// different. Failures here do not stop the calling test.
inline void ExpectOps(const std::vector<ChartOp>& actual, const std::vector<ChartOp>& expected) {
  const std::size_t common = std::min(actual.size(), expected.size());
  for (std::size_t i = 0; i < common; ++i) {
    EXPECT_TRUE(SameOp(actual[i], expected[i]))
        << "operation " << i << "\n  actual:   " << Describe(actual[i])
        << "\n  expected: " << Describe(expected[i]);
  }
  EXPECT_EQ(actual.size(), expected.size());
  // common is the shorter length, so at most one of these two loops runs and names the surplus.
  for (std::size_t i = common; i < actual.size(); ++i)
    ADD_FAILURE() << "extra " << Describe(actual[i]);
  for (std::size_t i = common; i < expected.size(); ++i) {
    ADD_FAILURE() << "missing " << Describe(expected[i]);
  }
}

inline ChartOp Point(Chart chart, int series, double x, double y, Colour colour) {
  return PointOp{chart, series, x, y, "", colour};
}

// The points of one series, in the order added.
inline std::vector<PointOp> PointsOf(const std::vector<ChartOp>& ops, Chart chart, int series) {
  std::vector<PointOp> points;
  for (const ChartOp& op : ops) {
    const auto* p = std::get_if<PointOp>(&op);
    if (p != nullptr && p->chart == chart && p->series == series) points.push_back(*p);
  }
  return points;
}

// The seven clears every trend redraw begins with.
inline std::vector<ChartOp> TrendClears() {
  // ExpectOps compares by position, so this order is part of what is checked.
  return {ClearOp{Chart::Chart1, 0}, ClearOp{Chart::Chart1, 1}, ClearOp{Chart::Chart2, 0},
          ClearOp{Chart::Chart2, 1}, ClearOp{Chart::Chart3, 0}, ClearOp{Chart::Chart3, 1},
          ClearOp{Chart::Chart3, 2}};
}

}  // namespace fof2::test
