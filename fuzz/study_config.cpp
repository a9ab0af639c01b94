// Fuzzes the reader of study.conf: a study reads whole or is refused naming its file, its span
// lies within the years a study may choose, and the text written for it reads back the same.
#include "data/study_config.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "storage/file_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  fof2::Study study;
  try {
    study = fof2::ParseStudyConfig(text, "study.conf");
  } catch (const fof2::FileError& error) {
    if (error.path() != "study.conf") __builtin_trap();
    return 0;
  }
  if (study.years.first < fof2::EarliestSpanYear || study.years.last > fof2::LatestSpanYear ||
      study.years.first > study.years.last || study.years.Count() > fof2::MaxSpanYears) {
    __builtin_trap();
  }
  if (!(fof2::ParseStudyConfig(fof2::StudyConfigText(study), "study.conf") == study))
    __builtin_trap();
  return 0;
}
