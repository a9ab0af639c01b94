// Fuzzes the readers of the daily index files and of indices.csv: the first byte chooses the
// reader (norp, drao, cssi, gfz, silso, csv, then the table itself), the rest is the file. A
// reading either throws FileError or gives shortest decimal texts whose table reads back to
// itself, and whose monthly means can be taken.
#include <cstdint>
#include <string>

#include "data/indices/index_format.h"
#include "data/indices/index_table.h"
#include "data/indices/index_text.h"
#include "data/indices/monthly_index_means.h"
#include "storage/file_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto formats = fof2::IndexFormatNames();
  const std::size_t choice = data[0] % (formats.size() + 1);
  fof2::IndexTable table;
  try {
    if (choice == formats.size()) {
      table = fof2::ParseIndexTable(text, "indices.csv");
    } else {
      const fof2::IndexInput input{
          "in.txt", fof2::FindIndexFormat(formats[choice])->read(text, "in.txt", "mine")};
      table = fof2::MergeIndexInputs({}, "indices.csv", {&input, 1}, false).table;
    }
  } catch (const fof2::FileError&) {
    return 0;
  }
  for (const fof2::IndexColumn& column : table.columns) {
    for (const auto& [day, value] : column.values) {
      if (fof2::indices::ShortestDecimal(value) != value) __builtin_trap();
    }
  }
  const std::string written = fof2::IndexTableText(table);
  if (fof2::IndexTableText(fof2::ParseIndexTable(written, "indices.csv")) != written) {
    __builtin_trap();
  }
  fof2::ComputeMonthlyIndexMeans(table, 1);
  return 0;
}
