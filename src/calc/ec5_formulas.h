#pragma once
// The expressions of EN 1995-1-1 that the recalculation uses, one small function
// each, on Single values. Intermediates are formed in double; every result is
// returned as the Single that the design state stores. The small ones are inline,
// as the recalculation calls them on every pass. Nothing here checks for
// finiteness: the recalculation checks every value it stores.
#include <cmath>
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
inline float sizeFactor(float dim, double limit, double exponent, float cap) {
    if (static_cast<double>(dim) >= limit) return 1.0f;
    const double p = std::pow(limit / static_cast<double>(dim), exponent);
    if (!std::isfinite(p)) return static_cast<float>(p);
    if (p >= static_cast<double>(cap)) return cap;
    return static_cast<float>(p);
}
inline float khSolidTimber(float dim) { return sizeFactor(dim, 150.0, 0.2, 1.3f); }  // dens < 700 kg/m3
inline float khGlulam(float dim) { return sizeFactor(dim, 600.0, 0.1, 1.1f); }
// Size factor of LVL, 3.4(3): min((300/dim)^s, 1.2), also below 1 above 300 mm; s is the
// size-effect exponent of the material (s 0 gives 1). A non-finite power is returned as it is.
inline float khLvl(float dim, float s) {
    const double p = std::pow(300.0 / static_cast<double>(dim), static_cast<double>(s));
    if (!std::isfinite(p)) return static_cast<float>(p);
    if (p >= 1.2) return 1.2f;
    return static_cast<float>(p);
}

// Relative slenderness, 6.3.2 (6.21)/(6.22), with 3.14 for pi:
// sqrt(fc0k / E0_05) x lambda / 3.14.
inline float relativeSlenderness(float fc0k, float E0_05, float lambda) {
    return static_cast<float>(std::sqrt(static_cast<double>(fc0k) / E0_05) * (static_cast<double>(lambda) / 3.14));
}
// k, 6.3.2 (6.27)/(6.28): 0.5 x (1 + beta_c x (lambda_rel - 0.3) + lambda_rel^2).
inline float bucklingK(float beta_c, float lambdaRel) {
    const double l = lambdaRel;
    return static_cast<float>(0.5 * (1.0 + beta_c * (l - 0.3) + l * l));
}
// kc, 6.3.2 (6.25)/(6.26): 1 / (k + sqrt(k^2 - lambda_rel^2)), at most 1.0: below
// lambda_rel 0.3 the expression exceeds 1, which would credit more than the crushing
// strength. A non-finite value is returned as it is.
inline float reductionKc(float k, float lambdaRel) {
    const double kd = k;
    const double l = lambdaRel;
    const double kc = 1.0 / (kd + std::sqrt(kd * kd - l * l));
    if (kc > 1.0) return 1.0f;
    return static_cast<float>(kc);
}

// Effective length for lateral torsional buckling (m): lef_factor x l, plus 2h on the
// compression side (loadPoint 0), minus 0.5h on the tension side (loadPoint 1); h in mm.
inline float effectiveLength(float lef_factor, float L_vipp, int16_t loadPoint, float h) {
    // Stored after each line, as the value is kept between them.
    float lef = static_cast<float>(static_cast<double>(lef_factor) * L_vipp);
    if (loadPoint == 0) lef = static_cast<float>(lef + 2.0 * h / 1000.0);
    if (loadPoint == 1) lef = static_cast<float>(lef - 0.5 * h / 1000.0);
    return lef;
}
// Critical bending stress of a rectangle, 6.3.3 (6.32): 0.78 b^2 E0_05 / (lef h) (MPa),
// b and h in mm, lef in m.
inline float sigmaMcrit(float b, float h, float E0_05, float lef) {
    const double bd = b;
    return static_cast<float>(0.78 * bd * bd * E0_05 / (static_cast<double>(lef) * 1000.0 * h));
}
// kcrit, 6.3.3 (6.34), with Single comparisons at 0.75 and 1.4.
inline float kcrit(float lambdaRelM) {
    if (lambdaRelM <= 0.75f) return 1.0f;
    if (lambdaRelM < 1.4f) return static_cast<float>(1.56 - 0.75 * static_cast<double>(lambdaRelM));
    const double l = lambdaRelM;
    return static_cast<float>(1.0 / (l * l));
}

// Member check with buckling (6.23/6.24) unless both relative slendernesses are at
// most 0.3 (Single comparison), 6.3.2(2); then 6.19/6.20 of 6.2.4 apply.
inline bool memberCheckWithBuckling(float lambda_rel_y, float lambda_rel_z) {
    return !(lambda_rel_y <= 0.3f && lambda_rel_z <= 0.3f);
}

}  // namespace stavrex::ec5
