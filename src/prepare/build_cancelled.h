// The exception a cancelled rebuild ends with: the files were left as they were.
#pragma once

#include <exception>

#include "text/messages.h"

namespace fof2 {

class BuildCancelled : public std::exception {
 public:
  // A literal of the tables, so the text Tr gives ends in a zero.
  const char* what() const noexcept override {
    return Tr("Cancelled: the files were not changed").data();
  }
};

}  // namespace fof2
