// What import-ionosonde reports when it is done: the rows read, the records written and a table
// of the local months.
#pragma once

#include <string>
#include <vector>

#include "prepare/ionosonde_import.h"

namespace fof2 {

std::vector<std::string> ImportSummaryLines(const IonosondeImportResult& result,
                                            const IonosondeImportRequest& request);

}  // namespace fof2
