// The trend map as a value: which years a cell takes (the season across the year's end, a month
// below the count, a missing index or Ap month), the order of the cells and their independence
// from the threads, the split halves, the spans, the proxy ranking and the CSV's shape.
#include "views/trend_map/trend_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "views/trend_map/proxy_ranking.h"
#include "views/trend_map/trend_map_csv.h"
#include "views/trend_map/trend_span.h"

namespace fof2 {
namespace {

// A median that names its month and hour: month + hour/100 + year/10⁴ MHz.
double MedianOf(int year, int month, int hour) { return month + hour / 100.0 + year / 1e4; }
double FluxOf(int year, int month) { return 100 + 50 * std::sin(0.6 * year + month) + month; }
double ApOf(int year, int month) { return 10 + (year * 7 + month * 3) % 13; }

// Every month and hour of the years, counts of 20, with the index "flux" and the Ap.
TrendMapInputs Inputs(int first, int last) {
  std::vector<HourlyMedian> rows;
  for (int y = first; y <= last; ++y) {
    for (int m = 1; m <= 12; ++m) {
      for (int h = 0; h < 24; ++h) {
        rows.push_back({y, m, h, MedianOf(y, m, h), 20, 1, 2});
      }
    }
  }
  MonthlySeries flux("flux");
  MonthlySeries ap{std::string(ApIndexName)};
  for (int y = first - 1; y <= last; ++y) {
    for (int m = 1; m <= 12; ++m) {
      flux.Set(y, m, FluxOf(y, m));
      ap.Set(y, m, ApOf(y, m));
    }
  }
  return {MedianGrid(rows, 10), {flux, ap}};
}

const MapPeriod& Period(const char* name) { return MapPeriods()[*MapPeriodNamed(name)]; }

std::vector<double> Years(const std::vector<RegressionPoint>& points) {
  std::vector<double> years;
  for (const RegressionPoint& p : points) years.push_back(p.year);
  return years;
}

TEST(TrendMapCells, ASeasonCrossesTheYearsEndAndNeedsEveryMonth) {
  std::vector<HourlyMedian> rows;
  for (int y = 1960; y <= 1963; ++y) {
    for (int m = 1; m <= 12; ++m) {
      for (int h = 5; h <= 6; ++h) {
        // February 1962 at hour 5 is over 9 days only.
        const int count = y == 1962 && m == 2 && h == 5 ? 9 : 10;
        rows.push_back({y, m, h, MedianOf(y, m, h), count, 1, 2});
      }
    }
  }
  const MedianGrid grid(rows, 10);
  MonthlySeries flux("flux");
  for (int y = 1959; y <= 1963; ++y) {
    for (int m = 1; m <= 12; ++m) {
      if (!(y == 1961 && m == 4)) flux.Set(y, m, FluxOf(y, m));  // April 1961 has no value
    }
  }
  const YearSpan span{1960, 1963};
  // DJF of 1960 would need December 1959, which has no median; 1962 lacks February at hour 5.
  const std::vector<RegressionPoint> winter =
      CellPoints(grid, flux, nullptr, Period("DJF"), 5, span);
  EXPECT_EQ((std::vector<double>{1961, 1963}), Years(winter));
  EXPECT_EQ((MedianOf(1960, 12, 5) + MedianOf(1961, 1, 5) + MedianOf(1961, 2, 5)) / 3,
            winter[0].fof2);
  EXPECT_EQ((FluxOf(1960, 12) + FluxOf(1961, 1) + FluxOf(1961, 2)) / 3, winter[0].proxy);
  EXPECT_FALSE(IsAvailable(winter[0].ap));
  // December 1960 serves DJF of 1961 though the span begins in 1961.
  EXPECT_EQ((std::vector<double>{1961, 1962, 1963}),
            Years(CellPoints(grid, flux, nullptr, Period("DJF"), 6, {1961, 1963})));
  EXPECT_EQ((std::vector<double>{1960, 1961, 1963}),
            Years(CellPoints(grid, flux, nullptr, Period("02"), 5, span)));
  EXPECT_EQ((std::vector<double>{1960, 1962, 1963}),
            Years(CellPoints(grid, flux, nullptr, Period("MAM"), 6, span)));
  EXPECT_EQ((std::vector<double>{1960, 1963}),
            Years(CellPoints(grid, flux, nullptr, Period("year"), 5, span)));
  const std::vector<RegressionPoint> april = CellPoints(grid, flux, nullptr, Period("04"), 6, span);
  EXPECT_EQ((std::vector<double>{1960, 1962, 1963}), Years(april));
  EXPECT_EQ(MedianOf(1962, 4, 6), april[1].fof2);
  EXPECT_EQ(FluxOf(1962, 4), april[1].proxy);
}

TEST(TrendMapCells, OnlyTheApModelNeedsTheMonthsAp) {
  TrendMapInputs inputs = Inputs(1960, 1963);
  MonthlySeries ap{std::string(ApIndexName)};
  for (int y = 1959; y <= 1963; ++y) {
    for (int m = 1; m <= 12; ++m) {
      if (!(y == 1962 && m == 7)) ap.Set(y, m, ApOf(y, m));
    }
  }
  const MonthlySeries& flux = *inputs.Index("flux");
  const std::vector<RegressionPoint> summer =
      CellPoints(inputs.medians, flux, &ap, Period("JJA"), 0, {1960, 1963});
  EXPECT_EQ((std::vector<double>{1960, 1961, 1963}), Years(summer));
  EXPECT_EQ((ApOf(1961, 6) + ApOf(1961, 7) + ApOf(1961, 8)) / 3, summer[1].ap);
  EXPECT_EQ(4u, CellPoints(inputs.medians, flux, nullptr, Period("JJA"), 0, {1960, 1963}).size());
}

TrendMapRequest Request(YearSpan years) {
  TrendMapRequest request;
  request.proxies = {"flux", std::string(ApIndexName)};
  request.models = {RegressionModel::Linear, RegressionModel::Ap};
  request.periods = {*MapPeriodNamed("DJF"), *MapPeriodNamed("07")};
  request.hours = {0, 13, 23};
  request.years = years;
  return request;
}

TEST(TrendMap, CellsComeInTheRequestsOrderAndDoNotDependOnTheThreads) {
  const TrendMapInputs inputs = Inputs(1960, 1985);
  TrendMapRequest request = Request({1960, 1985});
  const TrendMap one = ComputeTrendMap(inputs, request);
  ASSERT_EQ(2u * 2 * 2 * 3, one.cells.size());
  for (std::size_t p = 0; p < 2; ++p) {
    for (std::size_t m = 0; m < 2; ++m) {
      for (std::size_t t = 0; t < 2; ++t) {
        for (std::size_t h = 0; h < 3; ++h) {
          const TrendMapCell& cell = one.At(p, m, t, h);
          EXPECT_EQ(p, cell.proxy);
          EXPECT_EQ(m, cell.model);
          EXPECT_EQ(t, cell.period);
          EXPECT_EQ(h, cell.hour);
        }
      }
    }
  }
  // The ap cell of the flux at July, 13 h is the analysis of its own points.
  const TrendMapCell& cell = one.At(0, 1, 1, 1);
  const CellTrend alone = AnalyseCell(
      RegressionModel::Ap, CellPoints(inputs.medians, *inputs.Index("flux"),
                                      inputs.Index(ApIndexName), Period("07"), 13, {1960, 1985}));
  EXPECT_EQ(26, cell.whole.n);
  EXPECT_EQ(alone.trend.hr.p, cell.whole.trend.hr.p);
  EXPECT_EQ(alone.joint.se, cell.whole.joint.se);
  EXPECT_TRUE(cell.halves.empty());

  request.workers = 7;
  EXPECT_EQ(TrendMapCsv(one), TrendMapCsv(ComputeTrendMap(inputs, request)));
}

TEST(TrendMap, ASplitFitsEachHalfAnew) {
  const TrendMapInputs inputs = Inputs(1960, 1985);
  TrendMapRequest request = Request({1960, 1985});
  request.split = 1970;
  const TrendMap map = ComputeTrendMap(inputs, request);
  const TrendMapCell& cell = map.At(0, 0, 0, 2);  // flux, linear, DJF, 23 h
  ASSERT_EQ(2u, cell.halves.size());
  EXPECT_EQ(1961, cell.halves[0].firstYear);  // DJF of 1960 needs December 1959's median
  EXPECT_EQ(1969, cell.halves[0].lastYear);
  EXPECT_EQ(1970, cell.halves[1].firstYear);
  EXPECT_EQ(1985, cell.halves[1].lastYear);
  const CellTrend second = AnalyseCell(
      RegressionModel::Linear,
      CellPoints(inputs.medians, *inputs.Index("flux"), nullptr, Period("DJF"), 23, {1970, 1985}));
  EXPECT_EQ(second.trend.ols.slope, cell.halves[1].trend.ols.slope);
  EXPECT_EQ(second.fit.r2, cell.halves[1].fit.r2);
}

TEST(TrendMap, ABadRequestIsRefusedBeforeAnyCell) {
  const TrendMapInputs inputs = Inputs(1960, 1970);
  TrendMapRequest request = Request({1960, 1970});
  request.proxies = {"flux", "mgii"};
  EXPECT_THROW(ComputeTrendMap(inputs, request), std::invalid_argument);
  for (const int split : {1960, 1971}) {
    request = Request({1960, 1970});
    request.split = split;
    EXPECT_THROW(ComputeTrendMap(inputs, request), std::invalid_argument) << split;
  }
  const TrendMapInputs noAp{inputs.medians, {inputs.indices[0]}};
  request = Request({1960, 1970});
  request.proxies = {"flux"};
  EXPECT_THROW(ComputeTrendMap(noAp, request), std::invalid_argument);
  request.models = {RegressionModel::Quadratic};
  EXPECT_EQ(6u, ComputeTrendMap(noAp, request).cells.size());
}

TEST(TrendSpans, EverySpanOfTheLeastLengthInOrderEachFittedAnew) {
  const TrendMapInputs inputs = Inputs(1960, 1969);
  TrendSpanRequest request;
  request.proxy = "flux";
  request.model = RegressionModel::Quadratic;
  request.period = *MapPeriodNamed("SON");
  request.hour = 4;
  request.years = {1960, 1969};
  request.minYears = 8;
  request.workers = 3;
  const std::vector<TrendSpanRow> rows = ComputeTrendSpans(inputs, request);
  const std::pair<int, int> expected[] = {{1960, 1967}, {1960, 1968}, {1960, 1969},
                                          {1961, 1968}, {1961, 1969}, {1962, 1969}};
  ASSERT_EQ(std::size(expected), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(expected[i].first, rows[i].firstYear);
    EXPECT_EQ(expected[i].second, rows[i].lastYear);
    const CellTrend alone =
        AnalyseCell(RegressionModel::Quadratic,
                    CellPoints(inputs.medians, *inputs.Index("flux"), nullptr, Period("SON"), 4,
                               {rows[i].firstYear, rows[i].lastYear}));
    EXPECT_EQ(alone.n, rows[i].cell.n);
    EXPECT_EQ(alone.trend.ols.slope, rows[i].cell.trend.ols.slope);
    EXPECT_EQ(alone.fit.c, rows[i].cell.fit.c);
  }
  request.minYears = 11;
  EXPECT_TRUE(ComputeTrendSpans(inputs, request).empty());
}

// A cell whose trend and halves are set by hand.
CellTrend Analysed(double r2, double low, double high) {
  CellTrend cell;
  cell.n = 30;
  cell.fit.r2 = r2;
  cell.trend.serial.ciLow = low;
  cell.trend.serial.ciHigh = high;
  cell.trend.ols.slope = (low + high) / 2;
  return cell;
}

TEST(ProxyRanking, MedianR2SignificantShareAndOneSignPerModel) {
  TrendMap map;
  map.request.proxies = {"f107obs", "f30"};
  map.request.models = {RegressionModel::Linear};
  map.request.periods = {0};
  map.request.hours = {0, 1, 2, 3};
  CellTrend failed;
  failed.n = 2;
  failed.error = "too few";
  const CellTrend cells[2][4] = {
      {Analysed(0.5, 1, 3), Analysed(0.7, -2, 1), Analysed(0.6, -3, -1), failed},
      {Analysed(0.9, -1, 1), Analysed(0.8, -1, 1), Analysed(0.85, 0.5, 2), Analysed(0.95, -4, -2)},
  };
  // Halves' slopes: f107obs +,+ / +,− / −,− ; f30 +,+ / 0,+ / +,+ / −,+.
  const double halves[2][4][2] = {{{1, 2}, {1, -1}, {-1, -2}, {0, 0}},
                                  {{1, 2}, {0, 1}, {1, 1}, {-1, 1}}};
  for (std::size_t p = 0; p < 2; ++p) {
    for (std::size_t h = 0; h < 4; ++h) {
      TrendMapCell cell{p, 0, 0, h, cells[p][h], {}};
      for (const double slope : halves[p][h]) {
        CellTrend half;
        half.trend.ols.slope = slope;
        cell.halves.push_back(half);
      }
      map.cells.push_back(cell);
    }
  }
  const std::vector<ProxyRanking> ranking = RankProxies(map);
  ASSERT_EQ(2u, ranking.size());
  const ProxyRanking& f30 = ranking[0];  // the higher median r2 first
  EXPECT_EQ(1u, f30.proxy);
  EXPECT_EQ(4, f30.analysed);
  EXPECT_DOUBLE_EQ(0.875, f30.medianR2);
  EXPECT_EQ(2, f30.significant);
  EXPECT_EQ(0.5, f30.significantShare);
  EXPECT_EQ(4, f30.compared);
  EXPECT_EQ(2, f30.oneSign);
  const ProxyRanking& obs = ranking[1];
  EXPECT_EQ(4, obs.cells);
  EXPECT_EQ(3, obs.analysed);
  EXPECT_EQ(0.6, obs.medianR2);
  EXPECT_EQ(2, obs.significant);
  EXPECT_EQ(3, obs.compared);  // the failed cell is left out
  EXPECT_EQ(2, obs.oneSign);
  EXPECT_DOUBLE_EQ(2.0 / 3, obs.oneSignShare);
}

TEST(TrendMapCsv, TheColumnsAndEmptyFields) {
  const TrendMapInputs inputs = Inputs(1960, 1965);
  TrendMapRequest request;
  request.proxies = {"flux"};
  request.models = {RegressionModel::Linear, RegressionModel::Quadratic};
  request.periods = {*MapPeriodNamed("year")};
  request.hours = {7};
  request.years = {1960, 1964};  // five years: enough for the linear model only
  const std::string csv = TrendMapCsv(ComputeTrendMap(inputs, request));
  const std::string header =
      "proxy,model,period,hour,n,first_year,last_year,mean_fof2,r2,a,b,c,d,slope,slope_se,slope_p,"
      "slope_ci_low,slope_ci_high,r1,n_eff,eff_ci_low,eff_ci_high,sen_slope,sen_ci_low,"
      "sen_ci_high,mk_z,mk_p,hr_p,slope_percent,joint_slope,joint_se,joint_p,years_to_detect,"
      "error\n";
  ASSERT_EQ(0u, csv.find(header));
  const std::string rows = csv.substr(header.size());
  const std::size_t end = rows.find('\n');
  const std::string linear = rows.substr(0, end);
  EXPECT_EQ(0u, linear.find("flux,linear,year,7,5,1960,1964,")) << linear;
  EXPECT_NE(std::string::npos, linear.find(",,,")) << "c and d are empty: " << linear;
  EXPECT_EQ(',', linear.back()) << "no error";
  EXPECT_EQ("flux,quadratic,year,7,5" + std::string(29, ',') +
                "5 years where the quadratic model needs at least 6\n",
            rows.substr(end + 1));

  std::vector<TrendSpanRow> spans = {{1960, 1964, AnalyseCell(RegressionModel::Ap, {})}};
  EXPECT_EQ(
      "first_year,last_year,n,slope,slope_ci_low,slope_ci_high,slope_p,eff_ci_low,eff_ci_high,"
      "sen_slope,mk_p,r2,error\n1960,1964,0,,,,,,,,,,0 years where the ap model needs at least 6\n",
      TrendSpanCsv(spans));
  EXPECT_EQ("0.1", ShortestNumber(0.1));
  EXPECT_EQ("-2.5e-05", ShortestNumber(-2.5e-5));
  EXPECT_EQ("", ShortestNumber(NotAvailable));
}

}  // namespace
}  // namespace fof2
