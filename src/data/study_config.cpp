// Reading and writing study.conf.
#include "data/study_config.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "data/data_directory.h"
#include "data/input_file.h"
#include "storage/errno_text.h"
#include "storage/file_error.h"
#include "storage/whole_read.h"
#include "text/messages.h"
#include "text/utf8.h"

namespace fof2 {

namespace {

// A study.conf is a few lines; anything longer is not one.
constexpr std::size_t MaxConfigBytes = 65536;

std::string_view Trim(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

SolarIndex ParseProxyValue(std::string_view value) {
  if (const std::optional<SolarIndex> index = ProxyNamed(value)) return *index;
  throw std::invalid_argument(
      TrFormat("'{1}' is not {2}, nor an index name", {Excerpt(value), SolarIndexNameList()}));
}

}  // namespace

Study ParseStudyConfig(std::string_view text, const std::string& shownPath) {
  Study study;
  bool seenYears = false;
  bool seenProxy = false;
  int lineNumber = 0;
  // An editor's byte order mark is no part of the first key.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  while (!text.empty()) {
    ++lineNumber;
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    line = Trim(line.substr(0, std::min(line.find('#'), line.size())));
    if (line.empty()) continue;

    const std::string where = TrFormat("line {1}: ", {std::to_string(lineNumber)});
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      throw FileError(shownPath, where + TrFormat("'{1}' is not key = value", {Excerpt(line)}));
    }
    const std::string_view key = Trim(line.substr(0, equals));
    const std::string_view value = Trim(line.substr(equals + 1));
    bool* seen = key == "years" ? &seenYears : key == "proxy" ? &seenProxy : nullptr;
    if (seen == nullptr) {
      throw FileError(shownPath,
                      where + TrFormat("unknown key '{1}' (known: years, proxy)", {Excerpt(key)}));
    }
    if (*seen) throw FileError(shownPath, where + TrFormat("{1} is given twice", {key}));
    *seen = true;
    try {
      if (key == "years") {
        study.years = ParseYearSpan(value);
      } else {
        study.index = ParseProxyValue(value);
      }
    } catch (const std::invalid_argument& bad) {
      throw FileError(shownPath, where + std::string(key) + ": " + bad.what());
    }
  }
  return study;
}

std::string StudyConfigText(const Study& study) {
  return "# The study's own choices, written by fof2trend build-medians with its twelve files.\n"
         "years = " +
         YearSpanText(study.years) + "\nproxy = " + std::string(Describe(study.index).name) + "\n";
}

std::string NeTableWarning(const Study& study) {
  if (study.index == SolarIndex::F107) return "";
  return TrFormat(
      "ABCne.dat is a regression against the observed F10.7 and does not match the study's index "
      "{1}",
      {Describe(study.index).plain});
}

Study ReadStudyConfig(const std::string& directory) {
  const std::string path = PathInDirectory(directory, std::string(StudyConfigName));
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) return Study{};

  OpenedInput input = OpenInputFile(path);
  if (!input.file) throw FileError(path, input.problem);
  const WholeRead read = ReadWhole(fileno(input.file.get()), MaxConfigBytes);
  if (read.tooLarge) {
    throw FileError(path, TrFormat("is longer than {1} bytes: not a study.conf",
                                   {std::to_string(MaxConfigBytes)}));
  }
  if (read.error != 0) {
    throw FileError(path, TrFormat("could not be read ({1})", {ErrnoText(read.error)}));
  }
  return ParseStudyConfig(read.bytes, path);
}

}  // namespace fof2
