// Writes a full synthetic 76-year daily archive (record, index and station files), the same
// bytes for the same seed, for timing the monthly median builder.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "data/daily_record.h"
#include "split_mix_random.h"

namespace {

constexpr int FirstYear = 1948;
constexpr int LastYear = 2023;
constexpr std::size_t RecordSize = 2512;

using Random = fof2::bench::SplitMixRandom;

int DaysInMonth(int year, int month) {
  static constexpr std::array<int, 12> lengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && year % 4 == 0 ? 29 : lengths[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
long DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The solar cycle as a smooth ~10.9-year swing of F10.7 between about 68 and 230 sfu, with the
// 27-day rotation on top; `t` in fractional years.
double QuietFlux(double t, long day) {
  const double phase = 2.0 * std::numbers::pi * (t - 1954.3) / 10.9;
  const double cycle = std::pow(0.5 - 0.5 * std::cos(phase), 1.4);
  const double rotation = 0.12 * cycle * std::sin(2.0 * std::numbers::pi * day / 27.0);
  return 68.0 + 162.0 * cycle * (1.0 + rotation);
}

struct Options {
  std::filesystem::path root;
  std::uint64_t seed = 1948;
};

// A stored fof2 value in kHz: mostly a measured value, now and then none (0 or -1).
int Fof2Kilohertz(Random& random, double mhz) {
  if (random.Chance(0.03)) return random.Chance(0.5) ? 0 : -1;
  const double khz = std::round(1000.0 * (mhz + random.Noise(0.35)));
  return static_cast<int>(std::clamp(khz, 1500.0, 16000.0));
}

struct Counts {
  long records = 0;
  long missingRecords = 0;
  long indexFiles = 0;
  long stationFiles = 0;
  long bytes = 0;
};

class ArchiveWriter {
 public:
  ArchiveWriter(const Options& options) : random_(options.seed), root_(options.root) {
    recordRoot_ = root_ / "drive_f" / "d-disk" / "dbi";
    indexFolder_ = root_ / "drive_d" / "2024" / "zelvar.v53" / "ggf" / "gfz";
    stationFolder_ = root_ / "drive_d" / "2024" / "zelvar.v53" / "ggf" / "Canada";
    std::filesystem::create_directories(indexFolder_);
    std::filesystem::create_directories(stationFolder_);
  }

  void WriteYear(int year) {
    std::filesystem::create_directories(recordRoot_ / std::to_string(year));
    std::string index;
    std::string station;
    // The GFZ list as a user cuts it: one year keeps the list's header lines.
    if (year == LastYear) index = GfzHeader();
    for (int month = 1; month <= 12; ++month) {
      // A month whose index carries no flux at all, and a month without any record file.
      const bool noFlux = (year == 1951 && month == 7) || (year == 1948 && month == 3);
      const bool noRecords = year == 1962 && month == 8;
      for (int day = 1; day <= DaysInMonth(year, month); ++day) {
        const long epochDay = DaysFromCivil(year, month, day);
        const double t = year + (month - 1 + (day - 1) / 31.0) / 12.0;
        double flux = QuietFlux(t, epochDay) + random_.Noise(6.0);
        flux = std::max(flux, 64.0);
        const bool fluxMissing = noFlux || random_.Chance(year < 1950 ? 0.10 : 0.01);
        AppendIndexRow(index, year, month, day, epochDay, fluxMissing ? -1.0 : flux);
        AppendStationRow(station, year, month, day, flux);
        if (noRecords || random_.Chance(0.04)) {
          ++counts_.missingRecords;
          continue;
        }
        WriteRecord(year, month, day, flux);
      }
    }
    WriteText(indexFolder_ / ("gfz_" + std::to_string(year) + ".dat"), index);
    ++counts_.indexFiles;
    WriteText(stationFolder_ / ("ca_" + std::to_string(year) + ".dat"), station);
    ++counts_.stationFiles;
  }

  const Counts& counts() const { return counts_; }

 private:
  static std::string GfzHeader() {
    return "# PURPOSE: This file distributes the geomagnetic planetary three-hour index Kp and "
           "associated geomagnetic indices as well as relevant solar indices.\n"
           "# LICENSE: CC BY 4.0, except for the sunspot numbers contained in this file, which "
           "have the CC BY-NC 4.0 license\n"
           "# Synthetic rows for timing; the layout of the published daily list.\n"
           "#YYY MM DD  days  days_m  Bsr dB    Kp1    Kp2    Kp3    Kp4    Kp5    Kp6    Kp7    "
           "Kp8  ap1  ap2  ap3  ap4  ap5  ap6  ap7  ap8    Ap  SN F10.7obs F10.7adj D\n";
  }

  // One row of 28 numbers in the column layout of the GFZ list; F10.7obs is the 26th.
  void AppendIndexRow(std::string& out, int year, int month, int day, long epochDay, double flux) {
    static constexpr std::array<int, 28> apOfThird = {0,   2,   3,   4,   5,   6,   7,   9,  12, 15,
                                                      18,  22,  27,  32,  39,  48,  56,  67, 80, 94,
                                                      111, 132, 154, 179, 207, 236, 300, 400};
    const long days = epochDay - DaysFromCivil(1932, 1, 1);
    const long bartels = epochDay - DaysFromCivil(1832, 2, 8);
    char row[256];
    int n = std::snprintf(row, sizeof row, "%4d %02d %02d%6ld%8.1f%5ld%3ld", year, month, day, days,
                          days + 0.5, bartels / 27 + 1, bartels % 27 + 1);
    int apSum = 0;
    std::array<int, 8> ap{};
    for (int k = 0; k < 8; ++k) {
      const int third = static_cast<int>(random_.Uniform() * random_.Uniform() * 27.0);
      ap[k] = apOfThird[third];
      apSum += ap[k];
      n += std::snprintf(row + n, sizeof row - n, "%7.3f", third / 3.0);
    }
    for (int k = 0; k < 8; ++k) n += std::snprintf(row + n, sizeof row - n, "%5d", ap[k]);
    const int sunspots = static_cast<int>(std::max(0.0, 1.1 * (flux - 66.0) + random_.Noise(8.0)));
    const double adjusted =
        flux < 0 ? -1.0
                 : flux * (1.0 + 0.033 * std::cos(2.0 * std::numbers::pi * (month - 1) / 12.0));
    std::snprintf(row + n, sizeof row - n, "%6d%4d%9.1f%9.1f%2d\n", apSum / 8, sunspots, flux,
                  adjusted, flux < 0 ? 2 : 0);
    out += row;
  }

  void AppendStationRow(std::string& out, int year, int month, int day, double flux) {
    char row[64];
    std::snprintf(row, sizeof row, "%d %d %d %.2f\n", year, month, day,
                  0.02 * flux + random_.Noise(0.3));
    out += row;
  }

  // A record of the day: the date, an overview value and five fof2 values in kHz, around a
  // seasonal level that rises with the flux; the other bytes are filler.
  void WriteRecord(int year, int month, int day, double flux) {
    std::array<std::byte, RecordSize> bytes;
    for (std::size_t i = 0; i < RecordSize; i += 8) {
      const std::uint64_t r = random_.Next();
      std::memcpy(bytes.data() + i, &r, std::min<std::size_t>(8, RecordSize - i));
    }
    fof2::DailyRecord record;
    record.Year = static_cast<std::int16_t>(year);
    record.Month = static_cast<std::int16_t>(month);
    record.Day = static_cast<std::int16_t>(day);
    const double winter = std::cos(2.0 * std::numbers::pi * (month - 1) / 12.0);
    const double level = 4.2 + (0.028 + 0.008 * winter) * flux - 0.003 * (year - FirstYear);
    record.OverviewValue = static_cast<std::int16_t>(Fof2Kilohertz(random_, level * 0.8));
    for (std::int16_t& value : record.Fof2Values) {
      value = static_cast<std::int16_t>(Fof2Kilohertz(random_, level));
    }
    fof2::EncodeDailyRecord(record, bytes);
    char name[32];
    std::snprintf(name, sizeof name, "%d%02d%02d.dbi", year, month, day);
    WriteBytes(recordRoot_ / std::to_string(year) / name, bytes.data(), bytes.size());
    ++counts_.records;
  }

  void WriteText(const std::filesystem::path& path, const std::string& text) {
    WriteBytes(path, text.data(), text.size());
  }

  void WriteBytes(const std::filesystem::path& path, const void* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) {
      std::fprintf(stderr, "fof2_make_archive: cannot write %s: %s\n", path.c_str(),
                   std::strerror(errno));
      std::exit(1);
    }
    counts_.bytes += static_cast<long>(size);
  }

  Random random_;
  std::filesystem::path root_;
  std::filesystem::path recordRoot_;
  std::filesystem::path indexFolder_;
  std::filesystem::path stationFolder_;
  Counts counts_;
};

int Usage() {
  std::fputs(
      "usage: fof2_make_archive DIR [--seed N]\n"
      "Writes a synthetic daily archive for 1948-2023 below DIR: DIR/drive_f (record files)\n"
      "and DIR/drive_d (index and station files). Point the tool at it with\n"
      "FOF2TREND_DRIVE_F=DIR/drive_f FOF2TREND_DRIVE_D=DIR/drive_d. Existing files of the\n"
      "same names are overwritten; nothing else is touched.\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--seed" && i + 1 < argc) {
      char* end = nullptr;
      options.seed = std::strtoull(argv[++i], &end, 10);
      if (*end != '\0') return Usage();
    } else if (!arg.empty() && arg[0] != '-' && options.root.empty()) {
      options.root = arg;
    } else {
      return Usage();
    }
  }
  if (options.root.empty()) return Usage();
  try {
    ArchiveWriter writer(options);
    for (int year = FirstYear; year <= LastYear; ++year) writer.WriteYear(year);
    const Counts& c = writer.counts();
    std::printf(
        "%ld record files (%ld days without one), %ld index files, %ld station files, %.1f MB "
        "below %s (seed %llu)\n",
        c.records, c.missingRecords, c.indexFiles, c.stationFiles, c.bytes / 1e6,
        options.root.c_str(), static_cast<unsigned long long>(options.seed));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fof2_make_archive: %s\n", e.what());
    return 1;
  }
  return 0;
}
