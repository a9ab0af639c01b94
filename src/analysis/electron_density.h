// The electron density Ne (cm-3) of an observed fof2 (MHz): Ne = fof2² × 10^6 / 81, the plasma
// frequency relation f² = 81 × 10^-6 Ne (f in MHz, Ne in cm-3), as the month trend view draws it
// and as the Ne regression table is fitted to it.
#pragma once

namespace fof2 {

// fof2 × fof2 × (1/81) × 1000000 in extended precision, 1/81 the nearest 64-bit-significand
// value, stored as a 32-bit float.
float ObservedNe(float fof2);

}  // namespace fof2
