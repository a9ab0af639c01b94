// Reading a file whole, held to a size limit so that a file far larger than any of its kind can
// be refused instead of taking all the memory there is.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace fof2 {

struct WholeRead {
  std::string bytes;  // everything read (after a failed read: what came before it)
  // Set when the file holds more than the limit: its size as fstat gives it, or, for a file that
  // grows while it is read, the bytes read so far. `bytes` is then not the whole file.
  std::optional<std::uintmax_t> tooLarge;
  int error = 0;  // the errno of a read that failed, 0 otherwise
};

// Reads `fd` from where it stands to the end of the file, at most `limit` bytes; a regular file
// takes one read of its size (and one that meets its end). Retries a read a signal interrupted.
WholeRead ReadWhole(int fd, std::size_t limit);

// Reads up to bytes.size() bytes, fewer only at the end of the file: the count, or -1 with errno
// set on a read error. Retries a read a signal interrupted.
ssize_t ReadUpTo(int fd, std::span<std::byte> bytes);

}  // namespace fof2
