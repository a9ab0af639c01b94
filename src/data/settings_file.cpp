// The key = value lines of the settings files and their errors, named by line.
#include "data/settings_file.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "data/input_file.h"
#include "storage/errno_text.h"
#include "storage/file_error.h"
#include "storage/whole_read.h"
#include "text/blanks.h"
#include "text/messages.h"
#include "text/utf8.h"

namespace fof2 {

void ReadSettings(std::string_view text, const std::string& shownPath, const SettingsSyntax& syntax,
                  std::span<const std::string_view> keys,
                  const std::function<void(std::size_t, std::string_view)>& read) {
  const auto quoted = [&](std::string_view part) {
    return syntax.excerpts ? Excerpt(part) : std::string(part);
  };
  std::string known;
  for (std::string_view key : keys) known += (known.empty() ? "" : ", ") + std::string(key);
  std::vector<bool> seen(keys.size(), false);
  if (syntax.byteOrderMark && text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (syntax.trailingComments) line = line.substr(0, std::min(line.find('#'), line.size()));
    line = TrimBlanks(line);
    // Otherwise only whole lines are comments: a figure style's colour may begin with "#".
    if (line.empty() || line.front() == '#') continue;

    const std::string where = TrFormat("line {1}: ", {std::to_string(lineNumber)});
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      throw FileError(shownPath, where + TrFormat("'{1}' is not key = value", {quoted(line)}));
    }
    const std::string_view key = TrimBlanks(line.substr(0, equals));
    const std::string_view value = TrimBlanks(line.substr(equals + 1));
    const std::size_t k =
        static_cast<std::size_t>(std::find(keys.begin(), keys.end(), key) - keys.begin());
    if (k == keys.size()) {
      throw FileError(shownPath,
                      where + TrFormat("unknown key '{1}' (known: {2})", {quoted(key), known}));
    }
    if (seen[k]) throw FileError(shownPath, where + TrFormat("{1} is given twice", {key}));
    seen[k] = true;
    try {
      read(k, value);
    } catch (const std::invalid_argument& bad) {
      throw FileError(shownPath, where + std::string(key) + ": " + bad.what());
    }
  }
}

std::string ReadSettingsText(const std::string& path, std::size_t maxBytes,
                             std::string_view tooLong) {
  OpenedInput input = OpenInputFile(path);
  if (!input.file) throw FileError(path, input.problem);
  WholeRead read = ReadWhole(fileno(input.file.get()), maxBytes);
  if (read.tooLarge) throw FileError(path, TrFormat(tooLong, {std::to_string(maxBytes)}));
  if (read.error != 0) {
    throw FileError(path, TrFormat("could not be read ({1})", {ErrnoText(read.error)}));
  }
  return std::move(read.bytes);
}

}  // namespace fof2
