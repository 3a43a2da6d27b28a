#include "calc/recalculate.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "calc/column_pass.h"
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

// Step 10: the size factors kh_y, kh_z of the column's material family (isTimber, dens
// and the Type of the material at matCol).
void sizeFactors(const DesignInputs& in, int16_t isTimber, float dens, float& kh_y, float& kh_z);

using pass_detail::ClassPart;
using pass_detail::ColumnPart;

constexpr RecalcStatus kCompleted{RecalcOutcome::Completed, RecalcReason::None};

// The column's part of a pass: the guards, the codes and the materials it refuses, then
// every step that reads neither the loads nor the load-duration class. Stops at the first
// refusal or non-finite value, which it records.
void makeColumn(const DesignInputs& in, ColumnPart& c) {
    c.refusedBeforeClass = guards(in);
    if (!c.refusedBeforeClass.ok()) return;
    // Codes the steps cannot use are refused before anything is computed, in the order
    // of the steps that read them: the materials (step 2), the load-duration class (steps
    // 5 and 7: the pass refuses it between these two), the material family (step 8), the
    // section type (step 9).
    if (!validMaterialIndex(in, in.matCol) || !validMaterialIndex(in, in.matTop) ||
        !validMaterialIndex(in, in.matBottom)) {
        c.refusedBeforeClass = refused(RecalcReason::MaterialIndex);
        return;
    }
    const MaterialRecord& mat = in.materials[static_cast<std::size_t>(in.matCol)];
    const MaterialRecord& matTop = in.materials[static_cast<std::size_t>(in.matTop)];
    const MaterialRecord& matBottom = in.materials[static_cast<std::size_t>(in.matBottom)];
    // A member of the column's own material (the usual case) is not looked at twice.
    const bool topIsColumn = in.matTop == in.matCol;
    const bool bottomIsColumn = in.matBottom == in.matCol;
    RecalcStatus& refusal = c.refusedAfterClass;
    if (!positiveValues(mat)) {
        refusal = refused(RecalcReason::MaterialColumnNotPositive);
        return;
    }
    if (!topIsColumn && !positiveValues(matTop)) {
        refusal = refused(RecalcReason::MaterialTopNotPositive);
        return;
    }
    if (!bottomIsColumn && !positiveValues(matBottom)) {
        refusal = refused(RecalcReason::MaterialBottomNotPositive);
        return;
    }
    const float* gamma = partialFactorFor(in, mat.Type);
    if (!gamma) {
        refusal = refused(RecalcReason::UnknownMaterialType);
        return;
    }
    // The member that bears at top and base takes the partial factor of its own family.
    const float* gammaTop = topIsColumn ? gamma : partialFactorFor(in, matTop.Type);
    if (!gammaTop) {
        refusal = refused(RecalcReason::UnknownMaterialTypeTop);
        return;
    }
    const float* gammaBottom = bottomIsColumn ? gamma : partialFactorFor(in, matBottom.Type);
    if (!gammaBottom) {
        refusal = refused(RecalcReason::UnknownMaterialTypeBottom);
        return;
    }
    c.rectangle = in.sectionType == "Firk";
    if (!c.rectangle && !(in.sectionType == "Tube")) {
        refusal = refused(RecalcReason::UnknownSectionType);
        return;
    }
    c.ltb = c.rectangle && in.noLTB == kFalse;  // ltbActive()
    // (6.31) needs the shear modulus of LVL and hardwood (an older material file or project
    // may hold none).
    const bool torsion = ec5::ltbTakesTorsionalExpression(mat.Type, mat.Id);
    const float G0_05 = ec5::shearModulus05(mat.G0_05, mat.G_mean, mat.E0_05, mat.E0_mean);
    if (c.ltb && torsion && !(G0_05 > 0)) {
        refusal = refused(RecalcReason::MaterialNoShearModulus);
        return;
    }

    // Steps 2 and 4: material values of the column and of the members at top and base.
    c.mat = &mat;
    c.fmk = mat.fmk;
    c.fc0k = mat.fc0k;
    c.fc90k = mat.fc90k;
    c.E0_05 = mat.E0_05;
    c.dens = mat.dens;
    c.isTimber = is(mat.Type, "T") ? kTrue : kFalse;
    c.ft0k = mat.ft0k;
    c.ltbByTorsion = torsion;
    c.G0_05 = G0_05;
    c.fc90k_top = matTop.fc90k;
    c.fc90k_bunn = matBottom.fc90k;

    // Step 8: the partial factor of the column's material family, with the code set's
    // gamma_3 on it (1 in the Eurocode itself).
    c.gammaM = in.gamma_3 == 1.0f ? *gamma : static_cast<float>(static_cast<double>(*gamma) * in.gamma_3);
    c.gammaTop = *gammaTop;
    c.gammaBottom = *gammaBottom;

    // Steps 9, 10 and 12: section properties (mm), size factors and km.
    c.section = c.rectangle ? ec5::rectangleSection(in.b, in.h) : ec5::circleSection(in.d);
    sizeFactors(in, c.isTimber, c.dens, c.kh_y, c.kh_z);
    c.km = ec5::km(c.rectangle);
    const ec5::SectionProperties& p = c.section;
    if (!allFinite(p.Iy, p.Wy, p.Iz, p.Wz, p.A, p.iy, p.iz, c.kh_y, c.kh_z)) {
        c.sectionFault = RecalcReason::StepSection;
        return;
    }

    // Steps 15, 17 and 18: buckling lengths and flexural buckling, y then z.
    c.Lk_y = ec5::bucklingLength(in.beta_y, in.Ly);
    c.Lk_z = ec5::bucklingLength(in.beta_z, in.Lz);
    c.beta_c = ec5::straightnessFactor(c.isTimber == kTrue);
    c.y = ec5::flexuralBuckling(c.Lk_y, p.iy, c.fc0k, c.E0_05, c.beta_c);
    c.z = ec5::flexuralBuckling(c.Lk_z, p.iz, c.fc0k, c.E0_05, c.beta_c);
    if (!allFinite(c.Lk_y, c.y.lambda, c.y.lambda_rel, c.y.k, c.y.kc)) {
        c.bucklingFault = RecalcReason::StepBucklingY;
        return;
    }
    if (!allFinite(c.Lk_z, c.z.lambda, c.z.lambda_rel, c.z.k, c.z.kc)) {
        c.bucklingFault = RecalcReason::StepBucklingZ;
        return;
    }

    // Step 20: effective length for lateral torsional buckling, on every pass.
    c.lef = ec5::effectiveLength(in.lef_factor, in.L_vipp, in.loadPoint, in.h);
    if (!allFinite(c.lef)) {
        c.bucklingFault = RecalcReason::StepLef;
        return;
    }

    // Step 21: kcrit, only while lateral torsional buckling is checked; 6.3.3(3): (6.32)
    // for softwood of solid rectangular section, (6.31) for LVL and hardwood.
    if (c.ltb) {
        if (c.ltbByTorsion) {
            c.I_tor = static_cast<float>(ec5::torsionalConstantRectangle(in.b, in.h));
            c.sigma_mcrit = ec5::sigmaMcritTorsional(in.b, in.h, c.E0_05, c.G0_05, c.lef);
        } else {
            c.sigma_mcrit = ec5::sigmaMcrit(in.b, in.h, c.E0_05, c.lef);
        }
        c.lambda_rel_m = ec5::relativeSlendernessBending(c.fmk, c.sigma_mcrit);
        c.kcrit = ec5::kcrit(c.lambda_rel_m);
        if (!allFinite(c.sigma_mcrit, c.lambda_rel_m, c.kcrit)) c.bucklingFault = RecalcReason::StepKcrit;
    }
}

// The class's part of a pass (c completed): steps 5, 7, 13 and 22. The class is one of
// 1..5 (the pass refuses any other first).
void makeClass(const DesignInputs& in, const ColumnPart& c, int16_t loadDurationClass, ClassPart& k) {
    k.loadDurationClass = loadDurationClass;
    // Step 5: the name of the load-duration class in the language of the state.
    k.durationText = &loadDurationText(loadDurationClass, in.language == "Nor");
    // Step 7: kmod.
    k.kmod = ec5::kmodOfClass(loadDurationClass, in.serviceClass);
    // Step 13: design strengths (MPa).
    k.fmd_y = ec5::bendingDesignStrength(k.kmod, c.fmk, in.ksys, c.kh_y, c.gammaM);
    k.fmd_z = ec5::bendingDesignStrength(k.kmod, c.fmk, in.ksys, c.kh_z, c.gammaM);
    k.fc0d = ec5::designStrength(k.kmod, c.fc0k, in.ksys, c.gammaM);
    k.fc90d = ec5::designStrength(k.kmod, c.fc90k, in.ksys, c.gammaM);
    k.strengthsFinite = allFinite(k.fmd_y, k.fmd_z, k.fc0d, k.fc90d);
    // Step 22: bearing strengths at top and base, 6.1.5, with the column's kmod and ksys
    // and the partial factor (2.4.1) of the member that bears.
    k.fc90d_top = ec5::bearingStrength(in.kc90_top, c.fc90k_top, k.kmod, in.ksys, c.gammaTop);
    k.fc90d_bunn = ec5::bearingStrength(in.kc90_bunn, c.fc90k_bunn, k.kmod, in.ksys, c.gammaBottom);
    k.bearingFinite = allFinite(k.fc90d_top, k.fc90d_bunn);
}

// The size factor of the tension strength: 3.2(3) and 3.3(3) with the largest dimension
// of the section, the length effect kl of 3.4(4) for LVL (the column's longer buckling
// length as its member length).
float tensionSizeFactor(const DesignInputs& in, const ColumnPart& c) {
    const float largest = c.rectangle ? (in.b > in.h ? in.b : in.h) : in.d;
    if (c.isTimber == kTrue) return c.dens >= 700 ? 1.0f : ec5::khSolidTimber(largest);
    if (is(c.mat->Type, "Ke")) return ec5::klLvl(1000.0f * (in.Ly > in.Lz ? in.Ly : in.Lz), c.mat->s_fac);
    return ec5::khGlulam(largest);
}

// The loads' part of a pass: the stresses, shear and the code checks, into its own values.
// Its values are set by the steps that ran (the flags say which); the others are left
// unset, as nothing reads them.
struct LoadPart {
    LoadEffects e;
    float sigma_c0d, sigma_myd, sigma_mzd;
    bool shearY = false, shearZ = false;
    float kcr, fvd, tau_y, tau_z, Uf_613_y, Uf_613_z;
    MemberGroup group = MemberGroup::None;
    bool tensionStrengthMissing = false, ltbBending = false, ltbCheck = false;
    ec5::MemberTerms a, b;  // the group's pair of member equations
    float kh_t, ft0d, sigma_t0d;
    float Uf_top, Uf_bunn, Uf_633;
    ec5::LtbTerms t635;
};

// Every step of a pass in its fixed order, from the parts of the column and the class and
// the loads of in, into p; returns how it ended. Nothing of the state is written.
RecalcStatus computeLoads(const DesignInputs& in, ColumnPart& c, const ClassPart& k, LoadPart& p) {
    if (c.sectionFault != RecalcReason::None) return fault(c.sectionFault);
    if (!k.strengthsFinite) return fault(RecalcReason::StepStrengths);

    // Step 16: stresses (MPa), from the design load effects (moments by their size).
    p.e = designEffects(in.N, in.My, in.Mz, in.Vy, in.Vz);
    const LoadEffects& e = p.e;
    p.sigma_c0d = ec5::axialStress(e.N, c.section.A);
    p.sigma_myd = ec5::bendingStress(e.My, c.section.Wy);
    p.sigma_mzd = ec5::bendingStress(e.Mz, c.section.Wz);
    if (!allFinite(p.sigma_c0d, p.sigma_myd, p.sigma_mzd)) return fault(RecalcReason::StepStresses);

    if (c.bucklingFault != RecalcReason::None) return fault(c.bucklingFault);
    if (!k.bearingFinite) return fault(RecalcReason::StepSupportStrengths);

    // Step 23: shear, 6.1.7, in tension as in compression, about each axis whose shear
    // force is above 0: f_v,d by (2.14) with ksys of 6.6, kcr of 6.1.7(2) by the material
    // (from the code set), and (6.13). Vz acts along h (with My): the rectangle's b_ef =
    // kcr x b over the depth h; Vy acts along b (with Mz): b_ef = kcr x h over the depth b.
    p.shearY = e.Vy > 0;
    p.shearZ = e.Vz > 0;
    if (p.shearY || p.shearZ) {
        const MaterialRecord& mat = *c.mat;
        p.kcr = kcrOf(in, mat.Type);  // the code set's, 6.1.7(2)
        p.fvd = ec5::designStrength(k.kmod, mat.fvk, in.ksys, c.gammaM);
        if (p.shearZ) {
            p.tau_z = ec5::shearStress(c.rectangle, e.Vz, p.kcr, in.b, in.h, c.section.A);
            p.Uf_613_z = ec5::eq613(p.tau_z, p.fvd);
        }
        if (p.shearY) {
            p.tau_y = ec5::shearStress(c.rectangle, e.Vy, p.kcr, in.h, in.b, c.section.A);
            p.Uf_613_y = ec5::eq613(p.tau_y, p.fvd);
        }
        // (6.13) needs f_v,k, which a damaged or hand-made material table may lack.
        if (!(mat.fvk > 0 && std::isfinite(mat.fvk))) return refused(RecalcReason::MaterialNoShearStrength);
        if ((p.shearZ && !allFinite(p.fvd, p.tau_z, p.Uf_613_z)) ||
            (p.shearY && !allFinite(p.fvd, p.tau_y, p.Uf_613_y)))
            return fault(RecalcReason::StepShearCheck);
    }

    // Step 23: code checks, member, support, then lateral torsional buckling. Without
    // compression (N <= 0) the checks of tension with bending (6.17, 6.18; N < 0) or of
    // bending alone (6.11, 6.12; N = 0), and 6.33 for the bending part where lateral
    // torsional buckling is checked; no bearing check: nothing presses on the grain.
    const ec5::MemberStrengths f{k.fc0d, k.fmd_y, k.fmd_z};
    // The threshold is a double literal: the Single moment is compared widened, so a
    // typed 0.001 (0.0010000000475 as a Single) still runs the check, as in the report.
    const bool bendingY = static_cast<double>(e.My) > 0.001;
    if (!(e.N > 0)) {
        const ec5::MemberStresses sigma{0, p.sigma_myd, p.sigma_mzd};
        if (e.N < 0) {
            if (!(c.ft0k > 0) || !std::isfinite(c.ft0k)) {
                // The material table holds no f_t,0,k: no member check can be made.
                p.tensionStrengthMissing = true;
                return kCompleted;
            }
            if (!c.khtMade) {
                c.kh_t = tensionSizeFactor(in, c);
                c.khtMade = true;
            }
            p.kh_t = c.kh_t;
            p.ft0d = ec5::bendingDesignStrength(k.kmod, c.ft0k, in.ksys, p.kh_t, c.gammaM);  // (2.14) with kh
            p.sigma_t0d = ec5::axialStress(-e.N, c.section.A);
            p.a = ec5::eq617(p.sigma_t0d, p.ft0d, sigma, f, c.km);
            p.b = ec5::eq618(p.sigma_t0d, p.ft0d, sigma, f, c.km);
            if (!allFinite(p.kh_t, p.ft0d, p.sigma_t0d, p.a.Uf, p.b.Uf)) return fault(RecalcReason::StepMemberCheck);
            p.group = MemberGroup::Eq617_618;
        } else {
            p.a = ec5::eq611(sigma, f, c.km);
            p.b = ec5::eq612(sigma, f, c.km);
            if (!allFinite(p.a.Uf, p.b.Uf)) return fault(RecalcReason::StepMemberCheck);
            p.group = MemberGroup::Eq611_612;
        }
        if (c.ltb && bendingY) {
            p.Uf_633 = ec5::eq633(p.sigma_myd, c.kcrit, k.fmd_y);
            if (!allFinite(p.Uf_633)) return fault(RecalcReason::StepLTBCheck);
            p.ltbBending = true;
        }
        return kCompleted;
    }
    const ec5::MemberStresses sigma{p.sigma_c0d, p.sigma_myd, p.sigma_mzd};
    if (!ec5::memberCheckWithBuckling(c.y.lambda_rel, c.z.lambda_rel)) {
        p.a = ec5::eq619(sigma, f, c.km);
        p.b = ec5::eq620(sigma, f, c.km);
        p.group = MemberGroup::Eq619_620;
    } else {
        p.a = ec5::eq623(sigma, f, c.km, c.y.kc);
        p.b = ec5::eq624(sigma, f, c.km, c.z.kc);
        p.group = MemberGroup::Eq623_624;
    }
    if (!allFinite(p.a.c, p.a.my, p.a.mz, p.a.Uf, p.b.c, p.b.my, p.b.mz, p.b.Uf))
        return fault(RecalcReason::StepMemberCheck);
    p.Uf_top = ec5::eq63(p.sigma_c0d, k.fc90d_top);
    p.Uf_bunn = ec5::eq63(p.sigma_c0d, k.fc90d_bunn);
    if (!allFinite(p.Uf_top, p.Uf_bunn)) return fault(RecalcReason::StepSupportCheck);
    if (c.ltb && bendingY) {
        p.t635 = ec5::eq635(p.sigma_myd, c.kcrit, k.fmd_y, p.sigma_c0d, c.z.kc, k.fc0d);
        if (!allFinite(p.t635.m, p.t635.c, p.t635.Uf)) return fault(RecalcReason::StepLTBCheck);
        p.ltbCheck = true;
    }
    return kCompleted;
}

// Writes the results of a completed pass: the same fields, and only those, that its steps
// compute (a check of another member group keeps its values of an earlier pass).
void commit(const ColumnPart& c, const ClassPart& k, const LoadPart& p, DesignResults& r) {
    r.fmk = c.fmk;
    r.fc0k = c.fc0k;
    r.fc90k = c.fc90k;
    r.E0_05 = c.E0_05;
    r.dens = c.dens;
    r.isTimber = c.isTimber;
    r.ft0k = c.ft0k;
    r.ltbByTorsion = c.ltbByTorsion;
    r.G0_05 = c.G0_05;
    r.fc90k_top = c.fc90k_top;
    r.fc90k_bunn = c.fc90k_bunn;
    r.loadDurationText = *k.durationText;  // a copy of a few words costs less than comparing the texts
    r.kmod = k.kmod;
    r.gammaM = c.gammaM;
    r.A = c.section.A;
    r.Iy = c.section.Iy;
    r.Iz = c.section.Iz;
    r.Wy = c.section.Wy;
    r.Wz = c.section.Wz;
    r.iy = c.section.iy;
    r.iz = c.section.iz;
    r.kh_y = c.kh_y;
    r.kh_z = c.kh_z;
    r.km = c.km;
    r.fmd_y = k.fmd_y;
    r.fmd_z = k.fmd_z;
    r.fc0d = k.fc0d;
    r.fc90d = k.fc90d;
    r.sigma_c0d = p.sigma_c0d;
    r.sigma_myd = p.sigma_myd;
    r.sigma_mzd = p.sigma_mzd;
    r.Lk_y = c.Lk_y;
    r.Lk_z = c.Lk_z;
    r.beta_c = c.beta_c;
    r.lambda_y = c.y.lambda;
    r.lambda_rel_y = c.y.lambda_rel;
    r.k_y = c.y.k;
    r.kc_y = c.y.kc;
    r.lambda_z = c.z.lambda;
    r.lambda_rel_z = c.z.lambda_rel;
    r.k_z = c.z.k;
    r.kc_z = c.z.kc;
    r.lef = c.lef;
    r.kcritComputed = c.ltb;
    if (c.ltb) {
        if (c.ltbByTorsion) r.I_tor = c.I_tor;
        r.sigma_mcrit = c.sigma_mcrit;
        r.lambda_rel_m = c.lambda_rel_m;
        r.kcrit = c.kcrit;
    }
    r.fc90d_top = k.fc90d_top;
    r.fc90d_bunn = k.fc90d_bunn;
    r.shearYComputed = p.shearY;
    r.shearZComputed = p.shearZ;
    if (p.shearY || p.shearZ) {
        r.kcr = p.kcr;
        r.fvd = p.fvd;
        if (p.shearZ) {
            r.tau_z = p.tau_z;
            r.Uf_613_z = p.Uf_613_z;
        }
        if (p.shearY) {
            r.tau_y = p.tau_y;
            r.Uf_613_y = p.Uf_613_y;
        }
    }
    r.inTension = p.e.N < 0;
    r.tensionStrengthMissing = p.tensionStrengthMissing;
    r.ltbBendingComputed = p.ltbBending;
    r.ltbCheckComputed = p.ltbCheck;
    r.memberGroup = p.group;
    switch (p.group) {
    case MemberGroup::None: break;
    case MemberGroup::Eq617_618:
        r.kh_t = p.kh_t;
        r.ft0d = p.ft0d;
        r.sigma_t0d = p.sigma_t0d;
        r.u617_t = p.a.c, r.u617_my = p.a.my, r.u617_mz = p.a.mz, r.Uf_617 = p.a.Uf;
        r.u618_t = p.b.c, r.u618_my = p.b.my, r.u618_mz = p.b.mz, r.Uf_618 = p.b.Uf;
        break;
    case MemberGroup::Eq611_612:
        r.u611_my = p.a.my, r.u611_mz = p.a.mz, r.Uf_611 = p.a.Uf;
        r.u612_my = p.b.my, r.u612_mz = p.b.mz, r.Uf_612 = p.b.Uf;
        break;
    case MemberGroup::Eq619_620:
        r.u619_c = p.a.c, r.u619_my = p.a.my, r.u619_mz = p.a.mz, r.Uf_619 = p.a.Uf;
        r.u620_c = p.b.c, r.u620_my = p.b.my, r.u620_mz = p.b.mz, r.Uf_620 = p.b.Uf;
        break;
    case MemberGroup::Eq623_624:
        r.u623_c = p.a.c, r.u623_my = p.a.my, r.u623_mz = p.a.mz, r.Uf_623 = p.a.Uf;
        r.u624_c = p.b.c, r.u624_my = p.b.my, r.u624_mz = p.b.mz, r.Uf_624 = p.b.Uf;
        break;
    }
    if (p.e.N > 0) {
        r.Uf_top = p.Uf_top;
        r.Uf_bunn = p.Uf_bunn;
    }
    if (p.ltbBending) r.Uf_633 = p.Uf_633;
    if (p.ltbCheck) {
        r.u635_m = p.t635.m;
        r.u635_c = p.t635.c;
        r.Uf_635 = p.t635.Uf;
    }
    // Vertical reference of the code-check picture: every group starts at the top edge.
    r.codeY = 100;
}

// The status of a pass from the column's part: its refusals in their order (the class
// between them), then the class's part (classOf) and the loads' part into p; k is the
// class's part used. Nothing of the state is written.
template <typename ClassOf>
RecalcStatus passParts(const DesignInputs& in, ColumnPart& c, ClassOf&& classOf, const ClassPart*& k, LoadPart& p) {
    if (!c.refusedBeforeClass.ok()) return c.refusedBeforeClass;
    if (in.loadDurationClass < 1 || in.loadDurationClass > 5) return refused(RecalcReason::UnknownLoadDurationClass);
    if (!c.refusedAfterClass.ok()) return c.refusedAfterClass;
    k = &classOf(in.loadDurationClass);
    return computeLoads(in, c, *k, p);
}

// The end of every pass: a completed one writes its results, clears loadingFlag and runs
// the fire check; lastRecalc records the outcome in every case.
RecalcStatus finishPass(DesignState& s, RecalcStatus status, const ColumnPart& c, const ClassPart* k,
                        const LoadPart& p) {
    if (status.ok()) {
        commit(c, *k, p, s);
        s.loadingFlag = kFalse;
        // Fire design, EN 1995-1-2, on the completed normal check.
        if (s.fire.fireOn == kFalse) {
            s.fireResults.status = FireStatus{FireOutcome::Off, FireReason::None};
            s.fireResults.resistance = -1;
        } else {
            RunFireCheck(s);
        }
    }
    s.lastRecalc = status;
    return status;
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
// The size factors of the sections last seen on this thread, by section and material
// family: the load combinations of one column recalculate it with other loads only, and a
// parametric study draws its sections from a short list, while the powers of kh are the
// dearest step of such a pass. A small table, each section in one slot by its bits.
struct SizeFactorMemo {
    int16_t family = -1;  // -1: none yet
    float b = 0, h = 0, s = 0;
    float kh_y = 0, kh_z = 0;
};
constexpr std::size_t kSizeFactorSlots = 256;  // a power of two
thread_local std::array<SizeFactorMemo, kSizeFactorSlots> sizeFactorMemo;

std::size_t sizeFactorSlot(int16_t family, float b, float h) {
    std::uint32_t x, y;
    std::memcpy(&x, &b, sizeof x);
    std::memcpy(&y, &h, sizeof y);
    const std::uint32_t mixed =
        (x * 2654435761u) ^ (y * 2246822519u) ^ (static_cast<std::uint32_t>(family) * 3266489917u);
    return (mixed >> 24) & (kSizeFactorSlots - 1);
}

void sizeFactors(const DesignInputs& in, int16_t isTimber, float dens, float& kh_y, float& kh_z) {
    if (!(in.sectionType == "Firk") || (isTimber == kTrue && dens >= 700)) {
        kh_y = kh_z = 1.0f;
        return;
    }
    const bool lvl = isTimber != kTrue && in.matCol >= 0 && in.matCol < kMaterialSlots &&
                     is(in.materials[static_cast<std::size_t>(in.matCol)].Type, "Ke");
    const int16_t family = isTimber == kTrue ? 0 : lvl ? 1 : 2;
    const float sExp = lvl ? in.materials[static_cast<std::size_t>(in.matCol)].s_fac : 0.0f;
    SizeFactorMemo& m = sizeFactorMemo[sizeFactorSlot(family, in.b, in.h)];
    // Compared as bits, so that a NaN never matches and the same value always does.
    if (m.family == family && std::memcmp(&m.b, &in.b, sizeof(float)) == 0 &&
        std::memcmp(&m.h, &in.h, sizeof(float)) == 0 && std::memcmp(&m.s, &sExp, sizeof(float)) == 0) {
        kh_y = m.kh_y;
        kh_z = m.kh_z;
        return;
    }
    if (family == 0) {
        kh_y = ec5::khSolidTimber(in.h);
        kh_z = ec5::khSolidTimber(in.b);
    } else if (family == 1) {
        // LVL, 3.4(3), with the size-effect exponent of the material.
        kh_y = ec5::khLvl(in.h, sExp);
        kh_z = ec5::khLvl(in.b, sExp);
    } else {
        kh_y = ec5::khGlulam(in.h);
        kh_z = ec5::khGlulam(in.b);
    }
    m = {family, in.b, in.h, sExp, kh_y, kh_z};
}
}  // namespace

void ComputeSizeFactors(const DesignInputs& in, DesignResults& r) {
    sizeFactors(in, r.isTimber, r.dens, r.kh_y, r.kh_z);
}

RecalcStatus recalculate(DesignState& s) {
    if (s.loadCases.useLoadCases != kFalse) return RecalculateLoadCases(s);
    return recalculateDesignLoads(s);
}

// Flattened: every step and formula is compiled into this one function, which keeps a
// pass as fast as when the formulas were written out here (the recalculation benchmark).
[[gnu::flatten]] RecalcStatus recalculateDesignLoads(DesignState& s) {
    ColumnPart c;
    ClassPart k;
    LoadPart p;
    const ClassPart* used = nullptr;
    makeColumn(s, c);
    const RecalcStatus status = passParts(
        s, c,
        [&](int16_t loadDurationClass) -> const ClassPart& {
            makeClass(s, c, loadDurationClass, k);
            return k;
        },
        used, p);
    return finishPass(s, status, c, used, p);
}

ColumnRecalculation::ColumnRecalculation(const DesignState& s) { makeColumn(s, column_); }

[[gnu::flatten]] RecalcStatus ColumnRecalculation::recalculate(DesignState& s) {
    LoadPart p;
    const ClassPart* used = nullptr;
    const RecalcStatus status = passParts(
        s, column_,
        [&](int16_t loadDurationClass) -> const ClassPart& {
            ClassPart& k = classes_[static_cast<std::size_t>(loadDurationClass - 1)];
            if (k.loadDurationClass != loadDurationClass) makeClass(s, column_, loadDurationClass, k);
            return k;
        },
        used, p);
    return finishPass(s, status, column_, used, p);
}

}  // namespace stavrex
