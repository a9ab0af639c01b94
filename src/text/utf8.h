// Well-formed UTF-8, for the reports and streams that show a text byte by byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fof2 {

// The length of the well-formed UTF-8 character at the start of `text` (RFC 3629: no overlong
// form, no surrogate, nothing above U+10FFFF), 0 when there is none: an empty text, a stray or
// missing continuation byte, a lead byte that begins no character.
std::size_t Utf8SequenceLength(std::string_view text);

// Appends the byte as \xNN, upper-case hex.
void AppendByteEscape(std::string& text, unsigned char byte);

// The text as a terminal can show it harmlessly: each byte of a control character (C0 but the
// line feed and the tab, DEL, C1) and each byte that is not part of well-formed UTF-8 is written
// as \xNN, upper-case hex; the rest is kept. A terminal escape read from a file stays inert.
std::string PrintableText(std::string_view text);

// At most `characters` characters of a field read from a file, cut at a character and ended by
// "..." when cut, so that a message quotes what identifies the field and not the field whole.
inline constexpr std::size_t ExcerptCharacters = 80;
std::string Excerpt(std::string_view field, std::size_t characters = ExcerptCharacters);

}  // namespace fof2
