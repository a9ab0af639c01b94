// One file written whole or not at all, outside any set: the content is in memory, written with
// every byte checked under a name of this run beside the target, synced, then renamed over it.
#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace fof2 {

// Writes `bytes` to `path`. An existing target that is a link is refused (naming where it points),
// as is one that is not a regular file (a FIFO, a device, a folder); a replaced file keeps its
// permissions. Throws FileError naming `path`; the target is then as it was and no temporary is
// left.
void WriteSingleFile(const std::string& path, std::span<const std::byte> bytes);

}  // namespace fof2
