// Opening an input without blocking, and refusing what is not a regular file.
#include "data/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "data/file_error.h"
#include "text/messages.h"

namespace fof2 {

bool IsMissingFileError(int error) { return error == ENOENT || error == ENOTDIR; }

OpenedInput OpenInputFile(const std::string& path) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    OpenedInput failed{nullptr, TrFormat("could not be opened ({1})", {std::strerror(error)})};
    failed.missing = IsMissingFileError(error);
    return failed;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    const int error = errno;
    ::close(fd);
    return {nullptr, TrFormat("could not be examined ({1})", {std::strerror(error)})};
  }
  if (!S_ISREG(status.st_mode)) {
    ::close(fd);
    OpenedInput refused{nullptr,
                        std::string(S_ISDIR(status.st_mode)
                                        ? Tr("could not be opened (it is a folder)")
                                        : Tr("could not be opened (it is not a regular file)"))};
    refused.notRegular = true;
    return refused;
  }
  std::FILE* file = ::fdopen(fd, "rb");
  if (file == nullptr) {
    const int error = errno;
    ::close(fd);
    return {nullptr, TrFormat("could not be opened ({1})", {std::strerror(error)})};
  }
  return {FileHandle(file), {}};
}

std::optional<FileHandle> OpenFileIfPresent(const std::string& path) {
  OpenedInput in = OpenInputFile(path);
  if (!in.file) {
    if (in.missing || in.notRegular) return std::nullopt;
    throw FileError(path, in.problem);
  }
  return std::move(in.file);
}

}  // namespace fof2
