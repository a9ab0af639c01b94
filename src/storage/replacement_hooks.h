// The places where a test steps into a file-set replacement: a rename or a sync that fails, a kill
// part-way, a file system that cannot swap two names or has no hard links. Production code passes
// none; the default does nothing and behaves as the file system does.
#pragma once

#include <cstddef>
#include <string>

namespace fof2 {

class ReplacementHooks {
 public:
  virtual ~ReplacementHooks() = default;
  // Before the rename of file `index` of the set (0 for the first; a file to be removed that is
  // gone already has no rename): 0 to go on, or the errno that stands for the rename's failure.
  virtual int BeforeRename(std::size_t /*index*/, const std::string& /*target*/) const { return 0; }
  // Every file renamed, before the folders are synced and the journal removed: 0, or the errno
  // of that sync (the set is then put back).
  virtual int BeforeCommit(const std::string& /*lockFolder*/) const { return 0; }
  // The journal removed, before the lock's folder is synced: 0, or the errno of that sync.
  virtual int AfterCommit(const std::string& /*lockFolder*/) const { return 0; }
  // Whether renameat2 can swap two names (RENAME_EXCHANGE, RENAME_NOREPLACE) and link(2) works.
  virtual bool SwapsNames() const { return true; }
  virtual bool HardLinks() const { return true; }
};

// The hooks that change nothing.
const ReplacementHooks& NoReplacementHooks();

}  // namespace fof2
