// The sliding-window harmonic smoothing: window geometry, acceptance, restoration of the series,
// and its failures.
#include "analysis/harmonic_smoothing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/harmonic_fit_detail.h"
#include "support/float_errors.h"
#include "support/same_bits.h"

namespace fof2 {
namespace {

using namespace detail;

using test::FloatErrorOf;
using test::InvalidOperation;
using test::SameBits;

constexpr float Missing = -9999.0f;
constexpr int Count = 76;

// 76 yearly deviations in kHz: a slow swing, a trend and scatter; `gap` marks missing years.
std::vector<float> Deviations(bool (*gap)(int) = [](int) { return false; }) {
  std::vector<float> values;
  unsigned state = 2024;
  for (int i = 0; i < Count; ++i) {
    state = state * 1103515245u + 12345u;
    const float scatter = static_cast<float>((state >> 9) % 2001) * 0.05f - 50.0f;
    const float swing = static_cast<float>((i % 22) - 11) * 6.5f;
    values.push_back(gap(i) ? Missing : swing + 1.25f * static_cast<float>(i) + scatter);
  }
  return values;
}

struct Outputs {
  std::vector<float> values, fit, smooth, windows;
};

Outputs Smooth(std::vector<float> values, int order, float threshold) {
  Outputs out{std::move(values), {}, {}, {}};
  const std::size_t n = out.values.size();
  out.fit.assign(n, 123.0f);
  out.smooth.assign(n, 456.0f);
  out.windows.assign(n, 789.0f);
  SmoothHarmonic(out.values, order, out.fit, out.smooth, out.windows, Missing, threshold);
  return out;
}

// The smoothing written out from its definition on FitHarmonic and the basis, for a window of
// `length` samples with phase 0 at `centre`.
Outputs ReferenceSmoothing(const std::vector<float>& input, int length, int centre,
                           float threshold) {
  using L = long double;
  const int n = static_cast<int>(input.size());
  Outputs out{input, std::vector<float>(n), std::vector<float>(n), std::vector<float>(n)};
  HarmonicCoefficients whole;
  FitHarmonic(input, whole, n / 2, Missing, threshold);
  std::vector<float> residual(n);
  for (int i = 0; i < n; ++i) {
    const auto [e, d] = HarmonicBasisAt(i, n, n / 2);
    out.fit[i] = static_cast<float>((L{whole.b} * d + whole.a) + L{whole.c} * e);
    residual[i] = input[i] == Missing ? Missing : static_cast<float>(L{input[i]} - out.fit[i]);
  }
  std::vector<float> sum(n, 0.0f);
  for (int s = 0; s + length <= n; ++s) {
    HarmonicCoefficients k;
    const std::span<const float> window(residual.data() + s, length);
    if (FitHarmonic(window, k, centre, Missing, threshold) < threshold) continue;
    for (int j = 0; j < length; ++j) {
      const auto [e, d] = HarmonicBasisAt(j, length, centre);
      sum[s + j] = static_cast<float>(sum[s + j] + ((L{k.b} * d + k.a) + L{k.c} * e));
      out.windows[s + j] += 1.0f;
    }
  }
  for (int i = 0; i < n; ++i) {
    out.smooth[i] =
        out.windows[i] == 0 ? Missing : static_cast<float>(L{sum[i]} / out.windows[i] + out.fit[i]);
    if (input[i] != Missing) out.values[i] = static_cast<float>(L{out.fit[i]} + residual[i]);
  }
  return out;
}

void ExpectSameOutputs(const Outputs& expected, const Outputs& actual) {
  EXPECT_TRUE(SameBits(expected.fit, actual.fit)) << "fit";
  EXPECT_TRUE(SameBits(expected.smooth, actual.smooth)) << "smooth";
  EXPECT_TRUE(SameBits(expected.windows, actual.windows)) << "windows";
  EXPECT_TRUE(SameBits(expected.values, actual.values)) << "values";
}

// Windows that cover index i when every window of length L is accepted.
float CoveringWindows(int i, int length) {
  return static_cast<float>(std::min(i, Count - length) - std::max(0, i - length + 1) + 1);
}

TEST(SmoothHarmonic, WindowGeometryForEveryTrendOrder) {
  struct Geometry {
    int firstOrder, lastOrder, length, centre, windows;
  };
  const Geometry table[] = {
      {1, 1, 76, 76, 1},  {2, 2, 38, 19, 39}, {3, 3, 25, 8, 52},  {4, 4, 19, 4, 58},
      {5, 5, 15, 3, 62},  {6, 6, 12, 2, 65},  {7, 7, 10, 1, 67},  {8, 8, 9, 1, 68},
      {9, 9, 8, 0, 69},   {10, 10, 7, 0, 70}, {11, 12, 6, 0, 71}, {13, 15, 5, 0, 72},
      {16, 19, 4, 0, 73}, {20, 20, 3, 0, 74},
  };
  const std::vector<float> input = Deviations();
  for (const auto& g : table) {
    for (int order = g.firstOrder; order <= g.lastOrder; ++order) {
      SCOPED_TRACE(order);
      const Outputs out = Smooth(input, order, 0.75f);
      float total = 0;
      for (int i = 0; i < Count; ++i) {
        EXPECT_TRUE(SameBits(CoveringWindows(i, g.length), out.windows[i])) << i;
        total += out.windows[i];
      }
      EXPECT_EQ(total, static_cast<float>(g.length * g.windows));
      ExpectSameOutputs(ReferenceSmoothing(input, g.length, g.centre, 0.75f), out);
    }
  }
}

TEST(SmoothHarmonic, OrderSixCountsTwelveWindowsInTheMiddle) {
  const Outputs out = Smooth(Deviations(), 6, 0.75f);
  EXPECT_EQ(out.windows[0], 1.0f);
  EXPECT_EQ(out.windows[75], 1.0f);
  EXPECT_EQ(out.windows[10], 11.0f);
  for (int i = 11; i <= 64; ++i) EXPECT_EQ(out.windows[i], 12.0f) << i;
  EXPECT_EQ(out.windows[65], 11.0f);
}

TEST(SmoothHarmonic, OrderOneWindowIsCentredAtTheEndNotTheMiddle) {
  const std::vector<float> input = Deviations();
  const Outputs out = Smooth(input, 1, 0.75f);
  ExpectSameOutputs(ReferenceSmoothing(input, 76, 76, 0.75f), out);
  // A window centred like the whole span would give another curve.
  const Outputs middle = ReferenceSmoothing(input, 76, 38, 0.75f);
  EXPECT_FALSE(SameBits(middle.smooth, out.smooth));
}

TEST(SmoothHarmonic, OrderZeroIsTheWholeSpanCurveAndTouchesNothingElse) {
  const std::vector<float> input = Deviations([](int i) { return i % 7 == 3; });
  const Outputs out = Smooth(input, 0, 0.75f);
  EXPECT_TRUE(SameBits(out.fit, out.smooth));
  EXPECT_TRUE(SameBits(ReferenceSmoothing(input, 76, 38, 0.75f).fit, out.fit));
  EXPECT_TRUE(SameBits(std::vector<float>(Count, 789.0f), out.windows));
  EXPECT_TRUE(SameBits(input, out.values));
  // The curve holds a value at the missing years too.
  EXPECT_NE(out.fit[3], Missing);
  EXPECT_NE(out.fit[3], 0.0f);
}

TEST(SmoothHarmonic, CoverageEqualToTheThresholdIsAccepted) {
  // Every 4th year missing: each window of 12 holds 9 values, the whole span 57 of 76 = 0.75.
  const std::vector<float> input = Deviations([](int i) { return i % 4 == 3; });
  const Outputs out = Smooth(input, 6, 0.75f);
  for (int i = 0; i < Count; ++i) {
    EXPECT_TRUE(SameBits(CoveringWindows(i, 12), out.windows[i])) << i;
    EXPECT_NE(out.smooth[i], Missing) << i;
  }
  ExpectSameOutputs(ReferenceSmoothing(input, 12, 2, 0.75f), out);
  EXPECT_NE(out.fit[0], 0.0f);
}

TEST(SmoothHarmonic, SeriesComesBackMarkersExactValuesThroughTheResidual) {
  const std::vector<float> input = Deviations([](int i) { return i % 4 == 3; });
  const Outputs out = Smooth(input, 6, 0.75f);
  int changed = 0;
  for (int i = 0; i < Count; ++i) {
    if (input[i] == Missing) {
      EXPECT_TRUE(SameBits(Missing, out.values[i])) << i;
      continue;
    }
    const float residual = static_cast<float>(static_cast<long double>(input[i]) - out.fit[i]);
    const float restored = static_cast<float>(static_cast<long double>(out.fit[i]) + residual);
    EXPECT_TRUE(SameBits(restored, out.values[i])) << i;
    changed += restored != input[i];
  }
  // The round trip through the residual is not the identity on this series.
  EXPECT_GT(changed, 0);
}

TEST(SmoothHarmonic, EveryWindowRejectedGivesMarkersAndZeroCounts) {
  // Every 3rd year missing: each window of 12 holds 8 values (0.667) and the whole span 51 of 76
  // (0.671), so at 0.67 the whole span is fitted and no window is.
  const std::vector<float> input = Deviations([](int i) { return i % 3 == 2; });
  const Outputs out = Smooth(input, 6, 0.67f);
  EXPECT_TRUE(SameBits(std::vector<float>(Count, Missing), out.smooth));
  EXPECT_TRUE(SameBits(std::vector<float>(Count, 0.0f), out.windows));
  ExpectSameOutputs(ReferenceSmoothing(input, 12, 2, 0.67f), out);
  EXPECT_NE(out.fit[0], 0.0f);
}

TEST(SmoothHarmonic, WholeSpanBelowTheThresholdGivesTheZeroCurve) {
  const std::vector<float> input = Deviations([](int i) { return i % 3 == 2; });
  for (int order : {0, 2}) {
    SCOPED_TRACE(order);
    const Outputs out = Smooth(input, order, 0.7f);
    EXPECT_TRUE(SameBits(std::vector<float>(Count, 0.0f), out.fit));
    EXPECT_TRUE(SameBits(input, out.values));
  }
  EXPECT_TRUE(SameBits(std::vector<float>(Count, 0.0f), Smooth(input, 0, 0.7f).smooth));
  // Windows of 38 hold 25 or 26 values: all below 0.7.
  EXPECT_TRUE(SameBits(std::vector<float>(Count, Missing), Smooth(input, 2, 0.7f).smooth));
}

TEST(SmoothHarmonic, ValueWhoseResidualEqualsTheMarkerComesBack) {
  // Learn the whole-span curve first, then choose as marker the residual of year 10: the marker
  // occurs nowhere in the series, so the curve stays the same.
  const std::vector<float> input = Deviations();
  const Outputs first = Smooth(input, 0, 0.75f);
  const float marker = static_cast<float>(static_cast<long double>(input[10]) - first.fit[10]);
  ASSERT_EQ(std::count(input.begin(), input.end(), marker), 0);

  std::vector<float> values = input;
  std::vector<float> fit(Count), smooth(Count), windows(Count);
  SmoothHarmonic(values, 6, fit, smooth, windows, marker, 0.75f);
  EXPECT_TRUE(SameBits(first.fit, fit));
  const float restored = static_cast<float>(static_cast<long double>(fit[10]) + marker);
  EXPECT_TRUE(SameBits(restored, values[10]));
  EXPECT_NE(values[10], marker);
}

TEST(SmoothHarmonic, FailuresRaiseTheArithmeticErrorAndLeaveTheSeries) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<float> nanSample = Deviations();
  nanSample[40] = nan;
  struct Case {
    const char* name;
    std::vector<float> values;
    int order;
    float threshold;
  };
  const Case cases[] = {
      {"empty series", {}, 0, 0.75f},
      {"empty series, order 1", {}, 1, 0.75f},
      {"order above the count", Deviations(), 77, 0.75f},
      {"NaN threshold", Deviations(), 6, nan},
      {"NaN sample", nanSample, 6, 0.75f},
      // The first twelve years missing: the first window has no value and is accepted at 0.
      {"empty window accepted", Deviations([](int i) { return i < 12; }), 6, 0.0f},
      {"empty window accepted below 0", Deviations([](int i) { return i < 12; }), 6, -1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<float> values = c.values;
    std::vector<float> fit(values.size()), smooth(values.size()), windows(values.size());
    EXPECT_EQ(FloatErrorOf([&] {
                SmoothHarmonic(values, c.order, fit, smooth, windows, Missing, c.threshold);
              }),
              InvalidOperation);
    // NaN compares unequal, so compare the bits.
    EXPECT_TRUE(SameBits(c.values, values));
  }
}

TEST(SmoothHarmonic, NegativeOrderAndUnequalSpansAreRejected) {
  std::vector<float> values = Deviations();
  std::vector<float> full(Count), shorter(Count - 1), longer(Count + 1);
  EXPECT_THROW(SmoothHarmonic(values, -1, full, full, full, Missing, 0.75f), std::invalid_argument);
  EXPECT_THROW(SmoothHarmonic(values, 6, shorter, full, full, Missing, 0.75f),
               std::invalid_argument);
  EXPECT_THROW(SmoothHarmonic(values, 6, full, longer, full, Missing, 0.75f),
               std::invalid_argument);
  EXPECT_THROW(SmoothHarmonic(values, 6, full, full, shorter, Missing, 0.75f),
               std::invalid_argument);
  EXPECT_TRUE(SameBits(Deviations(), values));
}

}  // namespace
}  // namespace fof2
