// Reading one option's value: each parser returns the value or throws UsageError naming the option
// and what it takes.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "cli/invocation.h"
#include "data/ionosonde/utc_time.h"
#include "prepare/slot_selection.h"
#include "text/messages.h"

namespace fof2 {

// A whole number from `low` to `high`.
int ParseInteger(std::string_view option, std::string_view text, int low, int high);

// ru or en, in any case.
Language ParseLanguage(std::string_view option, std::string_view text);

// Any text but the empty one.
std::string ParseFolder(std::string_view option, std::string_view text);

template <typename Value>
struct NamedChoice {
  std::string_view name;
  Value value;
};

// Equal but for the case of ASCII letters: a choice may be written as the window shows it (R2).
bool SameLetters(std::string_view a, std::string_view b);

// Throws "OPTION takes A, B or C, not 'TEXT'".
[[noreturn]] void RefuseChoice(std::string_view option, std::string_view text,
                               std::span<const std::string_view> names);

// The value of the choice named `text`, in any case of its letters.
template <typename Value, std::size_t N>
Value ParseChoice(std::string_view option, std::string_view text,
                  const NamedChoice<Value> (&choices)[N]) {
  for (const NamedChoice<Value>& choice : choices) {
    if (SameLetters(choice.name, text)) return choice.value;
  }
  std::array<std::string_view, N> names;
  for (std::size_t i = 0; i < N; ++i) names[i] = choices[i].name;
  RefuseChoice(option, text, names);
}

// --utc-offset, --source-offset: hours from -14 to 14 with any decimals, as a count of
// microseconds, rounded to the nearest (a tie away from zero); `rounded` says whether the text
// was finer than a microsecond ("longitude / 15" gives -4.766666666666667).
Micros ParseHourOffset(std::string_view option, std::string_view text, bool* rounded = nullptr);

// An offset as the time of day it adds to UT: "UT-04:46:00", "UT+05:30:00.000001".
std::string OffsetClockText(Micros offset);

// --drop-qualifiers: letters A to Z (either case, kept in upper case), each once.
std::string ParseLetters(std::string_view option, std::string_view text);

// --hours: five different local hours, 0 to 23, separated by commas.
std::array<int, SlotsPerDay> ParseHours(std::string_view text);

// The hours as --hours takes them: "10,11,12,13,14".
std::string HoursText(const std::array<int, SlotsPerDay>& hours);

// --plot: a figure's file, its extension naming the format as the window's "save" does.
// `months`: the file of --plot-months.
std::string ParsePlotFile(std::string_view text, bool months = false);

// --size: WIDTHxHEIGHT, each a whole number of pixels within these.
inline constexpr int SmallestFigure = 100;
inline constexpr int LargestFigure = 10000;
FigureSize ParseFigureSize(std::string_view text);

}  // namespace fof2
