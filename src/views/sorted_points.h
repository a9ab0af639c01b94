// The order of a series' points: by ascending x, a new point after every point of equal x, and a
// point whose x is NaN (no place on the axis) after all others.
#pragma once

#include <algorithm>
#include <cmath>
#include <iterator>

namespace fof2 {

// Whether x `a` sorts before x `b`.
inline bool XBefore(double a, double b) {
  if (std::isnan(b)) return !std::isnan(a);
  return a < b;
}

// Inserts `point`, whose x is `x`, into `points` kept in that order; `xOf` reads a point's x.
template <class Points, class Point, class XOf>
void InsertByX(Points& points, double x, const Point& point, XOf xOf) {
  const auto at =
      std::upper_bound(std::begin(points), std::end(points), x,
                       [&xOf](double key, const auto& p) { return XBefore(key, xOf(p)); });
  points.insert(at, point);
}

}  // namespace fof2
