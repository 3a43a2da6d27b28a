#include <string>
#include <string_view>

#include "calc/number_format.h"
#include "calc/recalculate.h"
#include "cli/check_output.h"

namespace stavrex::cli {
namespace {

std::string f(double v, std::string_view pattern = "0.00") { return FormatNumber(v, pattern, '.'); }

void row(std::ostream& out, std::string_view label, const std::string& text) {
    std::string l = "  " + std::string(label);
    if (l.size() < 22) l.append(22 - l.size(), ' ');
    out << l << text << "\n";
}

std::string materialText(const DesignState& s, int16_t i) {
    const MaterialRecord* m = selectedMaterial(s, i);
    return m ? m->Id : "(index " + std::to_string(i) + ")";
}

void writeInputs(std::ostream& out, const DesignState& s) {
    out << "Inputs\n";
    std::string mat = materialText(s, s.matCol);
    if (const MaterialRecord* m = selectedMaterial(s, s.matCol)) mat += " (Type " + m->Type + ")";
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
        row(out, "Lateral torsional", "checked: l = " + f(s.L_vipp) + " m, lef/l = " + f(s.lef_factor) +
                                          ", load on the " +
                                          (s.loadPoint == 1 ? "tension" : "compression") + " side");
    else
        row(out, "Lateral torsional", "not checked");
    row(out, "Loads", "N = " + f(s.N) + " kN, My = " + f(s.My) + " kNm, Mz = " + f(s.Mz) + " kNm");
    row(out, "Classes", "load duration " + std::to_string(s.loadDurationClass) + ", service class " +
                            std::to_string(s.serviceClass) + ", ksys = " + FormatShortest(s.ksys, '.'));
    row(out, "Bearing", "kc90 top = " + f(s.kc90_top) + ", base = " + f(s.kc90_bunn));
    row(out, "Partial factors", "timber " + f(s.gam_timb) + ", glulam " + f(s.gam_lam) + ", Kerto " +
                                    f(s.gam_kerto) + ", K-bjelke " + f(s.gam_kbjelke));
}

void writeValues(std::ostream& out, const DesignState& s) {
    out << "\nValues\n";
    row(out, "Material (MPa)", "fmk " + f(s.fmk) + ", fc0k " + f(s.fc0k) + ", fc90k " + f(s.fc90k) + ", E0_05 " +
                                   f(s.E0_05, "0") + ", dens " + f(s.dens, "00") + " kg/m3");
    row(out, "Factors", "kmod " + f(s.kmod) + " (" + loadDurationLabel(s) + "), gammaM " +
                            f(s.gammaM) + ", km " + f(s.km) + ", kh_y " + f(s.kh_y) + ", kh_z " + f(s.kh_z));
    row(out, "Section", "A " + f(s.A) + " mm2, Iy " + f(s.Iy, "0.00E+00") + ", Iz " + f(s.Iz, "0.00E+00") +
                            " mm4, Wy " + f(s.Wy, "0.00E+00") + ", Wz " + f(s.Wz, "0.00E+00") + " mm3");
    row(out, "", "iy " + f(s.iy, "0.0") + ", iz " + f(s.iz, "0.0") + " mm");
    row(out, "Strengths (MPa)", "fmd_y " + f(s.fmd_y) + ", fmd_z " + f(s.fmd_z) + ", fc0d " + f(s.fc0d) +
                                    ", fc90d " + f(s.fc90d) + ", top " + f(s.fc90d_top) + ", base " +
                                    f(s.fc90d_bunn));
    row(out, "Stresses (MPa)", "sigma_c0d " + f(s.sigma_c0d) + ", sigma_myd " + f(s.sigma_myd) + ", sigma_mzd " +
                                   f(s.sigma_mzd));
    row(out, "Buckling y", "Lk_y " + f(s.Lk_y) + " m, lambda_y " + f(s.lambda_y) + ", lambda_rel_y " +
                               f(s.lambda_rel_y, "0.000") + ", kc_y " + f(s.kc_y, "0.000"));
    row(out, "Buckling z", "Lk_z " + f(s.Lk_z) + " m, lambda_z " + f(s.lambda_z) + ", lambda_rel_z " +
                               f(s.lambda_rel_z, "0.000") + ", kc_z " + f(s.kc_z, "0.000"));
    std::string ltb = "lef " + f(s.lef) + " m";
    if (s.kcritComputed)
        ltb += ", sigma_mcrit " + f(s.sigma_mcrit) + " MPa, lambda_rel_m " + f(s.lambda_rel_m, "0.000") +
               ", kcrit " + f(s.kcrit, "0.000");
    else
        ltb += ", kcrit -";
    row(out, "Lateral torsional", ltb);
}

std::string terms(float a, float b, float c) { return f(a) + " + " + f(b) + " + " + f(c); }

void writeChecks(std::ostream& out, const CheckResult& r) {
    const DesignState& s = r.state;
    out << "\nCode checks (EN 1995-1-1)\n";
    for (const CheckLine& c : r.checks) {
        std::string detail;
        if (c.equation == "6.19") detail = terms(s.u619_c, s.u619_my, s.u619_mz);
        if (c.equation == "6.20") detail = terms(s.u620_c, s.u620_my, s.u620_mz);
        if (c.equation == "6.23") detail = terms(s.u623_c, s.u623_my, s.u623_mz);
        if (c.equation == "6.24") detail = terms(s.u624_c, s.u624_my, s.u624_mz);
        if (c.equation == "6.3 top") detail = f(s.sigma_c0d) + " / " + f(s.fc90d_top);
        if (c.equation == "6.3 base") detail = f(s.sigma_c0d) + " / " + f(s.fc90d_bunn);
        if (c.equation == "6.35") detail = f(s.u635_m) + " + " + f(s.u635_c);
        std::string eq = "Eq. " + c.equation;
        eq.append(eq.size() < 14 ? 14 - eq.size() : 0, ' ');
        std::string d = detail;
        d.append(d.size() < 24 ? 24 - d.size() : 0, ' ');
        out << "  " << eq << d << "Uf = " << f(c.Uf) << "  " << (c.ok ? "OK" : "NOT OK") << "\n";
    }
}

}  // namespace

void writeCheckText(std::ostream& out, const CheckData& data, const CheckResult& r) {
    const DesignState& s = r.state;
    out << "Stavrex column check to EN 1995-1-1\n";
    out << s.projectName << ", " << s.columnId << "\n";
    out << "Materials: " << (data.materialPath.empty() ? "(none)" : data.materialPath) << "\n";
    out << "Setup:     " << (data.setupPath.empty() ? "(none, shipped partial factors)" : data.setupPath) << "\n\n";
    writeInputs(out, s);
    if (!r.status.ok()) {
        out << "\nNot checked: " << r.message << "\n";
        return;
    }
    writeValues(out, s);
    writeChecks(out, r);
    out << "\nResult: " << (r.outcome == CheckOutcome::Ok ? "OK, every Uf <= 1.00" : "NOT OK, a Uf exceeds 1.00")
        << "\n";
}

}  // namespace stavrex::cli
