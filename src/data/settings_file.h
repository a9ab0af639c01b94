// The small settings files of key = value lines (study.conf, a figure style): read whole within
// a size limit, one key a line, each key at most once.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace fof2 {

struct SettingsSyntax {
  bool trailingComments = false;  // '#' begins a comment anywhere, not only as a whole line
  bool byteOrderMark = false;     // an editor's byte order mark is no part of the first key
  bool excerpts = false;          // a line or key is quoted as an excerpt (stray bytes as \xNN)
};

// Calls `read(k, value)` for each line "key = value" (blanks around both allowed) whose key is
// keys[k]. Throws FileError naming `shownPath` and the line for a line of another form, a key not
// in `keys`, a key given twice, and for the std::invalid_argument `read` throws (after the key).
void ReadSettings(std::string_view text, const std::string& shownPath, const SettingsSyntax& syntax,
                  std::span<const std::string_view> keys,
                  const std::function<void(std::size_t, std::string_view)>& read);

// The whole text of the settings file `path`; throws FileError naming it when it cannot be opened
// or read, or holds more than `maxBytes` (`tooLong`: the problem, {1} the limit).
std::string ReadSettingsText(const std::string& path, std::size_t maxBytes,
                             std::string_view tooLong);

}  // namespace fof2
