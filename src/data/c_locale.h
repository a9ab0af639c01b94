// Text files are read and written with the point as decimal separator, whatever the process
// locale (the window's toolkit sets the desktop locale on start-up).
#pragma once

#include <locale.h>

namespace fof2 {

// Makes the "C" locale current for this thread while the object lives.
class CLocaleScope {
 public:
  CLocaleScope();
  ~CLocaleScope();
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t previous_;
};

}  // namespace fof2
