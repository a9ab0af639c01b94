// Putting back the files of a replacement that a kill or a power cut interrupted, from the journal
// it left in its folder.
#pragma once

#include <optional>
#include <string>

namespace fof2 {

// Only under the lock of `lockedFolder` (FolderLock calls it as it takes the lock, so a holder of a
// FolderLock never needs to): when the folder holds the journal of an interrupted replacement,
// puts every file already replaced back to its previous content, removes what that run left and
// the journal. Returns what was done, for the user, when a file was put back. Throws FileError
// when a file cannot be put back or the folder cannot be synced; the journal then stays for the
// next try.
std::optional<std::string> RollBackInterruptedReplacement(const std::string& lockedFolder);

}  // namespace fof2
