// Replacing a set of files all together or not at all: the new contents are written beside their
// files first, the old files give way only once every new content is safely on disk, and a failure
// part-way puts back those already replaced. A kill or a power cut part-way is rolled back by the
// next FolderLock of the folder, from the journal.
//
//   const FolderLock lock(folder, notice);          // first: also rolls back an interrupted set
//   ... read what the new contents are made from ...
//   ReplaceFiles(lock, {{path, text}, {other, "", /*remove=*/true}}, notice);
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "storage/folder_lock.h"
#include "storage/replacement_hooks.h"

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
  // only examined (a link in its place is removed itself, not the file it points to). `lock` and
  // `hooks` must outlive the replacement.
  FileSetReplacement(const FolderLock& lock, std::span<const NewFileContent> files,
                     const RebuildNotice& notice = {},
                     const ReplacementHooks& hooks = NoReplacementHooks());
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
  int Rename(Entry& e, std::size_t index);
  [[noreturn]] void RollBack(const std::string& failedPath, const std::string& problem);

  const FolderLock& lock_;
  RebuildNotice notice_;
  const ReplacementHooks& hooks_;
  std::vector<Entry> entries_;
  bool committed_ = false;
  bool journalled_ = false;  // from here on only the journal may undo what was done
};

// Stages and commits `files` at once.
void ReplaceFiles(const FolderLock& lock, std::span<const NewFileContent> files,
                  const RebuildNotice& notice = {},
                  const ReplacementHooks& hooks = NoReplacementHooks());

// The temporary name of a single file written beside `path` and renamed over it, for writers of
// files that are not replaced as a set (".NAME.partial"); the next replacement of NAME removes a
// leftover one.
std::string TemporaryPathFor(const std::string& path);

}  // namespace fof2
