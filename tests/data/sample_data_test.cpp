// The shipped sample in sample/: every file in its exact format, plausible values, and tables
// that are the least-squares lines of the monthly files they come with.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "data/median_file.h"
#include "data/regression_table.h"
#include "data/year_span.h"
#include "support/files.h"
#include "test_files.h"

namespace fof2 {
namespace {

using test::TextOf;

const std::string kSampleDir = test::SourcePath("sample/");

std::vector<MedianRecord> SampleRecords(int month) {
  const std::string path = kSampleDir + MedianFileName(month);
  test::FilePtr in(std::fopen(path.c_str(), "r"));
  EXPECT_TRUE(in) << path << " is missing";
  if (!in) return {};
  return ScanMedianRecords(in.get(), path).records;
}

RegressionTable SampleTable(const char* name) {
  RegressionTable table;
  EXPECT_EQ(LoadRegressionTable(kSampleDir + name, table), 12) << name;
  return table;
}

TEST(SampleData, MedianFilesAreWrittenExactlyAsTheToolWritesThem) {
  for (int month = 1; month <= 12; ++month) {
    SCOPED_TRACE(MedianFileName(month));
    const std::vector<MedianRecord> records = SampleRecords(month);
    ASSERT_GT(records.size(), 50u);
    test::FilePtr out(std::tmpfile());
    ASSERT_TRUE(out);
    for (const MedianRecord& r : records)
      WriteMedianLine(out.get(), "copy", r.Year, r.F107, r.Fof2);
    // Same bytes: every line is a whole record in the writer's format, nothing else is in the file.
    EXPECT_EQ(TextOf(out.get()), test::ReadFile(kSampleDir + MedianFileName(month)));
    for (std::size_t k = 0; k < records.size(); ++k) {
      const MedianRecord& r = records[k];
      EXPECT_GE(r.Year, FirstYear);
      EXPECT_LE(r.Year, LastYear);
      if (k > 0) {
        EXPECT_LT(records[k - 1].Year, r.Year) << "years must ascend";
      }
      for (const int gap : {1969, 1993, 1994, 2011}) EXPECT_NE(r.Year, gap);
      EXPECT_GE(r.F107, 60.0f) << r.Year;
      EXPECT_LE(r.F107, 300.0f) << r.Year;
      EXPECT_GE(r.Fof2, 3.0f) << r.Year;
      EXPECT_LE(r.Fof2, 13.5f) << r.Year;
    }
  }
}

// Medians of the observed daily flux, picked by hand from the source file (sorted descending,
// the (n div 2)-th value): October 1957 from 31 days, February 2023 from 28.
TEST(SampleData, FluxMediansAreTheObservedOnes) {
  const auto october = SampleRecords(10);
  ASSERT_FALSE(october.empty());
  EXPECT_EQ(october.front().Year, 1957);
  EXPECT_EQ(october.front().F107, 282.2f);
  const auto february = SampleRecords(2);
  ASSERT_FALSE(february.empty());
  EXPECT_EQ(february.back().Year, 2023);
  EXPECT_EQ(february.back().F107, 164.1f);
  // Before October 1957 there is no flux, so January starts in 1958.
  EXPECT_EQ(SampleRecords(1).front().Year, 1958);
}

TEST(SampleData, TablesAreWrittenExactlyAsTheToolWritesThem) {
  for (const char* name : {F2TableFileName, NeTableFileName}) {
    SCOPED_TRACE(name);
    const RegressionTable t = SampleTable(name);
    test::FilePtr out(std::tmpfile());
    ASSERT_TRUE(out);
    for (std::size_t i = 0; i < 12; ++i) {
      WriteRegressionLine(out.get(), "copy", static_cast<int>(i) + 1, t.A[i], t.B[i], t.R2[i],
                          t.Corr[i]);
    }
    EXPECT_EQ(TextOf(out.get()), test::ReadFile(kSampleDir + name));
  }
}

// The line of each month, fitted here again in long double from the values as read.
struct Fit {
  long double a, b, r2, corr;
};

Fit LeastSquares(const std::vector<long double>& x, const std::vector<long double>& y) {
  const long double n = static_cast<long double>(x.size());
  long double mx = 0, my = 0;
  for (std::size_t k = 0; k < x.size(); ++k) mx += x[k], my += y[k];
  mx /= n, my /= n;
  long double sxx = 0, syy = 0, sxy = 0;
  for (std::size_t k = 0; k < x.size(); ++k) {
    sxx += (x[k] - mx) * (x[k] - mx);
    syy += (y[k] - my) * (y[k] - my);
    sxy += (x[k] - mx) * (y[k] - my);
  }
  const long double a = sxy / sxx;
  return {a, my - a * mx, sxy * sxy / (sxx * syy), sxy / std::sqrt(sxx * syy)};
}

TEST(SampleData, TablesFitTheMonthlyFiles) {
  const RegressionTable f2 = SampleTable(F2TableFileName);
  const RegressionTable ne = SampleTable(NeTableFileName);
  for (int month = 1; month <= 12; ++month) {
    SCOPED_TRACE(MedianFileName(month));
    const std::size_t i = static_cast<std::size_t>(month - 1);
    std::vector<long double> flux, fof2, density;
    for (const MedianRecord& r : SampleRecords(month)) {
      flux.push_back(r.F107);
      fof2.push_back(r.Fof2);
      density.push_back(static_cast<long double>(r.Fof2) * r.Fof2 * 1e6L / 81.0L);
    }
    struct Check {
      const RegressionTable& table;
      Fit fit;
    };
    for (const Check& c :
         {Check{f2, LeastSquares(flux, fof2)}, Check{ne, LeastSquares(flux, density)}}) {
      // Six printed decimals and float storage limit the agreement.
      EXPECT_NEAR(c.table.A[i], c.fit.a, 1e-5L * std::fabs(c.fit.a) + 1e-6L);
      EXPECT_NEAR(c.table.B[i], c.fit.b, 1e-5L * std::fabs(c.fit.b) + 1e-6L);
      EXPECT_NEAR(c.table.R2[i], c.fit.r2, 2e-6L);
      EXPECT_NEAR(c.table.Corr[i], c.fit.corr, 2e-6L);
    }
    // A fit a researcher would take for real: fof2 follows the flux, not perfectly.
    EXPECT_GE(f2.R2[i], 0.6f);
    EXPECT_LE(f2.R2[i], 0.95f);
    EXPECT_GT(f2.A[i], 0.0f);
    EXPECT_GT(ne.A[i], 0.0f);
  }
}

}  // namespace
}  // namespace fof2
