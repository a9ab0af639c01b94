// Fuzzes the month trend view on a fuzzed monthly file with fuzzed tables, for any selectable
// month, regression and trend order. Ending with one of the system's errors is a correct outcome.
// Input: three bytes choosing month, regression and order, then the Ne table, the fof2 table and
// the monthly file, separated by lines "====".
#include "views/month_trend.h"

#include <cstdint>
#include <string>

#include "analysis/float_arithmetic.h"
#include "data/median_file.h"
#include "data/regression_table.h"
#include "memory_stream.h"
#include "storage/file_error.h"
#include "views/recording_sink.h"

namespace {

fof2::RegressionTable TableFrom(const std::string& text) {
  fof2::RegressionTable table;
  auto stream = fof2::fuzz::OpenMemory(text);
  fof2::ReadRegressionTable(stream.get(), table);
  return table;
}

// Cuts the text before the next separator line off `rest`; all of it when there is none.
std::string NextPart(std::string& rest) {
  static const std::string separator = "\n====\n";
  const auto at = rest.find(separator);
  std::string part = rest.substr(0, at);
  rest = at == std::string::npos ? std::string() : rest.substr(at + separator.size());
  return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  fof2::MonthTrendSelection selection;
  selection.monthIndex = data[0] % 12;
  selection.regression = data[1] % 2 ? fof2::Regression::Ne : fof2::Regression::Fof2;
  selection.trendOrder = data[2] % 20 + 1;
  std::string rest(reinterpret_cast<const char*>(data) + 3, size - 3);
  const auto neTable = TableFrom(NextPart(rest));
  const auto f2Table = TableFrom(NextPart(rest));
  const std::string& medianText = rest;

  fof2::RecordingSink sink;
  try {
    auto stream = fof2::fuzz::OpenMemory(medianText);
    const auto records = fof2::ScanMedianRecords(stream.get(), "fuzzed.dat").records;
    fof2::DrawMonthTrend(fof2::ComputeMonthTrend(records, neTable, f2Table, selection), sink);
  } catch (const fof2::FloatError&) {
  } catch (const fof2::FileError&) {
  }
  return 0;
}
