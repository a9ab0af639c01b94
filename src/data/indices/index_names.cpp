// The standard indices and the rule of a user's names.
#include "data/indices/index_names.h"

#include <algorithm>
#include <array>

namespace fof2 {

namespace {

constexpr std::array<std::string_view, 8> Standard = {"f107obs", "f107adj", "f30", "f15",
                                                      "f8",      "f3_2",    "sn",  "ap"};

std::size_t Rank(std::string_view name) {
  return static_cast<std::size_t>(std::find(Standard.begin(), Standard.end(), name) -
                                  Standard.begin());
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::span<const std::string_view> StandardIndexNames() { return Standard; }

bool IsIndexName(std::string_view name) {
  if (name.empty() || name.size() > 32 || !IsLetter(name.front())) return false;
  for (char c : name) {
    if (!IsLetter(c) && !(c >= '0' && c <= '9') && c != '_') return false;
  }
  return !name.ends_with("_days") && name != "date" && name != "year" && name != "month" &&
         name != AveragedFluxName;
}

bool ComesBefore(std::string_view a, std::string_view b) {
  return Rank(a) < Rank(b) && Rank(a) < Standard.size();
}

}  // namespace fof2
