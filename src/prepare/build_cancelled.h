// The exception a cancelled rebuild ends with: the files were left as they were.
#pragma once

#include <exception>

namespace fof2 {

class BuildCancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "Cancelled: the files were not changed"; }
};

}  // namespace fof2
