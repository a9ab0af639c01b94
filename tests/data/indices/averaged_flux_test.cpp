// F10.7P of a run of days: hand-computed means, the 41-day minimum, days without their own flux,
// and the sliding sum against the sum in day order.
#include "data/indices/averaged_flux.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "analysis/float_arithmetic.h"

namespace fof2 {
namespace {

constexpr float None = -1.0f;

// Runs of 81 days (one wanted day, the centre, index 40) and what its F10.7P is.
TEST(AveragedFlux, OneDayByHand) {
  struct Case {
    const char* name;
    std::vector<float> flux;
    std::optional<float> expected;
  };
  // The 40 days before of 100 and the centre 141: mean 4141/41 = 101.
  std::vector<float> fortyOne(81, None);
  for (std::size_t i = 0; i < 40; ++i) fortyOne[i] = 100.0f;
  fortyOne[40] = 141.0f;
  std::vector<float> forty = fortyOne;  // one day of 100 fewer
  forty[0] = None;
  std::vector<float> zeroes = fortyOne;  // zero is no value: still 41 values
  for (std::size_t i = 41; i < 81; i += 2) zeroes[i] = 0.0f;
  std::vector<float> noOwnFlux(81, 100.0f);
  noOwnFlux[40] = 0.0f;
  std::vector<float> spread(81, 100.0f);  // (120 + (80·100 + 120)/81) / 2
  spread[40] = 120.0f;
  const Case cases[] = {
      {"81 equal days", std::vector<float>(81, 150.0f), 150.0f},
      {"41 values, the least taken", fortyOne, 121.0f},  // (141 + 101) / 2
      {"40 values", forty, std::nullopt},
      {"zeros and negatives are no values", zeroes, 121.0f},
      {"the day has no flux of its own", noOwnFlux, std::nullopt},
      {"a mean that is not exact", spread, StoreFloat((Extended{120} + Extended{8120} / 81) / 2)},
  };
  for (const Case& c : cases) {
    const std::vector<std::optional<float>> result = AveragedFlux(c.flux);
    ASSERT_EQ(result.size(), 1u) << c.name;
    EXPECT_EQ(result[0], c.expected) << c.name;
  }
  EXPECT_EQ(StoreFloat((Extended{120} + Extended{8120} / 81) / 2), 0x1.b87e6cp+6f);
}

// A step from 119 to 200 under a window: day d after the step has the mean 159 + d, exactly.
TEST(AveragedFlux, WindowSlidesOneDayAtATime) {
  std::vector<float> flux(40, 119.0f);
  flux.resize(40 + 31 + 40, 200.0f);
  const std::vector<std::optional<float>> result = AveragedFlux(flux);
  ASSERT_EQ(result.size(), 31u);
  for (int d = 1; d <= 31; ++d) {
    EXPECT_EQ(result[static_cast<std::size_t>(d - 1)], 179.5f + static_cast<float>(d) / 2) << d;
  }
  EXPECT_TRUE(AveragedFlux(std::vector<float>(80, 100.0f)).empty());
}

// The sum in day order, computed afresh for each day.
std::vector<std::optional<float>> Direct(const std::vector<float>& flux) {
  std::vector<std::optional<float>> result;
  for (std::size_t d = 0; d + 80 < flux.size(); ++d) {
    Extended sum = 0;
    int n = 0;
    for (std::size_t i = d; i <= d + 80; ++i) {
      if (flux[i] > 0) {
        sum += flux[i];
        ++n;
      }
    }
    const float own = flux[d + 40];
    if (own > 0 && n >= 41) {
      result.push_back(StoreFloat((own + sum / n) / 2));
    } else {
      result.push_back(std::nullopt);
    }
  }
  return result;
}

TEST(AveragedFlux, SlidingSumIsTheSumInDayOrderBitForBit) {
  unsigned state = 2024;
  const auto next = [&state](unsigned range) {
    state = state * 1103515245u + 12345u;
    return (state >> 8) % range;
  };
  struct Case {
    const char* name;
    float small;  // a value put into the middle of the run
  };
  // In range the slide is exact; a value outside it makes every day be summed afresh.
  const Case cases[] = {{"fluxes as measured", 65.3f},
                        {"a tiny flux", std::ldexp(1.0f, -20) * 1.3f},
                        {"a huge flux", 3.0e7f}};
  for (const Case& c : cases) {
    std::vector<float> flux;
    for (int i = 0; i < 446; ++i) {
      flux.push_back(next(6) == 0 ? None : 60.0f + static_cast<float>(next(300000)) / 997.0f);
    }
    flux[200] = c.small;
    const auto expected = Direct(flux);
    const auto result = AveragedFlux(flux);
    ASSERT_EQ(result.size(), expected.size()) << c.name;
    int values = 0;
    for (std::size_t d = 0; d < result.size(); ++d) {
      ASSERT_EQ(result[d].has_value(), expected[d].has_value()) << c.name << " day " << d;
      if (!result[d]) continue;
      ++values;
      EXPECT_EQ(std::bit_cast<std::uint32_t>(*result[d]),
                std::bit_cast<std::uint32_t>(*expected[d]))
          << c.name << " day " << d << std::hexfloat << ": " << *result[d] << " vs "
          << *expected[d];
    }
    EXPECT_GT(values, 300) << c.name;
  }
}

}  // namespace
}  // namespace fof2
