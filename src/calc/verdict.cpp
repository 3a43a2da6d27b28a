#include "calc/verdict.h"

#include <cmath>
#include <cstdlib>

#include "calc/fire.h"
#include "calc/load_cases.h"
#include "calc/number_format.h"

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
    case VerdictReason::Recalculation:
        return nor ? "beregningen ble ikke fullført" : "the recalculation did not complete";
    case VerdictReason::NoTensionStrength:
        return (nor ? "søylen er i strekk, og materialtabellen har ingen f_t,0,k for "
                    : "the column is in tension and the material table holds no f_t,0,k for ") +
               std::string(v.materialId);
    case VerdictReason::CombinationNotChecked:
        return (nor ? "kombinasjon " : "combination ") + std::to_string(v.combination + 1) +
               (nor ? " setter søylen i strekk, og materialtabellen har ingen f_t,0,k for "
                    : " puts the column in tension and the material table holds no f_t,0,k for ") +
               std::string(v.materialId);
    case VerdictReason::NoCheck: return nor ? "ingen kontroll gjelder" : "no check applies";
    case VerdictReason::FireNotChecked: {
        std::string why = FireReasonText(v.fireReason, nor);
        return (nor ? "brannkontrollen er ikke gjort" : "fire design not checked") +
               (why.empty() ? std::string() : ": " + why);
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
    const std::string head = nor ? "Søyle: " : "Column: ";
    auto eq = [](const LargestCheck& c) { return std::string(checkName(c.check)); };
    switch (v.verdict) {
    case Verdict::NotOk: {
        const LargestCheck& c = v.fireDecides ? v.fire : v.normal;
        return head + (nor ? "IKKE OK, EC5 lign. " : "NOT OK, EC5 Eq. ") + eq(c) + ", Uf = " + FormatUf(c.shown, sep);
    }
    case Verdict::Ok: {
        const LargestCheck& c = v.fireAsked && v.fire.Uf > v.normal.Uf ? v.fire : v.normal;
        return head + (nor ? "OK, største Uf " : "OK, largest Uf ") + FormatUf(c.shown, sep) +
               (nor ? " (lign. " : " (Eq. ") + eq(c) + ")";
    }
    case Verdict::NotChecked: return head + (nor ? "ikke kontrollert, " : "not checked, ") + verdictReasonText(v, nor);
    case Verdict::Refused: return head + (nor ? "ikke beregnet" : "not calculated");
    }
    return head;
}

}  // namespace stavrex
