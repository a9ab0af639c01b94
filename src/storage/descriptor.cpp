#include "storage/descriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace fof2 {

Descriptor::~Descriptor() {
  if (fd_ < 0) return;
  const int saved = errno;
  ::close(fd_);
  errno = saved;
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
  if (this != &other) {
    Descriptor dropped(std::exchange(fd_, other.Release()));
  }
  return *this;
}

int Descriptor::Close() {
  if (fd_ < 0) return 0;
  // Linux frees the descriptor even when close fails (EINTR included): never close it twice.
  return ::close(std::exchange(fd_, -1)) == 0 ? 0 : errno;
}

int Descriptor::Release() noexcept { return std::exchange(fd_, -1); }

// An open that a signal interrupted (a FIFO, a network file system) is made again.
Descriptor OpenDescriptor(const char* path, int flags, mode_t mode) {
  int fd;
  while ((fd = ::open(path, flags | O_CLOEXEC, mode)) < 0 && errno == EINTR) {
  }
  return Descriptor(fd);
}

Descriptor OpenDescriptorAt(const Descriptor& folder, const char* name, int flags, mode_t mode) {
  int fd;
  while ((fd = ::openat(folder.get(), name, flags | O_CLOEXEC, mode)) < 0 && errno == EINTR) {
  }
  return Descriptor(fd);
}

Descriptor OpenFolderDescriptor(const std::string& folder) {
  return OpenDescriptor(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
}

}  // namespace fof2
