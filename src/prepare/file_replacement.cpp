// Replacing a set of files all or none. Each new content is written under a name of this run
// beside its target; a journal naming the set, with the inode of every old and new file, is synced
// before the first rename; each rename swaps the new file in (renameat2 RENAME_EXCHANGE, so that
// the old file stays under the new one's name), or, where the file system cannot swap, keeps the
// old file under a hard link first. A failure undoes the swaps done; a kill leaves the journal, and
// the next lock of the folder finds by the inodes which targets were already replaced and puts the
// old files back.
#include "prepare/file_replacement.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <system_error>
#include <utility>

#include "data/file_error.h"
#include "text/messages.h"

namespace fof2 {

namespace {

namespace fs = std::filesystem;

constexpr const char* JournalName = ".fof2trend-journal";
constexpr const char* JournalHeader = "fof2trend file set replacement\n";
constexpr const char* JournalEnd = "end\n";

BeforeRenameHook beforeRename = nullptr;

std::string Reason(int error) { return std::generic_category().message(error); }

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now, so that an error of the close (a delayed write on a network disk) is seen.
  int Close() { return fd_ >= 0 ? ::close(std::exchange(fd_, -1)) : 0; }

 private:
  int fd_;
};

std::string FolderOf(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path();
  return folder.empty() ? std::string(".") : folder.string();
}

std::string NameOf(const std::string& path) { return fs::path(path).filename().string(); }

std::string Beside(const std::string& path, const std::string& name) {
  const fs::path folder = fs::path(path).parent_path();
  return folder.empty() ? name : (folder / name).string();
}

// A name for this run alone: the process and a random number.
std::string RunId() {
  std::random_device random;
  char id[48];
  std::snprintf(id, sizeof id, "%ld-%08x", static_cast<long>(::getpid()),
                static_cast<unsigned>(random()));
  return id;
}

// Names a run leaves beside `target`: ".NAME.PID-RANDOM.new" and ".NAME.PID-RANDOM.old" (and
// ".NAME.partial" of the earlier naming); a user's own ".NAME.something.old" is not one.
bool IsLeftoverOf(const std::string& entry, const std::string& targetName) {
  const std::string prefix = "." + targetName + ".";
  if (!entry.starts_with(prefix)) return false;
  std::string rest = entry.substr(prefix.size());
  if (rest == "partial") return true;
  if (!rest.ends_with(".new") && !rest.ends_with(".old")) return false;
  rest.resize(rest.size() - 4);
  const std::size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string::npos || rest.size() - dash - 1 != 8) return false;
  const auto all = [&](std::size_t from, std::size_t to, const char* digits) {
    return rest.find_first_not_of(digits, from) >= to;
  };
  return all(0, dash, "0123456789") &&
         rest.find_first_not_of("0123456789abcdef", dash + 1) == std::string::npos;
}

// Syncs a folder, so that the names in it survive a power cut.
int SyncFolder(const std::string& folder) {
  Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid()) return errno;
  return ::fsync(fd.get()) == 0 ? 0 : errno;
}

std::string UserName(uid_t uid) {
  const passwd* user = ::getpwuid(uid);
  return user != nullptr ? std::string(user->pw_name) : std::to_string(uid);
}

std::string GroupName(gid_t gid) {
  const group* found = ::getgrgid(gid);
  return found != nullptr ? std::string(found->gr_name) : std::to_string(gid);
}

void WriteWhole(int fd, const std::string& text, const std::string& shownPath) {
  const char* next = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, next, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      throw FileError(shownPath, TrFormat("could not be written ({1})", {Reason(errno)}));
    }
    next += written;
    left -= static_cast<std::size_t>(written);
  }
}

// The new file gets the owner and the group of the old one: root can always give them; another
// user only a group he belongs to. What cannot be kept is told, naming the file.
void KeepOwnerAndGroup(int fd, const struct stat& old, const std::string& shownPath,
                       const RebuildNotice& notice) {
  struct stat now {};
  if (::fstat(fd, &now) != 0) return;
  if (now.st_uid == old.st_uid && now.st_gid == old.st_gid) return;
  if (::fchown(fd, old.st_uid, old.st_gid) == 0) return;
  const int error = errno;
  int groupError = 0;
  if (now.st_gid != old.st_gid && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
    groupError = errno;
  }
  if (!notice) return;
  if (now.st_uid != old.st_uid) {
    notice(shownPath + ": " +
           TrFormat("the new file belongs to {1}, not to {2} as the file it replaces ({3})",
                    {UserName(now.st_uid), UserName(old.st_uid), Reason(error)}));
  }
  if (groupError != 0) {
    notice(shownPath + ": " +
           TrFormat("the new file has the group {1}, not {2} as the file it replaces ({3})",
                    {GroupName(now.st_gid), GroupName(old.st_gid), Reason(groupError)}));
  }
}

// What a target is now: nullopt when there is no such file.
std::optional<struct stat> Examine(const std::string& path, const std::string& shownPath) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) == 0) return status;
  if (errno == ENOENT) return std::nullopt;
  throw FileError(shownPath, TrFormat("could not be examined ({1})", {Reason(errno)}));
}

// A link is never written through: a planted link would make a rebuild overwrite another file, a
// dangling one create a file elsewhere.
void RefuseWhatIsNotAFile(const std::string& path, const struct stat& status) {
  if (S_ISLNK(status.st_mode)) {
    std::string pointee(4096, '\0');
    const ssize_t length = ::readlink(path.c_str(), pointee.data(), pointee.size());
    pointee.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    throw FileError(path, TrFormat("is a symbolic link to {1}; a rebuild does not write through a "
                                   "link (replace the link by the file itself to rebuild it)",
                                   {pointee}));
  }
  if (!S_ISREG(status.st_mode)) throw FileError(path, std::string(Tr("is not a regular file")));
}

bool SameFile(const struct stat& a, dev_t dev, ino_t ino) {
  return a.st_dev == dev && a.st_ino == ino;
}

int ExchangeNames(const std::string& a, const std::string& b) {
  return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0 ? 0 : errno;
}

bool CannotSwap(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }

// A file system without hard links (FAT, some network shares) refuses link(2) so.
bool CannotLink(int error) { return error == EPERM || error == ENOSYS || error == EOPNOTSUPP; }

bool noHardLinks = false;  // for tests: link(2) behaves as on such a file system

int LinkName(const std::string& from, const std::string& to) {
  if (noHardLinks) return EPERM;
  return ::link(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

struct FileSetReplacement::Entry {
  std::string target;     // as given, as messages show it
  std::string temporary;  // the new content, beside the target; after a swap the old one
  std::string backup;     // a hard link to the old file where the file system cannot swap
  bool existed = false;
  bool remove = false;  // the target is to be gone with the set; its old file waits at `backup`
  dev_t oldDev = 0;
  ino_t oldIno = 0;
  dev_t newDev = 0;
  ino_t newIno = 0;
  bool written = false;  // the temporary exists
  // Linked: the old file kept by a hard link, the new one renamed over it; Moved: the old file
  // renamed aside (no hard links), the new one perhaps not yet in its place.
  enum class Done { Nothing, Swapped, Linked, Moved, Created, Removed } done = Done::Nothing;
};

namespace {

using Entry = FileSetReplacement::Entry;

std::string JournalPath(const FolderLock& lock) {
  return PathInDirectory(lock.folder(), JournalName);
}

fs::path Normal(const std::string& path) {
  fs::path normal = fs::absolute(path).lexically_normal();
  return normal.has_filename() ? normal : normal.parent_path();
}

// A journal entry names its files relative to the lock's folder when they are in it, so that a
// folder moved after a power cut is still rolled back.
std::string InJournal(const FolderLock& lock, const std::string& path) {
  const fs::path file = Normal(path);
  return file.parent_path() == Normal(lock.folder()) ? file.filename().string() : file.string();
}

std::string FromJournal(const FolderLock& lock, const std::string& stored) {
  return fs::path(stored).is_absolute() ? stored : PathInDirectory(lock.folder(), stored);
}

std::string JournalText(const FolderLock& lock, const std::vector<Entry>& entries) {
  std::string text = JournalHeader;
  const auto field = [&](const std::string& value) {
    text += value;
    text += '\0';
  };
  for (const Entry& e : entries) {
    field(InJournal(lock, e.target));
    field(InJournal(lock, e.temporary));
    field(InJournal(lock, e.backup));
    field(e.remove ? "r" : e.existed ? "1" : "0");
    field(std::to_string(e.oldDev));
    field(std::to_string(e.oldIno));
    field(std::to_string(e.newDev));
    field(std::to_string(e.newIno));
  }
  return text + JournalEnd;
}

// The entries of a whole journal; nullopt for one cut short (the run was killed while it wrote
// it, before any rename).
std::optional<std::vector<Entry>> ParseJournal(const FolderLock& lock, const std::string& text) {
  const std::string header = JournalHeader;
  const std::string end = JournalEnd;
  if (!text.starts_with(header) || !text.ends_with(end)) return std::nullopt;
  std::vector<std::string> fields;
  for (std::size_t at = header.size(); at < text.size() - end.size();) {
    const std::size_t stop = text.find('\0', at);
    if (stop == std::string::npos) return std::nullopt;
    fields.push_back(text.substr(at, stop - at));
    at = stop + 1;
  }
  if (fields.size() % 8 != 0) return std::nullopt;
  std::vector<Entry> entries;
  try {
    for (std::size_t i = 0; i < fields.size(); i += 8) {
      Entry e;
      e.target = FromJournal(lock, fields[i]);
      e.temporary = FromJournal(lock, fields[i + 1]);
      e.backup = FromJournal(lock, fields[i + 2]);
      e.remove = fields[i + 3] == "r";
      e.existed = e.remove || fields[i + 3] == "1";
      e.oldDev = static_cast<dev_t>(std::stoull(fields[i + 4]));
      e.oldIno = static_cast<ino_t>(std::stoull(fields[i + 5]));
      e.newDev = static_cast<dev_t>(std::stoull(fields[i + 6]));
      e.newIno = static_cast<ino_t>(std::stoull(fields[i + 7]));
      entries.push_back(std::move(e));
    }
  } catch (const std::logic_error&) {
    return std::nullopt;
  }
  return entries;
}

void WriteJournal(const FolderLock& lock, const std::vector<Entry>& entries) {
  const std::string path = JournalPath(lock);
  const std::string text = JournalText(lock, entries);
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (!fd.valid()) {
    throw FileError(path, TrFormat("could not be written in its folder ({1})", {Reason(errno)}));
  }
  WriteWhole(fd.get(), text, path);
  if (::fsync(fd.get()) != 0 || fd.Close() != 0) {
    const int error = errno;
    ::unlink(path.c_str());
    throw FileError(path, TrFormat("could not be written to disk ({1})", {Reason(error)}));
  }
}

std::set<std::string> FoldersOf(const std::vector<Entry>& entries) {
  std::set<std::string> folders;
  for (const Entry& e : entries) folders.insert(FolderOf(e.target));
  return folders;
}

// Syncs every folder of the set; the first that fails is returned with its error.
std::optional<std::pair<std::string, int>> SyncFolders(const std::vector<Entry>& entries,
                                                       const std::string& extra) {
  std::set<std::string> folders = FoldersOf(entries);
  folders.insert(extra);
  for (const std::string& folder : folders) {
    if (const int error = SyncFolder(folder)) return std::make_pair(folder, error);
  }
  return std::nullopt;
}

// Undoes one done rename; false when the old file could not be put back.
bool Undo(Entry& e) {
  bool undone = true;
  switch (e.done) {
    case Entry::Done::Swapped:
      undone = ExchangeNames(e.temporary, e.target) == 0;
      break;
    case Entry::Done::Linked:
    case Entry::Done::Moved:
    case Entry::Done::Removed:
      undone = ::rename(e.backup.c_str(), e.target.c_str()) == 0;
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

void RemoveLeftNames(const std::vector<Entry>& entries) {
  for (const Entry& e : entries) {
    ::unlink(e.temporary.c_str());
    ::unlink(e.backup.c_str());
  }
}

// Removes what killed runs left beside the targets; the lock keeps any live run away.
void RemoveLeftovers(std::span<const NewFileContent> files) {
  std::set<std::string> folders;
  std::set<std::pair<std::string, std::string>> targets;
  for (const NewFileContent& file : files) {
    folders.insert(FolderOf(file.path));
    targets.insert({FolderOf(file.path), NameOf(file.path)});
  }
  for (const std::string& folder : folders) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      const std::string name = it->path().filename().string();
      for (const auto& [targetFolder, targetName] : targets) {
        if (targetFolder == folder && IsLeftoverOf(name, targetName)) {
          ::unlink(it->path().c_str());
        }
      }
    }
  }
}

}  // namespace

FileSetReplacement::FileSetReplacement(const FolderLock& lock,
                                       std::span<const NewFileContent> files,
                                       const RebuildNotice& notice)
    : lock_(lock), notice_(notice) {
  try {
    // Every target is examined before anything is written, so a refusal writes nothing.
    std::vector<std::optional<struct stat>> old;
    for (const NewFileContent& file : files) {
      old.push_back(Examine(file.path, file.path));
      // Removing a link removes the link, not what it points to; a folder is not removed.
      const bool removedLink = file.remove && old.back() && S_ISLNK(old.back()->st_mode);
      if (old.back() && !removedLink) RefuseWhatIsNotAFile(file.path, *old.back());
    }
    RemoveLeftovers(files);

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
      if (files[i].remove) {
        e.remove = true;
        continue;
      }
      // One file at a time: a set of any size needs one descriptor.
      Descriptor fd(
          ::open(e.temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
      if (!fd.valid()) {
        throw FileError(e.target,
                        TrFormat("could not be written in its folder ({1})", {Reason(errno)}));
      }
      e.written = true;
      WriteWhole(fd.get(), files[i].text, e.target);
      if (old[i]) {
        KeepOwnerAndGroup(fd.get(), *old[i], e.target, notice);
        // After the owner: a change of owner clears the set-id bits.
        if (::fchmod(fd.get(), old[i]->st_mode & 07777) != 0) {
          throw FileError(e.target,
                          TrFormat("could not be given its permissions ({1})", {Reason(errno)}));
        }
      }
      struct stat written {};
      if (::fsync(fd.get()) != 0 || ::fstat(fd.get(), &written) != 0 || fd.Close() != 0) {
        throw FileError(e.target, TrFormat("could not be written to disk ({1})", {Reason(errno)}));
      }
      e.newDev = written.st_dev;
      e.newIno = written.st_ino;
    }
  } catch (...) {
    for (const Entry& e : entries_) {
      if (e.written) ::unlink(e.temporary.c_str());
    }
    RethrowNaming(std::string(Tr("writing the new files")));
  }
}

FileSetReplacement::~FileSetReplacement() {
  if (!committed_ && !journalled_) {
    for (const Entry& e : entries_) {
      if (e.written) ::unlink(e.temporary.c_str());
    }
  }
}

void FileSetReplacement::Commit() {
  // The new contents' names must be on disk before the journal points at them.
  if (const auto failed = SyncFolders(entries_, lock_.folder())) {
    throw FileError(failed->first,
                    TrFormat("could not be written to disk ({1})", {Reason(failed->second)}));
  }
  WriteJournal(lock_, entries_);
  const std::string journal = JournalPath(lock_);
  if (const int error = SyncFolder(lock_.folder())) {
    ::unlink(journal.c_str());
    throw FileError(lock_.folder(),
                    TrFormat("could not be written to disk ({1})", {Reason(error)}));
  }
  // A swapped name holds an old file: only a roll-back may remove it now.
  journalled_ = true;

  const auto rollBack = [&](const std::string& failedPath, const std::string& problem) {
    bool whole = true;
    for (auto e = entries_.rbegin(); e != entries_.rend(); ++e) whole = Undo(*e) && whole;
    if (!whole) {
      // The journal and every name stay (a swapped-in temporary holds an old file): the next lock
      // of the folder puts back what could not be put back now.
      committed_ = true;
      throw FileError(failedPath,
                      problem + std::string(Tr("; not every previous file could be put back at "
                                               "once: the next rebuild in the folder puts them "
                                               "back")));
    }
    SyncFolders(entries_, lock_.folder());
    ::unlink(journal.c_str());
    RemoveLeftNames(entries_);
    committed_ = true;  // nothing of this run is left to remove
    throw FileError(failedPath, problem + std::string(Tr("; none of the files was changed")));
  };

  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    const int injected = beforeRename != nullptr ? beforeRename(i, e.target) : 0;
    int error = 0;
    if (e.remove) {
      // Moved aside, so that a failure or the next lock can put it back; no swap is needed.
      error = injected != 0 && !CannotSwap(injected)              ? injected
              : ::rename(e.target.c_str(), e.backup.c_str()) == 0 ? 0
                                                                  : errno;
      if (error == 0) e.done = Entry::Done::Removed;
    } else if (e.existed) {
      error = injected != 0 ? injected : ExchangeNames(e.temporary, e.target);
      if (error == 0) {
        e.done = Entry::Done::Swapped;
      } else if (CannotSwap(error)) {
        // Keep the old file under a second name, then rename over it.
        error = LinkName(e.target, e.backup);
        if (error == 0) {
          error = ::rename(e.temporary.c_str(), e.target.c_str()) == 0 ? 0 : errno;
          if (error == 0) e.done = Entry::Done::Linked;
        } else if (CannotLink(error)) {
          // Without hard links the old file is moved aside first: for a moment the name is
          // absent, and a kill then leaves it to the journal like any other.
          error = ::rename(e.target.c_str(), e.backup.c_str()) == 0 ? 0 : errno;
          if (error == 0) {
            e.done = Entry::Done::Moved;
            error = ::rename(e.temporary.c_str(), e.target.c_str()) == 0 ? 0 : errno;
          }
        }
      }
    } else {
      error = injected != 0 ? injected
              : ::renameat2(AT_FDCWD, e.temporary.c_str(), AT_FDCWD, e.target.c_str(),
                            RENAME_NOREPLACE) == 0
                  ? 0
                  : errno;
      if (CannotSwap(error))
        error = ::rename(e.temporary.c_str(), e.target.c_str()) == 0 ? 0 : errno;
      if (error == 0) e.done = Entry::Done::Created;
    }
    if (error != 0) rollBack(e.target, TrFormat("could not be replaced ({1})", {Reason(error)}));
  }
  const int injected = beforeRename != nullptr ? beforeRename(entries_.size(), lock_.folder()) : 0;
  if (injected != 0)
    rollBack(lock_.folder(), TrFormat("could not be written to disk ({1})", {Reason(injected)}));
  if (const auto failed = SyncFolders(entries_, lock_.folder())) {
    rollBack(failed->first,
             TrFormat("could not be written to disk ({1})", {Reason(failed->second)}));
  }

  // The commit: without the journal the new set stands.
  committed_ = true;
  ::unlink(journal.c_str());
  const int injectedSync =
      beforeRename != nullptr ? beforeRename(entries_.size() + 1, lock_.folder()) : 0;
  const int synced = injectedSync != 0 ? injectedSync : SyncFolder(lock_.folder());
  RemoveLeftNames(entries_);
  // Too late to undo: the new set is in place and said to be, but its journal may come back.
  if (synced != 0 && notice_) {
    notice_(ShownFolder(lock_.folder()) + ": " +
            TrFormat("could not be written to disk ({1}) once the new files were in place; they "
                     "stand, but after a power cut now the next run would put the previous ones "
                     "back",
                     {Reason(synced)}));
  }
}

void ReplaceFiles(const FolderLock& lock, std::span<const NewFileContent> files,
                  const RebuildNotice& notice) {
  FileSetReplacement replacement(lock, files, notice);
  replacement.Commit();
}

std::optional<std::string> RollBackInterruptedReplacement(const FolderLock& lock) {
  const std::string journal = JournalPath(lock);
  std::string text;
  {
    Descriptor fd(::open(journal.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid()) {
      if (errno == ENOENT) return std::nullopt;
      throw FileError(journal, TrFormat("could not be opened ({1})", {Reason(errno)}));
    }
    char buffer[1 << 14];
    for (ssize_t got; (got = ::read(fd.get(), buffer, sizeof buffer)) != 0;) {
      if (got < 0) {
        if (errno == EINTR) continue;
        throw FileError(journal, TrFormat("could not be read ({1})", {Reason(errno)}));
      }
      text.append(buffer, static_cast<std::size_t>(got));
    }
  }
  const std::optional<std::vector<Entry>> entries = ParseJournal(lock, text);
  std::string restored;
  if (entries) {
    for (const Entry& e : *entries) {
      struct stat now {};
      if (e.remove) {
        struct stat held {};
        if (::lstat(e.target.c_str(), &now) != 0 && errno == ENOENT &&
            ::lstat(e.backup.c_str(), &held) == 0 && SameFile(held, e.oldDev, e.oldIno)) {
          if (::rename(e.backup.c_str(), e.target.c_str()) != 0) {
            throw FileError(e.target, TrFormat("could not be put back ({1})", {Reason(errno)}));
          }
          restored += (restored.empty() ? "" : ", ") + NameOf(e.target);
        }
        continue;
      }
      const bool present = ::lstat(e.target.c_str(), &now) == 0;
      const bool replaced = present && SameFile(now, e.newDev, e.newIno);
      // Neither replaced nor moved aside (an old file renamed away before its new one came).
      if (!replaced && (present || !e.existed)) continue;
      // The old file is under the temporary name (swapped) or the backup (linked, moved).
      bool back = false;
      if (e.existed) {
        for (const std::string& holder : {e.temporary, e.backup}) {
          struct stat held {};
          if (::lstat(holder.c_str(), &held) == 0 && SameFile(held, e.oldDev, e.oldIno)) {
            back = ::rename(holder.c_str(), e.target.c_str()) == 0;
            if (!back)
              throw FileError(e.target, TrFormat("could not be put back ({1})", {Reason(errno)}));
            break;
          }
        }
      } else {
        back = ::unlink(e.target.c_str()) == 0;
      }
      if (back) restored += (restored.empty() ? "" : ", ") + NameOf(e.target);
    }
    if (const auto failed = SyncFolders(*entries, lock.folder())) {
      throw FileError(failed->first,
                      TrFormat("could not be written to disk ({1})", {Reason(failed->second)}));
    }
    RemoveLeftNames(*entries);
  }
  // A journal cut short was being written: no file had been renamed yet.
  ::unlink(journal.c_str());
  SyncFolder(lock.folder());
  if (restored.empty()) return std::nullopt;
  return ShownFolder(lock.folder()) + ": " +
         TrFormat(
             "a rebuild was interrupted while it replaced its files; the previous {1} were "
             "put back",
             {restored});
}

std::optional<std::string> RestoreInterruptedReplacement(const std::string& folder) {
  const std::string shown = folder.empty() ? std::string(".") : folder;
  struct stat journal {};
  if (::lstat(PathInDirectory(shown, JournalName).c_str(), &journal) != 0) return std::nullopt;
  std::optional<std::string> restored;
  try {
    const FolderLock lock(shown, [&](const std::string& notice) { restored = notice; });
  } catch (const RebuildRunning&) {
    return std::nullopt;
  }
  return restored;
}

std::string TemporaryPathFor(const std::string& path) {
  // Built in steps: GCC 12 warns of a false overlap in "." + name + ".partial".
  std::string name = ".";
  name += NameOf(path);
  name += ".partial";
  return Beside(path, name);
}

void SetBeforeRenameHook(BeforeRenameHook hook) { beforeRename = hook; }

void SetNoHardLinksForTests(bool none) { noHardLinks = none; }

}  // namespace fof2
