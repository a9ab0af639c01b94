// Exact means on Boost.Multiprecision's integers and fractions.
#include "data/indices/exact_mean.h"

#include <algorithm>
#include <boost/multiprecision/cpp_int.hpp>
#include <cmath>
#include <string>

namespace fof2 {

namespace {

namespace mp = boost::multiprecision;

// p / q for p >= 0, q > 0, rounded to the nearest double, ties to even: the quotient's first 54
// bits, then the last of them and whether anything is left decide the rounding. The values of
// the index table are far inside the range of normal doubles.
double Quotient(mp::cpp_int p, mp::cpp_int q) {
  if (p == 0) return 0;
  // p·2^shift / q lies in [2^53, 2^55).
  const long shift = 54 - (static_cast<long>(mp::msb(p)) - static_cast<long>(mp::msb(q)));
  if (shift >= 0) {
    p <<= static_cast<unsigned>(shift);
  } else {
    q <<= static_cast<unsigned>(-shift);
  }
  mp::cpp_int quotient;
  mp::cpp_int remainder;
  mp::divide_qr(p, q, quotient, remainder);
  bool sticky = remainder != 0;
  long exponent = -shift;
  if (mp::msb(quotient) == 54) {  // 55 bits: one more falls off
    sticky = sticky || mp::bit_test(quotient, 0);
    quotient >>= 1;
    ++exponent;
  }
  // 54 bits: 53 kept and the one after them.
  const bool half = mp::bit_test(quotient, 0);
  quotient >>= 1;
  ++exponent;
  if (half && (sticky || mp::bit_test(quotient, 0))) ++quotient;
  return std::ldexp(quotient.convert_to<double>(), static_cast<int>(exponent));
}

double SignedQuotient(const mp::cpp_int& p, const mp::cpp_int& q) {
  return p < 0 ? -Quotient(-p, q) : Quotient(p, q);
}

}  // namespace

struct ExactMean::Sum {
  mp::cpp_rational value = 0;
};

ExactMean::ExactMean() : sum_(std::make_unique<Sum>()) {}
ExactMean::~ExactMean() = default;
ExactMean::ExactMean(ExactMean&&) noexcept = default;
ExactMean& ExactMean::operator=(ExactMean&&) noexcept = default;

void ExactMean::AddDecimal(std::string_view shortest) {
  const std::size_t point = shortest.find('.');
  std::string digits(shortest);
  unsigned fraction = 0;
  if (point != std::string_view::npos) {
    digits.erase(point, 1);
    fraction = static_cast<unsigned>(shortest.size() - point - 1);
  }
  // A leading 0 ("0.16" gives "016") would make the digits octal to cpp_int.
  const std::size_t sign = digits.starts_with('-') ? 1 : 0;
  const std::size_t first = std::min(digits.find_first_not_of('0', sign), digits.size() - 1);
  digits.erase(sign, first - sign);
  sum_->value += mp::cpp_rational(mp::cpp_int(digits), mp::pow(mp::cpp_int(10), fraction));
  ++count_;
}

void ExactMean::AddFloat(float value) {
  int exponent = 0;
  const float fraction = std::frexp(value, &exponent);
  // value = significand · 2^(exponent − 24), the significand a whole number of 24 bits.
  const auto significand = static_cast<long>(std::ldexp(fraction, 24));
  exponent -= 24;
  mp::cpp_int numerator = significand;
  mp::cpp_int denominator = 1;
  if (exponent >= 0) {
    numerator <<= static_cast<unsigned>(exponent);
  } else {
    denominator <<= static_cast<unsigned>(-exponent);
  }
  sum_->value += mp::cpp_rational(numerator, denominator);
  ++count_;
}

double ExactMean::Mean() const {
  if (count_ == 0) return 0;
  const mp::cpp_rational mean = sum_->value / count_;
  return SignedQuotient(mp::numerator(mean), mp::denominator(mean));
}

double RoundedQuotient(std::string_view numerator, std::string_view denominator) {
  return SignedQuotient(mp::cpp_int(std::string(numerator)), mp::cpp_int(std::string(denominator)));
}

}  // namespace fof2
