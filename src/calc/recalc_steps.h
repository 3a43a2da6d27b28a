#pragma once
// The steps of the recalculation that have a name of their own, each a free function
// that reads the inputs and writes its results (Single values; intermediates in
// double). None of them checks for finiteness or for unknown codes: recalculate()
// refuses unknown codes before the first step and checks every value a step stores.
#include <cstdint>

#include "calc/design_state.h"

namespace stavrex {

// fmk, fc0k, fc90k, E0_05, dens and isTimber (Type "T") from the material at index
// (0..100; the caller guarantees the range).
void CopyColumnMaterial(const DesignInputs& in, DesignResults& r, int16_t index);

// kmod, EN 1995-1-1 Table 3.1, from loadDurationClass and serviceClass (a service class
// other than 1 or 2 counts as 3); a load-duration class outside 1..5 leaves kmod as it is.
void ComputeKmod(const DesignInputs& in, DesignResults& r);

// kh_y and kh_z, 3.2(3) and 3.3(3): 1.0 for a section other than "Firk" and for solid
// timber of 700 kg/m3 or more; otherwise by h and b. Needs isTimber and dens.
void ComputeSizeFactors(const DesignInputs& in, DesignResults& r);

// Section properties in mm of the rectangle b x h: Iy, Wy, Iz, Wz, A, iy, iz.
void ComputeRectangle(const DesignInputs& in, DesignResults& r);

// Section properties in mm of the circle of diameter d, with 3.14 for pi.
void ComputeCircle(const DesignInputs& in, DesignResults& r);

// Flexural buckling, 6.3.2: Lk_y, Lk_z (m), beta_c, then lambda, relative slenderness,
// k and kc about y and then about z. Needs iy, iz, fc0k, E0_05 and isTimber.
void ComputeBuckling(const DesignInputs& in, DesignResults& r);

// Effective length lef (m) for lateral torsional buckling, on every pass.
void ComputeLef(const DesignInputs& in, DesignResults& r);

// Lateral torsional buckling of the rectangle, 6.3.3: sigma_mcrit, lambda_rel_m, kcrit.
// Needs lef, fmk and E0_05.
void ComputeKcrit(const DesignInputs& in, DesignResults& r);

}  // namespace stavrex
