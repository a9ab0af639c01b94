// A study's own choices, kept as study.conf beside its twelve monthly median files: the span of
// years and the solar index.
#pragma once

#include <string>
#include <string_view>

#include "data/solar_index.h"
#include "data/year_span.h"

namespace fof2 {

inline constexpr std::string_view StudyConfigName = "study.conf";

struct Study {
  YearSpan years{};
  SolarIndex index = SolarIndex::F107;

  // A study without a study.conf: 1948 to 2023 and the observed F10.7.
  bool IsDefault() const { return years == YearSpan{} && index == SolarIndex::F107; }
  bool operator==(const Study&) const = default;
};

// The text of a study.conf: one "key = value" a line ("years = 1957-2026", "proxy = sn"), "#"
// beginning a comment, blank lines ignored. Keys missing from the text keep their defaults. An
// unknown key, a key given twice, a line without "=" or a bad value throws FileError naming
// `shownPath` and the line.
Study ParseStudyConfig(std::string_view text, const std::string& shownPath);

// The text ParseStudyConfig reads back as `study`, both keys written.
std::string StudyConfigText(const Study& study);

// The warning of a view that models with ABCne.dat, which is fitted outside the tool against the
// observed F10.7; empty for a study of that index.
std::string NeTableWarning(const Study& study);

// The study.conf of `directory` ("." for the working directory); the defaults when there is none.
// A study.conf that cannot be read or is bad throws FileError naming it.
Study ReadStudyConfig(const std::string& directory);

}  // namespace fof2
