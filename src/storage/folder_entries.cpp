// renameat2(2) and readlinkat(2).
#include "storage/folder_entries.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

namespace fof2 {

int RenameAt(const Descriptor& folder, const std::string& from, const std::string& to,
             unsigned flags) {
  for (;;) {
    if (::renameat2(folder.get(), from.c_str(), folder.get(), to.c_str(), flags) == 0) return 0;
    if (errno != EINTR) return errno;
  }
}

std::optional<std::string> LinkTarget(const Descriptor& folder, const std::string& name) {
  std::string target(4096, '\0');
  const ssize_t length = ::readlinkat(folder.get(), name.c_str(), target.data(), target.size());
  if (length < 0) return std::nullopt;
  target.resize(static_cast<std::size_t>(length));
  return target;
}

}  // namespace fof2
