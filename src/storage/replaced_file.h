// What may be replaced, and what a new file takes over from the file it replaces.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

#include "storage/folder_lock.h"

namespace fof2 {

// What a target is now (lstat: a link is itself); nullopt when there is no such file. Throws
// FileError naming `path` when it cannot be examined.
std::optional<struct stat> ExamineTarget(const std::string& path);

// A link is never written through (a planted link would make a rebuild overwrite another file, a
// dangling one create a file elsewhere), nor is what is not a regular file replaced: throws
// FileError naming `path` (and where a link points).
void RefuseWhatIsNotAFile(const std::string& path, const struct stat& status);

// Gives the new file `fd` the owner and the group of `old`: root can always give them, another user
// only a group he belongs to. What cannot be kept is told to `notice`, naming `shownPath`.
void KeepOwnerAndGroup(int fd, const struct stat& old, const std::string& shownPath,
                       const RebuildNotice& notice);

}  // namespace fof2
