#pragma once
// The design load effects of one load situation (the typed design loads, one load
// combination, the loads in fire), made once and normalised here, so that no check
// reads a raw combined moment.
#include <cmath>

namespace stavrex {

struct LoadEffects {
    float N = 0;   // kN, compression positive
    float My = 0;  // kNm, about y, never negative
    float Mz = 0;  // kNm, about z, never negative
    float Vy = 0;  // kN, shear along b (with Mz), never negative
    float Vz = 0;  // kN, shear along h (with My), never negative
    // The sign of N chooses the checks: compression (6.2.4, 6.3.2, 6.1.5) for N > 0,
    // tension with bending (6.2.3) for N < 0, bending alone (6.1.6) for N = 0.
};

// The sections are doubly symmetric: a moment's sign changes no stress that a check
// compares with a strength, so moments are taken by their absolute value.
inline LoadEffects designEffects(float N, float My, float Mz) { return {N, std::fabs(My), std::fabs(Mz)}; }
// With the shear forces, which are likewise taken by their absolute value.
inline LoadEffects designEffects(float N, float My, float Mz, float Vy, float Vz) {
    return {N, std::fabs(My), std::fabs(Mz), std::fabs(Vy), std::fabs(Vz)};
}

}  // namespace stavrex
