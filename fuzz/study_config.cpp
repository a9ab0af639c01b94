// Fuzzes the reader of study.conf: a text is a study or a clear refusal, and a study read back
// from the text written of it is the same study.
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
  } catch (const fof2::FileError&) {
    return 0;
  }
  const std::string written = fof2::StudyConfigText(study);
  const fof2::Study again = fof2::ParseStudyConfig(written, "study.conf");
  if (fof2::StudyConfigText(again) != written) __builtin_trap();
  return 0;
}
