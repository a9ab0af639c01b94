// The table of index formats.
#include "data/indices/index_format.h"

namespace fof2 {

namespace {

constexpr IndexFormat Formats[] = {
    {"norp", ReadNorp, false},   {"drao", ReadDrao, false},   {"cssi", ReadCssi, false},
    {"gfz", ReadGfzList, false}, {"silso", ReadSilso, false}, {"csv", ReadIndexCsv, true},
};

}  // namespace

const IndexFormat* FindIndexFormat(std::string_view name) {
  for (const IndexFormat& format : Formats) {
    if (format.name == name) return &format;
  }
  return nullptr;
}

std::vector<std::string_view> IndexFormatNames() {
  std::vector<std::string_view> names;
  for (const IndexFormat& format : Formats) names.push_back(format.name);
  return names;
}

}  // namespace fof2
