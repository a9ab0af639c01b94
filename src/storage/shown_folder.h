// A folder as a message shows it.
#pragma once

#include <string>

namespace fof2 {

// The working directory ("" or ".") by its full path; any other folder as given.
std::string ShownFolder(const std::string& folder);

}  // namespace fof2
