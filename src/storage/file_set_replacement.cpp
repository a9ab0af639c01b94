// Each new content is written under a name of this run beside its target; the journal is synced
// before the first rename; each rename swaps the new file in (renameat2 RENAME_EXCHANGE, so that
// the old file stays under the new one's name), or, where the file system cannot swap, keeps the
// old file under a hard link first, or, without hard links, moves it aside first. A failure undoes
// the renames done; a kill leaves the journal to the next lock of the folder.
#include "storage/file_set_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "storage/descriptor.h"
#include "storage/errno_text.h"
#include "storage/file_error.h"
#include "storage/folder_sync.h"
#include "storage/journal.h"
#include "storage/replaced_file.h"
#include "storage/run_names.h"
#include "storage/whole_write.h"
#include "text/messages.h"

namespace fof2 {

const ReplacementHooks& NoReplacementHooks() {
  static const ReplacementHooks none;
  return none;
}

struct FileSetReplacement::Entry : JournalEntry {
  bool written = false;  // the temporary exists
  // Linked: the old file kept by a hard link, the new one renamed over it; Moved: the old file
  // renamed aside (no hard links), the new one perhaps not yet in its place.
  enum class Done { Nothing, Swapped, Linked, Moved, Created, Removed } done = Done::Nothing;
};

namespace {

using Entry = FileSetReplacement::Entry;

std::string NameOf(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

int Errno(int result) { return result == 0 ? 0 : errno; }

// A rename a signal interrupted is made again.
int RenameName(const std::string& from, const std::string& to) {
  int error;
  while ((error = Errno(::rename(from.c_str(), to.c_str()))) == EINTR) {
  }
  return error;
}

// EINVAL where the file system cannot swap or refuse to replace (renameat2 flags).
int RenameWith(const std::string& from, const std::string& to, unsigned flags,
               const ReplacementHooks& hooks) {
  if (!hooks.SwapsNames()) return EINVAL;
  int error;
  while ((error = Errno(::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags))) ==
         EINTR) {
  }
  return error;
}

bool CannotSwap(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }

// A file system without hard links (FAT, some network shares) refuses link(2) so.
bool CannotLink(int error) { return error == EPERM || error == ENOSYS || error == EOPNOTSUPP; }

int LinkName(const std::string& from, const std::string& to, const ReplacementHooks& hooks) {
  if (!hooks.HardLinks()) return EPERM;
  return Errno(::link(from.c_str(), to.c_str()));
}

// Writes the new content beside its target, with the old file's owner, group and permissions, and
// syncs it; throws FileError naming the target.
void WriteTemporary(Entry& e, const std::string& text, const std::optional<struct stat>& old,
                    const RebuildNotice& notice) {
  // One file at a time: a set of any size needs one descriptor.
  Descriptor fd = OpenDescriptor(e.temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
  if (!fd.valid()) {
    throw FileError(e.target,
                    TrFormat("could not be written in its folder ({1})", {ErrnoText(errno)}));
  }
  e.written = true;
  if (const int error = WriteWhole(fd.get(), text)) {
    throw FileError(e.target, TrFormat("could not be written ({1})", {ErrnoText(error)}));
  }
  if (old) {
    KeepOwnerAndGroup(fd.get(), *old, e.target, notice);
    // After the owner: a change of owner clears the set-id bits.
    if (::fchmod(fd.get(), old->st_mode & 07777) != 0) {
      throw FileError(e.target,
                      TrFormat("could not be given its permissions ({1})", {ErrnoText(errno)}));
    }
  }
  // The write-back starts now and runs while the next files are written; FlushTemporary waits.
  ::sync_file_range(fd.get(), 0, 0, SYNC_FILE_RANGE_WRITE);
  struct stat written {};
  if (::fstat(fd.get(), &written) != 0 || fd.Close() != 0) {
    throw FileError(e.target, TrFormat("could not be written to disk ({1})", {ErrnoText(errno)}));
  }
  e.newDev = written.st_dev;
  e.newIno = written.st_ino;
}

// Syncs a written temporary, opened again: one sync after all were written lets the file system
// commit their blocks together, where a sync after each write waited for one commit a file. A
// write-back error not yet reported reaches the new descriptor.
void FlushTemporary(const Entry& e) {
  Descriptor fd = OpenDescriptor(e.temporary, O_RDONLY | O_NOFOLLOW);
  struct stat now {};
  int error = 0;
  if (!fd.valid() || ::fstat(fd.get(), &now) != 0) {
    error = errno;
  } else if (now.st_dev != e.newDev || now.st_ino != e.newIno) {
    error = ESTALE;  // not the file written: someone replaced the temporary
  } else if (::fsync(fd.get()) != 0 || fd.Close() != 0) {
    error = errno;
  }
  if (error != 0) {
    throw FileError(e.target, TrFormat("could not be written to disk ({1})", {ErrnoText(error)}));
  }
}

// Undoes one done rename; false when the old file could not be put back.
bool Undo(Entry& e, const ReplacementHooks& hooks) {
  bool undone = true;
  switch (e.done) {
    case Entry::Done::Swapped:
      undone = RenameWith(e.temporary, e.target, RENAME_EXCHANGE, hooks) == 0;
      break;
    case Entry::Done::Linked:
    case Entry::Done::Moved:
    case Entry::Done::Removed:
      undone = RenameName(e.backup, e.target) == 0;
      break;
    case Entry::Done::Created:
      undone = ::unlink(e.target.c_str()) == 0 || errno == ENOENT;
      break;
    case Entry::Done::Nothing:
      break;
  }
  if (undone) e.done = Entry::Done::Nothing;
  return undone;
}

std::vector<JournalEntry> Journalled(const std::vector<Entry>& entries) {
  return {entries.begin(), entries.end()};
}

void RemoveTemporaries(const std::vector<Entry>& entries) {
  for (const Entry& e : entries) {
    if (e.written) ::unlink(e.temporary.c_str());
  }
}

std::string NotOnDisk(int error) {
  return TrFormat("could not be written to disk ({1})", {ErrnoText(error)});
}

}  // namespace

FileSetReplacement::FileSetReplacement(const FolderLock& lock,
                                       std::span<const NewFileContent> files,
                                       const RebuildNotice& notice, const ReplacementHooks& hooks)
    : lock_(lock), notice_(notice), hooks_(hooks) {
  try {
    // Every target is examined before anything is written, so a refusal writes nothing.
    std::vector<std::optional<struct stat>> old;
    std::vector<std::string> targets;
    for (const NewFileContent& file : files) {
      old.push_back(ExamineTarget(file.path));
      // Removing a link removes the link, not what it points to; a folder is not removed.
      const bool removedLink = file.remove && old.back() && S_ISLNK(old.back()->st_mode);
      if (old.back() && !removedLink) RefuseWhatIsNotAFile(file.path, *old.back());
      targets.push_back(file.path);
    }
    RemoveLeftovers(targets);

    const std::string run = RunId();
    entries_.reserve(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
      if (files[i].remove && !old[i]) continue;  // gone already
      Entry& e = entries_.emplace_back();
      e.target = files[i].path;
      const std::string name = NameOf(e.target);
      e.temporary = Beside(e.target, "." + name + "." + run + ".new");
      e.backup = Beside(e.target, "." + name + "." + run + ".old");
      if (old[i]) {
        e.existed = true;
        e.oldDev = old[i]->st_dev;
        e.oldIno = old[i]->st_ino;
      }
      e.remove = files[i].remove;
      if (!e.remove) WriteTemporary(e, files[i].text, old[i], notice);
    }
    for (const Entry& e : entries_) {
      if (!e.remove) FlushTemporary(e);
    }
  } catch (...) {
    RemoveTemporaries(entries_);
    RethrowNaming(std::string(Tr("writing the new files")));
  }
}

FileSetReplacement::~FileSetReplacement() {
  if (!committed_ && !journalled_) RemoveTemporaries(entries_);
}

// One target's rename: 0, or the errno of the step that failed.
int FileSetReplacement::Rename(Entry& e, std::size_t index) {
  if (const int injected = hooks_.BeforeRename(index, e.target)) return injected;
  if (e.remove) {
    // Moved aside, so that a failure or the next lock can put it back; no swap is needed.
    const int error = RenameName(e.target, e.backup);
    if (error == 0) e.done = Entry::Done::Removed;
    return error;
  }
  if (!e.existed) {
    int error = RenameWith(e.temporary, e.target, RENAME_NOREPLACE, hooks_);
    if (CannotSwap(error)) error = RenameName(e.temporary, e.target);
    if (error == 0) e.done = Entry::Done::Created;
    return error;
  }
  int error = RenameWith(e.temporary, e.target, RENAME_EXCHANGE, hooks_);
  if (error == 0) {
    e.done = Entry::Done::Swapped;
    return 0;
  }
  if (!CannotSwap(error)) return error;
  // Keep the old file under a second name, then rename over it.
  error = LinkName(e.target, e.backup, hooks_);
  if (error == 0) {
    error = RenameName(e.temporary, e.target);
    if (error == 0) e.done = Entry::Done::Linked;
    return error;
  }
  if (!CannotLink(error)) return error;
  // Without hard links the old file is moved aside first: for a moment the name is absent, and a
  // kill then leaves it to the journal like any other.
  error = RenameName(e.target, e.backup);
  if (error != 0) return error;
  e.done = Entry::Done::Moved;
  return RenameName(e.temporary, e.target);
}

void FileSetReplacement::RollBack(const std::string& failedPath, const std::string& problem) {
  bool whole = true;
  for (auto e = entries_.rbegin(); e != entries_.rend(); ++e) whole = Undo(*e, hooks_) && whole;
  committed_ = true;  // nothing of this run is left for the destructor to remove
  if (!whole) {
    // The journal and every name stay (a swapped-in temporary holds an old file): the next lock
    // of the folder puts back what could not be put back now.
    throw FileError(failedPath,
                    problem + std::string(Tr("; not every previous file could be put back at "
                                             "once: the next rebuild in the folder puts them "
                                             "back")));
  }
  const std::vector<JournalEntry> journalled = Journalled(entries_);
  SyncFoldersOf(journalled, lock_.folder());
  ::unlink(JournalPath(lock_.folder()).c_str());
  RemoveLeftNames(journalled);
  throw FileError(failedPath, problem + std::string(Tr("; none of the files was changed")));
}

void FileSetReplacement::Commit() {
  const std::string& folder = lock_.folder();
  const std::vector<JournalEntry> journalled = Journalled(entries_);
  // The new contents' names must be on disk before the journal points at them.
  if (const auto failed = SyncFoldersOf(journalled, folder)) {
    throw FileError(failed->first, NotOnDisk(failed->second));
  }
  WriteJournal(folder, journalled);
  if (const int error = SyncFolder(folder)) {
    ::unlink(JournalPath(folder).c_str());
    throw FileError(folder, NotOnDisk(error));
  }
  // A swapped name holds an old file: only a roll-back may remove it now.
  journalled_ = true;

  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (const int error = Rename(entries_[i], i)) {
      RollBack(entries_[i].target, TrFormat("could not be replaced ({1})", {ErrnoText(error)}));
    }
  }
  if (const int injected = hooks_.BeforeCommit(folder)) RollBack(folder, NotOnDisk(injected));
  if (const auto failed = SyncFoldersOf(journalled, folder)) {
    RollBack(failed->first, NotOnDisk(failed->second));
  }

  // The commit: without the journal the new set stands.
  committed_ = true;
  ::unlink(JournalPath(folder).c_str());
  const int injected = hooks_.AfterCommit(folder);
  const int synced = injected != 0 ? injected : SyncFolder(folder);
  RemoveLeftNames(journalled);
  // Too late to undo: the new set is in place and said to be, but its journal may come back.
  if (synced != 0 && notice_) {
    notice_(ShownFolder(folder) + ": " +
            TrFormat("could not be written to disk ({1}) once the new files were in place; they "
                     "stand, but after a power cut now the next run would put the previous ones "
                     "back",
                     {ErrnoText(synced)}));
  }
}

void ReplaceFiles(const FolderLock& lock, std::span<const NewFileContent> files,
                  const RebuildNotice& notice, const ReplacementHooks& hooks) {
  FileSetReplacement replacement(lock, files, notice, hooks);
  replacement.Commit();
}

std::string TemporaryPathFor(const std::string& path) {
  // Built in steps: GCC 12 warns of a false overlap in "." + name + ".partial".
  std::string name = ".";
  name += NameOf(path);
  name += ".partial";
  return Beside(path, name);
}

}  // namespace fof2
