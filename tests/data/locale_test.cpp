// Both file kinds keep the decimal point when the process runs under a locale with a comma, as
// the window does once its toolkit has set the desktop locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "data/median_file.h"
#include "data/regression_table.h"
#include "test_files.h"

namespace fof2 {
namespace {

using test::SameBits;
using test::StreamOf;
using test::TextOf;

class RussianLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "ru_RU.UTF-8"), nullptr)
        << "the ru_RU.UTF-8 locale is needed (scripts/install-deps generates it)";
    // The locale really has a decimal comma, or these tests would prove nothing.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%4.1f", 7.5);
    ASSERT_STREQ(probe, " 7,5");
  }
  void TearDown() override { std::setlocale(LC_ALL, previous_.c_str()); }

 private:
  std::string previous_;
};

TEST_F(RussianLocale, MedianFilesKeepThePoint) {
  test::FilePtr out(std::tmpfile());
  ASSERT_TRUE(out);
  WriteMedianLine(out.get(), "fixture", 1950, 72.3f, 9.8f);
  EXPECT_EQ(TextOf(out.get()), "1950  72.3  9.8\n");

  const auto records =
      ScanMedianRecords(StreamOf("1950  72.3  9.8\n1951 100.5 10.5\n").get(), "fixture").records;
  ASSERT_EQ(records.size(), 2u);
  EXPECT_TRUE(SameBits(0x1.213334p+6f, records[0].F107));
  EXPECT_TRUE(SameBits(0x1.39999ap+3f, records[0].Fof2));
  EXPECT_TRUE(SameBits(100.5f, records[1].F107));
}

TEST_F(RussianLocale, RegressionTablesKeepThePoint) {
  test::FilePtr out(std::tmpfile());
  ASSERT_TRUE(out);
  WriteRegressionLine(out.get(), "fixture", 1, 0.5f, -1.25f, 0.942625f, 0.970889f);
  EXPECT_EQ(TextOf(out.get()), "1 0.500000 -1.250000 0.942625 0.970889\n");

  RegressionTable table;
  EXPECT_EQ(ReadRegressionTable(StreamOf("1 0.5 -1.25 0.942625 0.970889\n").get(), table), 1);
  EXPECT_TRUE(SameBits(0.5f, table.A[0]));
  EXPECT_TRUE(SameBits(-1.25f, table.B[0]));
  EXPECT_TRUE(SameBits(0.942625f, table.R2[0]));
  EXPECT_TRUE(SameBits(0.970889f, table.Corr[0]));
}

}  // namespace
}  // namespace fof2
