// One rebuild at a time in a folder: an exclusive lock on the folder itself, held by a run from
// before it reads the files it replaces until after its last rename. Every writer of a folder's
// files (a builder, an import) takes it first; FileSetReplacement needs it.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "storage/descriptor.h"
#include "storage/shown_folder.h"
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

 protected:
  RebuildRunning(const std::string&, const std::string& message) : std::runtime_error(message) {}
};

// The folder is read by another process (a build reading the archive) and cannot be written now.
class FolderBeingRead : public RebuildRunning {
 public:
  explicit FolderBeingRead(const std::string& folder)
      : RebuildRunning(folder, TrFormat("{1} is being read by another run (a build of the monthly "
                                        "medians); try again when it has finished",
                                        {folder})) {}
};

// The folder is written by another process (an import) and cannot be read whole now.
class FolderBeingWritten : public RebuildRunning {
 public:
  explicit FolderBeingWritten(const std::string& folder)
      : RebuildRunning(folder, TrFormat("{1} is being written by another run (an import); try "
                                        "again when it has finished",
                                        {folder})) {}
};

class FolderLock {
 public:
  // Locks `folder` ("" or "." the working directory) without waiting: throws RebuildRunning when
  // another process holds the lock, FileError when the folder cannot be opened or locked. Then
  // puts back the files of a replacement that a kill or a power cut interrupted in it
  // (RollBackInterruptedReplacement), and tells `notice`.
  explicit FolderLock(const std::string& folder, const RebuildNotice& notice = {});
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
  Descriptor fd_;  // closing the last descriptor of the open folder releases the lock
};

// A reader's hold on a folder of the archive while it reads many of its files: a shared lock, so
// that readers go together and an import (which takes FolderLock) waits for none of them and
// none of them reads a half-written state. Without waiting: throws FolderBeingWritten when a
// writer holds the folder. A folder that cannot be opened (none there) is not locked.
class FolderReadLock {
 public:
  explicit FolderReadLock(const std::string& folder);
  FolderReadLock(const FolderReadLock&) = delete;
  FolderReadLock& operator=(const FolderReadLock&) = delete;

 private:
  Descriptor fd_;
};

// For a reader of `folder` (the window at start-up, a view, a batch command): when the journal of
// an interrupted replacement is there and no rebuild holds the folder, takes the lock for a moment,
// which puts the previous files back; returns what was done, for the user. Nothing when there is
// no journal or a rebuild is running (its journal is its own). FileError when the files cannot be
// put back.
std::optional<std::string> RestoreInterruptedReplacement(const std::string& folder);

}  // namespace fof2
