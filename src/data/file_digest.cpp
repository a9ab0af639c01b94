// SHA-256 from Nettle, over a file read in pieces so that its size does not matter.
#include "data/file_digest.h"

#include <nettle/sha2.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "data/input_file.h"
#include "storage/errno_text.h"
#include "storage/file_error.h"
#include "text/messages.h"

namespace fof2 {

namespace {

std::string Hex(const std::array<std::uint8_t, SHA256_DIGEST_SIZE>& digest) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string text;
  text.reserve(2 * digest.size());
  for (const std::uint8_t byte : digest) {
    text += digits[byte >> 4];
    text += digits[byte & 0xF];
  }
  return text;
}

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
  std::array<std::uint8_t, SHA256_DIGEST_SIZE> digest{};
  sha256_digest(&context, digest.size(), digest.data());
  return Hex(digest);
}

std::optional<std::string> FileSha256(const std::string& path, const std::atomic<bool>* stop) {
  std::optional<FileHandle> file = OpenFileIfPresent(path);
  if (!file) return std::nullopt;
  sha256_ctx context;
  sha256_init(&context);
  std::array<char, 65536> buffer;
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), file->get())) > 0) {
    if (stop != nullptr && *stop) return std::nullopt;
    sha256_update(&context, n, reinterpret_cast<const std::uint8_t*>(buffer.data()));
  }
  if (std::ferror(file->get())) {
    throw FileError(path, TrFormat("could not be read ({1})", {ErrnoText(errno)}));
  }
  std::array<std::uint8_t, SHA256_DIGEST_SIZE> digest{};
  sha256_digest(&context, digest.size(), digest.data());
  return Hex(digest);
}

}  // namespace fof2
