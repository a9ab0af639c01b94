// How a value a view handed to a chart is spelled wherever its points are written as text (the
// batch CSV, the window's copied and saved points), so that both front ends spell it alike.
#pragma once

#include <string>

#include "views/series_table.h"

namespace fof2 {

// The shortest text that reads back as the same value of the type it was stored in: an integer
// in full digits, a widened float by its shortest float text (8.7, not 8.699999809265137), a
// double by its shortest double text; a NaN as "nan". A value its type cannot hold is printed by
// its shortest double text, so no value is ever changed. Independent of the locale.
std::string StoredNumberText(double value, Stored stored);

}  // namespace fof2
