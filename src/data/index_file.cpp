// Reading the daily index files: 28 numbers a day, of which the 26th is the day's F10.7.
#include "data/index_file.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "data/c_locale.h"

namespace fof2 {

namespace {

constexpr int NumbersPerDay = 28;
constexpr int FluxPosition = 25;  // the 26th number of a day

// The white space of scanf in the "C" locale; carriage returns are white space too.
bool IsSpace(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// The next number, as "%f" reads it: an optional sign, digits with an optional fraction and an
// optional exponent, converted by strtof (the conversion behind scanf) in the current locale.
// Lines whose first character is "#" are skipped. std::nullopt at the end of the file, at a
// token that is not such a number ("nan", "inf" and hexadecimal included: the files hold
// decimal numbers only) and at a number beyond the float range.
std::optional<float> ReadNumber(std::FILE* file, bool& atLineStart) {
  int c = std::getc(file);
  for (;; c = std::getc(file)) {
    if (c == EOF) return std::nullopt;
    if (c == '#' && atLineStart) {
      while (c != '\n' && c != EOF) c = std::getc(file);
      if (c == EOF) return std::nullopt;
      continue;  // still at a line start
    }
    if (!IsSpace(c)) break;
    atLineStart = c == '\n';
  }
  atLineStart = false;

  std::string token;
  const auto take = [&] {
    token.push_back(static_cast<char>(c));
    c = std::getc(file);
  };
  if (c == '+' || c == '-') take();
  int digits = 0;
  for (; IsDigit(c); ++digits) take();
  if (c == '.') {
    take();
    for (; IsDigit(c); ++digits) take();
  }
  if (digits == 0) return std::nullopt;
  if (c == 'e' || c == 'E') {
    take();
    if (c == '+' || c == '-') take();
    int exponentDigits = 0;
    for (; IsDigit(c); ++exponentDigits) take();
    if (exponentDigits == 0) return std::nullopt;
  }
  if (c != EOF) std::ungetc(c, file);

  const float value = std::strtof(token.c_str(), nullptr);
  if (std::isinf(value)) return std::nullopt;  // overflow; underflow passes as scanf lets it
  return value;
}

}  // namespace

std::optional<IndexStream> OpenIndexFile(const std::string& path) {
  FileHandle file(std::fopen(path.c_str(), "rb"));
  if (!file) return std::nullopt;
  return IndexStream(std::move(file));
}

std::optional<float> ReadIndexDay(IndexStream& stream) {
  // After a day that could not be read whole nothing tells where the next day starts.
  if (stream.incomplete) return std::nullopt;
  const CLocaleScope locale;
  std::optional<float> flux;
  for (int i = 0; i < NumbersPerDay; ++i) {
    const std::optional<float> number = ReadNumber(stream.file(), stream.atLineStart_);
    if (!number) {
      stream.incomplete = true;
      return std::nullopt;
    }
    if (i == FluxPosition) flux = number;
  }
  return flux;
}

}  // namespace fof2
