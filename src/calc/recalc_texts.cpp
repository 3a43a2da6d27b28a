#include <string_view>

#include "calc/recalculate.h"
#include "calc/texts.h"

namespace stavrex {
namespace {

struct ReasonTexts {
    RecalcReason reason;
    std::string_view name;       // for the command-line checker and messages
    std::string_view english;    // short cause, before ": results not updated"
    std::string_view norwegian;  // the same, before ": resultatene er ikke oppdatert"
};

constexpr ReasonTexts kTexts[] = {
    {RecalcReason::GuardHPositive, "guard 1: h > 0", "h <= 0", "h <= 0"},
    {RecalcReason::GuardHNotBelowB, "guard 2: h >= b", "b > h", "b > h"},
    {RecalcReason::GuardDPositive, "guard 3: d > 0", "d <= 0", "d <= 0"},
    {RecalcReason::GuardLyNotNegative, "guard 4: Ly >= 0", "Ly < 0", "Ly < 0"},
    {RecalcReason::GuardLzNotNegative, "guard 5: Lz >= 0", "Lz < 0", "Lz < 0"},
    {RecalcReason::UnknownSectionType, "unknown section type", "Unknown section type", "Ukjent tverrsnittstype"},
    {RecalcReason::UnknownMaterialType, "unknown material type", "Unknown material type", "Ukjent materialtype"},
    {RecalcReason::UnknownLoadDurationClass, "unknown load duration class", "Unknown load duration class",
     "Ukjent lastvarighetsklasse"},
    {RecalcReason::MaterialIndex, "material not in the material table", "Material not in the table",
     "Materialet finnes ikke i tabellen"},
    {RecalcReason::StepSection, "step: section properties", "Calculation error in the section properties",
     "Beregningsfeil i tverrsnittsverdiene"},
    {RecalcReason::StepStrengths, "step: design strengths", "Calculation error in the design strengths",
     "Beregningsfeil i dimensjonerende fastheter"},
    {RecalcReason::StepStresses, "step: stresses", "Calculation error in the stresses", "Beregningsfeil i spenningene"},
    {RecalcReason::StepBucklingY, "step: buckling about y", "Calculation error in buckling about y",
     "Beregningsfeil i knekking om y"},
    {RecalcReason::StepBucklingZ, "step: buckling about z", "Calculation error in buckling about z",
     "Beregningsfeil i knekking om z"},
    {RecalcReason::StepLef, "step: effective length", "Calculation error in the effective length",
     "Beregningsfeil i effektiv lengde"},
    {RecalcReason::StepKcrit, "step: kcrit", "Calculation error in kcrit", "Beregningsfeil i kcrit"},
    {RecalcReason::StepSupportStrengths, "step: support strengths", "Calculation error in the support strengths",
     "Beregningsfeil i opplagerfastheten"},
    {RecalcReason::StepMemberCheck, "step: member check", "Calculation error in the member check",
     "Beregningsfeil i kontrollen av staven"},
    {RecalcReason::StepSupportCheck, "step: support check", "Calculation error in the support check",
     "Beregningsfeil i opplagerkontrollen"},
    {RecalcReason::StepLTBCheck, "step: lateral torsional buckling check",
     "Calculation error in the lateral torsional buckling check", "Beregningsfeil i vippekontrollen"},
    {RecalcReason::NoLoadCases, "no load case", "No load case", "Ingen lasttilfeller"},
    {RecalcReason::LoadCaseRule, "a load case breaks its rule", "A load case is not valid",
     "Et lasttilfelle er ikke gyldig"},
    {RecalcReason::MaterialColumnNotPositive, "column material: fmk, fc0k, fc90k and E0_05 must be above 0",
     "Column material: fmk, fc0k, fc90k and E0,05 must be above 0",
     "Materialet i staven: fmk, fc0k, fc90k og E0,05 må være over 0"},
    {RecalcReason::MaterialTopNotPositive, "material at top: fmk, fc0k, fc90k and E0_05 must be above 0",
     "Material at top: fmk, fc0k, fc90k and E0,05 must be above 0",
     "Materialet i toppen: fmk, fc0k, fc90k og E0,05 må være over 0"},
    {RecalcReason::MaterialBottomNotPositive, "material at base: fmk, fc0k, fc90k and E0_05 must be above 0",
     "Material at base: fmk, fc0k, fc90k and E0,05 must be above 0",
     "Materialet i bunnen: fmk, fc0k, fc90k og E0,05 må være over 0"},
    {RecalcReason::UnknownMaterialTypeTop, "unknown material type at top", "Unknown material type at top",
     "Ukjent materialtype i toppen"},
    {RecalcReason::UnknownMaterialTypeBottom, "unknown material type at base", "Unknown material type at base",
     "Ukjent materialtype i bunnen"},
    {RecalcReason::InputRefused, "a typed value is refused", "A typed value is refused",
     "En innskrevet verdi godtas ikke"},
    {RecalcReason::MaterialNoShearModulus, "the missing G0,05 of the column's material, needed by (6.31)",
     "Not checked: the material table holds no G0,05 for this material",
     "Ikke kontrollert: materialtabellen har ingen G0,05 for dette materialet"},
    {RecalcReason::MaterialNoShearStrength, "the missing f_v,k of the column's material, needed by (6.13)",
     "Not checked: the material table holds no f_v,k for this material",
     "Ikke kontrollert: materialtabellen har ingen f_v,k for dette materialet"},
    {RecalcReason::StepShearCheck, "step: shear check", "Calculation error in the shear check",
     "Beregningsfeil i skjærkontrollen"},
};

const ReasonTexts* find(RecalcReason reason) {
    for (const ReasonTexts& t : kTexts)
        if (t.reason == reason) return &t;
    return nullptr;
}

}  // namespace

std::string RecalcNoticeText(const RecalcStatus& status, bool norwegian) {
    if (status.outcome == RecalcOutcome::Completed || status.outcome == RecalcOutcome::NotRun) return {};
    const ReasonTexts* t = find(status.reason);
    std::string out(t ? (norwegian ? t->norwegian : t->english) : std::string_view(textFor("recalc.error", norwegian)));
    out += textFor("recalc.results_not_updated", norwegian);
    return out;
}

std::string RecalcReasonName(RecalcReason reason) {
    const ReasonTexts* t = find(reason);
    return t ? std::string(t->name) : std::string();
}

}  // namespace stavrex
