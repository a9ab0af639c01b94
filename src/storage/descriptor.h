// An open file descriptor that closes itself: every descriptor the program opens is held by one,
// so that no path out of a function (an error, an exception) leaves one open.
#pragma once

#include <sys/types.h>

#include <string>

namespace fof2 {

class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) noexcept : fd_(fd) {}
  // Closes the descriptor; errno is left as it was, so that an error read after an early return
  // is still the one of the call that failed.
  ~Descriptor();
  Descriptor(Descriptor&& other) noexcept : fd_(other.Release()) {}
  Descriptor& operator=(Descriptor&& other) noexcept;
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now, so that an error of the close (a delayed write on a network disk) is seen: 0, or
  // the errno of close(2) (errno holds it too). Closing an invalid descriptor gives 0.
  int Close();
  // Gives the descriptor up without closing it.
  int Release() noexcept;

 private:
  int fd_ = -1;
};

// open(2) with O_CLOEXEC: an invalid Descriptor, errno set, when it fails.
Descriptor OpenDescriptor(const char* path, int flags, mode_t mode = 0);
inline Descriptor OpenDescriptor(const std::string& path, int flags, mode_t mode = 0) {
  return OpenDescriptor(path.c_str(), flags, mode);
}
// openat(2) relative to an open folder, with O_CLOEXEC.
Descriptor OpenDescriptorAt(const Descriptor& folder, const char* name, int flags, mode_t mode = 0);
// A folder opened for fsync(2), flock(2) or the *at calls; "" is the working directory.
Descriptor OpenFolderDescriptor(const std::string& folder);

}  // namespace fof2
