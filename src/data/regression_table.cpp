// Reading and writing the regression tables with the C library's own conversions.
#include "data/regression_table.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "data/c_locale.h"
#include "data/input_file.h"
#include "storage/errno_text.h"
#include "storage/file_error.h"
#include "text/messages.h"

namespace fof2 {

namespace {

std::string SystemReason() { return ErrnoText(errno); }

}  // namespace

int ReadRegressionTable(std::FILE* in, RegressionTable& table) {
  const CLocaleScope cLocale;
  int complete = 0;
  for (std::size_t i = 0; i < 12; ++i) {
    int month = 0;  // read and discarded: the i-th group is month index i whatever it says
    // scanf stores each field as it converts it, so a group that breaks off keeps the fields
    // before the break; the field it stopped at is not consumed and stops every later group too.
    if (std::fscanf(in, "%d %f %f %f %f", &month, &table.A[i], &table.B[i], &table.R2[i],
                    &table.Corr[i]) == 5) {
      ++complete;
    }
  }
  return complete;
}

int LoadRegressionTable(const std::string& fileName, RegressionTable& table) {
  const OpenedInput in = OpenInputFile(fileName);
  if (!in.file) throw FileError(fileName, in.problem);
  RegressionTable read = table;
  const int complete = ReadRegressionTable(in.file.get(), read);
  // A read error leaves the caller's table as it was.
  if (std::ferror(in.file.get())) {
    throw FileError(fileName, TrFormat("could not be read ({1})", {SystemReason()}));
  }
  table = read;
  return complete;
}

void WriteRegressionLine(std::FILE* out, const std::string& name, int month, float a, float b,
                         float r2, float corr) {
  const CLocaleScope cLocale;
  if (std::fprintf(out, "%d %f %f %f %f\n", month, static_cast<double>(a), static_cast<double>(b),
                   static_cast<double>(r2), static_cast<double>(corr)) < 0 ||
      std::fflush(out) != 0 || std::ferror(out)) {
    throw FileError(name, TrFormat("could not be written ({1})", {SystemReason()}));
  }
}

}  // namespace fof2
