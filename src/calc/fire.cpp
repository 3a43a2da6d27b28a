#include "calc/fire.h"

#include <cmath>
#include <limits>

#include "calc/checks.h"
#include "calc/ec5_formulas.h"
#include "calc/load_effects.h"
#include "calc/texts.h"

namespace stavrex {
namespace {

float toSingle(double v) { return static_cast<float>(v); }

template <typename... T>
bool allFinite(T... v) {
    return (std::isfinite(v) && ...);
}

FireStatus done(FireOutcome o, FireReason why = FireReason::None) { return {o, why}; }

bool startsWithD(std::string_view id) { return !id.empty() && id.front() == 'D'; }

// The residual section's properties, by the expressions of the normal check.
void setSection(FireResults& r, const ec5::SectionProperties& p) {
    r.A_fi = p.A;
    r.Iy_fi = p.Iy;
    r.Iz_fi = p.Iz;
    r.Wy_fi = p.Wy;
    r.Wz_fi = p.Wz;
    r.iy_fi = p.iy;
    r.iz_fi = p.iz;
}

// The rules of the inputs, in the order of the dialog.
FireReason inputsBreakRule(const FireInputs& in, float t) {
    if (!fireTimeOk(t)) return FireReason::TimeOutOfRange;
    if (in.betaNTyped != kFalse && !fireBetaNOk(in.beta_n)) return FireReason::BetaNOutOfRange;
    if (in.fireLoadsTyped != kFalse) {
        if (!fireAxialLoadOk(in.N_fi) || !fireMomentOk(in.My_fi) || !fireMomentOk(in.Mz_fi))
            return FireReason::FireLoadOutOfRange;
    } else if (!fireEtaOk(in.eta_fi)) {
        return FireReason::EtaOutOfRange;
    }
    if (!fireGammaOk(in.gammaM_fi)) return FireReason::GammaOutOfRange;
    if (!fireLengthFactorOk(in.lengthFactor_fi)) return FireReason::LengthFactorOutOfRange;
    auto faceOk = [](int16_t f) { return f == kTrue || f == kFalse; };
    if (!faceOk(in.exposedLeft) || !faceOk(in.exposedRight) || !faceOk(in.exposedTop) || !faceOk(in.exposedBottom))
        return FireReason::FaceCountOutOfRange;
    return FireReason::None;
}

}  // namespace

FireMaterial fireMaterialOf(std::string_view type, std::string_view id, float dens) {
    FireMaterial m;
    if (type == "K") {
        m.reason = FireReason::KBjelkeNotCovered;
        return m;
    }
    if (type != "T" && type != "L" && type != "Ke") {
        m.reason = FireReason::UnknownMaterial;
        return m;
    }
    if (!(dens >= 290.0f)) {  // Table 3.1 starts at 290 kg/m3; also catches NaN
        m.reason = FireReason::LowDensity;
        return m;
    }
    if (type == "T") {
        m.k_fi = 1.25f;  // Table 2.1, solid timber
        if (startsWithD(id)) {
            m.family = FireFamily::SolidHardwood;
            // Table 3.1: 0.70 at 290 kg/m3, 0.55 at 450 kg/m3 and above, linear between.
            const double rho = dens >= 450.0f ? 450.0 : static_cast<double>(dens);
            m.beta_n = toSingle(0.70 - 0.15 * (rho - 290.0) / 160.0);
        } else {
            m.family = FireFamily::SolidSoftwood;
            m.beta_n = 0.8f;
        }
    } else if (type == "L") {
        m.family = FireFamily::Glulam;
        m.beta_n = 0.7f;
        m.k_fi = 1.15f;
    } else {
        m.family = FireFamily::Lvl;
        m.beta_n = 0.7f;
        m.k_fi = 1.1f;
    }
    return m;
}

// Flattened: the classification of the material is compiled into it.
[[gnu::flatten]] FireColumn fireColumnOf(const DesignState& s) {
    const MaterialRecord& mat = s.materials[static_cast<std::size_t>(s.matCol)];
    // Every member in the order of FireColumn, so that none is cleared first only to be
    // written again.
    return FireColumn{fireMaterialOf(mat.Type, mat.Id, s.dens),
                      s.fmk,
                      s.fc0k,
                      s.E0_05,
                      !(s.sectionType == "Tube"),
                      s.b,
                      s.h,
                      s.d,
                      s.N,
                      s.My,
                      s.Mz,
                      s.Lk_y,
                      s.Lk_z,
                      s.beta_c,
                      ltbActive(s),
                      s.lef_factor,
                      s.L_vipp,
                      s.loadPoint,
                      s.ltbByTorsion,
                      s.G0_05,
                      s.ft0k,
                      s.Vy,
                      s.Vz,
                      mat.fvk,
                      kcrOf(s, mat.Type)};
}

// Flattened, as the resistance search runs it up to a few hundred times per recalculation:
// the formulas are compiled into this one function.
[[gnu::flatten]] FireStatus computeFire(const FireInputs& in, const FireColumn& c, float t, FireResults& r) {
    // As in the normal check, the flags say which values belong to this pass; values of
    // steps that are not reached keep what they held.
    r.t = t;
    r.memberGroup = MemberGroup::None;
    r.kcritComputed = false;
    r.ltbCheckComputed = false;
    r.ltbBendingComputed = false;
    r.shearYComputed = r.shearZComputed = false;
    r.b_fi = r.h_fi = r.d_fi = 0;
    r.rectangle = c.rectangle;
    r.family = c.material.family;
    r.beta_n_table = c.material.beta_n;
    r.k_fi = c.material.k_fi;
    r.gammaM_fi = in.gammaM_fi;
    if (c.material.family == FireFamily::NotCovered) return r.status = done(FireOutcome::Refused, c.material.reason);
    if (FireReason why = inputsBreakRule(in, t); why != FireReason::None)
        return r.status = done(FireOutcome::Refused, why);

    // Charring, 3.4.2 and 4.2.2.
    r.beta_n = in.betaNTyped != kFalse ? in.beta_n : c.material.beta_n;
    r.d_char = charDepth(r.beta_n, t);
    r.k0 = fireK0(t);
    r.d_ef = effectiveCharDepth(r.d_char, r.k0);

    // Residual section, 4.2.2(1): each exposed face moves in by d_ef.
    if (c.rectangle) {
        r.n_b = static_cast<int16_t>((in.exposedLeft != kFalse) + (in.exposedRight != kFalse));
        r.n_h = static_cast<int16_t>((in.exposedTop != kFalse) + (in.exposedBottom != kFalse));
        // n x d_ef is exact in Single (n is 0, 1 or 2 and d_ef at most 1207 mm), so each is
        // one subtraction of Singles (see charDepth in fire.h).
        r.b_fi = c.b - static_cast<float>(r.n_b) * r.d_ef;
        r.h_fi = c.h - static_cast<float>(r.n_h) * r.d_ef;
        if (!(r.b_fi > 0) || !(r.h_fi > 0)) return r.status = done(FireOutcome::BurntThrough, FireReason::BurntThrough);
        setSection(r, ec5::rectangleSection(r.b_fi, r.h_fi, ec5::Route::Quick));
    } else {
        r.n_b = r.n_h = 2;
        r.d_fi = c.d - 2.0f * r.d_ef;
        if (!(r.d_fi > 0)) return r.status = done(FireOutcome::BurntThrough, FireReason::BurntThrough);
        setSection(r, ec5::circleSection(r.d_fi));
    }
    r.km = ec5::km(c.rectangle);
    if (!allFinite(r.d_ef, r.A_fi, r.Iy_fi, r.Iz_fi, r.Wy_fi, r.Wz_fi, r.iy_fi, r.iz_fi))
        return r.status = done(FireOutcome::Fault, FireReason::StepSection);

    // Design values in fire, 2.3: no kh and no ksys; the 20 % fractiles k_fi x f_k.
    r.fc0d_fi = fireStrength(r.k_fi, c.fc0k, in.gammaM_fi);
    r.fmd_y_fi = fireStrength(r.k_fi, c.fmk, in.gammaM_fi);
    r.fmd_z_fi = r.fmd_y_fi;
    r.E_fi = toSingle(static_cast<double>(r.k_fi) * c.E0_05);
    const float fc20 = toSingle(static_cast<double>(r.k_fi) * c.fc0k);
    const float fm20 = toSingle(static_cast<double>(r.k_fi) * c.fmk);
    if (!allFinite(r.fc0d_fi, r.fmd_y_fi, r.E_fi) || !(r.fc0d_fi > 0) || !(r.fmd_y_fi > 0) || !(r.E_fi > 0))
        return r.status = done(FireOutcome::Fault, FireReason::StepStrengths);

    // Loads in fire, 2.4.2: eta_fi x E_d, or typed.
    // The load effects in fire, normalised as every load situation's.
    const LoadEffects e = in.fireLoadsTyped != kFalse ? designEffects(in.N_fi, in.My_fi, in.Mz_fi)
                                                      : designEffects(toSingle(static_cast<double>(in.eta_fi) * c.N),
                                                                      toSingle(static_cast<double>(in.eta_fi) * c.My),
                                                                      toSingle(static_cast<double>(in.eta_fi) * c.Mz));
    r.Nd_fi = e.N;
    r.Myd_fi = e.My;
    r.Mzd_fi = e.Mz;
    // Tension in fire takes f_t,0,k; without it the fire design cannot be checked.
    if (e.N < 0 && !(c.ft0k > 0)) return r.status = done(FireOutcome::Refused, FireReason::InTension);
    // Eccentricity: with charring on one face of a pair (or on three faces) the load keeps its
    // line while the residual section's centroid moves by half the difference of the charred
    // depths; the residual section carries N_fi x e besides the moments.
    r.e_y_fi = r.e_z_fi = r.My_e_fi = r.Mz_e_fi = 0;
    if (c.rectangle && in.loadCentred == kFalse) {
        r.e_y_fi = ec5::fireEccentricity((in.exposedTop != kFalse) - (in.exposedBottom != kFalse), r.d_ef);
        r.e_z_fi = ec5::fireEccentricity((in.exposedLeft != kFalse) - (in.exposedRight != kFalse), r.d_ef);
        // Added to the moment's size: the eccentricity's side is the unfavourable one.
        if (r.e_y_fi > 0) {
            r.My_e_fi = ec5::eccentricMoment(r.Nd_fi, r.e_y_fi);
            r.Myd_fi = toSingle(static_cast<double>(r.Myd_fi) + r.My_e_fi);
        }
        if (r.e_z_fi > 0) {
            r.Mz_e_fi = ec5::eccentricMoment(r.Nd_fi, r.e_z_fi);
            r.Mzd_fi = toSingle(static_cast<double>(r.Mzd_fi) + r.Mz_e_fi);
        }
    }
    r.sigma_c0d_fi = ec5::axialStress(r.Nd_fi, r.A_fi);
    r.sigma_myd_fi = ec5::bendingStress(r.Myd_fi, r.Wy_fi);
    r.sigma_mzd_fi = ec5::bendingStress(r.Mzd_fi, r.Wz_fi);
    if (!allFinite(r.sigma_c0d_fi, r.sigma_myd_fi, r.sigma_mzd_fi))
        return r.status = done(FireOutcome::Fault, FireReason::StepStresses);

    // Flexural buckling with the buckling lengths of the normal check times the factor.
    r.Lk_y_fi = ec5::bucklingLength(in.lengthFactor_fi, c.Lk_y);
    r.Lk_z_fi = ec5::bucklingLength(in.lengthFactor_fi, c.Lk_z);
    const ec5::AxisBuckling by = ec5::flexuralBuckling(r.Lk_y_fi, r.iy_fi, fc20, r.E_fi, c.beta_c, ec5::Route::Quick);
    const ec5::AxisBuckling bz = ec5::flexuralBuckling(r.Lk_z_fi, r.iz_fi, fc20, r.E_fi, c.beta_c, ec5::Route::Quick);
    r.lambda_y_fi = by.lambda;
    r.lambda_rel_y_fi = by.lambda_rel;
    r.k_y_fi = by.k;
    r.kc_y_fi = by.kc;
    r.lambda_z_fi = bz.lambda;
    r.lambda_rel_z_fi = bz.lambda_rel;
    r.k_z_fi = bz.k;
    r.kc_z_fi = bz.kc;
    if (!allFinite(r.lambda_y_fi, r.lambda_rel_y_fi, r.kc_y_fi, r.lambda_z_fi, r.lambda_rel_z_fi, r.kc_z_fi) ||
        !(r.kc_y_fi > 0) || !(r.kc_z_fi > 0))
        return r.status = done(FireOutcome::Fault, FireReason::StepBuckling);

    // Lateral torsional buckling, 6.3.3, with h_fi in the load-position term of lef.
    const bool ltb = c.rectangle && c.ltb;
    if (ltb) {
        r.lef_fi = ec5::effectiveLength(c.lef_factor, c.L_vipp, c.loadPoint, r.h_fi);
        // (6.31) with G_fi = k_fi x G0,05 (EN 1995-1-2 2.3(1): S20 = k_fi S05), else (6.32).
        r.sigma_mcrit_fi = c.ltbByTorsion
                               ? ec5::sigmaMcritTorsional(r.b_fi, r.h_fi, r.E_fi,
                                                          toSingle(static_cast<double>(r.k_fi) * c.G0_05), r.lef_fi)
                               : ec5::sigmaMcrit(r.b_fi, r.h_fi, r.E_fi, r.lef_fi);
        r.lambda_rel_m_fi = ec5::relativeSlendernessBending(fm20, r.sigma_mcrit_fi);
        r.kcrit_fi = ec5::kcrit(r.lambda_rel_m_fi);
        if (!allFinite(r.lef_fi, r.sigma_mcrit_fi, r.lambda_rel_m_fi, r.kcrit_fi) || !(r.kcrit_fi > 0))
            return r.status = done(FireOutcome::Fault, FireReason::StepKcrit);
        r.kcritComputed = true;
    }

    // Without compression: tension with bending (6.17, 6.18) or bending alone (6.11, 6.12),
    // and 6.33 for the bending part; no flexural buckling check.
    if (!(r.Nd_fi > 0)) {
        const ec5::MemberStresses sigma{0, r.sigma_myd_fi, r.sigma_mzd_fi};
        const ec5::MemberStrengths f{r.fc0d_fi, r.fmd_y_fi, r.fmd_z_fi};
        if (r.Nd_fi < 0) {
            r.ft0d_fi = fireStrength(r.k_fi, c.ft0k, in.gammaM_fi);
            r.sigma_t0d_fi = ec5::axialStress(-r.Nd_fi, r.A_fi);
            const ec5::MemberTerms a = ec5::eq617(r.sigma_t0d_fi, r.ft0d_fi, sigma, f, r.km);
            const ec5::MemberTerms b = ec5::eq618(r.sigma_t0d_fi, r.ft0d_fi, sigma, f, r.km);
            r.u617_t_fi = a.c, r.u617_my_fi = a.my, r.u617_mz_fi = a.mz, r.Uf_617_fi = a.Uf;
            r.u618_t_fi = b.c, r.u618_my_fi = b.my, r.u618_mz_fi = b.mz, r.Uf_618_fi = b.Uf;
            if (!allFinite(a.Uf, b.Uf)) return r.status = done(FireOutcome::Fault, FireReason::StepChecks);
            r.memberGroup = MemberGroup::Eq617_618;
        } else {
            const ec5::MemberTerms a = ec5::eq611(sigma, f, r.km);
            const ec5::MemberTerms b = ec5::eq612(sigma, f, r.km);
            r.u611_my_fi = a.my, r.u611_mz_fi = a.mz, r.Uf_611_fi = a.Uf;
            r.u612_my_fi = b.my, r.u612_mz_fi = b.mz, r.Uf_612_fi = b.Uf;
            if (!allFinite(a.Uf, b.Uf)) return r.status = done(FireOutcome::Fault, FireReason::StepChecks);
            r.memberGroup = MemberGroup::Eq611_612;
        }
        if (ltb && static_cast<double>(r.Myd_fi) > 0.001) {
            r.Uf_633_fi = ec5::eq633(r.sigma_myd_fi, r.kcrit_fi, r.fmd_y_fi);
            if (!allFinite(r.Uf_633_fi)) return r.status = done(FireOutcome::Fault, FireReason::StepChecks);
            r.ltbBendingComputed = true;
        }
    } else {
        // The member check: 6.19/6.20 when both relative slendernesses are at most 0.3,
        // otherwise 6.23/6.24.
        const ec5::MemberStresses sigma{r.sigma_c0d_fi, r.sigma_myd_fi, r.sigma_mzd_fi};
        const ec5::MemberStrengths f{r.fc0d_fi, r.fmd_y_fi, r.fmd_z_fi};
        if (!ec5::memberCheckWithBuckling(r.lambda_rel_y_fi, r.lambda_rel_z_fi)) {
            const ec5::MemberTerms a = ec5::eq619(sigma, f, r.km);
            const ec5::MemberTerms b = ec5::eq620(sigma, f, r.km);
            r.u619_c_fi = a.c, r.u619_my_fi = a.my, r.u619_mz_fi = a.mz, r.Uf_619_fi = a.Uf;
            r.u620_c_fi = b.c, r.u620_my_fi = b.my, r.u620_mz_fi = b.mz, r.Uf_620_fi = b.Uf;
            if (!allFinite(a.Uf, b.Uf)) return r.status = done(FireOutcome::Fault, FireReason::StepChecks);
            r.memberGroup = MemberGroup::Eq619_620;
        } else {
            const ec5::MemberTerms a = ec5::eq623(sigma, f, r.km, r.kc_y_fi);
            const ec5::MemberTerms b = ec5::eq624(sigma, f, r.km, r.kc_z_fi);
            r.u623_c_fi = a.c, r.u623_my_fi = a.my, r.u623_mz_fi = a.mz, r.Uf_623_fi = a.Uf;
            r.u624_c_fi = b.c, r.u624_my_fi = b.my, r.u624_mz_fi = b.mz, r.Uf_624_fi = b.Uf;
            if (!allFinite(a.Uf, b.Uf)) return r.status = done(FireOutcome::Fault, FireReason::StepChecks);
            r.memberGroup = MemberGroup::Eq623_624;
        }
        // 6.35 when lateral torsional buckling is checked and the fire moment is above 0.001 kNm.
        if (ltb && static_cast<double>(r.Myd_fi) > 0.001) {
            const ec5::LtbTerms l =
                ec5::eq635(r.sigma_myd_fi, r.kcrit_fi, r.fmd_y_fi, r.sigma_c0d_fi, r.kc_z_fi, r.fc0d_fi);
            r.u635_m_fi = l.m, r.u635_c_fi = l.c, r.Uf_635_fi = l.Uf;
            if (!allFinite(l.Uf)) return r.status = done(FireOutcome::Fault, FireReason::StepChecks);
            r.ltbCheckComputed = true;
        }
    }
    // Shear, 6.1.7 on the residual section with f_v,d,fi = k_fi x f_v,k / gamma_M,fi (2.1):
    // eta_fi x V, or with the fire loads typed (which hold no shear) V itself, on the safe side.
    if (c.Vy > 0 || c.Vz > 0) {
        const double eta = in.fireLoadsTyped != kFalse ? 1.0 : static_cast<double>(in.eta_fi);
        const LoadEffects v = designEffects(0, 0, 0, toSingle(eta * c.Vy), toSingle(eta * c.Vz));
        r.Vyd_fi = v.Vy;
        r.Vzd_fi = v.Vz;
        r.fvd_fi = fireStrength(r.k_fi, c.fvk, in.gammaM_fi);
        if (v.Vz > 0) {
            r.tau_z_fi = ec5::shearStress(c.rectangle, v.Vz, c.kcr, r.b_fi, r.h_fi, r.A_fi);
            r.Uf_613_z_fi = ec5::eq613(r.tau_z_fi, r.fvd_fi);
            if (!allFinite(r.Uf_613_z_fi)) return r.status = done(FireOutcome::Fault, FireReason::StepChecks);
            r.shearZComputed = true;
        }
        if (v.Vy > 0) {
            r.tau_y_fi = ec5::shearStress(c.rectangle, v.Vy, c.kcr, r.h_fi, r.b_fi, r.A_fi);
            r.Uf_613_y_fi = ec5::eq613(r.tau_y_fi, r.fvd_fi);
            if (!allFinite(r.Uf_613_y_fi)) return r.status = done(FireOutcome::Fault, FireReason::StepChecks);
            r.shearYComputed = true;
        }
    } else {
        r.Vyd_fi = r.Vzd_fi = 0;
    }
    return r.status = done(FireOutcome::Completed);
}

bool fireVerdictOk(const FireResults& r) {
    if (r.status.outcome != FireOutcome::Completed) return false;
    static const DesignResults none{};
    bool any = false, ok = true;
    forEachCheck<CheckScope::Fire>(none, r, [&](const CheckRow&, const CheckValues& v) {
        any = true;
        ok = ok && UtilisationOk(v.Uf);
    });
    return any && ok;
}

// Flattened: the fire check is compiled into the search, which runs it about ten times.
[[gnu::flatten]] int16_t fireResistance(const FireInputs& in, const FireColumn& c) {
    // pass(t) is monotone: a deeper char gives a smaller section, larger stresses and
    // slendernesses, smaller kc and kcrit, and the switch from 6.19/6.20 to 6.23/6.24
    // at lambda_rel 0.3 never lowers the utilisation (kc <= 1). So the largest passing
    // minute is found by halving [0, 240].
    FireResults r;
    auto passes = [&](int t) {
        computeFire(in, c, static_cast<float>(t), r);
        return fireVerdictOk(r);
    };
    computeFire(in, c, 1.0f, r);
    if (r.status.outcome == FireOutcome::Refused || r.status.outcome == FireOutcome::Fault) return -1;
    if (!fireVerdictOk(r)) return 0;
    if (passes(kFireMaxMinutes)) return kFireMaxMinutes;
    int lo = 1, hi = kFireMaxMinutes;  // passes(lo), fails at hi
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (passes(mid))
            lo = mid;
        else
            hi = mid;
    }
    return static_cast<int16_t>(lo);
}

void RunFireCheck(DesignState& s) {
    if (s.fire.fireOn == kFalse) {
        s.fireResults.status = FireStatus{FireOutcome::Off, FireReason::None};
        s.fireResults.resistance = -1;
        return;
    }
    // All or nothing, as the normal check: a pass that is refused or faults changes no
    // value but the status, so the window greys what it shows and no verdict is given.
    const FireColumn c = fireColumnOf(s);
    FireResults r;
    const FireStatus status = computeFire(s.fire, c, s.fire.t_fire, r);
    if (status.outcome == FireOutcome::Refused || status.outcome == FireOutcome::Fault) {
        s.fireResults.status = status;
        s.fireResults.resistance = -1;
        return;
    }
    r.resistance = fireResistance(s.fire, c);
    s.fireResults = r;
}

int fireChecks(const FireResults& r, FireCheckLine out[kFireCheckLines]) {
    static const DesignResults none{};
    int n = 0;
    forEachCheck<CheckScope::Fire>(none, r, [&](const CheckRow& row, const CheckValues& v) {
        if (n < kFireCheckLines) out[n++] = {row.name, v.Uf, UtilisationOk(v.Uf)};
    });
    return n;
}

const char* fireGoverningCheck(const FireResults& r) {
    static const DesignResults none{};
    const LargestCheck g = largestCheck(none, r, CheckScope::Fire);
    return g.check == CheckId::None ? nullptr : checkRow(g.check).name;
}

std::string FireReasonText(FireReason reason, bool norwegian) {
    switch (reason) {
    case FireReason::None: return {};
    case FireReason::KBjelkeNotCovered: return textFor("fire.k_bjelke_is_not_covered", norwegian);
    case FireReason::LowDensity: return textFor("fire.a_density_below_290_kg", norwegian);
    case FireReason::UnknownMaterial: return textFor("fire.unknown_material_type", norwegian);
    case FireReason::TimeOutOfRange: return textFor("fire.the_fire_exposure_time_must", norwegian);
    case FireReason::BetaNOutOfRange: return textFor("fire.beta_n_must_be_above", norwegian);
    case FireReason::EtaOutOfRange: return textFor("fire.eta_fi_must_be_above", norwegian);
    case FireReason::GammaOutOfRange: return textFor("fire.gamma_m_fi_must_be", norwegian);
    case FireReason::LengthFactorOutOfRange: return textFor("fire.the_buckling_length_factor_in", norwegian);
    case FireReason::FireLoadOutOfRange: return textFor("fire.the_fire_loads_n_fi", norwegian);
    case FireReason::FaceCountOutOfRange: return textFor("fire.the_number_of_exposed_faces", norwegian);
    case FireReason::BurntThrough: return textFor("fire.the_section_has_burnt_through", norwegian);
    case FireReason::StepSection: return textFor("fire.the_residual_section_gives_no", norwegian);
    case FireReason::StepStrengths: return textFor("fire.the_fire_strengths_give_no", norwegian);
    case FireReason::StepStresses: return textFor("fire.the_fire_stresses_give_no", norwegian);
    case FireReason::StepBuckling: return textFor("fire.buckling_in_fire_gives_no", norwegian);
    case FireReason::StepKcrit: return textFor("fire.lateral_torsional_buckling_in_fire", norwegian);
    case FireReason::StepChecks: return textFor("fire.the_fire_checks_give_no", norwegian);
    case FireReason::InTension: return textFor("fire.the_column_is_in_tension", norwegian);
    }
    return {};
}

}  // namespace stavrex
