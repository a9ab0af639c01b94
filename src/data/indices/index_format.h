// The published files of solar and geomagnetic indices the tool reads, one reader each: the NoRP
// daily radio fluxes, the DRAO 10.7 cm readings, the CSSI space-weather file, the GFZ list, the
// SILSO daily sunspot number and a plain date,value CSV.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/indices/index_reading.h"

namespace fof2 {

// Reads a whole file's text; `path` names it in errors, `name` is the index a format of one
// unnamed index (csv) gives. Throws FileError naming the file and the line.
using IndexReader = IndexFileReading (*)(std::string_view text, const std::string& path,
                                         const std::string& name);

struct IndexFormat {
  std::string_view name;  // on the command line
  IndexReader read;
  bool takesName;  // its one index is named by the user
};

// "norp", "drao", "cssi", "gfz", "silso" or "csv"; null for another name.
const IndexFormat* FindIndexFormat(std::string_view name);

// The names in the order FindIndexFormat knows them.
std::vector<std::string_view> IndexFormatNames();

IndexFileReading ReadNorp(std::string_view text, const std::string& path, const std::string&);
IndexFileReading ReadDrao(std::string_view text, const std::string& path, const std::string&);
IndexFileReading ReadCssi(std::string_view text, const std::string& path, const std::string&);
IndexFileReading ReadGfzList(std::string_view text, const std::string& path, const std::string&);
IndexFileReading ReadSilso(std::string_view text, const std::string& path, const std::string&);
IndexFileReading ReadIndexCsv(std::string_view text, const std::string& path,
                              const std::string& name);

}  // namespace fof2
