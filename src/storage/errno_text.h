// The text of a system error as every message of the program shows it ("No such file or
// directory"), in one place.
#pragma once

#include <string>

namespace fof2 {

std::string ErrnoText(int error);

}  // namespace fof2
