// The mean of decimal or binary values computed exactly, rounded once to a double: a fraction of
// arbitrary-precision integers, so no sum is rounded on the way.
#pragma once

#include <memory>
#include <string_view>

namespace fof2 {

class ExactMean {
 public:
  ExactMean();
  ~ExactMean();
  ExactMean(ExactMean&&) noexcept;
  ExactMean& operator=(ExactMean&&) noexcept;

  // A shortest decimal text (index_text.h); a float, exactly.
  void AddDecimal(std::string_view shortest);
  void AddFloat(float value);

  int Count() const { return count_; }
  // The sum over the count rounded to the nearest double, ties to even; 0 when there is none.
  double Mean() const;

 private:
  struct Sum;
  std::unique_ptr<Sum> sum_;
  int count_ = 0;
};

// numerator / denominator (denominator > 0) rounded to the nearest double, ties to even; the
// digits are decimal texts of whole numbers, the numerator with an optional '-'. For tests.
double RoundedQuotient(std::string_view numerator, std::string_view denominator);

}  // namespace fof2
