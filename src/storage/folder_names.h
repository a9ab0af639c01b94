// The names in a folder, read at once.
#pragma once

#include <optional>
#include <string>
#include <unordered_set>

namespace fof2 {

// Every name in `folder` ("" the working directory; links and folders too, "." and ".." as
// well): empty for a folder that does not exist, nullopt when it cannot be listed.
std::optional<std::unordered_set<std::string>> FolderNames(const std::string& folder);

}  // namespace fof2
