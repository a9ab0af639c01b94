// Names in an open folder: renamed, and links read, relative to the folder's descriptor.
#pragma once

#include <optional>
#include <string>

#include "storage/descriptor.h"

namespace fof2 {

// renameat2 within `folder` with `flags` (0, RENAME_NOREPLACE): 0, or the errno of the failure;
// an interrupted call is made again.
int RenameAt(const Descriptor& folder, const std::string& from, const std::string& to,
             unsigned flags);

// Where the link `name` in `folder` points; nullopt when it is not a link.
std::optional<std::string> LinkTarget(const Descriptor& folder, const std::string& name);

}  // namespace fof2
