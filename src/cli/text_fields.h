// How numbers, colours and texts are spelled in the batch output, independent of the locale.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "views/chart_sink.h"
#include "views/series_table.h"
#include "views/stored_number.h"  // StoredNumberText, shared with the window's copied points

namespace fof2 {

// "%.17g" of the value; a NaN of either sign as "nan".
std::string ExactNumberText(double value);

// The shortest text that reads back as the same double; a NaN of either sign as "nan".
std::string ShortNumberText(double value);

// For reading by eye: a value that is a 32-bit float widened (a value read from a file) by its
// shortest float text, any other by its shortest double text; a NaN as "nan".
std::string ReadableNumberText(double value);

// "0x%06X" of the VCL colour value.
std::string ColourText(Colour colour);

// "#RRGGBB" of the VCL colour value, as spreadsheets and web colours write it; a value beyond 24
// bits (a VCL system colour) as ColourText gives it.
std::string RgbColourText(Colour colour);

// The text with TAB, line feed, carriage return and backslash written as \t, \n, \r and \\, so
// that one operation stays one line of TAB-separated fields, and each byte that is not part of
// well-formed UTF-8 (a file name in another encoding) as \xNN, upper-case hex: the result is
// always UTF-8.
std::string EscapedText(std::string_view text);

// The characters of UTF-8 text, its bytes less the continuation bytes: the width it takes in a
// column of fixed-width lines ("итого" is five letters in ten bytes).
std::size_t CharacterCount(std::string_view text);

}  // namespace fof2
