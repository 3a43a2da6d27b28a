#pragma once
// The expressions of EN 1995-1-1 that the recalculation uses, one function each, on
// plain values: section dimensions, strengths, stresses and lengths, never the design
// state, so that a check with another section or other strengths (a residual section
// in fire, say) calls the same functions. Intermediates are formed in double and every
// result is returned as the Single that the design state stores; where an expression
// has terms, each term is rounded to Single and the sum is formed from the rounded
// terms. A few functions take a Route: Quick tries some divisions first as products
// with reciprocals and keeps them only where they give that same Single
// (roundsLikeExpression). The functions are inline, as the recalculation calls them on
// every pass.
// Nothing here checks for finiteness: the caller checks every value it stores.
//
// Units: forces kN, moments kNm, section dimensions mm, member lengths m, stresses and
// strengths MPa.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace stavrex::ec5 {

namespace detail {
inline float single(double v) { return static_cast<float>(v); }
// Some expressions below are first formed by a quicker route, a multiplication by a
// reciprocal instead of a division, and the quicker double is rounded to Single when
// that is sure to give the Single of the expression itself. Each such caller shows that
// its quicker double lies within 8 units in the last place of the expression's double.
// Two doubles that close round to the same Single unless a halfway point between two
// Singles lies between them: the quicker double is taken when it lies more than 64 units
// from every halfway point and within the normal range of Single; otherwise (about one
// value in four million, and zero, infinities and NaN) the caller forms the expression.
inline bool roundsLikeExpression(double quick) {
    std::uint64_t bits;
    std::memcpy(&bits, &quick, sizeof bits);
    const unsigned exponent = static_cast<unsigned>(bits >> 52) & 0x7ffu;
    if (exponent < 1023 - 125 || exponent >= 1023 + 127) return false;  // |quick| in [2^-125, 2^127)
    // The 29 bits that Single drops: the halfway point is 2^28.
    const std::int64_t dropped = static_cast<std::int64_t>(bits & ((std::uint64_t{1} << 29) - 1));
    const std::int64_t fromHalfway = dropped - (std::int64_t{1} << 28);
    return fromHalfway > 64 || fromHalfway < -64;
}
}  // namespace detail

// How the functions that take it form a few of their divisions: AsWritten, or Quick
// (the same Singles by a shorter chain of operations, for the fire check, whose longest
// chain they lie on; in a run of many recalculations, such as the combinations of load
// cases, the checks cost more than the divisions they spare).
enum class Route { AsWritten, Quick };

// ---- Materials: kmod and design strengths ------------------------------------------

// kmod, Table 3.1 (-), for solid timber, glulam and LVL alike.
// loadDurationClass 1 permanent .. 5 instantaneous; a service class other than 1 or 2
// is read as 3. Empty for a load-duration class outside 1..5.
std::optional<float> kmod(int16_t loadDurationClass, int16_t serviceClass);
// The same for a load-duration class of 1..5, which the caller has checked.
inline float kmodOfClass(int16_t loadDurationClass, int16_t serviceClass) {
    // Rows: load-duration class 1..5; columns: service class 1, 2, 3.
    static constexpr float table[5][3] = {
        {0.60f, 0.60f, 0.50f}, {0.70f, 0.70f, 0.55f}, {0.80f, 0.80f, 0.65f},
        {0.90f, 0.90f, 0.70f}, {1.10f, 1.10f, 0.90f},
    };
    const int col = (serviceClass == 1) ? 0 : (serviceClass == 2) ? 1 : 2;
    return table[loadDurationClass - 1][col];
}

// Name of a load-duration class, Norwegian or English; empty outside 1..5.
std::string_view loadDurationName(int16_t loadDurationClass, bool norwegian);

// Design strength, 2.4.1 (2.14) with ksys of 6.6 (MPa): kmod x fk x ksys / gammaM.
inline float designStrength(float kmod, float fk, float ksys, float gammaM) {
    return detail::single(static_cast<double>(kmod) * fk * ksys / gammaM);
}
// Design bending strength, 2.4.1 (2.14) with ksys of 6.6 and kh of 3.2 to 3.4 (MPa):
// kmod x fmk x ksys x kh / gammaM.
inline float bendingDesignStrength(float kmod, float fmk, float ksys, float kh, float gammaM) {
    return detail::single(static_cast<double>(kmod) * fmk * ksys * kh / gammaM);
}
// Bearing strength kc,90 x fc,90,d of 6.1.5 (6.3), with (2.14) and ksys (MPa):
// kc90 x fc90k x kmod x ksys / gammaM.
inline float bearingStrength(float kc90, float fc90k, float kmod, float ksys, float gammaM) {
    return detail::single(static_cast<double>(kc90) * fc90k * kmod * ksys / gammaM);
}

// ---- Size factors kh, 3.2(3), 3.3(3), 3.4(3) (-) --------------------------------------

// The common form: 1.0 when dim >= limit (mm), else min((limit/dim)^exponent, cap). The
// power is formed in double and compared with the cap before it is stored. A non-finite
// power (dim 0 or negative) is returned as it is, so that the caller sees the fault.
inline float sizeFactor(float dim, double limit, double exponent, float cap) {
    if (static_cast<double>(dim) >= limit) return 1.0f;
    const double p = std::pow(limit / static_cast<double>(dim), exponent);
    if (!std::isfinite(p)) return static_cast<float>(p);
    if (p >= static_cast<double>(cap)) return cap;
    return static_cast<float>(p);
}
// kh of solid timber, 3.2 (3.1): 150 mm, exponent 0.2, cap 1.3 (dens below 700 kg/m3).
inline float khSolidTimber(float dim) { return sizeFactor(dim, 150.0, 0.2, 1.3f); }
// kh of glulam, 3.3 (3.2): 600 mm, exponent 0.1, cap 1.1.
inline float khGlulam(float dim) { return sizeFactor(dim, 600.0, 0.1, 1.1f); }
// kh of LVL, 3.4 (3.3): min((300/dim)^s, 1.2) with the material's size-effect exponent s,
// also below 1 above 300 mm (s 0 gives 1). A non-finite power is returned as it is.
inline float khLvl(float dim, float s) {
    const double p = std::pow(300.0 / static_cast<double>(dim), static_cast<double>(s));
    if (!std::isfinite(p)) return static_cast<float>(p);
    if (p >= 1.2) return 1.2f;
    return static_cast<float>(p);
}

// ---- Sections --------------------------------------------------------------------

namespace detail {
// x / 12 as Single. x times the double nearest 1/12 is within 3 units in the last place
// of the double x / 12 (the reciprocal's rounding, the product's and the quotient's).
inline float twelfth(double x) {
    const double quick = x * (1.0 / 12.0);
    return roundsLikeExpression(quick) ? single(quick) : single(x / 12.0);
}
// sqrt(I / A) as Single, with perA the double nearest 1/A, shared by both axes. The
// quicker quotient is within 3 units of I / A (relative 2^-53 each: the reciprocal, the
// product and the expression's quotient), its root within half that, plus the two
// roots' roundings: within 4 units in all.
inline float radiusOfGyration(float I, float A, double perA) {
    const double quick = std::sqrt(static_cast<double>(I) * perA);
    return roundsLikeExpression(quick) ? single(quick) : single(std::sqrt(static_cast<double>(I) / A));
}
}  // namespace detail

// Properties of a section: A (mm2), Iy, Iz (mm4), Wy, Wz (mm3), iy, iz (mm).
struct SectionProperties {
    float A = 0, Iy = 0, Iz = 0, Wy = 0, Wz = 0, iy = 0, iz = 0;
};
// The rectangle b x h (mm); y is the axis of bending in the depth h.
inline SectionProperties rectangleSection(float b, float h, Route route = Route::AsWritten) {
    using detail::single;
    const bool quick = route == Route::Quick;
    const double bd = b, hd = h;
    SectionProperties p;
    p.Iy = quick ? detail::twelfth(bd * hd * hd * hd) : single(bd * hd * hd * hd / 12.0);
    p.Wy = single(p.Iy / (hd / 2.0));
    p.Iz = quick ? detail::twelfth(hd * bd * bd * bd) : single(hd * bd * bd * bd / 12.0);
    p.Wz = single(p.Iz / (bd / 2.0));
    p.A = single(hd * bd);
    if (quick) {
        const double perA = 1.0 / p.A;  // shared by both axes
        p.iy = detail::radiusOfGyration(p.Iy, p.A, perA);
        p.iz = detail::radiusOfGyration(p.Iz, p.A, perA);
    } else {
        p.iy = single(std::sqrt(static_cast<double>(p.Iy) / p.A));
        p.iz = single(std::sqrt(static_cast<double>(p.Iz) / p.A));
    }
    return p;
}
// The circle of diameter d (mm), with 3.14 for pi.
inline SectionProperties circleSection(float d) {
    using detail::single;
    const double rad = d / 2.0;
    const double r4 = rad * rad * rad * rad;
    SectionProperties p;
    p.Iz = single(3.14 / 4.0 * r4);
    p.Iy = p.Iz;
    p.Wy = single(r4 * 3.14 / (2.0 * d));
    p.Wz = p.Wy;
    p.A = single(3.14 * rad * rad);
    p.iy = single(std::sqrt(static_cast<double>(p.Iy) / p.A));
    p.iz = single(std::sqrt(static_cast<double>(p.Iz) / p.A));
    return p;
}

// km, 6.1.6(2) (-): 0.7 for a rectangle, 1.0 for other sections.
inline float km(bool rectangle) { return rectangle ? 0.7f : 1.0f; }

// ---- Stresses --------------------------------------------------------------------

// Axial stress sigma_c,0,d (MPa) of the force N (kN) on the area A (mm2): N x 1000 / A.
inline float axialStress(float N, float A) { return detail::single(static_cast<double>(N) * 1000.0 / A); }
// Bending stress sigma_m,d (MPa) of the moment M (kNm) on the modulus W (mm3): M x 10^6 / W.
inline float bendingStress(float M, float W) { return detail::single(1e6 * M / W); }

// ---- Flexural buckling, 6.3.2 -----------------------------------------------------

// Buckling length Lk = beta x L (m).
inline float bucklingLength(float beta, float L) { return detail::single(static_cast<double>(beta) * L); }
// Slenderness ratio of (6.21)/(6.22) (-): Lk (m) x 1000 / i (mm).
inline float slenderness(float Lk, float i) { return detail::single(static_cast<double>(Lk) * 1000.0 / i); }
// Relative slenderness, (6.21)/(6.22) (-), with 3.14 for pi: sqrt(fc0k / E0_05) x lambda / 3.14.
// lambda times the double nearest 1/3.14 is within 3 units in the last place of
// lambda / 3.14; times the same root, within 3 units plus the two products' roundings of
// the expression's double: within 5 units in all.
inline float relativeSlenderness(float fc0k, float E0_05, float lambda, Route route = Route::AsWritten) {
    const double root = std::sqrt(static_cast<double>(fc0k) / E0_05);
    if (route == Route::Quick) {
        const double quick = root * (static_cast<double>(lambda) * (1.0 / 3.14));
        if (detail::roundsLikeExpression(quick)) return detail::single(quick);
    }
    return detail::single(root * (static_cast<double>(lambda) / 3.14));
}
// beta_c, (6.29) (-): 0.2 for solid timber, 0.1 for glulam and LVL.
inline float straightnessFactor(bool solidTimber) { return solidTimber ? 0.2f : 0.1f; }
// k, (6.27)/(6.28) (-): 0.5 x (1 + beta_c x (lambda_rel - 0.3) + lambda_rel^2).
inline float bucklingK(float beta_c, float lambdaRel) {
    const double l = lambdaRel;
    return detail::single(0.5 * (1.0 + beta_c * (l - 0.3) + l * l));
}
// kc, (6.25)/(6.26) (-): 1 / (k + sqrt(k^2 - lambda_rel^2)), at most 1.0: below
// lambda_rel 0.3 the expression exceeds 1, which would credit more than the crushing
// strength. A non-finite value is returned as it is.
inline float reductionKc(float k, float lambdaRel) {
    const double kd = k;
    const double l = lambdaRel;
    const double kc = 1.0 / (kd + std::sqrt(kd * kd - l * l));
    if (kc > 1.0) return 1.0f;
    return static_cast<float>(kc);
}
// kc of an axis (-): 1.0 when the slenderness is below 0.001 (no buckling length), else (6.25)/(6.26).
inline float axisKc(float lambda, float k, float lambdaRel) {
    if (static_cast<double>(lambda) < 0.001) return 1.0f;
    return reductionKc(k, lambdaRel);
}

// Flexural buckling about one axis: lambda, lambda_rel, k and kc from the buckling
// length Lk (m), the radius of gyration i (mm), fc0k and E0_05 (MPa) and beta_c.
struct AxisBuckling {
    float lambda = 0, lambda_rel = 0, k = 0, kc = 0;
};
inline AxisBuckling flexuralBuckling(float Lk, float i, float fc0k, float E0_05, float beta_c,
                                     Route route = Route::AsWritten) {
    AxisBuckling a;
    a.lambda = slenderness(Lk, i);
    a.lambda_rel = relativeSlenderness(fc0k, E0_05, a.lambda, route);
    a.k = bucklingK(beta_c, a.lambda_rel);
    a.kc = axisKc(a.lambda, a.k, a.lambda_rel);
    return a;
}

// Member check with buckling (6.23/6.24) unless both relative slendernesses are at
// most 0.3 (Single comparison), 6.3.2(2); then 6.19/6.20 of 6.2.4 apply.
inline bool memberCheckWithBuckling(float lambda_rel_y, float lambda_rel_z) {
    return !(lambda_rel_y <= 0.3f && lambda_rel_z <= 0.3f);
}

// ---- Lateral torsional buckling, 6.3.3 --------------------------------------------

// Effective length lef (m), Table 6.1 and 6.3.3(3): lef_factor x l, plus 2h on the
// compression side (loadPoint 0), minus 0.5h on the tension side (loadPoint 1); l in m,
// h in mm.
inline float effectiveLength(float lef_factor, float L_vipp, int16_t loadPoint, float h) {
    // Stored after each line, as the value is kept between them.
    float lef = static_cast<float>(static_cast<double>(lef_factor) * L_vipp);
    if (loadPoint == 0) lef = static_cast<float>(lef + 2.0 * h / 1000.0);
    if (loadPoint == 1) lef = static_cast<float>(lef - 0.5 * h / 1000.0);
    return lef;
}
// Critical bending stress of a rectangle, (6.32) (MPa): 0.78 b^2 E0_05 / (lef h),
// b and h in mm, lef in m.
inline float sigmaMcrit(float b, float h, float E0_05, float lef) {
    const double bd = b;
    return detail::single(0.78 * bd * bd * E0_05 / (static_cast<double>(lef) * 1000.0 * h));
}
// Torsional constant I_tor of a solid rectangle b x h (mm4), b <= h:
// (h b^3 / 3)(1 - 0.63 (b/h)(1 - b^4 / (12 h^4))), Roark's Formulas for Stress and Strain, 7th ed., Table 10.7 case 4.
// (The shorter side is taken as b, as a residual section in fire may be wider than deep.)
inline double torsionalConstantRectangle(float b, float h) {
    const double bd = b < h ? b : h, hd = b < h ? h : b;
    const double r = bd / hd;
    return hd * bd * bd * bd / 3.0 * (1.0 - 0.63 * r * (1.0 - r * r * r * r / 12.0));
}
// Shear modulus 5 % fractile G0,05 (MPa) for (6.31): the declared G0_05 where the material
// gives one (above 0), else G_mean x E0,05 / E0,mean (the ratio of the stiffness fractile
// to its mean carried over to shear); 0 when neither can be formed.
inline float shearModulus05(float G0_05, float G_mean, float E0_05, float E0_mean) {
    if (G0_05 > 0) return G0_05;
    if (!(G_mean > 0) || !(E0_mean > 0)) return 0.0f;
    return detail::single(static_cast<double>(G_mean) * E0_05 / E0_mean);
}
// Critical bending stress of a rectangle, (6.31) (MPa): pi sqrt(E0,05 Iz G0,05 I_tor) / (lef Wy),
// b and h in mm (bending about y, b <= h), lef in m. For LVL and hardwood, whose E0,05/G0,05
// is far from the 16 that (6.32) takes.
inline float sigmaMcritTorsional(float b, float h, float E0_05, float G0_05, float lef) {
    const double bd = b, hd = h;
    const double Iz = hd * bd * bd * bd / 12.0;
    const double Wy = bd * hd * hd / 6.0;
    const double Itor = torsionalConstantRectangle(b, h);
    constexpr double pi = 3.14159265358979323846;
    return detail::single(pi * std::sqrt(static_cast<double>(E0_05) * Iz * G0_05 * Itor) /
                          (static_cast<double>(lef) * 1000.0 * Wy));
}
// Which expression gives sigma_m,crit, 6.3.3(3): (6.32) is written for softwood of solid
// rectangular section (solid softwood, softwood glulam, K-bjelke); LVL (Type "Ke") and
// hardwood (Type "T" with an Id starting with "D") take (6.31).
inline bool ltbTakesTorsionalExpression(std::string_view type, std::string_view id) {
    return type == "Ke" || (type == "T" && !id.empty() && id.front() == 'D');
}

// Eccentricity in fire (mm): with the faces on the two sides of an axis charred by d_ef
// unequally (one face of the pair), the residual section's centroid moves by half the
// difference, n_exposed_difference x d_ef / 2, away from the charred face.
inline float fireEccentricity(int faceDifference, float d_ef) {
    return detail::single(static_cast<double>(faceDifference < 0 ? -faceDifference : faceDifference) * d_ef / 2.0);
}
// The moment of the axial force N (kN) at the eccentricity e (mm), kNm: |N| x e / 1000.
inline float eccentricMoment(float N, float e) {
    return detail::single(std::fabs(static_cast<double>(N)) * e / 1000.0);
}

// Relative slenderness for bending, (6.30) (-): sqrt(fmk / sigma_m,crit).
inline float relativeSlendernessBending(float fmk, float sigma_mcrit) {
    return detail::single(std::sqrt(static_cast<double>(fmk) / sigma_mcrit));
}
// kcrit, (6.34) (-), with Single comparisons at 0.75 and 1.4.
inline float kcrit(float lambdaRelM) {
    if (lambdaRelM <= 0.75f) return 1.0f;
    if (lambdaRelM < 1.4f) return static_cast<float>(1.56 - 0.75 * static_cast<double>(lambdaRelM));
    const double l = lambdaRelM;
    return static_cast<float>(1.0 / (l * l));
}

// ---- Code checks (-) -------------------------------------------------------------

// The design stresses and strengths of the section that a member check compares (MPa).
struct MemberStresses {
    float c0d = 0, myd = 0, mzd = 0;  // sigma_c,0,d, sigma_m,y,d, sigma_m,z,d
};
struct MemberStrengths {
    float fc0d = 0, fmd_y = 0, fmd_z = 0;  // fc,0,d, fm,y,d, fm,z,d
};
// The terms of a member check, compression, y bending and z bending, and their sum
// Uf = my + c + mz (in that order).
struct MemberTerms {
    float c = 0, my = 0, mz = 0, Uf = 0;
};

namespace detail {
inline float ratio(float sigma, float f) { return single(static_cast<double>(sigma) / f); }
inline float kmRatio(float km, float sigma, float f) { return single(static_cast<double>(km) * sigma / f); }
inline float bucklingRatio(float sigma, float kc, float f) {
    return single(static_cast<double>(sigma) / (static_cast<double>(kc) * f));
}
inline float squaredRatio(float sigma, float f) {
    const double q = static_cast<double>(sigma) / f;
    return single(q * q);
}
inline MemberTerms summed(float c, float my, float mz) { return {c, my, mz, single(static_cast<double>(my) + c + mz)}; }
}  // namespace detail

// (6.19), 6.2.4: (sigma_c0d/fc0d)^2 + sigma_myd/fmd_y + km sigma_mzd/fmd_z.
inline MemberTerms eq619(const MemberStresses& s, const MemberStrengths& f, float km) {
    return detail::summed(detail::squaredRatio(s.c0d, f.fc0d), detail::ratio(s.myd, f.fmd_y),
                          detail::kmRatio(km, s.mzd, f.fmd_z));
}
// (6.20), 6.2.4: (sigma_c0d/fc0d)^2 + km sigma_myd/fmd_y + sigma_mzd/fmd_z.
inline MemberTerms eq620(const MemberStresses& s, const MemberStrengths& f, float km) {
    return detail::summed(detail::squaredRatio(s.c0d, f.fc0d), detail::kmRatio(km, s.myd, f.fmd_y),
                          detail::ratio(s.mzd, f.fmd_z));
}
// (6.23), 6.3.2(3): sigma_c0d/(kc_y fc0d) + sigma_myd/fmd_y + km sigma_mzd/fmd_z.
inline MemberTerms eq623(const MemberStresses& s, const MemberStrengths& f, float km, float kc_y) {
    return detail::summed(detail::bucklingRatio(s.c0d, kc_y, f.fc0d), detail::ratio(s.myd, f.fmd_y),
                          detail::kmRatio(km, s.mzd, f.fmd_z));
}
// (6.24), 6.3.2(3): sigma_c0d/(kc_z fc0d) + km sigma_myd/fmd_y + sigma_mzd/fmd_z.
inline MemberTerms eq624(const MemberStresses& s, const MemberStrengths& f, float km, float kc_z) {
    return detail::summed(detail::bucklingRatio(s.c0d, kc_z, f.fc0d), detail::kmRatio(km, s.myd, f.fmd_y),
                          detail::ratio(s.mzd, f.fmd_z));
}

// ---- Tension with bending and bending alone ---------------------------------------

// The length effect on the tension strength of LVL, 3.4(4): kl = min((3000/l)^(s/2), 1.1),
// l the member length in mm, s the size-effect exponent of the material.
inline float klLvl(float lengthMm, float s) {
    if (!(lengthMm > 0)) return 1.1f;
    const double p = std::pow(3000.0 / static_cast<double>(lengthMm), static_cast<double>(s) / 2.0);
    if (!std::isfinite(p)) return static_cast<float>(p);
    return p >= 1.1 ? 1.1f : static_cast<float>(p);
}
// (6.17), 6.2.3: sigma_t,0,d/ft,0,d + sigma_m,y,d/fm,y,d + km sigma_m,z,d/fm,z,d; the tension
// term stands in the compression term's place (c).
inline MemberTerms eq617(float sigma_t0d, float ft0d, const MemberStresses& s, const MemberStrengths& f, float km) {
    return detail::summed(detail::ratio(sigma_t0d, ft0d), detail::ratio(s.myd, f.fmd_y),
                          detail::kmRatio(km, s.mzd, f.fmd_z));
}
// (6.18), 6.2.3: sigma_t,0,d/ft,0,d + km sigma_m,y,d/fm,y,d + sigma_m,z,d/fm,z,d.
inline MemberTerms eq618(float sigma_t0d, float ft0d, const MemberStresses& s, const MemberStrengths& f, float km) {
    return detail::summed(detail::ratio(sigma_t0d, ft0d), detail::kmRatio(km, s.myd, f.fmd_y),
                          detail::ratio(s.mzd, f.fmd_z));
}
// (6.11), 6.1.6: sigma_m,y,d/fm,y,d + km sigma_m,z,d/fm,z,d (bending alone).
inline MemberTerms eq611(const MemberStresses& s, const MemberStrengths& f, float km) {
    return detail::summed(0.0f, detail::ratio(s.myd, f.fmd_y), detail::kmRatio(km, s.mzd, f.fmd_z));
}
// (6.12), 6.1.6: km sigma_m,y,d/fm,y,d + sigma_m,z,d/fm,z,d.
inline MemberTerms eq612(const MemberStresses& s, const MemberStrengths& f, float km) {
    return detail::summed(0.0f, detail::kmRatio(km, s.myd, f.fmd_y), detail::ratio(s.mzd, f.fmd_z));
}
// (6.33), 6.3.3(3): sigma_m,d <= kcrit fm,d, as a utilisation sigma_m,y,d / (kcrit fm,y,d), for
// bending without compression (alone, or with tension).
inline float eq633(float sigma_myd, float kcrit, float fmd_y) { return detail::bucklingRatio(sigma_myd, kcrit, fmd_y); }

// (6.3), 6.1.5: sigma_c,90,d / (kc,90 fc,90,d); the bearing strength already holds kc,90.
inline float eq63(float sigma_c90d, float bearingStrength) { return detail::ratio(sigma_c90d, bearingStrength); }

// The terms of (6.35), 6.3.3(6): m = (sigma_myd/(kcrit fmd_y))^2, c = sigma_c0d/(kc_z fc0d),
// and Uf = c + m (in that order).
struct LtbTerms {
    float m = 0, c = 0, Uf = 0;
};
inline LtbTerms eq635(float sigma_myd, float kcrit, float fmd_y, float sigma_c0d, float kc_z, float fc0d) {
    const double q = static_cast<double>(sigma_myd) / (static_cast<double>(kcrit) * fmd_y);
    LtbTerms t;
    t.m = detail::single(q * q);
    t.c = detail::bucklingRatio(sigma_c0d, kc_z, fc0d);
    t.Uf = detail::single(static_cast<double>(t.c) + t.m);
    return t;
}

// ---- Shear, 6.1.7 -----------------------------------------------------------------

// kcr, 6.1.7(2) (-): 0.67 for solid timber and glued laminated timber (Type "T", "L" and the
// glued K-bjelke "K"), 1.0 for LVL (Type "Ke", a wood-based product to EN 14374).
inline float crackFactor(std::string_view type) { return type == "Ke" ? 1.0f : 0.67f; }
// Effective width b_ef = kcr x b, 6.1.7(2) (6.13a) (mm).
inline float effectiveShearWidth(float kcr, float b) { return detail::single(static_cast<double>(kcr) * b); }
// Largest shear stress of a rectangle, 6.1.7 with b_ef (MPa): 1.5 V x 1000 / (b_ef x depth),
// V in kN, b_ef and depth in mm.
inline float shearStressRectangle(float V, float b_ef, float depth) {
    return detail::single(1.5 * static_cast<double>(V) * 1000.0 / (static_cast<double>(b_ef) * depth));
}
// Largest shear stress of a circle at its neutral axis, 6.1.7 (MPa): 4 V x 1000 / (3 kcr A),
// V in kN, A in mm2; kcr of 6.1.7(2) on the width d at the axis, as on b of a rectangle.
inline float shearStressCircle(float V, float kcr, float A) {
    return detail::single(4.0 * static_cast<double>(V) * 1000.0 / (3.0 * static_cast<double>(kcr) * A));
}
// The largest shear stress of the section for a shear force V (kN) across the width
// `width` over the depth `depth` (mm): the rectangle's 1.5 V / (kcr width x depth), the
// circle's by its area A (mm2), 6.1.7.
inline float shearStress(bool rectangle, float V, float kcr, float width, float depth, float A) {
    return rectangle ? shearStressRectangle(V, effectiveShearWidth(kcr, width), depth) : shearStressCircle(V, kcr, A);
}
// (6.13), 6.1.7(1): tau_d / f_v,d.
inline float eq613(float tau_d, float fvd) { return detail::ratio(tau_d, fvd); }

}  // namespace stavrex::ec5
