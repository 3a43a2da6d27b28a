#pragma once
// Fire design of the column to EN 1995-1-2:2004, reduced cross-section method, for
// unprotected surfaces. Pure C++, like the rest of src/calc.
//
// API in short (for the window, the report, the checker and the batch):
//   state.fire         FireInputs: the engineer's fire inputs (part of DesignInputs, stored
//                      in the project file's extension block). fireOn switches it on.
//   state.fireResults  FireResults: written by recalculate() after the normal check has
//                      completed, all or nothing; status says how it ended:
//                        Off          fire design is off (nothing else is current)
//                        Completed    every fire check was computed (see the Uf flags)
//                        BurntThrough a residual dimension is 0 or less: every fire check
//                                     fails; d_char, d_ef and b_fi/h_fi/d_fi are current
//                        Refused      not covered or an input breaks its rule (reason)
//                        Fault        a step gave a non-finite value (reason names it)
//                      A recalculation that does not complete leaves fireResults as they
//                      were, as it does the normal results.
//   fireChecks(r)      the fire checks that apply, in display order ("6.23 fire" ...), each
//                      with its Uf and verdict; fireVerdictOk(r) is true only when every one
//                      passes (never for Refused, BurntThrough or Fault).
//   r.resistance       the fire resistance in whole minutes (0..240), -1 when not computed.
//   fireMaterialOf()   family, table beta_n and k_fi of a material, or why it is not covered.
//   the rule functions fireTimeOk() ... say which typed values are accepted.
// Names follow EN 1995-1-2: d_char (d_char,n), d_ef, k0, b_fi, h_fi, d_fi, k_fi ...; the
// results of the fire check carry the suffix _fi where the normal check has the same symbol.
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/design_state.h"

namespace stavrex {

// ---- the rules of the fire inputs (what a field, an option or a file accepts) -------
inline bool fireTimeOk(float t) { return t > 0 && t <= 240; }          // minutes
inline bool fireBetaNOk(float beta) { return beta > 0 && beta <= 5; }  // mm/min
inline bool fireEtaOk(float eta) { return eta > 0 && eta <= 1; }       // EN 1995-1-2 2.4.2
inline bool fireGammaOk(float g) { return g >= 1 && g <= 10; }         // gamma_M,fi
inline bool fireLengthFactorOk(float f) { return f > 0 && f <= 5; }    // factor on Lk
inline bool fireAxialLoadOk(float n) { return n > 0 && n <= 1e6f; }    // N_fi, kN
inline bool fireMomentOk(float m) { return m >= 0 && m <= 1e6f; }      // My_fi, Mz_fi, kNm
inline bool fireFaceCountOk(int n) { return n >= 0 && n <= 2; }

inline constexpr float kFireKmod = 1.0f;  // k_mod,fi, EN 1995-1-2 4.2.2(5)
inline constexpr float kFireD0 = 7.0f;    // d0 in mm, 4.2.2(1)
inline constexpr int kFireMaxMinutes = 240;

// ---- materials: Table 3.1 (beta_n) and Table 2.1 (k_fi) ---------------------------
struct FireMaterial {
    FireFamily family = FireFamily::NotCovered;
    float beta_n = 0;                      // mm/min, Table 3.1
    float k_fi = 0;                        // Table 2.1
    FireReason reason = FireReason::None;  // why NotCovered
};

// Family, beta_n and k_fi of a material by its Type, Id and characteristic density.
FireMaterial fireMaterialOf(std::string_view type, std::string_view id, float dens);

// ---- charring: EN 1995-1-2 3.4.2 and 4.2.2 -----------------------------------------
// Where an expression is one operation on two Singles, it is formed in Single: rounding
// the double result to Single gives the same Single as the operation in Single (53 bits
// are more than twice 24 plus one, so the double rounding is innocuous), and the
// conversions to double and back lie on the longest chain of the fire check.
// d_char,n = beta_n x t (3.5), mm.
inline float charDepth(float beta_n, float t) { return beta_n * t; }
// k0, Table 4.1 for unprotected surfaces: t/20 below 20 min, 1.0 from 20 min.
inline float fireK0(float t) { return t < 20.0f ? static_cast<float>(static_cast<double>(t) / 20.0) : 1.0f; }
// d_ef = d_char,n + k0 x d0 (4.1), mm; from 20 minutes on (k0 = 1) one addition.
inline float effectiveCharDepth(float d_char, float k0) {
    if (k0 == 1.0f) return d_char + kFireD0;
    return static_cast<float>(static_cast<double>(d_char) + static_cast<double>(k0) * kFireD0);
}
// f_d,fi = k_mod,fi x k_fi x f_k / gamma_M,fi (2.1), MPa.
inline float fireStrength(float k_fi, float f_k, float gammaM_fi) {
    return static_cast<float>(static_cast<double>(kFireKmod) * k_fi * f_k / gammaM_fi);
}

// ---- the fire check ------------------------------------------------------------------
// The plain values of the column that the fire check takes from the normal check: the
// section, the material, the loads, the buckling lengths and the lateral torsional
// buckling inputs. Filled by fireColumnOf() after a completed recalculation, member by
// member in this order (keep the two in step).
struct FireColumn {
    FireMaterial material;
    float fmk = 0, fc0k = 0, E0_05 = 0;  // MPa
    bool rectangle = true;
    float b = 0, h = 0, d = 0;    // mm
    float N = 0, My = 0, Mz = 0;  // kN, kNm
    float Lk_y = 0, Lk_z = 0;     // m, of the normal check
    float beta_c = 0;
    bool ltb = false;                  // lateral torsional buckling is checked
    float lef_factor = 1, L_vipp = 0;  // -, m
    int16_t loadPoint = 0;
    bool ltbByTorsion = false;  // sigma_m,crit by (6.31) (LVL, hardwood), with G0_05 (MPa)
    float G0_05 = 0;
    float ft0k = 0;          // MPa, for tension in fire (0: the material table holds none)
    float Vy = 0, Vz = 0;    // kN, the design shear forces
    float fvk = 0, kcr = 0;  // MPa, -: shear, 6.1.7
};

FireColumn fireColumnOf(const DesignState& s);

// The fire check at exposure time t into r (all of r is written; r.resistance is left
// as it is). The inputs' rules are checked first (Refused); then charring, the residual
// section, the fire strengths, the loads, buckling, kcrit and the checks.
FireStatus computeFire(const FireInputs& in, const FireColumn& c, float t, FireResults& r);

// True when every fire check in r passes: Completed, and each computed Uf is finite, not
// negative and at most 1.0.
bool fireVerdictOk(const FireResults& r);

// The fire resistance: the largest whole minute up to 240 at which the check passes,
// 0 when it fails at 1 minute, -1 when the check is refused or faults. The utilisation
// grows with the charred depth, so the minute is found by halving the interval.
int16_t fireResistance(const FireInputs& in, const FireColumn& c);

// The fire step of the recalculation: with fire off only the status is set; otherwise
// the check at the inputs' time and the resistance, committed together.
void RunFireCheck(DesignState& s);

// The most fire checks that apply at once (the member check, 6.35, 6.13 about each axis).
inline constexpr int kFireCheckLines = 5;

struct FireCheckLine {
    const char* equation;  // "6.23 fire", "6.24 fire", "6.19 fire", "6.20 fire", "6.35 fire"
    float Uf;              // NaN where burnt through (no value)
    bool ok;
};

// The fire checks of r in display order (member check, then 6.35); for BurntThrough the
// member checks that would apply to the section type, each failing; empty for Off,
// Refused and Fault. out must hold kFireCheckLines lines; returns the number written.
int fireChecks(const FireResults& r, FireCheckLine out[kFireCheckLines]);

// The governing fire check (largest Uf, or the first failing line); nullptr when none.
const char* fireGoverningCheck(const FireResults& r);

// Why fire was not checked, in English or Norwegian ("K-bjelke is not covered by
// EN 1995-1-2" ...); empty for None.
std::string FireReasonText(FireReason reason, bool norwegian);

}  // namespace stavrex
