// The lock is flock(2) on the folder's own descriptor: it needs no file of its own (nothing is left
// in the folder, a read-only folder can be locked), and the kernel drops it with the process that
// held it, however that process ended.
#include "storage/folder_lock.h"

#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>

#include "storage/errno_text.h"
#include "storage/file_error.h"
#include "storage/interrupted_replacement.h"
#include "storage/journal.h"
#include "text/messages.h"

namespace fof2 {

FolderLock::FolderLock(const std::string& folder, const RebuildNotice& notice)
    : folder_(folder.empty() ? std::string(".") : folder), fd_(OpenFolderDescriptor(folder_)) {
  if (!fd_.valid()) {
    throw FileError(folder_, TrFormat("could not be opened to lock it ({1})", {ErrnoText(errno)}));
  }
  while (::flock(fd_.get(), LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EINTR) continue;
    if (error == EWOULDBLOCK) {
      // Who holds it: a shared lock is granted beside readers only.
      const Descriptor probe = OpenFolderDescriptor(folder_);
      if (probe.valid() && ::flock(probe.get(), LOCK_SH | LOCK_NB) == 0)
        throw FolderBeingRead(ShownFolder(folder_));
      throw RebuildRunning(ShownFolder(folder_));
    }
    throw FileError(folder_, TrFormat("could not be locked ({1})", {ErrnoText(error)}));
  }
  if (const std::optional<std::string> restored = RollBackInterruptedReplacement(folder_)) {
    if (notice) notice(*restored);
  }
}

FolderReadLock::FolderReadLock(const std::string& folder) {
  const std::string shown = folder.empty() ? std::string(".") : folder;
  fd_ = OpenFolderDescriptor(shown);
  // A folder that cannot be opened cannot be locked; its files are then read as they are, and
  // the reading reports what it could not open.
  if (!fd_.valid()) return;
  while (::flock(fd_.get(), LOCK_SH | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EINTR) continue;
    if (error == EWOULDBLOCK) throw FolderBeingWritten(ShownFolder(shown));
    throw FileError(shown, TrFormat("could not be locked ({1})", {ErrnoText(error)}));
  }
}

std::optional<std::string> RestoreInterruptedReplacement(const std::string& folder) {
  const std::string shown = folder.empty() ? std::string(".") : folder;
  struct stat journal {};
  if (::lstat(JournalPath(shown).c_str(), &journal) != 0) return std::nullopt;
  std::optional<std::string> restored;
  try {
    const FolderLock lock(shown, [&](const std::string& notice) { restored = notice; });
  } catch (const RebuildRunning&) {
    return std::nullopt;
  }
  return restored;
}

}  // namespace fof2
