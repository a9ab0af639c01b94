// What a reading worker does with one piece of the input: every row (or line of hourly rows) read
// and checked, the samples offered to the worker's table and their keys kept for the count of the
// times of many values.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "data/ionosonde/ionosonde_format.h"
#include "data/line_chunks.h"
#include "data/year_span.h"
#include "prepare/ionosonde_reading.h"
#include "prepare/reading_pieces.h"
#include "prepare/sample_conflicts.h"
#include "text/messages.h"
#include "text/utf8.h"

namespace fof2::detail {

// The local times of the years the archive and its builders hold: a row outside them (a year 0
// or 9999) is no date a series means, and would make a record path outside the year folders.
inline const Micros EarliestLocalTime = DaysFromCivil({EarliestSpanYear, 1, 1}) * MicrosPerDay;
inline const Micros LocalTimeAfter = DaysFromCivil({LatestSpanYear + 1, 1, 1}) * MicrosPerDay;

template <class Table>
class PieceRows {
 public:
  // With `keepAllKeys` false each piece keeps only the keys of its first and last time.
  PieceRows(const IonosondeSeriesRequest& request, LongValueNumbers& longValues, bool keepAllKeys)
      : request_(request), longValues_(longValues), keepAllKeys_(keepAllKeys) {
    for (char letter : request.dropQualifiers) dropped_[static_cast<unsigned char>(letter)] = true;
  }

  // An empty string, or why the row's time is outside the years of the archive.
  std::string OutsideYears(const IonosondeRow& row) const {
    const Micros local = row.time + request_.rules.utcOffset;
    if (local >= EarliestLocalTime && local < LocalTimeAfter) return {};
    return TrFormat("time {1} is outside the years {2} to {3} that the archive holds",
                    {FormatIsoTime(row.time), std::to_string(EarliestSpanYear),
                     std::to_string(LatestSpanYear)});
  }

  // Counts a row read and offers it; an empty string, or why the row cannot be taken.
  std::string Take(IonosondeRow& row, WorkerState<Table>& state) {
    ++state.rows;
    if (row.isSample) {
      ++state.samples;
      if (dropped_[static_cast<unsigned char>(row.qualifier)]) {
        ++state.droppedByLetter;
        row.isSample = false;
      } else if constexpr (TakesExactValues<Table>()) {
        if (!row.exactFits) {
          return TrFormat("fof2 '{1}' has more decimals than the hourly medians take exactly ({2})",
                          {Excerpt(row.valueText), std::to_string(MaxScaledDecimals)});
        }
      }
    }
    if (row.isSample) state.instants.push_back(KeyOf(row));
    state.table.Offer(row, request_.rules);
    return {};
  }

  // Reads the piece into `state` and its line count into the piece, to the end or to the first
  // place that cannot be read, which it returns.
  std::optional<Problem> Read(Piece& piece, WorkerState<Table>& state) {
    const std::size_t keysBefore = state.instants.size();
    std::optional<Problem> problem =
        request_.format->readLine != nullptr ? ReadLines(piece, state) : ReadRows(piece, state);
    CloseRun(state, keysBefore, keepAllKeys_);
    return problem;
  }

 private:
  InstantValue KeyOf(const IonosondeRow& row) { return longValues_.KeyOf(row.time, row.valueText); }

  Problem At(const Piece& piece, std::int64_t line, std::string message) const {
    return Problem{piece.number, line, std::move(message), request_.files[piece.file], nullptr};
  }

  std::optional<Problem> ReadRows(Piece& piece, WorkerState<Table>& state) {
    const LineChunk& text = piece.text;
    const IonosondeFormat& format = *request_.format;
    const SourceHeader* header = piece.header.get();
    const auto wanted = [&](const SourceHeader& h) {
      return request_.station.empty() || h.station == request_.station;
    };
    bool use = wanted(*header);
    auto nextHeader = piece.headerLines.begin();
    IonosondeRow row;
    std::int64_t line = 0;
    std::int64_t rows = 0, samples = 0;  // counted here, not in the shared state, row by row
    std::optional<Problem> stop;
    const bool plain = request_.dropQualifiers.empty() && !TakesExactValues<Table>();
    for (std::size_t at = 0; at < text.size();) {
      const std::string_view whole = LineAt(text, at);
      ++line;
      const std::size_t start = at;
      at += whole.size() + 1;
      if (nextHeader != piece.headerLines.end() && nextHeader->first == start) {
        header = nextHeader->second.get();
        use = wanted(*header);
        ++nextHeader;
        continue;
      }
      if (IsBlankLine(whole)) continue;
      std::string problem = whole.size() > MaxLineBytes ? LineTooLongText() : std::string();
      if (problem.empty()) problem = format.readRow(whole, *header, row);
      if (problem.empty()) problem = OutsideYears(row);
      if (problem.empty() && use && !plain) problem = Take(row, state);
      if (!problem.empty()) {
        stop = At(piece, line, std::move(problem));
        break;
      }
      if (!use || !plain) continue;
      ++rows;
      if (row.isSample) {
        ++samples;
        state.instants.push_back(KeyOf(row));
      }
      state.table.Offer(row, request_.rules);
    }
    state.rows += rows;
    state.samples += samples;
    piece.lines = line;
    return stop;
  }

  // A format whose line holds a day of hourly rows and names its station.
  std::optional<Problem> ReadLines(Piece& piece, WorkerState<Table>& state) {
    const LineChunk& text = piece.text;
    const SourceHeader& header = *piece.header;
    LineRows rows;
    std::int64_t line = 0;
    std::string_view lastStation;
    std::optional<Problem> stop;
    for (std::size_t at = 0; at < text.size();) {
      const std::string_view whole = LineAt(text, at);
      ++line;
      at += whole.size() + 1;
      if (IsBlankLine(whole)) continue;
      std::string problem = whole.size() > MaxLineBytes ? LineTooLongText() : std::string();
      if (problem.empty()) problem = request_.format->readLine(whole, header, rows);
      for (std::size_t i = 0; problem.empty() && i < rows.count; ++i) {
        problem = OutsideYears(rows.rows[i]);
      }
      if (problem.empty() && rows.station != lastStation) {
        lastStation = rows.station;
        const auto known = std::find_if(piece.stations.begin(), piece.stations.end(),
                                        [&](const auto& s) { return s.first == rows.station; });
        if (known == piece.stations.end()) piece.stations.emplace_back(rows.station, line);
      }
      const bool use = request_.station.empty() || rows.station == request_.station;
      if (problem.empty() && use && rows.otherCharacteristic) ++state.otherRecords;
      for (std::size_t i = 0; problem.empty() && use && i < rows.count; ++i) {
        problem = Take(rows.rows[i], state);
      }
      if (!problem.empty()) {
        stop = At(piece, line, std::move(problem));
        break;
      }
    }
    piece.lines = line;
    return stop;
  }

  const IonosondeSeriesRequest& request_;
  LongValueNumbers& longValues_;  // shared by the workers
  const bool keepAllKeys_;
  std::array<bool, 256> dropped_{};  // by qualifying letter
};

}  // namespace fof2::detail
