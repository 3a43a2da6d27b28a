#include "calc/pictures/fire_check_picture.h"

#include <cmath>

#include "calc/checks.h"
#include "calc/fire.h"
#include "calc/number_format.h"
#include "calc/pictures/code_check_picture.h"
#include "calc/pictures/picture_font.h"
#include "calc/recalculate.h"
#include "calc/texts.h"
#include "calc/verdict.h"

namespace stavrex {

namespace {

bool norwegian(const DesignState& s) { return s.language == "Nor"; }

std::string num(float v, char sep) { return FormatNumber(v, "0.00", sep); }

// "R60", "R45.5": the required time as typed.
std::string requirement(const DesignState& s, char sep) { return "R" + FormatShortest(s.fire.t_fire, sep); }

bool checked(const FireResults& r) {
    return r.status.outcome == FireOutcome::Completed || r.status.outcome == FireOutcome::BurntThrough;
}

// The governing fire check by the table's ranking: the largest utilisation, one without a
// value (no section left) or not a utilisation first.
LargestCheck governingFireCheck(const FireResults& r) {
    static const DesignResults none{};
    return largestCheck(none, r, CheckScope::Fire);
}

void boldAt(DrawingSurface& g, double x, double y, const std::string& t) {
    g.SetFontBold(true);
    g.TextAt(x, y, t);
    g.SetFontBold(false);
}

// The verdict at the required time and the resistance, on the bottom row.
void drawVerdictRow(const DesignState& s, DrawingSurface& g, double y, char sep) {
    const bool ok = fireVerdictOk(s.fireResults);
    g.SetTextColour(ok ? kGreen : kRed);
    boldAt(g, 1, y, FireVerdictText(s, sep));
    g.SetTextColour(kBlack);
    g.TextAt(40, y, FireResistanceText(s.fireResults, norwegian(s)));
}

}  // namespace

std::string FireEquationName(const char* equation, bool nor) {
    if (!equation) return {};
    return checkNameIn(equation, nor);
}

std::string FireResistanceText(const FireResults& r, bool nor) {
    if (r.resistance < 0) return {};
    return std::string(textFor("picture.r_achieved", nor)) + std::to_string(r.resistance) + " min";
}

std::string FireVerdictText(const DesignState& s, char sep) {
    const bool nor = norwegian(s);
    const std::string req = requirement(s, sep) + ": ";
    if (!checked(s.fireResults)) return req + textFor("picture.not_checked", nor);
    return req + (fireVerdictOk(s.fireResults) ? "OK" : textFor("picture.not_ok", nor));
}

FireStatusLine FireStatusText(const DesignState& s, char sep) {
    const bool nor = norwegian(s);
    const FireResults& r = s.fireResults;
    if (s.fire.fireOn == kFalse) return {textFor("picture.fire_design_off", nor), kBlack};

    const std::string head = std::string(textFor("picture.fire", nor)) + requirement(s, sep) + ": ";
    if (!s.lastRecalc.ok()) {
        // The column's own check was refused: no fire verdict belongs to these inputs.
        std::string notice = RecalcNoticeText(s.lastRecalc, nor);
        if (notice.empty()) notice = textFor("picture.the_column_check_has_not", nor);
        return {head + textFor("picture.not_checked_2", nor) + notice, kRed};
    }
    std::string achieved;
    if (r.resistance >= 0)
        achieved = std::string(" (") + textFor("picture.r_achieved_2", nor) + std::to_string(r.resistance) + " min)";

    if (!checked(r)) {
        // Switched on, but no fire check has run for these inputs: the column's own
        // check has not completed, or the fire check was refused.
        const std::string why = r.status.outcome == FireOutcome::Off ? textFor("picture.the_column_check_has_not", nor)
                                                                     : FireReasonText(r.status.reason, nor);
        return {head + textFor("picture.not_checked_2", nor) + why, kRed};
    }
    const LargestCheck governing = governingFireCheck(r);
    if (fireVerdictOk(r)) return {head + "OK, Uf " + num(governing.shown, sep) + achieved, kGreen};

    std::string why;
    if (r.status.outcome == FireOutcome::BurntThrough) {
        why = FireReasonText(FireReason::BurntThrough, nor);
    } else if (governing.check != CheckId::None) {
        why = FireEquationName(checkRow(governing.check).name, nor) + " Uf " + FormatUf(governing.shown, sep) + " > " +
              num(1.0f, sep);
    } else {
        why = textFor("picture.no_check_gave_a_result", nor);
    }
    return {head + textFor("picture.not_ok_2", nor) + why + achieved, kRed};
}

void DrawFireChecks(const DesignState& s, DrawingSurface& g, char sep) {
    const bool nor = norwegian(s);
    const FireResults& r = s.fireResults;
    g.Clear();
    resetPictureFont(g);
    if (s.fire.fireOn == kFalse) {
        g.TextAt(1, 100, textFor("picture.fire_design_off", nor));
        return;
    }
    if (!checked(r)) {
        boldAt(g, 1, 100, FireVerdictText(s, sep));
        g.TextAt(1, 89,
                 r.status.outcome == FireOutcome::Off ? textFor("picture.the_column_check_has_not_2", nor)
                                                      : FireReasonText(r.status.reason, nor));
        return;
    }
    if (r.status.outcome == FireOutcome::BurntThrough) {
        g.SetTextColour(kRed);
        boldAt(g, 1, 100, textFor("picture.the_section_has_burnt_through", nor));
        g.SetTextColour(kBlack);
        const std::string dims = r.rectangle ? "b fi = " + num(r.b_fi, sep) + " mm,  h fi = " + num(r.h_fi, sep) + " mm"
                                             : "d fi = " + num(r.d_fi, sep) + " mm";
        g.TextAt(1, 89, "d ef = " + num(r.d_ef, sep) + " mm:  " + dims);
        g.TextAt(1, 80, textFor("picture.no_fire_check_can_be", nor));
        drawVerdictRow(s, g, 20, sep);
        return;
    }
    if (const MemberPair p = memberPairOf(r); p.group != MemberGroup::None)
        DrawMemberEquations(g, p.group, memberGroupHeading(p.group, true, nor), p.first, p.second, sep);
    if (r.ltbBendingComputed)
        DrawBendingLtbEquation(g, textFor("picture.lateral_torsional_stability_in_fire", nor), r.sigma_myd_fi,
                               r.kcrit_fi * r.fmd_y_fi, r.Uf_633_fi, sep);
    // 6.35 where the support check stands in the code-check picture.
    if (r.ltbCheckComputed)
        DrawLTBEquation(g, 26, textFor("picture.lateral_torsional_stability_in_fire_2", nor), r.u635_m_fi, r.u635_c_fi,
                        r.Uf_635_fi, sep);
    // 6.13 on the residual section, above the verdict.
    if (r.shearZComputed || r.shearYComputed)
        DrawShearEquations(
            g, 29, textFor("picture.shear_in_fire_tau_d", nor),
            {r.shearZComputed, r.shearYComputed, r.tau_z_fi, r.Uf_613_z_fi, r.tau_y_fi, r.Uf_613_y_fi, r.fvd_fi}, sep);
    resetPictureFont(g);
    drawVerdictRow(s, g, 20, sep);
}

}  // namespace stavrex
