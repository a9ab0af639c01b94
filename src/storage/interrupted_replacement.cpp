// The roll-back finds by the inodes in the journal what each target holds now: the new file (its
// old one is under the temporary name after a swap, or the backup after a link or a move), the
// old file still, or nothing (moved aside before the new one came).
#include "storage/interrupted_replacement.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "storage/errno_text.h"
#include "storage/file_error.h"
#include "storage/folder_sync.h"
#include "storage/journal.h"
#include "storage/shown_folder.h"
#include "text/messages.h"

namespace fof2 {

namespace {

bool IsFile(const std::string& path, dev_t dev, ino_t ino) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && status.st_dev == dev && status.st_ino == ino;
}

bool Absent(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) != 0 && errno == ENOENT;
}

void PutBack(const std::string& holder, const std::string& target) {
  if (::rename(holder.c_str(), target.c_str()) != 0) {
    throw FileError(target, TrFormat("could not be put back ({1})", {ErrnoText(errno)}));
  }
}

// Puts the entry's old state back; true when something was changed.
bool RollBack(const JournalEntry& e) {
  if (e.remove) {
    if (!Absent(e.target) || !IsFile(e.backup, e.oldDev, e.oldIno)) return false;
    PutBack(e.backup, e.target);
    return true;
  }
  struct stat now {};
  const bool present = ::lstat(e.target.c_str(), &now) == 0;
  const bool replaced = present && now.st_dev == e.newDev && now.st_ino == e.newIno;
  // Neither replaced nor moved aside (an old file renamed away before its new one came).
  if (!replaced && (present || !e.existed)) return false;
  if (!e.existed) return ::unlink(e.target.c_str()) == 0;
  for (const std::string& holder : {e.temporary, e.backup}) {
    if (IsFile(holder, e.oldDev, e.oldIno)) {
      PutBack(holder, e.target);
      return true;
    }
  }
  return false;
}

}  // namespace

std::optional<std::string> RollBackInterruptedReplacement(const std::string& lockedFolder) {
  const std::optional<std::string> text = ReadJournal(lockedFolder);
  if (!text) return std::nullopt;
  std::string restored;
  if (const std::optional<std::vector<JournalEntry>> entries = ParseJournal(lockedFolder, *text)) {
    for (const JournalEntry& e : *entries) {
      if (RollBack(e)) {
        restored +=
            (restored.empty() ? "" : ", ") + std::filesystem::path(e.target).filename().string();
      }
    }
    if (const auto failed = SyncFoldersOf(*entries, lockedFolder)) {
      throw FileError(failed->first,
                      TrFormat("could not be written to disk ({1})", {ErrnoText(failed->second)}));
    }
    RemoveLeftNames(*entries);
  }
  // A journal cut short was being written: no file had been renamed yet.
  ::unlink(JournalPath(lockedFolder).c_str());
  SyncFolder(lockedFolder);
  if (restored.empty()) return std::nullopt;
  return ShownFolder(lockedFolder) + ": " +
         TrFormat(
             "a rebuild was interrupted while it replaced its files; the previous {1} were "
             "put back",
             {restored});
}

}  // namespace fof2
