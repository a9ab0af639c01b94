#include "storage/whole_read.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace fof2 {

ssize_t ReadUpTo(int fd, std::span<std::byte> bytes) {
  std::size_t total = 0;
  while (total < bytes.size()) {
    const ssize_t got = ::read(fd, bytes.data() + total, bytes.size() - total);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    total += static_cast<std::size_t>(got);
  }
  return static_cast<ssize_t>(total);
}

WholeRead ReadWhole(int fd, std::size_t limit) {
  WholeRead result;
  struct stat info {};
  const bool sized = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (sized && static_cast<std::uintmax_t>(info.st_size) > limit) {
    result.tooLarge = static_cast<std::uintmax_t>(info.st_size);
    return result;
  }
  // One more than the size, so that a single read also meets the end of the file.
  const std::size_t chunk = sized ? static_cast<std::size_t>(info.st_size) + 1 : 65536;
  for (;;) {
    const std::size_t held = result.bytes.size();
    result.bytes.resize(held + chunk);
    const ssize_t got =
        ReadUpTo(fd, std::as_writable_bytes(std::span(result.bytes.data() + held, chunk)));
    if (got < 0) {
      result.error = errno;
      result.bytes.resize(held);
      return result;
    }
    result.bytes.resize(held + static_cast<std::size_t>(got));
    // A file that grows while it is read is held to the limit too.
    if (result.bytes.size() > limit) {
      result.tooLarge = result.bytes.size();
      return result;
    }
    if (static_cast<std::size_t>(got) < chunk) return result;  // the end of the file
  }
}

}  // namespace fof2
