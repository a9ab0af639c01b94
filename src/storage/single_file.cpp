// The temporary is made new (O_EXCL|O_NOFOLLOW), so nothing planted at its name is opened.
#include "storage/single_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "storage/descriptor.h"
#include "storage/errno_text.h"
#include "storage/file_error.h"
#include "storage/folder_sync.h"
#include "storage/replaced_file.h"
#include "storage/run_names.h"
#include "storage/whole_write.h"
#include "text/messages.h"

namespace fof2 {

namespace {

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace

void WriteSingleFile(const std::string& path, std::span<const std::byte> bytes) {
  const std::optional<struct stat> old = ExamineTarget(path);
  if (old && S_ISLNK(old->st_mode)) {
    std::string pointee(4096, '\0');
    const ssize_t length = ::readlink(path.c_str(), pointee.data(), pointee.size());
    pointee.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    throw FileError(path, TrFormat("is a symbolic link to {1}; a figure is not written through a "
                                   "link (give the file itself)",
                                   {pointee}));
  }
  if (old && !S_ISREG(old->st_mode))
    throw FileError(path, std::string(Tr("is not a regular file")));

  // Built in steps: GCC 12 warns of a false overlap in "." + name + ...
  std::string name = ".";
  name += NameOf(path);
  name += '.';
  name += RunId();
  name += ".new";
  const std::string temporary = Beside(path, name);
  const auto fail = [&](int error) {
    ::unlink(temporary.c_str());
    return FileError(path, TrFormat("could not be written ({1})", {ErrnoText(error)}));
  };
  Descriptor fd = OpenDescriptor(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
  if (!fd.valid()) {
    throw FileError(path, TrFormat("could not be written in its folder ({1})", {ErrnoText(errno)}));
  }
  if (const int error = WriteWhole(fd.get(), bytes)) throw fail(error);
  if (old && ::fchmod(fd.get(), old->st_mode & 07777) != 0) throw fail(errno);
  if (::fsync(fd.get()) != 0) throw fail(errno);
  if (fd.Close() != 0) throw fail(errno);
  int renamed;
  while ((renamed = ::rename(temporary.c_str(), path.c_str())) != 0 && errno == EINTR) {
  }
  if (renamed != 0) throw fail(errno);
  // The new name on the disk too; the file itself is whole by now either way.
  SyncFolder(FolderOf(path));
}

}  // namespace fof2
