/*
 * Turns the reason a recalculation stopped into words, through one table that gives each listed
 * reason a fixed English name and the key of its translated cause. Both public functions search
 * that table by reason: one joins the translated cause to a common ending for the user, the other
 * returns the name, which is the same in every language.
 */
#include <string_view>

#include "calc/recalculate.h"
#include "calc/texts.h"

namespace stavrex {
namespace {

// Both views point at string literals, which live as long as the program, so a row owns nothing
// and can be constexpr.
struct ReasonTexts {
    RecalcReason reason;
    std::string_view name;  // for the command-line checker and messages
    std::string_view key;   // its row of the table of texts: the short cause, before ": results not updated"
};

// Rows are found by their reason and not by position, so their order is free and need not follow
// the enum. A new reason needs a row here: without one the notice falls back to the general error
// text and the name is empty.
constexpr ReasonTexts kTexts[] = {
    {RecalcReason::GuardHPositive, "guard 1: h > 0", "recalc.guard_h_positive"},
    {RecalcReason::GuardHNotBelowB, "guard 2: h >= b", "recalc.guard_h_not_below_b"},
    {RecalcReason::GuardDPositive, "guard 3: d > 0", "recalc.guard_d_positive"},
    {RecalcReason::GuardLyNotNegative, "guard 4: Ly >= 0", "recalc.guard_ly_not_negative"},
    {RecalcReason::GuardLzNotNegative, "guard 5: Lz >= 0", "recalc.guard_lz_not_negative"},
    {RecalcReason::UnknownSectionType, "unknown section type", "recalc.unknown_section_type"},
    {RecalcReason::UnknownMaterialType, "unknown material type", "recalc.unknown_material_type"},
    {RecalcReason::UnknownLoadDurationClass, "unknown load duration class", "recalc.unknown_load_duration_class"},
    {RecalcReason::MaterialIndex, "material not in the material table", "recalc.material_index"},
    {RecalcReason::StepSection, "step: section properties", "recalc.step_section"},
    {RecalcReason::StepStrengths, "step: design strengths", "recalc.step_strengths"},
    {RecalcReason::StepStresses, "step: stresses", "recalc.step_stresses"},
    {RecalcReason::StepBucklingY, "step: buckling about y", "recalc.step_buckling_y"},
    {RecalcReason::StepBucklingZ, "step: buckling about z", "recalc.step_buckling_z"},
    {RecalcReason::StepLef, "step: effective length", "recalc.step_lef"},
    {RecalcReason::StepKcrit, "step: kcrit", "recalc.step_kcrit"},
    {RecalcReason::StepSupportStrengths, "step: support strengths", "recalc.step_support_strengths"},
    {RecalcReason::StepMemberCheck, "step: member check", "recalc.step_member_check"},
    {RecalcReason::StepSupportCheck, "step: support check", "recalc.step_support_check"},
    {RecalcReason::StepLTBCheck, "step: lateral torsional buckling check", "recalc.step_ltb_check"},
    {RecalcReason::NoLoadCases, "no load case", "recalc.no_load_cases"},
    {RecalcReason::LoadCaseRule, "a load case breaks its rule", "recalc.load_case_rule"},
    {RecalcReason::MaterialColumnNotPositive, "column material: fmk, fc0k, fc90k and E0_05 must be above 0",
     "recalc.material_column_not_positive"},
    {RecalcReason::MaterialTopNotPositive, "material at top: fmk, fc0k, fc90k and E0_05 must be above 0",
     "recalc.material_top_not_positive"},
    {RecalcReason::MaterialBottomNotPositive, "material at base: fmk, fc0k, fc90k and E0_05 must be above 0",
     "recalc.material_bottom_not_positive"},
    {RecalcReason::UnknownMaterialTypeTop, "unknown material type at top", "recalc.unknown_material_type_top"},
    {RecalcReason::UnknownMaterialTypeBottom, "unknown material type at base", "recalc.unknown_material_type_bottom"},
    {RecalcReason::InputRefused, "a typed value is refused", "recalc.input_refused"},
    {RecalcReason::MaterialNoShearModulus, "the missing G0,05 of the column's material, needed by (6.31)",
     "recalc.material_no_shear_modulus"},
    {RecalcReason::MaterialNoShearStrength, "the missing f_v,k of the column's material, needed by (6.13)",
     "recalc.material_no_shear_strength"},
    {RecalcReason::StepShearCheck, "step: shear check", "recalc.step_shear_check"},
};

// Returns the first matching row, so a second row for the same reason would never be reached. The
// result is nullptr for a reason without a row, such as None, and both callers test for it.
const ReasonTexts* find(RecalcReason reason) {
    for (const ReasonTexts& t : kTexts)
        if (t.reason == reason) return &t;
    return nullptr;
}

}  // namespace

// For h = 0 the first guard refuses with GuardHPositive, so the notice is the text of
// "recalc.guard_h_positive" followed by the common ending. That ending holds because a pass that
// does not complete writes no results to the state.
std::string RecalcNoticeText(const RecalcStatus& status, bool norwegian) {
    // Neither a completed pass nor one that has not run has anything to report; the empty string
    // means no notice.
    if (status.outcome == RecalcOutcome::Completed || status.outcome == RecalcOutcome::NotRun) return {};
    const ReasonTexts* t = find(status.reason);
    // The text is built in a string of its own, so the ending added below does not alter the table
    // of texts.
    std::string out(textFor(t ? t->key : std::string_view("recalc.error"), norwegian));
    out += textFor("recalc.results_not_updated", norwegian);
    return out;
}

// Gives an empty string, not a placeholder, for None and for a reason without a row.
std::string RecalcReasonName(RecalcReason reason) {
    const ReasonTexts* t = find(reason);
    return t ? std::string(t->name) : std::string();
}

}  // namespace stavrex
