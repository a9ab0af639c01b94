// Writing a buffer whole to a descriptor.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace fof2 {

// Writes every byte, going on after a short write and retrying a write a signal interrupted:
// 0, or the errno of the write that failed.
int WriteWhole(int fd, std::span<const std::byte> bytes);
inline int WriteWhole(int fd, std::string_view text) {
  return WriteWhole(fd, std::as_bytes(std::span(text.data(), text.size())));
}

}  // namespace fof2
