#include "storage/folder_sync.h"

#include <unistd.h>

#include <cerrno>

#include "storage/descriptor.h"

namespace fof2 {

int SyncFolder(const std::string& folder) {
  const Descriptor fd = OpenFolderDescriptor(folder);
  if (!fd.valid()) return errno;
  return ::fsync(fd.get()) == 0 ? 0 : errno;
}

}  // namespace fof2
