// Prints each chart operation as one TAB-separated line the moment it is issued.
#pragma once

#include <cstdio>

#include "cli/batch_output.h"

namespace fof2 {

class OpsPrinter : public BatchOutput {
 public:
  // Warnings go to `err`, so that the operations on `out` are the same with and without them.
  OpsPrinter(std::FILE* out, std::FILE* err) : out_(out), err_(err) {}

  void ClearSeries(Chart chart, int series) override;
  void AddPoint(Chart chart, int series, double x, double y, std::string_view label,
                Colour colour) override;
  void SetTitle(Chart chart, std::string_view text) override;
  void AppendLog(std::string_view line) override;
  void Warn(std::string_view message) override;
  void Finish() override;
  void ReportError(std::string_view message) override;

 private:
  void Line(std::initializer_list<std::string_view> fields);

  std::FILE* out_;
  std::FILE* err_;
};

}  // namespace fof2
