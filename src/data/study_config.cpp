// Reading and writing study.conf.
#include "data/study_config.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "data/data_directory.h"
#include "data/settings_file.h"
#include "text/messages.h"
#include "text/utf8.h"

namespace fof2 {

namespace {

// A study.conf is a few lines; anything longer is not one.
constexpr std::size_t MaxConfigBytes = 65536;

SolarIndex ParseProxyValue(std::string_view value) {
  if (const std::optional<SolarIndex> index = ProxyNamed(value)) return *index;
  throw std::invalid_argument(
      TrFormat("'{1}' is not {2}, nor an index name", {Excerpt(value), SolarIndexNameList()}));
}

}  // namespace

Study ParseStudyConfig(std::string_view text, const std::string& shownPath) {
  static constexpr std::string_view Keys[] = {"years", "proxy"};
  Study study;
  ReadSettings(text, shownPath, {.trailingComments = true, .byteOrderMark = true, .excerpts = true},
               Keys, [&](std::size_t key, std::string_view value) {
                 if (key == 0) {
                   study.years = ParseYearSpan(value);
                 } else {
                   study.index = ParseProxyValue(value);
                 }
               });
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

  return ParseStudyConfig(
      ReadSettingsText(path, MaxConfigBytes, "is longer than {1} bytes: not a study.conf"), path);
}

}  // namespace fof2
