// Joining a file name to the data folder.
#include "data/data_directory.h"

#include <filesystem>

namespace fof2 {

std::string PathInDirectory(const std::string& directory, const std::string& name) {
  if (directory.empty() || directory == ".") return name;
  return (std::filesystem::path(directory) / name).string();
}

}  // namespace fof2
