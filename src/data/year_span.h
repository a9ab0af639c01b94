// The span of years the analysis covers, and the marker of a year without a value.
#pragma once

namespace fof2 {

inline constexpr int FirstYear = 1948;
inline constexpr int LastYear = 2023;
inline constexpr int YearCount = LastYear - FirstYear + 1;  // per-year arrays; slot 0 is 1948
inline constexpr float MissingValue = -9999.0f;

}  // namespace fof2
