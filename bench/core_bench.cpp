// Micro benchmarks of the core: the straight line, the harmonic smoothing, the month trend view
// (with and without its file read), the reading of one monthly median file and the trend
// statistics.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/harmonic_smoothing.h"
#include "analysis/line_fit.h"
#include "analysis/trend_statistics.h"
#include "data/median_file.h"
#include "data/regression_table.h"
#include "data/year_span.h"
#include "views/month_trend.h"
#include "views/month_trend_statistics.h"
#include "views/recording_sink.h"

namespace {

using namespace fof2;

// A month of all 76 years: F10.7 through three solar cycles, fof2 linear in it with a small
// downward trend and a deterministic wobble; the figures of a mid-latitude winter month.
std::vector<MedianRecord> SyntheticMonth() {
  std::vector<MedianRecord> records;
  for (int year = FirstYear; year <= LastYear; ++year) {
    const double phase = 2.0 * std::numbers::pi * (year - 1954.3) / 10.9;
    const double f107 = 70.0 + 150.0 * (0.5 - 0.5 * std::cos(phase));
    const double fof2 =
        2.19 + 0.039 * f107 - 0.003 * (year - FirstYear) + 0.3 * std::sin(year * 1.7);
    records.push_back({year, static_cast<float>(std::round(f107 * 10) / 10),
                       static_cast<float>(std::round(fof2 * 10) / 10)});
  }
  return records;
}

// January's lines of the shipped sample tables.
RegressionTable F2Table() {
  RegressionTable t;
  t.A.fill(0.039065f);
  t.B.fill(2.191236f);
  t.R2.fill(0.928544f);
  t.Corr.fill(0.963610f);
  return t;
}

RegressionTable NeTable() {
  RegressionTable t;
  t.A.fill(7633.969238f);
  t.B.fill(-275902.843750f);
  t.R2.fill(0.942625f);
  t.Corr.fill(0.970889f);
  return t;
}

// A deviation in kHz for year slot i: a small downward trend under a wobble.
float SyntheticDeviation(int i) {
  return static_cast<float>(-3.0 * i + 300.0 * std::sin(i * 1.7) + 120.0 * std::cos(i * 0.4));
}

// The deviations by year slot, with the gaps of a real series.
std::vector<float> SyntheticDeviations() {
  std::vector<float> values(YearCount);
  for (int i = 0; i < YearCount; ++i) values[i] = SyntheticDeviation(i);
  for (int gap : {21, 45, 46, 63}) values[gap] = MissingValue;
  return values;
}

// Counts the operations and keeps nothing: the view's own cost.
class CountingSink : public ChartSink {
 public:
  void ClearSeries(Chart, int) override { ++ops; }
  void AddPoint(Chart, int, double x, double y, std::string_view, Colour) override {
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
    ++ops;
  }
  void SetTitle(Chart, std::string_view) override { ++ops; }
  void AppendLog(std::string_view) override { ++ops; }
  void Warn(std::string_view) override {}
  long ops = 0;
};

// The twelve monthly files of SyntheticMonth in a folder of their own, removed at the end.
class MedianFolder {
 public:
  MedianFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fof2-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    folder_ = pattern;
    const std::vector<MedianRecord> records = SyntheticMonth();
    for (int month = 1; month <= 12; ++month) {
      const std::string name = (folder_ / MedianFileName(month)).string();
      std::FILE* out = std::fopen(name.c_str(), "w");
      if (!out) throw std::runtime_error("cannot write " + name);
      for (const MedianRecord& r : records) WriteMedianLine(out, name, r.Year, r.F107, r.Fof2);
      std::fclose(out);
    }
  }
  ~MedianFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::string path() const { return folder_.string(); }

 private:
  std::filesystem::path folder_;
};

void BM_FitLine76(benchmark::State& state) {
  std::vector<FitPair> pairs;
  for (int i = 0; i < YearCount; ++i)
    pairs.push_back({Extended(FirstYear + i), SyntheticDeviation(i)});
  const bool withQuality = state.range(0) != 0;
  for (auto _ : state) {
    LineFit fit = FitLine(pairs, withQuality);
    benchmark::DoNotOptimize(fit);
  }
  state.SetLabel(withQuality ? "with R2 and Corr" : "line only");
}
BENCHMARK(BM_FitLine76)->Arg(0)->Arg(1);

void BM_SmoothHarmonic(benchmark::State& state) {
  const int order = static_cast<int>(state.range(0));
  const std::vector<float> input = SyntheticDeviations();
  std::vector<float> values = input;
  std::vector<float> fit(YearCount), smooth(YearCount), windows(YearCount);
  for (auto _ : state) {
    // A restored sample may differ in its last bit: start every run from the same series.
    std::copy(input.begin(), input.end(), values.begin());
    SmoothHarmonic(values, order, fit, smooth, windows, MissingValue, MonthTrendMinimumCoverage);
    benchmark::DoNotOptimize(smooth.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SmoothHarmonic)->Arg(1)->Arg(6)->Arg(20);

void BM_ReadMedianFile(benchmark::State& state) {
  MedianFolder folder;
  for (auto _ : state) {
    MedianReading reading = ReadMedianFile(folder.path(), 1);
    benchmark::DoNotOptimize(reading.records.data());
  }
}
BENCHMARK(BM_ReadMedianFile);

// The whole change of month as the window runs it: clear, read the file, compute, draw.
template <class Sink>
void BM_BuildMonthTrend(benchmark::State& state) {
  MedianFolder folder;
  const RegressionTable ne = NeTable();
  const RegressionTable f2 = F2Table();
  const Regression regression = state.range(0) == 0 ? Regression::Fof2 : Regression::Ne;
  const MonthTrendSelection selection{0, regression, static_cast<int>(state.range(1))};
  for (auto _ : state) {
    Sink sink;
    BuildMonthTrend(sink, folder.path(), ne, f2, selection);
    benchmark::DoNotOptimize(sink);
  }
  state.SetLabel(regression == Regression::Fof2 ? "fof2 regression" : "Ne regression");
}
BENCHMARK(BM_BuildMonthTrend<CountingSink>)
    ->Args({0, 1})
    ->Args({0, 6})
    ->Args({0, 20})
    ->Args({1, 6});
BENCHMARK(BM_BuildMonthTrend<RecordingSink>)->Args({0, 6});

// The computation alone, on records already read: every value the view shows.
void BM_ComputeMonthTrend(benchmark::State& state) {
  const std::vector<MedianRecord> records = SyntheticMonth();
  const RegressionTable ne = NeTable();
  const RegressionTable f2 = F2Table();
  const MonthTrendSelection selection{0, Regression::Fof2, static_cast<int>(state.range(0))};
  for (auto _ : state) {
    MonthTrend trend = ComputeMonthTrend(records, ne, f2, selection);
    benchmark::DoNotOptimize(trend);
  }
}
BENCHMARK(BM_ComputeMonthTrend)->Arg(6);

// The drawing alone, of a value already computed.
void BM_DrawMonthTrend(benchmark::State& state) {
  const MonthTrend trend =
      ComputeMonthTrend(SyntheticMonth(), NeTable(), F2Table(),
                        {0, Regression::Fof2, static_cast<int>(state.range(0))});
  for (auto _ : state) {
    CountingSink sink;
    DrawMonthTrend(trend, sink);
    benchmark::DoNotOptimize(sink.ops);
  }
}
BENCHMARK(BM_DrawMonthTrend)->Arg(6);

// The statistics of one 76-point series alone: least squares, Sen's 2850 pairwise slopes,
// Mann-Kendall and the Hamed-Rao rank autocorrelations.
void BM_TrendStatistics76(benchmark::State& state) {
  std::vector<TrendPoint> points;
  for (int i = 0; i < YearCount; ++i) {
    points.push_back({static_cast<double>(FirstYear + i), SyntheticDeviation(i)});
  }
  for (auto _ : state) {
    TrendStatistics statistics = ComputeTrendStatistics(points);
    benchmark::DoNotOptimize(statistics);
  }
}
BENCHMARK(BM_TrendStatistics76);

// What `fof2trend stats` computes: the 24 rows (12 months, both regressions) from the files, each
// a whole month trend view and its statistics.
void BM_TrendStatisticsTable(benchmark::State& state) {
  MedianFolder folder;
  const RegressionTable ne = NeTable();
  const RegressionTable f2 = F2Table();
  const std::vector<int> months = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  const std::vector<Regression> both = {Regression::Fof2, Regression::Ne};
  for (auto _ : state) {
    auto rows =
        ComputeTrendStatisticsTable(folder.path(), ne, f2, months, both, MonthTrendSelection{});
    if (rows.size() != 24 || !rows.back().error.empty()) state.SkipWithError("a row failed");
    benchmark::DoNotOptimize(rows.data());
  }
  state.SetLabel("24 rows");
}
BENCHMARK(BM_TrendStatisticsTable)->Unit(benchmark::kMillisecond);

}  // namespace

// The view must run through without an arithmetic error on the synthetic month, or the figures
// would time an early exit.
static bool MonthRunsWhole() {
  fof2::RecordingSink sink;
  const auto records = SyntheticMonth();
  for (const fof2::Regression regression : {fof2::Regression::Fof2, fof2::Regression::Ne}) {
    for (int order : {1, 6, 20}) {
      fof2::DrawMonthTrend(
          fof2::ComputeMonthTrend(records, NeTable(), F2Table(), {0, regression, order}), sink);
    }
  }
  return true;
}

int main(int argc, char** argv) {
  try {
    MonthRunsWhole();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fof2_bench_core: the synthetic month does not run whole: %s\n", e.what());
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
