#include "calc/load_cases.h"

#include <cmath>
#include <limits>
#include <memory>

#include "calc/checks.h"
#include "calc/fire.h"
#include "calc/recalculate.h"

namespace stavrex {
namespace {

RecalcStatus refusedBecause(RecalcReason why) { return {RecalcOutcome::Refused, why}; }

bool rowOk(const LoadCase& c) {
    return static_cast<int>(c.kind) >= 0 && static_cast<int>(c.kind) < kActionKinds && loadValueOk(c.N) &&
           loadValueOk(c.My) && loadValueOk(c.Mz) && loadValueOk(c.Vy) && loadValueOk(c.Vz) && psiOk(c.psi0) &&
           psiOk(c.psi1) && psiOk(c.psi2) && c.loadDurationClass >= 1 && c.loadDurationClass <= 5;
}

bool factorsOk(const ActionFactors& f) {
    return actionFactorOk(f.gammaGsup) && actionFactorOk(f.gammaGinf) && actionFactorOk(f.gammaQ) && f.xi > 0 &&
           f.xi <= 1 && (f.rule == CombinationRule::Eq610 || f.rule == CombinationRule::Eq610ab);
}

// Buffers for the generator and the checks, one set per thread, so that a pass does not
// allocate them again.
struct Buffers {
    CombinationList list;
    CombinationCheck check;
    CombinationList accidental;
};
Buffers& buffers() {
    static thread_local std::unique_ptr<Buffers> b = std::make_unique<Buffers>();
    return *b;
}

// The largest fire utilisation, an unproven one as infinite (the table's ranking).
float largestFireUf(const FireResults& r) {
    static const DesignResults none{};
    return largestCheck(none, r, CheckScope::Fire).Uf;
}

// The fire check in every accidental combination; the governing one is the first that
// could not be checked, else the one with the shortest resistance, then the largest Uf.
void runFireCombinations(DesignState& s, const LoadCaseInputs& lc, CombinationResults& out) {
    Buffers& b = buffers();
    const int n = generateAccidentalCombinations(lc.rows.data(), lc.count, lc.psi1Fire != kFalse, b.accidental);
    out.accidental.assign(b.accidental.begin(), b.accidental.begin() + n);
    out.fireOutcome.assign(static_cast<std::size_t>(n), FireCombinationOutcome{});
    // The accidental combination's loads are the design loads in fire: eta_fi is 1.
    FireInputs in = s.fire;
    in.fireLoadsTyped = kFalse;
    in.eta_fi = 1.0f;
    FireColumn c = fireColumnOf(s);
    FireResults governing;
    for (int i = 0; i < n; ++i) {
        const Combination& k = out.accidental[static_cast<std::size_t>(i)];
        c.N = k.N;
        c.My = k.My;
        c.Mz = k.Mz;
        c.Vy = k.Vy;
        c.Vz = k.Vz;
        FireResults r;
        const FireStatus status = computeFire(in, c, in.t_fire, r);
        FireCombinationOutcome& o = out.fireOutcome[static_cast<std::size_t>(i)];
        o.status = status;
        const bool computed = status.outcome == FireOutcome::Completed || status.outcome == FireOutcome::BurntThrough;
        if (computed) {
            r.resistance = fireResistance(in, c);
            o.resistance = r.resistance;
            o.UfMax = largestFireUf(r);
        } else {
            r.status = status;
            r.resistance = -1;
        }
        bool takes = out.fireGoverning < 0;
        if (!takes) {
            const FireCombinationOutcome& g = out.fireOutcome[static_cast<std::size_t>(out.fireGoverning)];
            const bool gComputed =
                g.status.outcome == FireOutcome::Completed || g.status.outcome == FireOutcome::BurntThrough;
            if (gComputed && !computed)
                takes = true;
            else if (gComputed && computed)
                takes = o.resistance < g.resistance || (o.resistance == g.resistance && o.UfMax > g.UfMax);
        }
        if (takes) {
            out.fireGoverning = i;
            governing = r;
        }
    }
    if (out.fireGoverning >= 0) {
        s.fireResults = governing;
    } else {
        // No accidental combination (no load case): nothing can be checked in fire.
        s.fireResults.status = FireStatus{FireOutcome::Refused, FireReason::None};
        s.fireResults.resistance = -1;
    }
}

}  // namespace

RecalcStatus RecalculateLoadCases(DesignState& s) {
    LoadCaseInputs& lc = s.loadCases;
    RecalcStatus status;
    if (lc.count <= 0 || lc.count > kMaxLoadCases) {
        status = refusedBecause(RecalcReason::NoLoadCases);
    } else {
        bool ok = factorsOk(lc.factors) && codeFactorOk(s.gamma_d);
        for (int i = 0; i < lc.count && ok; ++i) ok = rowOk(lc.rows[static_cast<std::size_t>(i)]);
        if (!ok) status = refusedBecause(RecalcReason::LoadCaseRule);
    }
    if (status.outcome == RecalcOutcome::Refused) {
        s.lastRecalc = status;
        return status;
    }

    // Everything a pass that does not complete must put back.
    const DesignResults before = static_cast<const DesignResults&>(s);
    const FireResults fireBefore = s.fireResults;
    const float N0 = s.N, My0 = s.My, Mz0 = s.Mz, Vy0 = s.Vy, Vz0 = s.Vz;
    const int16_t class0 = s.loadDurationClass;

    Buffers& b = buffers();
    const int n = generateCombinations(lc.rows.data(), lc.count, lc.factors, b.list, s.gamma_d);
    // The fire check has its own combinations: off while the normal ones are checked.
    const int16_t fireOn = s.fire.fireOn;
    s.fire.fireOn = kFalse;
    checkCombinations(s, b.list, n, b.check);
    s.fire.fireOn = fireOn;

    status = s.lastRecalc;
    if (b.check.governing < 0 || !status.ok()) {
        static_cast<DesignResults&>(s) = before;
        s.fireResults = fireBefore;
        s.N = N0;
        s.My = My0;
        s.Mz = Mz0;
        s.Vy = Vy0;
        s.Vz = Vz0;
        s.loadDurationClass = class0;
        if (b.check.governing < 0) status = refusedBecause(RecalcReason::NoLoadCases);
        s.lastRecalc = status;
        return status;
    }

    // The results of the last pass are filled again while no copy of the state shares
    // them, so that a recalculation with load cases does not allocate.
    std::shared_ptr<CombinationResults> results;
    if (s.combinations && s.combinations.use_count() == 1) {
        results = std::const_pointer_cast<CombinationResults>(std::move(s.combinations));
        results->accidental.clear();
        results->fireOutcome.clear();
        results->fireGoverning = -1;
    } else {
        results = std::make_shared<CombinationResults>();
    }
    results->list.assign(b.list.begin(), b.list.begin() + n);
    results->outcome.assign(b.check.outcome.begin(), b.check.outcome.begin() + n);
    results->governing = b.check.governing;
    if (fireOn != kFalse) {
        runFireCombinations(s, lc, *results);
    } else {
        s.fireResults.status = FireStatus{FireOutcome::Off, FireReason::None};
        s.fireResults.resistance = -1;
    }
    s.combinations = std::move(results);
    return status;
}

void SetUseLoadCases(DesignState& s, bool use) {
    LoadCaseInputs& lc = s.loadCases;
    const bool now = lc.useLoadCases != kFalse;
    if (use == now) return;
    if (use) {
        lc.designN = s.N;
        lc.designMy = s.My;
        lc.designMz = s.Mz;
        lc.designVy = s.Vy;
        lc.designVz = s.Vz;
        lc.designClass = s.loadDurationClass;
        lc.useLoadCases = kTrue;
    } else {
        s.N = lc.designN;
        s.My = lc.designMy;
        s.Mz = lc.designMz;
        s.Vy = lc.designVy;
        s.Vz = lc.designVz;
        s.loadDurationClass = lc.designClass;
        lc.useLoadCases = kFalse;
        s.combinations.reset();
    }
}

const Combination* governingCombination(const DesignState& s) {
    if (s.loadCases.useLoadCases == kFalse || !s.combinations || s.combinations->governing < 0) return nullptr;
    return &s.combinations->list[static_cast<std::size_t>(s.combinations->governing)];
}

}  // namespace stavrex
