// Reading the daily index files: 28 numbers a day, of which the 26th is the day's F10.7.
#include "data/index_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "data/c_locale.h"
#include "storage/errno_text.h"
#include "storage/file_error.h"
#include "storage/whole_read.h"
#include "text/messages.h"

namespace fof2 {

namespace {

// A number without an exponent and with at most this many digits before the point is below
// 10^38, inside the float range: only longer ones and those with an exponent can overflow.
constexpr int SafeIntegerDigits = 38;

// The white space of scanf in the "C" locale; carriage returns are white space too.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string TooLarge(std::uintmax_t size) {
  return "is " + std::to_string(size) + " bytes, larger than any year of the index list can be (" +
         std::to_string(MaxIndexFileSize / (1024 * 1024)) + " MB at most)";
}

// The contents up to the limit; a larger file, or one that cannot be read to its end, throws.
std::string ReadAll(std::FILE* file, const std::string& name) {
  WholeRead read = ReadWhole(::fileno(file), MaxIndexFileSize);
  if (read.tooLarge) throw FileError(name, TooLarge(*read.tooLarge));
  if (read.error != 0) {
    throw FileError(name, TrFormat("could not be read ({1})", {ErrnoText(read.error)}));
  }
  return std::move(read.bytes);
}

// One number of a day as "%f" reads it: an optional sign, digits with an optional fraction and an
// optional exponent.
struct Token {
  std::string_view text;
  bool mayOverflow = false;
};

// The next number from `p` on, which is left just after it. Lines whose first character is "#"
// are skipped. std::nullopt at the end of the contents and at a token that is not such a number
// ("nan", "inf" and hexadecimal included: the files hold decimal numbers only).
std::optional<Token> ScanNumber(const char*& p, const char* end, bool& atLineStart) {
  for (;; ++p) {
    if (p == end) return std::nullopt;
    if (*p == '#' && atLineStart) {
      p = std::find(p, end, '\n');
      if (p == end) return std::nullopt;
      continue;  // still at a line start
    }
    if (!IsSpace(*p)) break;
    atLineStart = *p == '\n';
  }
  atLineStart = false;

  const char* const begin = p;
  const auto skipDigits = [&] {
    const char* const first = p;
    while (p != end && IsDigit(*p)) ++p;
    return static_cast<int>(p - first);
  };
  if (*p == '+' || *p == '-') ++p;
  const int integerDigits = skipDigits();
  int fractionDigits = 0;
  if (p != end && *p == '.') {
    ++p;
    fractionDigits = skipDigits();
  }
  if (integerDigits + fractionDigits == 0) return std::nullopt;
  bool exponent = false;
  if (p != end && (*p == 'e' || *p == 'E')) {
    exponent = true;
    ++p;
    if (p != end && (*p == '+' || *p == '-')) ++p;
    if (skipDigits() == 0) return std::nullopt;
  }
  return Token{std::string_view(begin, static_cast<std::size_t>(p - begin)),
               exponent || integerDigits > SafeIntegerDigits};
}

// The token converted by strtof (the conversion behind scanf) in the "C" locale; std::nullopt
// beyond the float range (underflow passes as scanf lets it).
std::optional<float> Convert(std::string_view token) {
  const std::string text(token);
  const CLocaleScope locale;
  const float value = std::strtof(text.c_str(), nullptr);
  if (std::isinf(value)) return std::nullopt;
  return value;
}

// After a day that could not be read whole nothing tells where the next day starts.
std::optional<float> MarkIncomplete(IndexStream& stream) {
  stream.incomplete = true;
  return std::nullopt;
}

}  // namespace

std::optional<IndexStream> OpenIndexFile(const std::string& path) {
  std::optional<FileHandle> file = OpenFileIfPresent(path);
  if (!file) return std::nullopt;
  return IndexStream(ReadAll(file->get(), path));
}

std::optional<float> ReadIndexDay(IndexStream& stream, int position) {
  if (stream.incomplete) return std::nullopt;
  const char* p = stream.contents_.data() + stream.position_;
  const char* const end = stream.contents_.data() + stream.contents_.size();
  std::optional<float> value;
  for (int i = 0; i < IndexNumbersPerDay; ++i) {
    const std::optional<Token> token = ScanNumber(p, end, stream.atLineStart_);
    if (!token) return MarkIncomplete(stream);
    // Every number must be one, but only the one asked for, and a number that may not fit a
    // float, needs converting.
    if (i == position || token->mayOverflow) {
      const std::optional<float> number = Convert(token->text);
      if (!number) return MarkIncomplete(stream);
      if (i == position) value = number;
    }
  }
  stream.position_ = static_cast<std::size_t>(p - stream.contents_.data());
  return value;
}

}  // namespace fof2
