#include <cmath>
#include <string>
#include <string_view>

#include "calc/combination_check.h"
#include "calc/fire.h"
#include "calc/load_cases.h"
#include "calc/number_format.h"
#include "calc/recalculate.h"
#include "calc/verdict.h"
#include "cli/check_output.h"
#include "cli/terminal_text.h"

namespace stavrex::cli {
namespace {

std::string f(double v, std::string_view pattern = "0.00") { return FormatNumber(v, pattern, '.'); }

// ", Vy = 1.00 kN, Vz = 2.00 kN" where a shear force is given; nothing without one, so that
// a column without shear reads as before.
std::string shear(float Vy, float Vz) {
    if (Vy == 0 && Vz == 0) return {};
    return ", Vy = " + f(Vy) + " kN, Vz = " + f(Vz) + " kN";
}

void row(std::ostream& out, std::string_view label, const std::string& text) {
    std::string l = "  " + std::string(label);
    if (l.size() < 22) l.append(22 - l.size(), ' ');
    out << l << text << "\n";
}

std::string materialText(const DesignState& s, int16_t i) {
    const MaterialRecord* m = selectedMaterial(s, i);
    return m ? terminalText(m->Id) : "(index " + std::to_string(i) + ")";
}

void writeInputs(std::ostream& out, const DesignState& s) {
    out << "Inputs\n";
    std::string mat = materialText(s, s.matCol);
    if (const MaterialRecord* m = selectedMaterial(s, s.matCol)) mat += " (Type " + terminalText(m->Type) + ")";
    row(out, "Material", mat + "; top " + materialText(s, s.matTop) + ", base " + materialText(s, s.matBottom));
    if (s.sectionType == "Tube")
        row(out, "Section", "circle d = " + f(s.d, "0") + " mm");
    else
        row(out, "Section", "rectangle b x h = " + f(s.b, "0") + " x " + f(s.h, "0") + " mm");
    row(out, "Buckling about y",
        "Ly = " + f(s.Ly) + " m, case " + std::to_string(s.bucklingCaseY) + ", beta_y = " + f(s.beta_y));
    row(out, "Buckling about z",
        "Lz = " + f(s.Lz) + " m, case " + std::to_string(s.bucklingCaseZ) + ", beta_z = " + f(s.beta_z));
    if (ltbActive(s))
        row(out, "Lateral torsional",
            "checked: l = " + f(s.L_vipp) + " m, lef/l = " + f(s.lef_factor) + ", load on the " +
                (s.loadPoint == 1 ? "tension" : "compression") + " side");
    else
        row(out, "Lateral torsional", "not checked");
    const Combination* governing = governingCombination(s);
    if (s.loadCases.useLoadCases != kFalse) {
        const LoadCaseInputs& lc = s.loadCases;
        for (int i = 0; i < lc.count; ++i) {
            const LoadCase& c = lc.rows[static_cast<std::size_t>(i)];
            std::string name = c.name.str();
            while (!name.empty() && name.back() == ' ') name.pop_back();
            row(out, i == 0 ? "Load cases" : "",
                terminalText(name) + " (" + std::string(actionKindDefaults(c.kind).code) + "): N = " + f(c.N) +
                    " kN, My = " + f(c.My) + " kNm, Mz = " + f(c.Mz) + " kNm" + shear(c.Vy, c.Vz) + ", psi " +
                    // A permanent action has no combination factors, as in the report.
                    (c.kind == ActionKind::Permanent
                         ? std::string("-")
                         : f(c.psi0, "0.00") + "/" + f(c.psi1, "0.00") + "/" + f(c.psi2, "0.00")) +
                    ", class " + std::to_string(c.loadDurationClass));
        }
        row(out, "Factors on actions",
            "gamma_G,sup " + f(lc.factors.gammaGsup) + ", gamma_G,inf " + f(lc.factors.gammaGinf) + ", gamma_Q " +
                f(lc.factors.gammaQ) + ", xi " + f(lc.factors.xi) + ", expression " +
                (lc.factors.rule == CombinationRule::Eq610ab ? "6.10a/6.10b" : "6.10"));
    }
    if (governing)
        row(out, "Loads",
            "N = " + f(s.N) + " kN, My = " + f(s.My) + " kNm, Mz = " + f(s.Mz) + " kNm" + shear(s.Vy, s.Vz) +
                ", of the governing combination " + std::to_string(s.combinations->governing + 1));
    else
        row(out, "Loads",
            "N = " + f(s.N) + " kN, My = " + f(s.My) + " kNm, Mz = " + f(s.Mz) + " kNm" + shear(s.Vy, s.Vz));
    row(out, "Classes",
        "load duration " + std::to_string(s.loadDurationClass) + ", service class " + std::to_string(s.serviceClass) +
            ", ksys = " + FormatShortest(s.ksys, '.'));
    row(out, "Bearing", "kc90 top = " + f(s.kc90_top) + ", base = " + f(s.kc90_bunn));
    row(out, "Partial factors",
        "timber " + f(s.gam_timb) + ", glulam " + f(s.gam_lam) + ", Kerto " + f(s.gam_kerto) + ", K-bjelke " +
            f(s.gam_kbjelke));
    std::string set = terminalText(codeSetShownName(s));
    if (s.gamma_d != 1.0f) set += ", gamma_d " + f(s.gamma_d);
    if (s.gamma_3 != 1.0f) set += ", gamma_3 " + f(s.gamma_3);
    row(out, "Code set", set);
}

void writeValues(std::ostream& out, const DesignState& s) {
    out << "\nValues\n";
    row(out, "Material (MPa)",
        "fmk " + f(s.fmk) + ", fc0k " + f(s.fc0k) + ", fc90k " + f(s.fc90k) + ", E0_05 " + f(s.E0_05, "0") + ", dens " +
            f(s.dens, "00") + " kg/m3");
    row(out, "Factors",
        "kmod " + f(s.kmod) + " (" + loadDurationLabel(s) + "), gammaM " + f(s.gammaM) + ", km " + f(s.km) + ", kh_y " +
            f(s.kh_y) + ", kh_z " + f(s.kh_z));
    row(out, "Section",
        "A " + f(s.A) + " mm2, Iy " + f(s.Iy, "0.00E+00") + ", Iz " + f(s.Iz, "0.00E+00") + " mm4, Wy " +
            f(s.Wy, "0.00E+00") + ", Wz " + f(s.Wz, "0.00E+00") + " mm3");
    row(out, "", "iy " + f(s.iy, "0.0") + ", iz " + f(s.iz, "0.0") + " mm");
    row(out, "Strengths (MPa)",
        "fmd_y " + f(s.fmd_y) + ", fmd_z " + f(s.fmd_z) + ", fc0d " + f(s.fc0d) + ", fc90d " + f(s.fc90d) + ", top " +
            f(s.fc90d_top) + ", base " + f(s.fc90d_bunn));
    if (s.memberGroup == MemberGroup::Eq617_618) {
        // In tension: its strength and stress take the place of the compression ones.
        row(out, "Tension (MPa)",
            "ft0k " + f(s.ft0k) + ", kh_t " + f(s.kh_t) + ", ft0d " + f(s.ft0d) + ", sigma_t0d " + f(s.sigma_t0d));
        row(out, "Stresses (MPa)", "sigma_myd " + f(s.sigma_myd) + ", sigma_mzd " + f(s.sigma_mzd));
    } else {
        row(out, "Stresses (MPa)",
            "sigma_c0d " + f(s.sigma_c0d) + ", sigma_myd " + f(s.sigma_myd) + ", sigma_mzd " + f(s.sigma_mzd));
    }
    row(out, "Buckling y",
        "Lk_y " + f(s.Lk_y) + " m, lambda_y " + f(s.lambda_y) + ", lambda_rel_y " + f(s.lambda_rel_y, "0.000") +
            ", kc_y " + f(s.kc_y, "0.000"));
    row(out, "Buckling z",
        "Lk_z " + f(s.Lk_z) + " m, lambda_z " + f(s.lambda_z) + ", lambda_rel_z " + f(s.lambda_rel_z, "0.000") +
            ", kc_z " + f(s.kc_z, "0.000"));
    std::string ltb = "lef " + f(s.lef) + " m";
    if (s.kcritComputed)
        ltb += ", sigma_mcrit " + f(s.sigma_mcrit) + " MPa, lambda_rel_m " + f(s.lambda_rel_m, "0.000") + ", kcrit " +
               f(s.kcrit, "0.000");
    else
        ltb += ", kcrit -";
    row(out, "Lateral torsional", ltb);
    if (s.shearYComputed || s.shearZComputed)
        row(out, "Shear (MPa)",
            "fvk " + f(s.materials[static_cast<std::size_t>(s.matCol)].fvk) + ", fvd " + f(s.fvd) + ", kcr " +
                f(s.kcr) + (s.shearZComputed ? ", tau_z " + f(s.tau_z) : std::string()) +
                (s.shearYComputed ? ", tau_y " + f(s.tau_y) : std::string()));
}

// The terms of a check as its row of the table of checks forms them: "a + b + c" or
// "sigma / f"; none where it has no value (burnt through).
std::string terms(const CheckLine& c) {
    std::string t;
    for (int16_t k = 0; k < c.values.terms; ++k) {
        if (k) t += c.row && c.row->form == TermForm::Ratio ? " / " : " + ";
        t += f(c.values.term[static_cast<std::size_t>(k)]);
    }
    return t;
}

bool isFireCheck(const CheckLine& c) { return c.row && c.row->family == CheckFamily::Fire; }

void checkLine(std::ostream& out, const CheckLine& c, const std::string& detail) {
    std::string eq = "Eq. " + c.equation;
    eq.append(eq.size() < 14 ? 14 - eq.size() : 2, ' ');
    std::string d = detail;
    d.append(d.size() < 24 ? 24 - d.size() : 0, ' ');
    out << "  " << eq << d << "Uf = " << FormatUf(c.Uf) << "  " << (c.ok ? "OK" : "NOT OK") << "\n";
}

std::string faces(const FireInputs& in) {
    std::string t;
    auto add = [&t](bool on, const char* name) {
        if (on) t += (t.empty() ? "" : ", ") + std::string(name);
    };
    add(in.exposedLeft != kFalse, "left");
    add(in.exposedRight != kFalse, "right");
    add(in.exposedTop != kFalse, "top");
    add(in.exposedBottom != kFalse, "bottom");
    return t.empty() ? "none" : t;
}

// The fire design block: inputs, charring, the residual section, the fire values, the
// fire checks and the fire resistance.
void writeFire(std::ostream& out, const CheckResult& r) {
    const DesignState& s = r.state;
    const FireInputs& in = s.fire;
    const FireResults& fr = s.fireResults;
    out << "\nFire design (EN 1995-1-2, reduced cross-section method)\n";
    const bool circle = s.sectionType == "Tube";
    row(out, "Exposure",
        "R" + f(in.t_fire, "0") + ": t = " + FormatShortest(in.t_fire, '.') + " min, " +
            (circle ? std::string("charring all round") : "charring faces: " + faces(in)));
    std::string loads =
        s.loadCases.useLoadCases != kFalse ? std::string("the loads of the accidental combinations (EN 1990 6.11b)")
        : in.fireLoadsTyped != kFalse
            ? "typed: N_fi " + f(in.N_fi) + " kN, My_fi " + f(in.My_fi) + " kNm, Mz_fi " + f(in.Mz_fi) + " kNm"
            : "eta_fi " + f(in.eta_fi) + " x the design loads";
    row(out, "Fire inputs",
        loads + "; gamma_M,fi " + f(in.gammaM_fi) + ", buckling-length factor " + f(in.lengthFactor_fi));
    const FireOutcome outcome = fr.status.outcome;
    if (outcome == FireOutcome::Refused || outcome == FireOutcome::Fault) {
        row(out, "Not checked", FireReasonText(fr.status.reason, false));
        return;
    }
    row(out, "Charring",
        "beta_n " + f(fr.beta_n) + " mm/min" +
            (in.betaNTyped != kFalse ? " (typed; Table 3.1: " + f(fr.beta_n_table) + ")"
                                     : std::string(" (Table 3.1)")) +
            ", d_char,n " + f(fr.d_char) + " mm, k0 " + f(fr.k0) + ", d_ef " + f(fr.d_ef) + " mm");
    const std::string residual = circle ? "d_fi = " + f(fr.d_fi, "0.0") + " mm"
                                        : "b_fi x h_fi = " + f(fr.b_fi, "0.0") + " x " + f(fr.h_fi, "0.0") + " mm";
    if (outcome == FireOutcome::BurntThrough) {
        row(out, "Residual section", residual + ": burnt through, every fire check fails");
    } else {
        row(out, "Residual section",
            residual + ", A_fi " + f(fr.A_fi) + " mm2, iy " + f(fr.iy_fi, "0.0") + ", iz " + f(fr.iz_fi, "0.0") +
                " mm");
        row(out, "Fire values (MPa)",
            "k_fi " + f(fr.k_fi) + ", fc0d_fi " + f(fr.fc0d_fi) + ", fmd_fi " + f(fr.fmd_y_fi) + ", E_fi " +
                f(fr.E_fi, "0"));
        row(out, "Loads in fire",
            "N_fi " + f(fr.Nd_fi) + " kN, My_fi " + f(fr.Myd_fi) + " kNm, Mz_fi " + f(fr.Mzd_fi) + " kNm");
        row(out, "Stresses (MPa)",
            "sigma_c0d_fi " + f(fr.sigma_c0d_fi) + ", sigma_myd_fi " + f(fr.sigma_myd_fi) + ", sigma_mzd_fi " +
                f(fr.sigma_mzd_fi));
        row(out, "Buckling y",
            "Lk " + f(fr.Lk_y_fi) + " m, lambda_rel_y_fi " + f(fr.lambda_rel_y_fi, "0.000") + ", kc_y_fi " +
                f(fr.kc_y_fi, "0.000"));
        row(out, "Buckling z",
            "Lk " + f(fr.Lk_z_fi) + " m, lambda_rel_z_fi " + f(fr.lambda_rel_z_fi, "0.000") + ", kc_z_fi " +
                f(fr.kc_z_fi, "0.000"));
        if (fr.kcritComputed)
            row(out, "Lateral torsional",
                "lef_fi " + f(fr.lef_fi) + " m, sigma_mcrit_fi " + f(fr.sigma_mcrit_fi) + " MPa, kcrit_fi " +
                    f(fr.kcrit_fi, "0.000"));
        if (fr.shearYComputed || fr.shearZComputed)
            row(out, "Shear in fire",
                "Vy_fi " + f(fr.Vyd_fi) + " kN, Vz_fi " + f(fr.Vzd_fi) + " kN, fvd_fi " + f(fr.fvd_fi) + " MPa" +
                    (fr.shearZComputed ? ", tau_z_fi " + f(fr.tau_z_fi) + " MPa" : std::string()) +
                    (fr.shearYComputed ? ", tau_y_fi " + f(fr.tau_y_fi) + " MPa" : std::string()));
    }
    for (const CheckLine& c : r.checks) {
        if (isFireCheck(c)) checkLine(out, c, terms(c));
    }
    row(out, "Fire resistance", "R achieved: " + std::to_string(fr.resistance) + " min");
    if (!circle && (fr.n_b == 1 || fr.n_h == 1)) {
        // Charring on one face of a pair moves the residual centroid (EN 1995-1-2 4.2.2).
        if (in.loadCentred != kFalse)
            row(out, "Eccentricity", "none: the load follows the residual section (--fire-load-centred on)");
        else
            row(out, "Eccentricity",
                "e_y " + f(fr.e_y_fi, "0.0") + " mm, e_z " + f(fr.e_z_fi, "0.0") + " mm: N_fi x e adds My " +
                    f(fr.My_e_fi, "0.000") + " kNm, Mz " + f(fr.Mz_e_fi, "0.000") + " kNm");
    }
}

// t padded with blanks to width characters (a name may hold letters beyond ASCII).
std::string padded(std::string t, std::size_t width, bool right = false) {
    std::size_t chars = 0;
    for (char c : t) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (chars >= width) return t + " ";
    return right ? std::string(width - chars, ' ') + t : t + std::string(width - chars, ' ');
}

// Every combination with its loads, class, kmod and largest Uf; the governing one marked.
void writeCombinations(std::ostream& out, const DesignState& s) {
    const CombinationResults* cr = s.combinations.get();
    if (!cr) return;
    const LoadCaseInputs& lc = s.loadCases;
    // The combination column as wide as its longest text, so that the columns after it
    // stay aligned with long names.
    auto columnWidth = [&](const std::vector<Combination>& list) {
        std::size_t width = 34;
        for (const Combination& c : list) {
            const std::string t = terminalText(describeCombination(c, lc.rows.data(), lc.count));
            std::size_t chars = 0;
            for (char ch : t) chars += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
            width = std::max(width, chars + 2);
        }
        return width;
    };
    const std::size_t wide = columnWidth(cr->list);
    // The shear forces, where a load case has one (the table is as before without).
    bool shear = false;
    for (int i = 0; i < lc.count && i < kMaxLoadCases; ++i)
        shear = shear || lc.rows[static_cast<std::size_t>(i)].Vy != 0 || lc.rows[static_cast<std::size_t>(i)].Vz != 0;
    const std::string shearHead = shear ? padded("Vy kN", 7, true) + padded("Vz kN", 7, true) : std::string();
    const auto shearOf = [shear](const Combination& c) {
        return shear ? padded(f(c.Vy), 7, true) + padded(f(c.Vz), 7, true) : std::string();
    };
    out << "\nLoad combinations (EN 1990 6.4.3.2), * governing\n";
    out << "     #  " << padded("Eq.", 7) << padded("Combination", wide) << padded("N kN", 7, true)
        << padded("My kNm", 8, true) << padded("Mz kNm", 8, true) << shearHead << "  " << padded("class", 6)
        << padded("kmod", 6, true) << padded("Uf", 6, true) << "  check\n";
    for (std::size_t i = 0; i < cr->list.size(); ++i) {
        const Combination& c = cr->list[i];
        const CombinationOutcome& k = cr->outcome[i];
        std::string line = (static_cast<int>(i) == cr->governing ? "  *" : "   ") +
                           padded(std::to_string(i + 1), 3, true) + "  " + padded(expressionName(c.expression), 7) +
                           padded(terminalText(describeCombination(c, lc.rows.data(), lc.count)), wide) +
                           padded(f(c.N), 7, true) + padded(f(c.My), 8, true) + padded(f(c.Mz), 8, true) + shearOf(c) +
                           "  " + padded(std::to_string(c.loadDurationClass), 6);
        if (k.status.ok() && k.largest.check == CheckId::None)
            line += padded(f(k.kmod), 6, true) + padded("-", 6, true) + "  not checked: no f_t,0,k";
        else if (k.status.ok())
            line += padded(f(k.kmod), 6, true) + padded(FormatUf(k.largest.Uf), 6, true) + "  " +
                    std::string(checkName(k.largest.check));
        else
            line += "  not checked";
        out << line << "\n";
    }
    if (s.fire.fireOn == kFalse || cr->accidental.empty()) return;
    const std::size_t wideFire = columnWidth(cr->accidental);
    out << "\nAccidental combinations in fire (EN 1990 6.11b), * governing\n";
    out << "     #  " << padded("Combination", wideFire) << padded("N kN", 7, true) << padded("My kNm", 8, true)
        << padded("Mz kNm", 8, true) << shearHead << padded("Uf_fi", 7, true) << padded("R min", 7, true) << "\n";
    for (std::size_t i = 0; i < cr->accidental.size(); ++i) {
        const Combination& c = cr->accidental[i];
        const FireCombinationOutcome& k = cr->fireOutcome[i];
        const bool computed =
            k.status.outcome == FireOutcome::Completed || k.status.outcome == FireOutcome::BurntThrough;
        std::string line = (static_cast<int>(i) == cr->fireGoverning ? "  *" : "   ") +
                           padded(std::to_string(i + 1), 3, true) + "  " +
                           padded(terminalText(describeCombination(c, lc.rows.data(), lc.count)), wideFire) +
                           padded(f(c.N), 7, true) + padded(f(c.My), 8, true) + padded(f(c.Mz), 8, true) + shearOf(c);
        if (computed)
            line += padded(FormatUf(k.UfMax), 7, true) +
                    padded(k.resistance >= 0 ? std::to_string(k.resistance) : "-", 7, true);
        else
            line += "  not checked";
        out << line << "\n";
    }
}

void writeChecks(std::ostream& out, const CheckResult& r) {
    const DesignState& s = r.state;
    out << "\nCode checks (EN 1995-1-1)";
    if (governingCombination(s)) out << " in the governing combination " << s.combinations->governing + 1;
    out << "\n";
    for (const CheckLine& c : r.checks) {
        if (!isFireCheck(c)) checkLine(out, c, terms(c));  // the fire checks are in the fire block
    }
}

}  // namespace

void writeCheckText(std::ostream& out, const CheckData& data, const CheckResult& r) {
    const DesignState& s = r.state;
    out << "Stavrex column check to EN 1995-1-1\n";
    out << terminalText(s.projectName) << ", " << terminalText(s.columnId) << "\n";
    out << "Materials: " << (data.materialPath.empty() ? "(none)" : terminalText(data.materialPath)) << "\n";
    out << "Setup:     " << (data.setupPath.empty() ? "(none, shipped partial factors)" : terminalText(data.setupPath))
        << "\n\n";
    writeInputs(out, s);
    if (!r.status.ok()) {
        out << "\nNot checked: " << r.message << "\n";
        return;
    }
    writeValues(out, s);
    writeChecks(out, r);
    if (s.fire.fireOn != kFalse) writeFire(out, r);
    if (governingCombination(s)) writeCombinations(out, s);
    out << "\nResult: ";
    const ColumnVerdict& v = r.verdict;
    if (v.verdict == Verdict::Ok) {
        out << "OK, every Uf <= 1.00";
    } else if (v.verdict == Verdict::NotOk) {
        const LargestCheck& g = v.fireDecides ? v.fire : v.normal;
        if (s.fire.fireOn != kFalse && s.fireResults.status.outcome == FireOutcome::BurntThrough && v.fireDecides)
            out << "NOT OK, the section has burnt through in fire";
        else
            out << "NOT OK, " << (v.fireDecides ? "fire, " : "") << "EC5 Eq. " << checkName(g.check)
                << ", Uf = " << FormatUf(g.shown) << (g.shown > 1.0f ? " > 1.00" : ", not proven");
    } else {
        out << "NOT CHECKED, " << r.message;
    }
    out << "\n";
}

}  // namespace stavrex::cli
