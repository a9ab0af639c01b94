// The SHA-256 of a file's bytes (FIPS 180-4), which names a file's content in the record of what
// a regression table was fitted to.
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>

namespace fof2 {

// The 64 lower-case hex digits of the SHA-256 of `bytes`.
std::string Sha256Hex(std::string_view bytes);

// The SHA-256 of the file at `path`, read in pieces; none when there is no such file (or a
// folder, FIFO or device stands in its place), or when `stop` is set while it is read. A file
// that is there but cannot be read throws FileError naming it.
std::optional<std::string> FileSha256(const std::string& path,
                                      const std::atomic<bool>* stop = nullptr);

}  // namespace fof2
