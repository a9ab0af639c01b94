// Well-formed UTF-8, for the reports and streams that show a text byte by byte.
#pragma once

#include <cstddef>
#include <string_view>

namespace fof2 {

// The length of the well-formed UTF-8 character at the start of `text` (RFC 3629: no overlong
// form, no surrogate, nothing above U+10FFFF), 0 when there is none: an empty text, a stray or
// missing continuation byte, a lead byte that begins no character.
std::size_t Utf8SequenceLength(std::string_view text);

}  // namespace fof2
