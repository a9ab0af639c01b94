// One field of a CSV line, as spreadsheets read it back (RFC 4180).
#pragma once

#include <string>

namespace fof2 {

// `text` as it stands, or in double quotes with each quote doubled when it holds a comma, a quote
// or a line end.
std::string CsvField(const std::string& text);

}  // namespace fof2
