// The median pick of the monthly median builder, and the kHz-to-MHz store of the fof2 values.
#include "prepare/select_median.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <ios>
#include <utility>
#include <vector>

#include "prepare/year_medians.h"

namespace fof2 {
namespace {

struct MedianCase {
  std::vector<float> values;
  float median;
};

// The (n div 2)-th largest value, equal values counted separately.
const MedianCase kMedianCases[] = {
    {{5.0f, 6.0f, 7.0f, 8.0f}, 7.0f},              // even n: the upper of the two middle values
    {{8.0f, 5.0f, 7.0f, 6.0f}, 7.0f},              // whatever the order
    {{70.0f, 80.0f, 90.0f}, 90.0f},                // n = 3: the largest
    {{90.0f, 70.0f, 80.0f}, 90.0f},                //
    {{3.0f, 9.0f}, 9.0f},                          // two values: the larger
    {{9.0f, 3.0f}, 9.0f},                          //
    {{4.5f}, 4.5f},                                // one value: itself
    {{5.0f, 5.0f, 5.0f, 5.0f}, 5.0f},              // all equal
    {{1.0f, 2.0f, 3.0f, 4.0f, 5.0f}, 4.0f},        // n = 5: the second largest
    {{6.0f, 1.0f, 5.0f, 2.0f, 4.0f, 3.0f}, 4.0f},  // n = 6: the third largest
    {{9.0f, 1.0f, 9.0f, 1.0f, 1.0f, 1.0f}, 1.0f},  // equal values counted separately
    {{2.0f, 1.0f, 2.0f, 1.0f}, 2.0f},
    {{1.0f, 0x1.000002p+0f, 1.0f}, 0x1.000002p+0f},  // compared as the 32-bit values
};

TEST(SelectMedian, PicksTheHalfCountThLargestValue) {
  for (const MedianCase& c : kMedianCases) {
    std::vector<float> values = c.values;
    const float median = SelectMedian(values);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(median), std::bit_cast<std::uint32_t>(c.median))
        << "list of " << c.values.size() << " values starting " << c.values[0] << ": got "
        << std::hexfloat << median << ", expected " << c.median;
  }
}

// Every value of the builder's lists is a sample of the input: the pick may reorder, never change.
TEST(SelectMedian, ReordersWithoutChangingTheValues) {
  std::vector<float> values = {3.0f, 1.0f, 4.0f, 1.0f, 5.0f, 9.0f, 2.0f, 6.0f};
  std::vector<float> sortedBefore = values;
  std::sort(sortedBefore.begin(), sortedBefore.end());
  SelectMedian(values);
  std::sort(values.begin(), values.end());
  EXPECT_EQ(values, sortedBefore);
}

// The pick of the stored files: the exchange sort that brings the n div 2 largest values to the
// front in descending order, written out. Lists of every length the builder meets (up to 155
// values a month), with many repeated values, in random order.
TEST(SelectMedian, PicksWhatThePartialExchangeSortPicks) {
  std::uint64_t state = 1948;
  const auto next = [&state] {  // splitmix64
    std::uint64_t z = (state += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
  };
  for (std::size_t n = 1; n <= 160; ++n) {
    for (int round = 0; round < 20; ++round) {
      const std::uint64_t distinct = 1 + next() % (2 * n);
      std::vector<float> values(n);
      for (float& v : values) v = 0.5f + static_cast<float>(next() % distinct) * 0.25f;
      std::vector<float> sorted = values;
      for (std::size_t i = 0; i < n / 2; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
          if (sorted[i] < sorted[j]) std::swap(sorted[i], sorted[j]);
        }
      }
      const float expected = n == 1 ? sorted[0] : sorted[n / 2 - 1];
      const float median = SelectMedian(values);
      ASSERT_EQ(std::bit_cast<std::uint32_t>(median), std::bit_cast<std::uint32_t>(expected))
          << n << " values, round " << round << ": got " << std::hexfloat << median << ", expected "
          << expected;
    }
  }
}

// Independent reference for the store: the exact product of the kHz value and the double 0.001,
// rounded to the 64-bit significand of the extended type and then to the 24 bits of a float, each
// time to nearest with ties to even.
__extension__ typedef unsigned __int128 Wide;

Wide RoundToBits(Wide x, int bits) {
  int width = 0;
  for (Wide y = x; y != 0; y >>= 1) ++width;
  if (width <= bits) return x;
  const int drop = width - bits;
  Wide kept = x >> drop;
  const Wide rest = x & ((Wide{1} << drop) - 1);
  const Wide half = Wide{1} << (drop - 1);
  if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
  return kept << drop;
}

float ReferenceMegahertz(int kHz) {
  int exponent = 0;
  const double fraction = std::frexp(0.001, &exponent);  // 0.001 = fraction * 2^exponent
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const Wide product =
      RoundToBits(RoundToBits(Wide{mantissa} * static_cast<unsigned>(kHz), 64), 24);
  // At most 24 significant bits: exact as a double and as a float.
  return static_cast<float>(std::ldexp(static_cast<double>(product), exponent - 53));
}

TEST(Fof2Megahertz, MatchesTheExactRoundingForEveryPositiveValue) {
  int mismatches = 0;
  for (int kHz = 1; kHz <= 32767; ++kHz) {
    const float got = detail::Fof2Megahertz(static_cast<std::int16_t>(kHz));
    const float expected = ReferenceMegahertz(kHz);
    if (std::bit_cast<std::uint32_t>(got) != std::bit_cast<std::uint32_t>(expected) &&
        ++mismatches <= 5) {
      ADD_FAILURE() << kHz << " kHz: got " << std::hexfloat << got << ", expected " << expected;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(Fof2Megahertz, KnownValues) {
  EXPECT_EQ(detail::Fof2Megahertz(7250),
            7.25f);  // exact: printed "%4.1f" it is " 7.2" (ties to even)
  EXPECT_EQ(detail::Fof2Megahertz(5000), 5.0f);
  EXPECT_EQ(detail::Fof2Megahertz(12340), 12.34f);
}

}  // namespace
}  // namespace fof2
