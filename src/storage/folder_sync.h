// Making the names in a folder durable: after fsync(2) of the folder a power cut keeps the files
// created, renamed or removed in it as they are.
#pragma once

#include <string>

namespace fof2 {

// 0, or the errno of the open or the fsync that failed; "" is the working directory.
int SyncFolder(const std::string& folder);

}  // namespace fof2
