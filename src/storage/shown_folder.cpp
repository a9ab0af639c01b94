#include "storage/shown_folder.h"

#include <filesystem>
#include <system_error>

namespace fof2 {

std::string ShownFolder(const std::string& folder) {
  if (folder.empty() || folder == ".") {
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    if (!error) return here.string();
  }
  return folder;
}

}  // namespace fof2
