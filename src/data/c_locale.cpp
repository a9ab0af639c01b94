// The per-thread "C" locale used around every C-library conversion of the data files.
#include "data/c_locale.h"

#include <stdexcept>

namespace fof2 {

namespace {

locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  if (c == static_cast<locale_t>(0)) throw std::runtime_error("cannot create the C locale");
  return c;
}

}  // namespace

CLocaleScope::CLocaleScope() : previous_(uselocale(CLocale())) {}

CLocaleScope::~CLocaleScope() { uselocale(previous_); }

}  // namespace fof2
