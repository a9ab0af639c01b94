#include "storage/c_file.h"

namespace fof2 {

FileHandle StreamOf(Descriptor fd, const char* mode) {
  FileHandle file(::fdopen(fd.get(), mode));
  if (file) fd.Release();
  return file;
}

}  // namespace fof2
