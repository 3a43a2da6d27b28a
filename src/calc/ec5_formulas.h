#pragma once
// The expressions of EN 1995-1-1 that the recalculation uses, one small function
// each, on Single values. Intermediates are formed in double; every result is
// returned as the Single that the design state stores. Nothing here checks for
// finiteness: the recalculation checks every value it stores.
#include <cstdint>
#include <optional>
#include <string_view>

namespace stavrex::ec5 {

// kmod, EN 1995-1-1 Table 3.1, for solid timber, glulam and LVL alike.
// loadDurationClass 1 permanent .. 5 instantaneous; a service class other than 1 or 2
// is read as 3. Empty for a load-duration class outside 1..5.
std::optional<float> kmod(int16_t loadDurationClass, int16_t serviceClass);

// Name of a load-duration class, Norwegian or English; empty outside 1..5.
std::string_view loadDurationName(int16_t loadDurationClass, bool norwegian);

// Size factor kh, 3.2(3) for solid timber (limit 150 mm, exponent 0.2, cap 1.3) and
// 3.3(3) for glulam and LVL (600 mm, 0.1, 1.1): 1.0 when dim >= limit, else
// min((limit/dim)^exponent, cap). The power is formed in double and compared with the
// cap before it is stored. A non-finite power (dim 0 or negative) is returned as it is,
// so that the caller sees the fault.
float sizeFactor(float dim, double limit, double exponent, float cap);
float khSolidTimber(float dim);  // kh for dens < 700 kg/m3
float khGlulam(float dim);

// Relative slenderness, 6.3.2 (6.21)/(6.22), with 3.14 for pi:
// sqrt(fc0k / E0_05) x lambda / 3.14.
float relativeSlenderness(float fc0k, float E0_05, float lambda);
// k, 6.3.2 (6.27)/(6.28): 0.5 x (1 + beta_c x (lambda_rel - 0.3) + lambda_rel^2).
float bucklingK(float beta_c, float lambdaRel);
// kc, 6.3.2 (6.25)/(6.26): 1 / (k + sqrt(k^2 - lambda_rel^2)); no cut-off at 0.3.
float reductionKc(float k, float lambdaRel);

// Effective length for lateral torsional buckling (m): lef_factor x l, plus 2h on the
// compression side (loadPoint 0), minus 0.5h on the tension side (loadPoint 1); h in mm.
float effectiveLength(float lef_factor, float L_vipp, int16_t loadPoint, float h);
// Critical bending stress of a rectangle, 6.3.3 (6.32): 0.78 b^2 E0_05 / (lef h) (MPa),
// b and h in mm, lef in m.
float sigmaMcrit(float b, float h, float E0_05, float lef);
// kcrit, 6.3.3 (6.34), with Single comparisons at 0.75 and 1.4.
float kcrit(float lambdaRelM);

// Member check with buckling (6.23/6.24) unless both relative slendernesses are at
// most 0.3 (Single comparison), 6.3.2(2); then 6.19/6.20 of 6.2.4 apply.
inline bool memberCheckWithBuckling(float lambda_rel_y, float lambda_rel_z) {
    return !(lambda_rel_y <= 0.3f && lambda_rel_z <= 0.3f);
}

}  // namespace stavrex::ec5
