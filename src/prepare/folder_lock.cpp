// The lock is flock(2) on the folder's own descriptor: it needs no file of its own (nothing is left
// in the folder, a read-only folder can be locked), and the kernel drops it with the process that
// held it, however that process ended.
#include "prepare/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "data/file_error.h"
#include "prepare/file_replacement.h"
#include "text/messages.h"

namespace fof2 {

std::string ShownFolder(const std::string& folder) {
  if (folder.empty() || folder == ".") {
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    if (!error) return here.string();
  }
  return folder;
}

FolderLock::FolderLock(const std::string& folder, const RebuildNotice& notice)
    : folder_(folder.empty() ? std::string(".") : folder) {
  fd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) {
    throw FileError(folder_, TrFormat("could not be opened to lock it ({1})",
                                      {std::generic_category().message(errno)}));
  }
  while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EINTR) continue;
    ::close(fd_);
    if (error == EWOULDBLOCK) throw RebuildRunning(ShownFolder(folder_));
    throw FileError(
        folder_, TrFormat("could not be locked ({1})", {std::generic_category().message(error)}));
  }
  try {
    if (const std::optional<std::string> restored = RollBackInterruptedReplacement(*this)) {
      if (notice) notice(*restored);
    }
  } catch (...) {
    ::close(fd_);
    throw;
  }
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

}  // namespace fof2
