#include "storage/replaced_file.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>

#include "storage/errno_text.h"
#include "storage/file_error.h"
#include "text/messages.h"

namespace fof2 {

namespace {

std::string UserName(uid_t uid) {
  const passwd* user = ::getpwuid(uid);
  return user != nullptr ? std::string(user->pw_name) : std::to_string(uid);
}

std::string GroupName(gid_t gid) {
  const group* found = ::getgrgid(gid);
  return found != nullptr ? std::string(found->gr_name) : std::to_string(gid);
}

}  // namespace

std::optional<struct stat> ExamineTarget(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) == 0) return status;
  if (errno == ENOENT) return std::nullopt;
  throw FileError(path, TrFormat("could not be examined ({1})", {ErrnoText(errno)}));
}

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
                    {UserName(now.st_uid), UserName(old.st_uid), ErrnoText(error)}));
  }
  if (groupError != 0) {
    notice(shownPath + ": " +
           TrFormat("the new file has the group {1}, not {2} as the file it replaces ({3})",
                    {GroupName(now.st_gid), GroupName(old.st_gid), ErrnoText(groupError)}));
  }
}

}  // namespace fof2
