// The two regression tables as the window and the batch commands load them on start-up.
#pragma once

#include <string>

#include "data/regression_table.h"

namespace fof2 {

struct StartupTables {
  RegressionTable NeTable;  // from "ABCne.dat"
  RegressionTable F2Table;  // from "ABCf2.dat"
  // Empty when both tables were read whole; otherwise one message naming each table that could
  // not be opened or is incomplete. Start-up goes on with the entries not read at 0.
  std::string warning;
  bool neTableRead = false;  // "ABCne.dat" was there and read, whole or in part
};

// Loads "ABCne.dat", then "ABCf2.dat", from `directory`.
StartupTables LoadStartupTables(const std::string& directory);

}  // namespace fof2
