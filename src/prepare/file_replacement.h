// Replacing a set of files all together: the new contents are written beside their files first, and
// the old files give way only once every new content is safely on disk.
#pragma once

#include <span>
#include <string>

namespace fof2 {

struct NewFileContent {
  std::string path;     // the file to replace (or create)
  std::string text;     // its whole new content
  bool remove = false;  // instead: the file is to be gone with the set (it may be missing already)
};

// Writes each text to a temporary file in its target's folder, flushed to disk, and only then
// renames them over their targets. When a text cannot be written, no target changes and no
// temporary is left; the FileError names the target. A target that is a symbolic link has the file
// it points to replaced; a target that is not a regular file is refused before anything is written.
// A replaced file keeps its permissions. Temporaries of an earlier run that was killed are removed.
// A file system without unnamed files gets named temporaries instead; NamedOnly forces them, so
// that tests cover that way too. The files to be removed go first, once every content is written:
// one that cannot be removed leaves every target as it was.
enum class Staging { PreferUnnamed, NamedOnly };
void ReplaceFiles(std::span<const NewFileContent> files, Staging staging = Staging::PreferUnnamed);

// The name a new content has beside `path` in the short moment before it replaces it.
std::string TemporaryPathFor(const std::string& path);

}  // namespace fof2
