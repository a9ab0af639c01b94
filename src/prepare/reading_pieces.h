// What the reading pipeline (ionosonde_reading.cpp) passes between its threads: the pieces of
// whole lines, the places that cannot be read, each worker's own table and counts.
#pragma once

#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "data/ionosonde/ionosonde_format.h"
#include "data/line_chunks.h"
#include "prepare/sample_conflicts.h"

namespace fof2::detail {

using Header = std::shared_ptr<const SourceHeader>;

// What one worker fills, on cache lines of its own: workers that wrote to neighbouring counters
// spent a fifth of their time passing the line between cores.
template <class Table>
struct alignas(64) WorkerState {
  Table table;
  std::int64_t rows = 0;
  std::int64_t samples = 0;  // rows holding a fof2 value above 0
  std::int64_t droppedByLetter = 0;
  std::int64_t otherRecords = 0;
  std::vector<InstantValue> instants;  // the samples taken, piece by piece
  std::vector<SampleRun> runs;
};

// Sorts and thins the keys added since `begin` into one run; with `keepAll` false, keeps only
// the keys of its first and its last time.
template <class Table>
void CloseRun(WorkerState<Table>& state, std::size_t begin, bool keepAll) {
  auto& keys = state.instants;
  if (begin == keys.size()) return;
  const auto from = keys.begin() + static_cast<std::ptrdiff_t>(begin);
  if (!std::is_sorted(from, keys.end())) std::sort(from, keys.end());
  keys.erase(std::unique(from, keys.end()), keys.end());
  SampleRun run{begin, keys.size(), keys[begin].time, keys.back().time};
  run.conflicts = TimesOfManyValues(keys.data() + run.begin, keys.data() + run.end);
  if (!keepAll) KeepFirstAndLastTime(keys, run);
  state.runs.push_back(run);
}

template <class Table>
constexpr bool TakesExactValues() {
  if constexpr (requires { Table::TakesExactValues; }) {
    return Table::TakesExactValues;
  } else {
    return false;
  }
}

// The first line of each station a piece names on its rows.
using StationsSeen = std::vector<std::pair<std::string, std::int64_t>>;

// A place in the input that cannot be read.
struct Problem {
  std::size_t piece = 0;       // pieces are numbered through all files in order
  std::int64_t localLine = 0;  // 1-based within the piece
  std::string message;
  std::string file;           // with `message`: the file and the line are named
  std::exception_ptr thrown;  // otherwise: the error as it was thrown
  bool operator<(const Problem& other) const {
    return std::tie(piece, localLine) < std::tie(other.piece, other.localLine);
  }
};

struct Piece {
  std::size_t number = 0;
  std::size_t file = 0;
  LineChunk text;
  Header header;  // in force at the piece's start
  std::vector<std::pair<std::size_t, Header>>
      headerLines;         // offset of a header line, header after it
  std::int64_t lines = 0;  // counted by the worker
  StationsSeen stations;   // of a format whose rows name their station
};

inline std::string_view LineAt(const LineChunk& text, std::size_t start) {
  const char* begin = text.data() + start;
  const void* nl = std::memchr(begin, '\n', text.size() - start);
  const std::size_t end =
      nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - text.data()) : text.size();
  return {begin, end - start};
}

inline bool IsBlankLine(std::string_view line) {
  for (char c : line) {
    if (c != ' ' && c != '\t' && c != '\r') return false;
  }
  return true;
}

inline std::int64_t LineNumberAt(const LineChunk& text, std::size_t offset) {
  return std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n') + 1;
}

}  // namespace fof2::detail
