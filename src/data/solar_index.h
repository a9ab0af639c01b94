// The solar activity indexes a study can take: the four of the GFZ daily index files, or any index
// of the data folder's daily table indices.csv, and what names them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fof2 {

// A value: one of the four read from the GFZ files (SolarIndex::F107 …), or an index of
// indices.csv by its column name (SolarIndex::Daily("f30")).
class SolarIndex {
 public:
  enum class Kind {
    F107,          // observed F10.7, the 26th number of a day
    F107Adjusted,  // F10.7 adjusted to 1 AU, the 27th
    F107P,         // (F10.7 + its 81-day mean) / 2, from the observed F10.7
    Sunspots,      // the sunspot number, the 25th
    Daily,         // a column of indices.csv
  };
  static const SolarIndex F107, F107Adjusted, F107P, Sunspots;

  // The index of that column of indices.csv; `name` an index name (index_names.h). The name is
  // kept for the program's life, so the views of it never dangle.
  static SolarIndex Daily(std::string_view name);

  constexpr Kind kind() const { return kind_; }
  // The column's name; empty but for Daily.
  constexpr std::string_view dailyName() const { return name_; }
  constexpr bool operator==(const SolarIndex& other) const {
    return kind_ == other.kind_ && name_ == other.name_;
  }

 private:
  constexpr SolarIndex(Kind kind, std::string_view name) : kind_(kind), name_(name) {}
  Kind kind_;
  std::string_view name_;
};

inline constexpr SolarIndex SolarIndex::F107{Kind::F107, {}};
inline constexpr SolarIndex SolarIndex::F107Adjusted{Kind::F107Adjusted, {}};
inline constexpr SolarIndex SolarIndex::F107P{Kind::F107P, {}};
inline constexpr SolarIndex SolarIndex::Sunspots{Kind::Sunspots, {}};

struct SolarIndexInfo {
  SolarIndex index;
  std::string_view name;   // on the command line and in study.conf
  std::string_view label;  // on the charts and in the titles: the default's is "F10,7"
  std::string_view plain;  // in log lines and messages, as the default's "F10.7"
  int position;            // of the number read from a day's 28, counted from 0; -1 for Daily
  bool zeroIsValue;        // a day has a value from 0 on, not only above 0 (Daily: any value)
};

// The four of the GFZ files, the default first.
std::span<const SolarIndexInfo> SolarIndexes();

// The views of the result live as long as the program.
SolarIndexInfo Describe(SolarIndex index);

// One of the four of that name; std::nullopt for another.
std::optional<SolarIndex> SolarIndexNamed(std::string_view name);

// One of the four, or else an index of indices.csv of that name: std::nullopt for a name that is
// no index name or that differs from one of the four only in the case of its letters (a slip).
std::optional<SolarIndex> ProxyNamed(std::string_view name);

// "f107, f107adj, f107p or sn", for messages.
std::string SolarIndexNameList();

}  // namespace fof2
