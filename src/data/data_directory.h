// The station's data folder: the monthly median files and the regression tables live in it.
#pragma once

#include <string>

namespace fof2 {

// `name` in `directory`, and the bare name for "." or "" so that messages show it as the user
// knows it.
std::string PathInDirectory(const std::string& directory, const std::string& name);

}  // namespace fof2
