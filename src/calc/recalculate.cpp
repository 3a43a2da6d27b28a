#include "calc/recalculate.h"

#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "calc/ec5_formulas.h"
#include "calc/load_cases.h"
#include "calc/load_effects.h"
#include "calc/fire.h"
#include "calc/recalc_steps.h"

namespace stavrex {
namespace {

template <typename... T>
bool allFinite(T... v) {
    return (std::isfinite(v) && ...);
}

RecalcStatus refused(RecalcReason why) { return {RecalcOutcome::Refused, why}; }
RecalcStatus fault(RecalcReason why) { return {RecalcOutcome::Fault, why}; }

RecalcStatus guards(const DesignInputs& in) {
    if (!(in.h > 0)) return refused(RecalcReason::GuardHPositive);
    if (!(in.h >= in.b)) return refused(RecalcReason::GuardHNotBelowB);
    if (!(in.d > 0)) return refused(RecalcReason::GuardDPositive);
    if (!(in.Ly >= 0)) return refused(RecalcReason::GuardLyNotNegative);
    if (!(in.Lz >= 0)) return refused(RecalcReason::GuardLzNotNegative);
    return {RecalcOutcome::Completed, RecalcReason::None};
}

bool validMaterialIndex(const DesignInputs& in, int16_t i) { return i >= 0 && i <= in.matLast && i < kMaterialSlots; }

// Exact, case-sensitive comparison without a call into the string library.
bool is(const std::string& text, std::string_view code) {
    return text.size() == code.size() && std::char_traits<char>::compare(text.data(), code.data(), code.size()) == 0;
}

// Partial factor of a material family; null for a Type the program does not know.
const float* partialFactorFor(const DesignInputs& in, const std::string& type) {
    if (is(type, "Ke")) return &in.gam_kerto;
    if (is(type, "T")) return &in.gam_timb;
    if (is(type, "L")) return &in.gam_lam;
    if (is(type, "K")) return &in.gam_kbjelke;
    return nullptr;
}

// The strength and stiffness values that the checks divide by are above 0 and finite.
// (Written with std::isfinite: comparisons against FLT_MAX measured 25 % slower here.)
bool positiveValues(const MaterialRecord& m) {
    return m.fmk > 0 && m.fc0k > 0 && m.fc90k > 0 && m.E0_05 > 0 && std::isfinite(m.fmk) && std::isfinite(m.fc0k) &&
           std::isfinite(m.fc90k) && std::isfinite(m.E0_05);
}

// The names of the load-duration classes, padded once to the stored width.
const FixedString<15>& loadDurationText(int16_t loadDurationClass, bool norwegian) {
    struct Table {
        FixedString<15> text[2][5];
        Table() {
            for (int16_t c = 1; c <= 5; ++c) {
                text[0][c - 1] = ec5::loadDurationName(c, false);
                text[1][c - 1] = ec5::loadDurationName(c, true);
            }
        }
    };
    static const Table table;
    return table.text[norwegian ? 1 : 0][loadDurationClass - 1];
}

// The steps that only the recalculation runs (the step numbers of compute() below).
void SetSection(DesignResults& r, const ec5::SectionProperties& p) {
    r.A = p.A;
    r.Iy = p.Iy;
    r.Iz = p.Iz;
    r.Wy = p.Wy;
    r.Wz = p.Wz;
    r.iy = p.iy;
    r.iz = p.iz;
}

void ComputeDesignStrengths(const DesignInputs& in, DesignResults& r) {
    r.fmd_y = ec5::bendingDesignStrength(r.kmod, r.fmk, in.ksys, r.kh_y, r.gammaM);
    r.fmd_z = ec5::bendingDesignStrength(r.kmod, r.fmk, in.ksys, r.kh_z, r.gammaM);
    r.fc0d = ec5::designStrength(r.kmod, r.fc0k, in.ksys, r.gammaM);
    r.fc90d = ec5::designStrength(r.kmod, r.fc90k, in.ksys, r.gammaM);
}

void ComputeStresses(const LoadEffects& e, DesignResults& r) {
    r.sigma_c0d = ec5::axialStress(e.N, r.A);
    r.sigma_myd = ec5::bendingStress(e.My, r.Wy);
    r.sigma_mzd = ec5::bendingStress(e.Mz, r.Wz);
}

void ComputeBuckling(const DesignInputs& in, DesignResults& r) {
    r.Lk_y = ec5::bucklingLength(in.beta_y, in.Ly);
    r.Lk_z = ec5::bucklingLength(in.beta_z, in.Lz);
    r.beta_c = ec5::straightnessFactor(r.isTimber == kTrue);
    const ec5::AxisBuckling y = ec5::flexuralBuckling(r.Lk_y, r.iy, r.fc0k, r.E0_05, r.beta_c);
    r.lambda_y = y.lambda;
    r.lambda_rel_y = y.lambda_rel;
    r.k_y = y.k;
    r.kc_y = y.kc;
    const ec5::AxisBuckling z = ec5::flexuralBuckling(r.Lk_z, r.iz, r.fc0k, r.E0_05, r.beta_c);
    r.lambda_z = z.lambda;
    r.lambda_rel_z = z.lambda_rel;
    r.k_z = z.k;
    r.kc_z = z.kc;
}

void ComputeLef(const DesignInputs& in, DesignResults& r) {
    r.lef = ec5::effectiveLength(in.lef_factor, in.L_vipp, in.loadPoint, in.h);
}

void ComputeKcrit(const DesignInputs& in, DesignResults& r) {
    // 6.3.3(3): (6.32) for softwood of solid rectangular section, (6.31) for LVL and hardwood.
    if (r.ltbByTorsion) {
        r.I_tor = static_cast<float>(ec5::torsionalConstantRectangle(in.b, in.h));
        r.sigma_mcrit = ec5::sigmaMcritTorsional(in.b, in.h, r.E0_05, r.G0_05, r.lef);
    } else {
        r.sigma_mcrit = ec5::sigmaMcrit(in.b, in.h, r.E0_05, r.lef);
    }
    r.lambda_rel_m = ec5::relativeSlendernessBending(r.fmk, r.sigma_mcrit);
    r.kcrit = ec5::kcrit(r.lambda_rel_m);
}

void ComputeSupportStrengths(const DesignInputs& in, DesignResults& r, float gammaTop, float gammaBottom) {
    r.fc90d_top = ec5::bearingStrength(in.kc90_top, r.fc90k_top, r.kmod, in.ksys, gammaTop);
    r.fc90d_bunn = ec5::bearingStrength(in.kc90_bunn, r.fc90k_bunn, r.kmod, in.ksys, gammaBottom);
}

MemberGroup ComputeMemberCheck(DesignResults& r) {
    const ec5::MemberStresses sigma{r.sigma_c0d, r.sigma_myd, r.sigma_mzd};
    const ec5::MemberStrengths f{r.fc0d, r.fmd_y, r.fmd_z};
    if (!ec5::memberCheckWithBuckling(r.lambda_rel_y, r.lambda_rel_z)) {
        const ec5::MemberTerms a = ec5::eq619(sigma, f, r.km);
        const ec5::MemberTerms b = ec5::eq620(sigma, f, r.km);
        r.u619_c = a.c, r.u619_my = a.my, r.u619_mz = a.mz, r.Uf_619 = a.Uf;
        r.u620_c = b.c, r.u620_my = b.my, r.u620_mz = b.mz, r.Uf_620 = b.Uf;
        return MemberGroup::Eq619_620;
    }
    const ec5::MemberTerms a = ec5::eq623(sigma, f, r.km, r.kc_y);
    const ec5::MemberTerms b = ec5::eq624(sigma, f, r.km, r.kc_z);
    r.u623_c = a.c, r.u623_my = a.my, r.u623_mz = a.mz, r.Uf_623 = a.Uf;
    r.u624_c = b.c, r.u624_my = b.my, r.u624_mz = b.mz, r.Uf_624 = b.Uf;
    return MemberGroup::Eq623_624;
}

void ComputeSupportCheck(DesignResults& r) {
    r.Uf_top = ec5::eq63(r.sigma_c0d, r.fc90d_top);
    r.Uf_bunn = ec5::eq63(r.sigma_c0d, r.fc90d_bunn);
}

void ComputeLTBCheck(DesignResults& r) {
    const ec5::LtbTerms t = ec5::eq635(r.sigma_myd, r.kcrit, r.fmd_y, r.sigma_c0d, r.kc_z, r.fc0d);
    r.u635_m = t.m;
    r.u635_c = t.c;
    r.Uf_635 = t.Uf;
}

// The size factor of the tension strength: 3.2(3) and 3.3(3) with the largest dimension
// of the section, the length effect kl of 3.4(4) for LVL (the column's longer buckling
// length as its member length).
float tensionSizeFactor(const DesignInputs& in, const DesignResults& r, const MaterialRecord& mat, bool rectangle) {
    const float largest = rectangle ? (in.b > in.h ? in.b : in.h) : in.d;
    if (r.isTimber == kTrue) return r.dens >= 700 ? 1.0f : ec5::khSolidTimber(largest);
    if (is(mat.Type, "Ke")) return ec5::klLvl(1000.0f * (in.Ly > in.Lz ? in.Ly : in.Lz), mat.s_fac);
    return ec5::khGlulam(largest);
}

// Step 23 of a column without compression: tension with bending (6.17, 6.18; N < 0) or
// bending alone (6.11, 6.12; N = 0), and 6.33 for the bending part where lateral
// torsional buckling is checked. No bearing check: nothing presses on the grain.
RecalcStatus ComputeWithoutCompression(const DesignInputs& in, DesignResults& r, const LoadEffects& e,
                                       const MaterialRecord& mat, bool rectangle, bool ltb) {
    // mat: the column's material, for the size factor of LVL.
    const ec5::MemberStresses sigma{0, r.sigma_myd, r.sigma_mzd};
    const ec5::MemberStrengths f{r.fc0d, r.fmd_y, r.fmd_z};
    r.memberGroup = MemberGroup::None;
    if (e.N < 0) {
        // r.ft0k is the column's material value (step 2).
        if (!(r.ft0k > 0) || !std::isfinite(r.ft0k)) {
            // The material table holds no f_t,0,k: no member check can be made.
            r.tensionStrengthMissing = true;
            return {RecalcOutcome::Completed, RecalcReason::None};
        }
        r.kh_t = tensionSizeFactor(in, r, mat, rectangle);
        r.ft0d = ec5::bendingDesignStrength(r.kmod, r.ft0k, in.ksys, r.kh_t, r.gammaM);  // (2.14) with kh
        r.sigma_t0d = ec5::axialStress(-e.N, r.A);
        const ec5::MemberTerms a = ec5::eq617(r.sigma_t0d, r.ft0d, sigma, f, r.km);
        const ec5::MemberTerms b = ec5::eq618(r.sigma_t0d, r.ft0d, sigma, f, r.km);
        r.u617_t = a.c, r.u617_my = a.my, r.u617_mz = a.mz, r.Uf_617 = a.Uf;
        r.u618_t = b.c, r.u618_my = b.my, r.u618_mz = b.mz, r.Uf_618 = b.Uf;
        if (!allFinite(r.kh_t, r.ft0d, r.sigma_t0d, a.Uf, b.Uf)) return fault(RecalcReason::StepMemberCheck);
        r.memberGroup = MemberGroup::Eq617_618;
    } else {
        const ec5::MemberTerms a = ec5::eq611(sigma, f, r.km);
        const ec5::MemberTerms b = ec5::eq612(sigma, f, r.km);
        r.u611_my = a.my, r.u611_mz = a.mz, r.Uf_611 = a.Uf;
        r.u612_my = b.my, r.u612_mz = b.mz, r.Uf_612 = b.Uf;
        if (!allFinite(a.Uf, b.Uf)) return fault(RecalcReason::StepMemberCheck);
        r.memberGroup = MemberGroup::Eq611_612;
    }
    // The threshold as for 6.35 (a double literal, see compute()).
    if (ltb && static_cast<double>(e.My) > 0.001) {
        r.Uf_633 = ec5::eq633(r.sigma_myd, r.kcrit, r.fmd_y);
        if (!allFinite(r.Uf_633)) return fault(RecalcReason::StepLTBCheck);
        r.ltbBendingComputed = true;
    }
    return {RecalcOutcome::Completed, RecalcReason::None};
}

// Shear, 6.1.7, about each axis whose shear force is above 0: f_v,d by (2.14) with ksys of
// 6.6, kcr of 6.1.7(2) by the material (from the code set), and (6.13). Vz acts along h (with My): the
// rectangle's b_ef = kcr x b over the depth h; Vy acts along b (with Mz): b_ef = kcr x h over
// the depth b. Without a shear force nothing is computed (fvd and kcr stay as they were).
void ComputeShear(const DesignInputs& in, const MaterialRecord& mat, const LoadEffects& e, bool rectangle,
                  DesignResults& r) {
    r.shearYComputed = e.Vy > 0;
    r.shearZComputed = e.Vz > 0;
    if (!r.shearYComputed && !r.shearZComputed) return;
    r.kcr = kcrOf(in, mat.Type);  // the code set's, 6.1.7(2)
    r.fvd = ec5::designStrength(r.kmod, mat.fvk, in.ksys, r.gammaM);
    if (r.shearZComputed) {
        r.tau_z = ec5::shearStress(rectangle, e.Vz, r.kcr, in.b, in.h, r.A);
        r.Uf_613_z = ec5::eq613(r.tau_z, r.fvd);
    }
    if (r.shearYComputed) {
        r.tau_y = ec5::shearStress(rectangle, e.Vy, r.kcr, in.h, in.b, r.A);
        r.Uf_613_y = ec5::eq613(r.tau_y, r.fvd);
    }
}

// Every step of the recalculation in its fixed order, into r (the results of the same
// state); the inputs are only read. The step numbers are those of the recalculation as
// the window shows it: 1, 3, 6, 11, 14 and 19 publish labels and pictures and belong to
// the window; 24 (clearing loadingFlag) belongs to recalculate().
// Flattened: every step and formula is compiled into this one function, which keeps a
// pass as fast as when the formulas were written out here (the recalculation benchmark).
[[gnu::flatten]] RecalcStatus compute(const DesignInputs& in, DesignResults& r) {
    // Codes the steps cannot use are refused before anything is written, in the order of
    // the steps that read them: the materials (step 2), the load-duration class (steps 5
    // and 7), the material family (step 8), the section type (step 9).
    if (!validMaterialIndex(in, in.matCol) || !validMaterialIndex(in, in.matTop) ||
        !validMaterialIndex(in, in.matBottom))
        return refused(RecalcReason::MaterialIndex);
    const std::optional<float> kmod = ec5::kmod(in.loadDurationClass, in.serviceClass);
    if (!kmod) return refused(RecalcReason::UnknownLoadDurationClass);
    const MaterialRecord& mat = in.materials[static_cast<std::size_t>(in.matCol)];
    const MaterialRecord& matTop = in.materials[static_cast<std::size_t>(in.matTop)];
    const MaterialRecord& matBottom = in.materials[static_cast<std::size_t>(in.matBottom)];
    // A member of the column's own material (the usual case) is not looked at twice.
    const bool topIsColumn = in.matTop == in.matCol;
    const bool bottomIsColumn = in.matBottom == in.matCol;
    if (!positiveValues(mat)) return refused(RecalcReason::MaterialColumnNotPositive);
    if (!topIsColumn && !positiveValues(matTop)) return refused(RecalcReason::MaterialTopNotPositive);
    if (!bottomIsColumn && !positiveValues(matBottom)) return refused(RecalcReason::MaterialBottomNotPositive);
    const float* gamma = partialFactorFor(in, mat.Type);
    if (!gamma) return refused(RecalcReason::UnknownMaterialType);
    // The member that bears at top and base takes the partial factor of its own family.
    const float* gammaTop = topIsColumn ? gamma : partialFactorFor(in, matTop.Type);
    if (!gammaTop) return refused(RecalcReason::UnknownMaterialTypeTop);
    const float* gammaBottom = bottomIsColumn ? gamma : partialFactorFor(in, matBottom.Type);
    if (!gammaBottom) return refused(RecalcReason::UnknownMaterialTypeBottom);
    const bool rectangle = in.sectionType == "Firk";
    if (!rectangle && !(in.sectionType == "Tube")) return refused(RecalcReason::UnknownSectionType);
    // (6.31) needs the shear modulus of LVL and hardwood (an older material file or project
    // may hold none).
    if (ltbActive(in) && ec5::ltbTakesTorsionalExpression(mat.Type, mat.Id) &&
        !(ec5::shearModulus05(mat.G0_05, mat.G_mean, mat.E0_05, mat.E0_mean) > 0))
        return refused(RecalcReason::MaterialNoShearModulus);

    // Steps 2 and 4: material values of the column and of the members at top and base.
    CopyColumnMaterial(in, r, in.matCol);
    r.fc90k_top = matTop.fc90k;
    r.fc90k_bunn = matBottom.fc90k;

    // Step 5: the name of the load-duration class in the language of the state.
    const FixedString<15>& durationText = loadDurationText(in.loadDurationClass, in.language == "Nor");
    if (r.loadDurationText != durationText) r.loadDurationText = durationText;

    // Steps 7 and 8: kmod and the partial factor of the column's material family, with
    // the code set's gamma_3 on it (1 in the Eurocode itself).
    ComputeKmod(in, r);
    r.gammaM = in.gamma_3 == 1.0f ? *gamma : static_cast<float>(static_cast<double>(*gamma) * in.gamma_3);

    // Steps 9, 10 and 12: section properties (mm), size factors and km.
    if (rectangle)
        SetSection(r, ec5::rectangleSection(in.b, in.h));
    else
        SetSection(r, ec5::circleSection(in.d));
    ComputeSizeFactors(in, r);
    r.km = ec5::km(rectangle);
    if (!allFinite(r.Iy, r.Wy, r.Iz, r.Wz, r.A, r.iy, r.iz, r.kh_y, r.kh_z)) return fault(RecalcReason::StepSection);

    // Step 13: design strengths (MPa).
    ComputeDesignStrengths(in, r);
    if (!allFinite(r.fmd_y, r.fmd_z, r.fc0d, r.fc90d)) return fault(RecalcReason::StepStrengths);

    // Step 16: stresses (MPa), from the design load effects (moments by their size).
    const LoadEffects effects = designEffects(in.N, in.My, in.Mz, in.Vy, in.Vz);
    ComputeStresses(effects, r);
    if (!allFinite(r.sigma_c0d, r.sigma_myd, r.sigma_mzd)) return fault(RecalcReason::StepStresses);

    // Steps 15, 17 and 18: buckling lengths and flexural buckling, y then z.
    ComputeBuckling(in, r);
    if (!allFinite(r.Lk_y, r.lambda_y, r.lambda_rel_y, r.k_y, r.kc_y)) return fault(RecalcReason::StepBucklingY);
    if (!allFinite(r.Lk_z, r.lambda_z, r.lambda_rel_z, r.k_z, r.kc_z)) return fault(RecalcReason::StepBucklingZ);

    // Step 20: effective length for lateral torsional buckling, on every pass.
    ComputeLef(in, r);
    if (!allFinite(r.lef)) return fault(RecalcReason::StepLef);

    // Step 21: kcrit, only while lateral torsional buckling is checked.
    const bool ltb = ltbActive(in);
    r.kcritComputed = false;
    if (ltb) {
        ComputeKcrit(in, r);
        if (!allFinite(r.sigma_mcrit, r.lambda_rel_m, r.kcrit)) return fault(RecalcReason::StepKcrit);
        r.kcritComputed = true;
    }

    // Step 22: bearing strengths at top and base, 6.1.5, with the column's kmod and ksys
    // and the partial factor (2.4.1) of the member that bears.
    ComputeSupportStrengths(in, r, *gammaTop, *gammaBottom);
    if (!allFinite(r.fc90d_top, r.fc90d_bunn)) return fault(RecalcReason::StepSupportStrengths);

    // Step 23: shear, 6.1.7, in tension as in compression.
    ComputeShear(in, mat, effects, rectangle, r);
    if (r.shearZComputed || r.shearYComputed) {
        // (6.13) needs f_v,k, which a damaged or hand-made material table may lack (the
        // snapshot of recalculate() puts back what this pass wrote).
        if (!(mat.fvk > 0 && std::isfinite(mat.fvk))) return refused(RecalcReason::MaterialNoShearStrength);
        if ((r.shearZComputed && !allFinite(r.fvd, r.tau_z, r.Uf_613_z)) ||
            (r.shearYComputed && !allFinite(r.fvd, r.tau_y, r.Uf_613_y)))
            return fault(RecalcReason::StepShearCheck);
    }

    // Step 23: code checks, member, support, then lateral torsional buckling. Without
    // compression (N <= 0) the checks of tension with bending or of bending alone.
    r.inTension = effects.N < 0;
    r.tensionStrengthMissing = false;
    r.ltbBendingComputed = false;
    r.ltbCheckComputed = false;
    if (!(effects.N > 0)) {
        const RecalcStatus st = ComputeWithoutCompression(in, r, effects, mat, rectangle, ltb);
        r.codeY = 100;
        return st;
    }
    const MemberGroup group = ComputeMemberCheck(r);
    if (group == MemberGroup::Eq619_620 &&
        !allFinite(r.u619_c, r.u619_my, r.u619_mz, r.Uf_619, r.u620_c, r.u620_my, r.u620_mz, r.Uf_620))
        return fault(RecalcReason::StepMemberCheck);
    if (group == MemberGroup::Eq623_624 &&
        !allFinite(r.u623_c, r.u623_my, r.u623_mz, r.Uf_623, r.u624_c, r.u624_my, r.u624_mz, r.Uf_624))
        return fault(RecalcReason::StepMemberCheck);
    r.memberGroup = group;

    ComputeSupportCheck(r);
    if (!allFinite(r.Uf_top, r.Uf_bunn)) return fault(RecalcReason::StepSupportCheck);

    r.ltbCheckComputed = false;
    // The threshold is a double literal: the Single moment is compared widened, so a
    // typed 0.001 (0.0010000000475 as a Single) still runs the check, as in the report.
    if (ltb && static_cast<double>(effects.My) > 0.001) {
        ComputeLTBCheck(r);
        if (!allFinite(r.u635_m, r.u635_c, r.Uf_635)) return fault(RecalcReason::StepLTBCheck);
        r.ltbCheckComputed = true;
    }

    // Vertical reference of the code-check picture: every group starts at the top edge.
    r.codeY = 100;
    return {RecalcOutcome::Completed, RecalcReason::None};
}

}  // namespace

void CopyColumnMaterial(const DesignInputs& in, DesignResults& r, int16_t index) {
    const MaterialRecord& mat = in.materials[static_cast<std::size_t>(index)];
    r.fmk = mat.fmk;
    r.fc0k = mat.fc0k;
    r.fc90k = mat.fc90k;
    r.E0_05 = mat.E0_05;
    r.dens = mat.dens;
    r.isTimber = is(mat.Type, "T") ? kTrue : kFalse;
    r.ft0k = mat.ft0k;
    r.ltbByTorsion = ec5::ltbTakesTorsionalExpression(mat.Type, mat.Id);
    r.G0_05 = ec5::shearModulus05(mat.G0_05, mat.G_mean, mat.E0_05, mat.E0_mean);
}

void ComputeKmod(const DesignInputs& in, DesignResults& r) {
    if (const std::optional<float> k = ec5::kmod(in.loadDurationClass, in.serviceClass)) r.kmod = *k;
}

namespace {
// The size factors of the last section seen on this thread: the load combinations of one
// column (and a batch of the same section) recalculate it with other loads only, and the
// powers of kh are the dearest step of such a pass.
struct SizeFactorMemo {
    int16_t family = -1;  // -1: none yet
    float b = 0, h = 0, s = 0;
    float kh_y = 0, kh_z = 0;
};
thread_local SizeFactorMemo sizeFactorMemo;
}  // namespace

void ComputeSizeFactors(const DesignInputs& in, DesignResults& r) {
    if (!(in.sectionType == "Firk")) {
        r.kh_y = r.kh_z = 1.0f;
        return;
    }
    if (r.isTimber == kTrue && r.dens >= 700) {
        r.kh_y = r.kh_z = 1.0f;
        return;
    }
    const bool lvl = r.isTimber != kTrue && in.matCol >= 0 && in.matCol < kMaterialSlots &&
                     is(in.materials[static_cast<std::size_t>(in.matCol)].Type, "Ke");
    const int16_t family = r.isTimber == kTrue ? 0 : lvl ? 1 : 2;
    const float sExp = lvl ? in.materials[static_cast<std::size_t>(in.matCol)].s_fac : 0.0f;
    SizeFactorMemo& m = sizeFactorMemo;
    // Compared as bits, so that a NaN never matches and the same value always does.
    if (m.family == family && std::memcmp(&m.b, &in.b, sizeof(float)) == 0 &&
        std::memcmp(&m.h, &in.h, sizeof(float)) == 0 && std::memcmp(&m.s, &sExp, sizeof(float)) == 0) {
        r.kh_y = m.kh_y;
        r.kh_z = m.kh_z;
        return;
    }
    if (family == 0) {
        r.kh_y = ec5::khSolidTimber(in.h);
        r.kh_z = ec5::khSolidTimber(in.b);
    } else if (family == 1) {
        // LVL, 3.4(3), with the size-effect exponent of the material.
        r.kh_y = ec5::khLvl(in.h, sExp);
        r.kh_z = ec5::khLvl(in.b, sExp);
    } else {
        r.kh_y = ec5::khGlulam(in.h);
        r.kh_z = ec5::khGlulam(in.b);
    }
    m = {family, in.b, in.h, sExp, r.kh_y, r.kh_z};
}

RecalcStatus recalculate(DesignState& s) {
    if (s.loadCases.useLoadCases != kFalse) return RecalculateLoadCases(s);
    return recalculateDesignLoads(s);
}

RecalcStatus recalculateDesignLoads(DesignState& s) {
    RecalcStatus status = guards(s);
    if (status.ok()) {
        // All-or-nothing: the steps write the results of the state; a pass that does
        // not complete puts back the snapshot taken before it, field by field.
        const DesignResults before = static_cast<const DesignResults&>(s);
        status = compute(s, s);
        if (status.ok()) {
            s.loadingFlag = kFalse;
            // Fire design, EN 1995-1-2, on the completed normal check.
            RunFireCheck(s);
        } else {
            static_cast<DesignResults&>(s) = before;
        }
    }
    s.lastRecalc = status;
    return status;
}

}  // namespace stavrex
