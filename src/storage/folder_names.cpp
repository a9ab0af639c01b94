#include "storage/folder_names.h"

#include <dirent.h>

#include <cerrno>
#include <memory>

namespace fof2 {

namespace {

struct FolderCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

}  // namespace

std::optional<std::unordered_set<std::string>> FolderNames(const std::string& folder) {
  const std::unique_ptr<DIR, FolderCloser> dir(::opendir(folder.empty() ? "." : folder.c_str()));
  if (!dir) {
    if (errno == ENOENT || errno == ENOTDIR) return std::unordered_set<std::string>{};
    return std::nullopt;
  }
  std::unordered_set<std::string> names;
  errno = 0;
  while (const dirent* entry = ::readdir(dir.get())) names.insert(entry->d_name);
  if (errno != 0) return std::nullopt;
  return names;
}

}  // namespace fof2
