// The solar activity indexes a study can take from the daily index files, and what names them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fof2 {

enum class SolarIndex {
  F107,          // observed F10.7, the 26th number of a day
  F107Adjusted,  // F10.7 adjusted to 1 AU, the 27th
  F107P,         // (F10.7 + its 81-day mean) / 2, from the observed F10.7
  Sunspots,      // the sunspot number, the 25th
};

struct SolarIndexInfo {
  SolarIndex index;
  std::string_view name;   // on the command line and in study.conf
  std::string_view label;  // on the charts and in the titles: the default's is "F10,7"
  std::string_view plain;  // in log lines and messages, as the default's "F10.7"
  int position;            // of the number read from a day's 28, counted from 0
  bool zeroIsValue;        // a day has a value from 0 on, not only above 0
};

// Every index, the default first.
std::span<const SolarIndexInfo> SolarIndexes();

const SolarIndexInfo& Describe(SolarIndex index);

// The index of that name; std::nullopt for another.
std::optional<SolarIndex> SolarIndexNamed(std::string_view name);

// "f107, f107adj, f107p or sn", for messages.
std::string SolarIndexNameList();

}  // namespace fof2
