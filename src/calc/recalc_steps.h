#pragma once
// The steps of the recalculation that are also called on their own (the step numbers
// are those of the comments in recalculate.cpp, where the other steps live). Each
// reads the inputs and writes its results through the expressions of ec5_formulas.h.
// None of them checks for finiteness or for unknown codes: recalculate() refuses
// unknown codes before the first step and checks every value a step stores.
#include <cstdint>

#include "calc/design_state.h"

namespace stavrex {

// Step 2: fmk, fc0k, fc90k, E0_05, dens and isTimber (Type "T") from the material at
// index (0..100; the caller guarantees the range).
void CopyColumnMaterial(const DesignInputs& in, DesignResults& r, int16_t index);

// Step 7: kmod, EN 1995-1-1 Table 3.1, from loadDurationClass and serviceClass (a service
// class other than 1 or 2 counts as 3); a load-duration class outside 1..5 leaves kmod as
// it is.
void ComputeKmod(const DesignInputs& in, DesignResults& r);

// Step 10: kh_y and kh_z, 3.2(3) and 3.3(3): 1.0 for a section other than "Firk" and for
// solid timber of 700 kg/m3 or more; otherwise by h and b. Needs isTimber and dens.
void ComputeSizeFactors(const DesignInputs& in, DesignResults& r);

}  // namespace stavrex
