#include "storage/created_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "storage/errno_text.h"
#include "storage/file_error.h"
#include "storage/folder_sync.h"
#include "text/messages.h"

namespace fof2 {

namespace {

namespace fs = std::filesystem;

// The folders of `folder` that do not exist yet, outermost first.
std::vector<fs::path> MissingFolders(const fs::path& folder) {
  std::vector<fs::path> missing;
  for (fs::path at = folder; !at.empty(); at = at.parent_path()) {
    std::error_code error;
    if (fs::exists(fs::symlink_status(at, error)) || at == at.parent_path()) break;
    missing.insert(missing.begin(), at);
  }
  return missing;
}

}  // namespace

void RemoveFolders(const std::vector<fs::path>& created) {
  for (auto folder = created.rbegin(); folder != created.rend(); ++folder) {
    if (::rmdir(folder->c_str()) != 0) break;
  }
}

std::vector<fs::path> CreateFolders(const fs::path& folder) {
  std::vector<fs::path> created;
  for (const fs::path& next : MissingFolders(folder)) {
    if (::mkdir(next.c_str(), 0777) != 0 && errno != EEXIST) {
      const int error = errno;
      RemoveFolders(created);
      throw FileError(next.string(), TrFormat("could not be created ({1})", {ErrnoText(error)}));
    }
    created.push_back(next);
    if (const int error = SyncFolder(next.parent_path().string())) {
      RemoveFolders(created);
      throw FileError(next.parent_path().string(),
                      TrFormat("could not be written to disk ({1})", {ErrnoText(error)}));
    }
  }
  return created;
}

}  // namespace fof2
