// The stored type's shortest spelling, on std::to_chars (locale-independent).
#include "views/stored_number.h"

#include <array>
#include <charconv>
#include <cmath>

namespace fof2 {

std::string StoredNumberText(double value, Stored stored) {
  if (std::isnan(value)) return "nan";
  std::array<char, 400> buffer;  // the fixed digits of any integral double
  const auto narrow = static_cast<float>(value);
  std::to_chars_result result{};
  if (stored == Stored::Integer && std::trunc(value) == value) {
    result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                           std::chars_format::fixed);
  } else if (stored == Stored::Float && static_cast<double>(narrow) == value) {
    result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), narrow);
  } else {
    result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  }
  return std::string(buffer.data(), result.ptr);
}

}  // namespace fof2
