// Replacing a set of files all together or not at all: the new contents are written beside their
// files first, the old files give way only once every new content is safely on disk, and a failure
// part-way puts back those already replaced.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/data_directory.h"
#include "prepare/folder_lock.h"

namespace fof2 {

struct NewFileContent {
  std::string path;     // the file to replace (or create)
  std::string text;     // its whole new content
  bool remove = false;  // instead: the file is to be gone with the set (it may be missing already)
};

// One set of files on its way. Only one run at a time may replace files in a folder, so every
// step needs the lock of the folder that holds the journal (the folder of the set).
class FileSetReplacement {
 public:
  // Examines every target before anything is written: a symbolic link (live or dangling) or what
  // is not a regular file is refused, naming it. Removes what runs that were killed left beside
  // the targets, then writes each new content beside its target under a name of this run, synced
  // to disk, one file at a time, with the permissions, the owner and the group of the file it
  // replaces (what cannot be kept is told to `notice`, naming the file). Throws FileError naming
  // the target; then nothing is changed and nothing of this run is left. A file to be removed is
  // only examined (a link in its place is removed itself, not the file it points to).
  FileSetReplacement(const FolderLock& lock, std::span<const NewFileContent> files,
                     const RebuildNotice& notice = {});
  // Without a commit, removes this run's new contents: the targets stay as they were. An exception
  // out of the middle of Commit (no memory for a message) leaves everything to the journal, as a
  // kill would: the next lock of the folder puts the old files back.
  ~FileSetReplacement();
  FileSetReplacement(const FileSetReplacement&) = delete;
  FileSetReplacement& operator=(const FileSetReplacement&) = delete;

  // Puts every new content in the place of its target. A journal in the lock's folder lists the
  // set first, so that a run killed part-way is rolled back by the next lock of the folder. When a
  // rename fails, those already done are undone and FileError names the target that failed: the
  // old set is whole again. A folder that cannot be synced once the journal is removed is told to
  // the notice, naming it: the new set stands.
  void Commit();

  struct Entry;

 private:
  const FolderLock& lock_;
  RebuildNotice notice_;
  std::vector<Entry> entries_;
  bool committed_ = false;
  bool journalled_ = false;  // from here on only the journal may undo what was done
};

// Stages and commits `files` at once.
void ReplaceFiles(const FolderLock& lock, std::span<const NewFileContent> files,
                  const RebuildNotice& notice = {});

// The temporary name of a single file written beside `path` and renamed over it, for writers of
// files that are not replaced as a set (".NAME.partial").
std::string TemporaryPathFor(const std::string& path);

// Under the lock: when the folder holds the journal of a replacement that was interrupted, puts the
// previous files back and removes what that run left; returns what was done, for the user, when a
// file was put back. FolderLock calls it.
std::optional<std::string> RollBackInterruptedReplacement(const FolderLock& lock);

// For a reader of `folder` (the window at start-up, a view): when the journal of an interrupted
// replacement is there and no rebuild holds the folder, takes the lock for a moment, which puts the
// previous files back; returns what was done, for the user. Nothing when there is no journal or a
// rebuild is running (its journal is its own). FileError when the files cannot be put back.
std::optional<std::string> RestoreInterruptedReplacement(const std::string& folder);

// For tests: called before the rename of each file of a commit (0 for the first) with its target,
// once more with the count and the lock's folder before the set is committed, and with the count
// plus one before the folder is synced once the journal is removed. A non-zero result stands for
// the error of that rename (EINVAL: the file system cannot swap two names, so the old file is kept
// by a hard link instead), or of that sync of the folder. Null: no hook.
using BeforeRenameHook = int (*)(std::size_t index, const std::string& target);
void SetBeforeRenameHook(BeforeRenameHook hook);
// For tests: link(2) fails as on a file system without hard links, so that where names cannot be
// swapped either the old file is moved aside before the new one is renamed into its place.
void SetNoHardLinksForTests(bool none);

}  // namespace fof2
