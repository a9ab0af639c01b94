// Opening the files the tool reads: regular files only, so that a folder, a FIFO or a device in
// the place of a data file is refused at once instead of misread or waited on forever.
#pragma once

#include <optional>
#include <string>

#include "storage/c_file.h"

namespace fof2 {

struct OpenedInput {
  FileHandle file;          // null when the file cannot be read
  std::string problem;      // then why, e.g. "could not be opened (No such file or directory)"
  bool missing = false;     // the file is not there (no such file or folder): no data, not a fault
  bool notRegular = false;  // a folder, a FIFO or a device stands in the file's place
};

// Opens `path` for reading (binary: no translation of line ends) when it is a regular file.
OpenedInput OpenInputFile(const std::string& path);

// The file when it is there. No file when there is no such file or a folder, FIFO or device
// stands in its place: that is no data. A file that is there but cannot be opened is a fault, not
// missing data: it throws FileError naming it.
std::optional<FileHandle> OpenFileIfPresent(const std::string& path);

// Only "no such file" (ENOENT, ENOTDIR) means that a file is not there; any other error of an
// open, a stat or a read (no permission, too many open files, an I/O error) is a fault.
bool IsMissingFileError(int error);

}  // namespace fof2
