// The names of the daily indices: those the formats read, in the order of the daily table's
// columns, and the names a user may give an index of his own.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace fof2 {

// f107obs, f107adj, f30, f15, f8, f3_2, sn, ap: the table's first columns, in this order.
std::span<const std::string_view> StandardIndexNames();

// F10.7P: computed from f107obs, never a column of the table.
inline constexpr std::string_view AveragedFluxName = "f107p";

// Letters, digits and '_', beginning with a letter, at most 32 characters, not ending in "_days"
// (the monthly table's count columns) and not "date", "year", "month" or f107p.
bool IsIndexName(std::string_view name);

// Before: the standard indices in their order, then the others in any order (they keep theirs).
bool ComesBefore(std::string_view a, std::string_view b);

}  // namespace fof2
