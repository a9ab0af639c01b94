// Writes 76 years (1948 to 2023) of a synthetic 5-minute fof2 series in the GIRO tabulated
// layout, about 8 million rows, the same bytes for the same seed, for timing import-ionosonde.
// Usage: fof2_make_giro_series FILE [--seed N]
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>

#include "data/ionosonde/utc_time.h"
#include "split_mix_random.h"

namespace {

using Random = fof2::bench::SplitMixRandom;

// A score as GIRO gives them: mostly automatic 70 to 100, some low, some unknown, some manual.
int Score(Random& random) {
  const double u = random.Uniform();
  if (u < 0.03) return -1;
  if (u < 0.08) return 999;
  if (u < 0.18) return static_cast<int>(random.Uniform() * 50);
  return 70 + static_cast<int>(random.Uniform() * 31);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: fof2_make_giro_series FILE [--seed N]\n");
    return 2;
  }
  std::uint64_t seed = 1948;
  if (argc == 4 && std::strcmp(argv[2], "--seed") == 0) seed = std::strtoull(argv[3], nullptr, 10);
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  std::fputs(
      "# GIRO-style tabulated ionospheric characteristics (synthetic)\n"
      "# (a synthetic benchmark series: the values are made up, the station does not exist)\n"
      "# Location: GEO 40.1N 255.3E, URSI-Code QZ421, synthetic station\n"
      "# Instrument: Digisonde, Model: synthetic\n"
      "# Query for measurement intervals of time:\n"
      "# 1948-01-01T00:00:00.000Z - 2024-01-01T00:00:00.000Z\n"
      "#\n"
      "# CS is the autoscaling confidence score (0 to 100, 999 when scaled by hand, -1 when "
      "unknown)\n"
      "# foF2 [MHz] - the critical frequency of the F2 layer\n"
      "#\n"
      "#Time                     CS   foF2 QD\n",
      out);
  Random random(seed);
  const char* qualifiers[] = {"//", "//", "//", "/_", "AO", "//", "D/", "//"};
  const std::int64_t first = fof2::DaysFromCivil({1948, 1, 1});
  const std::int64_t last = fof2::DaysFromCivil({2023, 12, 31});
  std::string day;
  long rows = 0;
  for (std::int64_t d = first; d <= last; ++d) {
    const fof2::CivilDate date = fof2::CivilFromDays(d);
    const double season = std::cos(2 * std::numbers::pi * (date.month - 1) / 12.0);
    day.clear();
    for (int minute = 0; minute < 24 * 60; minute += 5) {
      // Local noon near 19 UT (UT-5): fof2 peaks in the afternoon, higher in winter.
      const double hour = minute / 60.0;
      const double diurnal = std::cos(2 * std::numbers::pi * (hour - 19.0) / 24.0);
      const double mhz = 5.0 + 0.8 * season + 2.5 * diurnal + (random.Uniform() - 0.5);
      const int score = Score(random);
      char value[16];
      if (random.Uniform() < 0.02) {
        std::snprintf(value, sizeof value, "---");
      } else {
        std::snprintf(value, sizeof value, "%.3f", std::max(0.5, mhz));
      }
      // One row in 50 a few seconds off the minute, as some sounders time their ionograms.
      const char* seconds = random.Uniform() < 0.02 ? "07.250" : "00.000";
      char row[96];
      const int n = std::snprintf(row, sizeof row, "%04d-%02d-%02dT%02d:%02d:%sZ %4d %6s %s\n",
                                  date.year, date.month, date.day, minute / 60, minute % 60,
                                  seconds, score, value, qualifiers[random.Next() % 8]);
      day.append(row, static_cast<std::size_t>(n));
      ++rows;
    }
    std::fwrite(day.data(), 1, day.size(), out);
  }
  if (std::fclose(out) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  std::fprintf(stderr, "%ld rows\n", rows);
  return 0;
}
