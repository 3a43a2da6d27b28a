#include "calc/verdict.h"

#include <cmath>
#include <cstdlib>

#include "calc/fire.h"
#include "calc/load_cases.h"
#include "calc/number_format.h"
#include "calc/texts.h"

namespace stavrex {
namespace {

bool fireComputed(FireOutcome o) { return o == FireOutcome::Completed || o == FireOutcome::BurntThrough; }

}  // namespace

ColumnVerdict columnVerdict(const DesignState& s) {
    ColumnVerdict v;
    if (!s.lastRecalc.ok()) {
        v.verdict = Verdict::Refused;
        v.reason = VerdictReason::Recalculation;
        v.recalcReason = s.lastRecalc.reason;
        return v;
    }
    v.fireAsked = s.fire.fireOn != kFalse;
    v.normal = largestCheck(s);
    bool fails = v.normal.check != CheckId::None && !UtilisationOk(v.normal.shown);
    if (s.matCol >= 0 && s.matCol <= s.matLast && s.matCol < kMaterialSlots)
        v.materialId = s.materials[static_cast<std::size_t>(s.matCol)].Id;
    if (s.tensionStrengthMissing) {
        v.reason = VerdictReason::NoTensionStrength;
    } else if (v.normal.check == CheckId::None) {
        v.reason = VerdictReason::NoCheck;
    }
    // Every other combination: its largest check is no larger than the governing one's,
    // but one may have had no check at all.
    const CombinationResults* cr = s.loadCases.useLoadCases != kFalse ? s.combinations.get() : nullptr;
    if (cr && v.reason == VerdictReason::None) {
        for (std::size_t i = 0; i < cr->outcome.size(); ++i) {
            const CombinationOutcome& o = cr->outcome[i];
            if (!o.status.ok() || o.largest.check == CheckId::None) {
                v.reason = VerdictReason::CombinationNotChecked;
                v.combination = static_cast<int>(i);
                break;
            }
        }
    }
    bool fireFails = false;
    if (v.fireAsked) {
        const FireResults& fr = s.fireResults;
        if (fireComputed(fr.status.outcome)) {
            v.fire = largestCheck(s, fr, CheckScope::Fire);
            fireFails = v.fire.check == CheckId::None || !UtilisationOk(v.fire.shown);
        } else if (v.reason == VerdictReason::None) {
            v.reason = VerdictReason::FireNotChecked;
            v.fireReason = fr.status.reason;
            v.fireDecides = true;
        }
        // With load cases, every accidental combination: one that fails fails the column,
        // one that was not checked leaves it unproven.
        if (cr) {
            for (const FireCombinationOutcome& o : cr->fireOutcome) {
                if (fireComputed(o.status.outcome)) {
                    if (!UtilisationOk(o.UfMax)) fireFails = true;
                } else if (v.reason == VerdictReason::None) {
                    v.reason = VerdictReason::FireNotChecked;
                    v.fireReason = o.status.reason;
                    v.fireDecides = true;
                }
            }
        }
    }
    if (fails || fireFails) {
        v.verdict = Verdict::NotOk;
        v.fireDecides = !fails;
        v.reason = VerdictReason::None;
        v.combination = -1;
        v.fireReason = FireReason::None;
    } else {
        v.verdict = v.reason == VerdictReason::None ? Verdict::Ok : Verdict::NotChecked;
    }
    return v;
}

const char* verdictName(Verdict v) {
    switch (v) {
    case Verdict::Ok: return "OK";
    case Verdict::NotOk: return "NOT OK";
    case Verdict::NotChecked: return "not checked";
    case Verdict::Refused: return "refused";
    }
    return "refused";
}

std::string verdictReasonText(const ColumnVerdict& v, bool nor) {
    switch (v.reason) {
    case VerdictReason::None: return {};
    case VerdictReason::Recalculation: return textFor("verdict.the_recalculation_did_not_complete", nor);
    case VerdictReason::NoTensionStrength:
        return textFor("verdict.the_column_is_in_tension", nor) + std::string(v.materialId);
    case VerdictReason::CombinationNotChecked:
        return textFor("verdict.combination", nor) + std::to_string(v.combination + 1) +
               textFor("verdict.puts_the_column_in_tension", nor) + std::string(v.materialId);
    case VerdictReason::NoCheck: return textFor("verdict.no_check_applies", nor);
    case VerdictReason::FireNotChecked: {
        std::string why = FireReasonText(v.fireReason, nor);
        return textFor("verdict.fire_design_not_checked", nor) + (why.empty() ? std::string() : ": " + why);
    }
    }
    return {};
}

std::string FormatUf(float uf, char sep) {
    if (!std::isfinite(uf)) return "-";
    // A Uf above 1 that would read 1.00 (or one below 0 that would read 0.00) takes the
    // decimals that tell it apart from a proven one.
    static const char* const kPatterns[] = {"0.00", "0.000", "0.0000", "0.00000", "0.000000", "0.0000000"};
    for (const char* p : kPatterns) {
        const double shown = std::strtod(FormatNumber(uf, p, '.').c_str(), nullptr);
        if (!(uf > 1.0f && shown <= 1.0) && !(uf < 0.0f && shown >= 0.0)) return FormatNumber(uf, p, sep);
    }
    return FormatShortest(uf, sep, 9);
}

std::string verdictLine(const ColumnVerdict& v, bool nor, char sep) {
    const std::string head = textFor("verdict.column", nor);
    auto eq = [](const LargestCheck& c) { return std::string(checkName(c.check)); };
    switch (v.verdict) {
    case Verdict::NotOk: {
        const LargestCheck& c = v.fireDecides ? v.fire : v.normal;
        return head + textFor("verdict.not_ok_ec5_eq", nor) + eq(c) + ", Uf = " + FormatUf(c.shown, sep);
    }
    case Verdict::Ok: {
        const LargestCheck& c = v.fireAsked && v.fire.Uf > v.normal.Uf ? v.fire : v.normal;
        return head + textFor("verdict.ok_largest_uf", nor) + FormatUf(c.shown, sep) + textFor("verdict.eq", nor) +
               eq(c) + ")";
    }
    case Verdict::NotChecked: return head + textFor("verdict.not_checked", nor) + verdictReasonText(v, nor);
    case Verdict::Refused: return head + textFor("verdict.not_calculated", nor);
    }
    return head;
}

}  // namespace stavrex
