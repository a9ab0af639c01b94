// Loading both tables, collecting what is missing into one message instead of stopping.
#include "data/startup_tables.h"

#include <string>

#include "data/data_directory.h"
#include "storage/file_error.h"
#include "text/messages.h"

namespace fof2 {

namespace {

// True when the file could be opened and read, whole or in part.
bool LoadInto(const std::string& fileName, RegressionTable& table, std::string& warning) {
  std::string problem;
  bool read = true;
  try {
    const int months = LoadRegressionTable(fileName, table);
    if (months < 12) {
      problem = fileName + ": " +
                TrFormat("only {1} of 12 months could be read; the others are 0",
                         {std::to_string(months)});
    }
  } catch (const FileError& e) {
    problem = std::string(e.what()) + std::string(Tr("; its entries are 0"));
    read = false;
  }
  if (problem.empty()) return read;
  if (!warning.empty()) warning += "\n";
  warning += problem;
  return read;
}

}  // namespace

StartupTables LoadStartupTables(const std::string& directory) {
  StartupTables tables;
  tables.neTableRead =
      LoadInto(PathInDirectory(directory, NeTableFileName), tables.NeTable, tables.warning);
  LoadInto(PathInDirectory(directory, F2TableFileName), tables.F2Table, tables.warning);
  return tables;
}

}  // namespace fof2
