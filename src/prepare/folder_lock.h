// One rebuild at a time in a folder: an exclusive lock on the folder itself, held by a run from
// before it reads the files it replaces until after its last rename.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "text/messages.h"

namespace fof2 {

// Takes each warning or notice of a rebuild as it arises (an old owner that could not be kept, a
// set of files put back after an interrupted run); may be empty.
using RebuildNotice = std::function<void(const std::string&)>;

// Another process holds the lock: nothing was read or changed.
class RebuildRunning : public std::runtime_error {
 public:
  explicit RebuildRunning(const std::string& folder)
      : std::runtime_error(TrFormat("another rebuild is running in {1}", {folder})) {}
};

class FolderLock {
 public:
  // Locks `folder` ("." the working directory) without waiting: throws RebuildRunning when another
  // process holds the lock, FileError when the folder cannot be opened or locked. Then puts back
  // the files of a replacement that a kill or a power cut interrupted in it, and tells `notice`.
  explicit FolderLock(const std::string& folder, const RebuildNotice& notice = {});
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
  int fd_ = -1;
};

// The folder as a message shows it: the working directory by its full path.
std::string ShownFolder(const std::string& folder);

}  // namespace fof2
