// What a regression table was fitted to: beside "ABCf2.dat" (and "ABCne.dat") the builder keeps
// "ABCf2.sources", the SHA-256 of each of the twelve monthly median files it read, so that a view
// can tell a table that belongs to other monthly files (rebuilt medians, a table copied in).
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace fof2 {

// The SHA-256 of each month's file, index 0 = January; empty for a file that is not there,
// UnreadableDigest for one that is there but cannot be read (not compared).
using MonthlyDigests = std::array<std::string, 12>;
inline constexpr const char* UnreadableDigest = "?";

// "ABCf2.dat" → "ABCf2.sources".
std::string TableSourcesFileName(std::string_view tableName);

// The digests of the twelve monthly median files of `directory` as they are now.
MonthlyDigests DigestMonthlyFiles(const std::string& directory);

// The file's text: a comment naming the table and the command that fitted it, then one line
// "fof2_f107_MM.dat HEX" per month.
std::string TableSourcesText(std::string_view tableName, std::string_view fittedBy,
                             const MonthlyDigests& digests);

struct TableSources {
  std::string table;   // "ABCf2.dat"
  bool known = false;  // a sources file was there and read
  MonthlyDigests recorded;
  std::string problem;  // a sources file that is there but cannot be read or is bad
};

// Reads the sources of `tableName` in `directory`. Without a sources file (a table from an older
// build, or made elsewhere) nothing is known and nothing is said; a bad one is a problem, never
// an error: the views go on with the table.
TableSources ReadTableSources(const std::string& directory, std::string_view tableName);

// The warning for a table whose months `monthIndexes` were fitted to other monthly files than
// `current` holds (naming the table and the files that changed, in month order), or the sources
// file's problem; empty when they agree or nothing is known.
std::string StaleTableWarning(const TableSources& sources, const MonthlyDigests& current,
                              std::span<const int> monthIndexes);

// The twelve month indexes, for a view that uses every month of a table.
inline constexpr std::array<int, 12> EveryMonth = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

}  // namespace fof2
