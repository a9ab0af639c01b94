#include "storage/errno_text.h"

#include <system_error>

namespace fof2 {

// The generic category's message is strerror's, and unlike strerror safe on any thread.
std::string ErrnoText(int error) { return std::generic_category().message(error); }

}  // namespace fof2
