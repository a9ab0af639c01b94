// Opening an input without blocking, and refusing what is not a regular file.
#include "data/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "storage/descriptor.h"
#include "storage/errno_text.h"
#include "storage/file_error.h"
#include "text/messages.h"

namespace fof2 {

bool IsMissingFileError(int error) { return error == ENOENT || error == ENOTDIR; }

OpenedInput OpenInputFile(const std::string& path) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  Descriptor fd = OpenDescriptor(path, O_RDONLY | O_NONBLOCK);
  if (!fd.valid()) {
    const int error = errno;
    OpenedInput failed{nullptr, TrFormat("could not be opened ({1})", {ErrnoText(error)})};
    failed.missing = IsMissingFileError(error);
    return failed;
  }
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) {
    const int error = errno;
    return {nullptr, TrFormat("could not be examined ({1})", {ErrnoText(error)})};
  }
  if (!S_ISREG(status.st_mode)) {
    OpenedInput refused{nullptr,
                        std::string(S_ISDIR(status.st_mode)
                                        ? Tr("could not be opened (it is a folder)")
                                        : Tr("could not be opened (it is not a regular file)"))};
    refused.notRegular = true;
    return refused;
  }
  FileHandle file = StreamOf(std::move(fd), "rb");
  if (!file) {
    const int error = errno;
    return {nullptr, TrFormat("could not be opened ({1})", {ErrnoText(error)})};
  }
  return {std::move(file), {}};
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
