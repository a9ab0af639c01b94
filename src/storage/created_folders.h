// Folders an import creates for its files: made durable in their parents, and removed again
// (only while empty) when the import fails, so that a failed import leaves no folder behind.
#pragma once

#include <filesystem>
#include <vector>

namespace fof2 {

// Creates the missing folders of `folder`, each fsynced in its parent; returns those it created,
// outermost first. Throws FileError naming a folder that cannot be created or synced (having
// removed what it created).
std::vector<std::filesystem::path> CreateFolders(const std::filesystem::path& folder);

// Removes the folders CreateFolders created, innermost first, stopping at one that is not empty.
void RemoveFolders(const std::vector<std::filesystem::path>& created);

}  // namespace fof2
