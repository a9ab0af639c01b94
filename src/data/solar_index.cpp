// The table of the solar indexes.
#include "data/solar_index.h"

#include <algorithm>
#include <array>

#include "text/messages.h"

namespace fof2 {

namespace {

// The positions are those of the published GFZ list: ..., SN, F10.7obs, F10.7adj, D.
constexpr std::array<SolarIndexInfo, 4> Indexes{{
    {SolarIndex::F107, "f107", "F10,7", "F10.7", 25, false},
    {SolarIndex::F107Adjusted, "f107adj", "F10,7adj", "F10.7adj", 26, false},
    {SolarIndex::F107P, "f107p", "F10,7P", "F10.7P", 25, false},
    {SolarIndex::Sunspots, "sn", "SN", "SN", 24, true},
}};

}  // namespace

std::span<const SolarIndexInfo> SolarIndexes() { return Indexes; }

const SolarIndexInfo& Describe(SolarIndex index) {
  return *std::find_if(Indexes.begin(), Indexes.end(),
                       [&](const SolarIndexInfo& info) { return info.index == index; });
}

std::optional<SolarIndex> SolarIndexNamed(std::string_view name) {
  for (const SolarIndexInfo& info : Indexes) {
    if (info.name == name) return info.index;
  }
  return std::nullopt;
}

std::string SolarIndexNameList() {
  std::string list;
  for (std::size_t i = 0; i < Indexes.size(); ++i) {
    if (i > 0) list += i + 1 == Indexes.size() ? Tr(" or ") : ", ";
    list += Indexes[i].name;
  }
  return list;
}

}  // namespace fof2
