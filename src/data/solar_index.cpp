// The table of the solar indexes.
#include "data/solar_index.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <set>

#include "data/indices/index_names.h"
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

// The labels of the standard columns of indices.csv; another column is labelled by its name.
struct DailyLabel {
  std::string_view name;
  std::string_view label;
  std::string_view plain;
};
constexpr DailyLabel DailyLabels[] = {
    {"f107obs", "F10,7obs", "F10.7obs"},
    {"f107adj", "F10,7adj", "F10.7adj"},
    {"f30", "F30", "F30"},
    {"f15", "F15", "F15"},
    {"f8", "F8", "F8"},
    {"f3_2", "F3,2", "F3.2"},
    {"sn", "SN", "SN"},
    {"ap", "Ap", "Ap"},
};

bool SameLetters(std::string_view a, std::string_view b) {
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

SolarIndex SolarIndex::Daily(std::string_view name) {
  static std::mutex mutex;
  static std::set<std::string, std::less<>> names;
  const std::lock_guard lock(mutex);
  auto at = names.find(name);
  if (at == names.end()) at = names.emplace(name).first;
  return SolarIndex(Kind::Daily, *at);
}

std::span<const SolarIndexInfo> SolarIndexes() { return Indexes; }

SolarIndexInfo Describe(SolarIndex index) {
  if (index.kind() != SolarIndex::Kind::Daily) {
    return *std::find_if(Indexes.begin(), Indexes.end(),
                         [&](const SolarIndexInfo& info) { return info.index == index; });
  }
  const std::string_view name = index.dailyName();
  for (const DailyLabel& known : DailyLabels) {
    if (known.name == name) return {index, name, known.label, known.plain, -1, true};
  }
  return {index, name, name, name, -1, true};
}

std::optional<SolarIndex> SolarIndexNamed(std::string_view name) {
  for (const SolarIndexInfo& info : Indexes) {
    if (info.name == name) return info.index;
  }
  return std::nullopt;
}

std::optional<SolarIndex> ProxyNamed(std::string_view name) {
  if (const std::optional<SolarIndex> index = SolarIndexNamed(name)) return index;
  for (const SolarIndexInfo& info : Indexes) {
    if (SameLetters(info.name, name)) return std::nullopt;
  }
  if (!IsIndexName(name)) return std::nullopt;
  return SolarIndex::Daily(name);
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
