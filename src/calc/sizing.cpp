#include "calc/sizing.h"

#include <cmath>
#include <limits>

#include "calc/fire.h"
#include "calc/number_format.h"
#include "calc/load_cases.h"
#include "calc/recalculate.h"
#include "calc/texts.h"
#include "calc/verdict.h"

namespace stavrex {

void applyCandidate(DesignState& s, int16_t material, const SectionSize& size, int16_t noLTBOfRectangle) {
    s.matCol = material;
    if (size.circle) {
        s.sectionType = "Tube";
        s.d = size.d;
    } else {
        s.sectionType = "Firk";
        s.b = size.b;
        s.h = size.h;
        s.noLTB = noLTBOfRectangle;
    }
}

CandidateCheck checkAsEntered(DesignState& s) {
    CandidateCheck c;
    recalculate(s);
    // The one verdict of the column: a section is offered only when it is proven.
    const ColumnVerdict v = columnVerdict(s);
    if (v.verdict == Verdict::Refused || v.verdict == Verdict::NotChecked) return c;
    const LargestCheck& g = v.fireAsked && v.fire.Uf > v.normal.Uf ? v.fire : v.normal;
    c.governing = checkName(g.check);
    c.Uf = g.Uf;
    // The governing accidental combination has the shortest resistance; the largest fire
    // utilisation of them all is the one shown.
    if (v.fireAsked && s.loadCases.useLoadCases != kFalse && s.combinations) {
        for (const FireCombinationOutcome& o : s.combinations->fireOutcome) {
            if (rankingUf(o.UfMax) > c.Uf) {
                c.Uf = rankingUf(o.UfMax);
                c.governing = checkName(v.fire.check);
            }
        }
    }
    c.resistanceMinutes = v.fireAsked ? s.fireResults.resistance : -1;
    c.checked = true;
    c.proven = v.ok();
    return c;
}

std::string sizingChecksText(const DesignState& s, bool nor) {
    const bool cases = s.loadCases.useLoadCases != kFalse;
    bool compression = !cases && s.N > 0;
    bool shear = !cases && (s.Vy != 0 || s.Vz != 0);
    for (int i = 0; cases && i < s.loadCases.count && i < kMaxLoadCases; ++i) {
        const LoadCase& c = s.loadCases.rows[static_cast<std::size_t>(i)];
        compression = compression || c.N > 0;
        shear = shear || c.Vy != 0 || c.Vz != 0;
    }
    std::string t = textFor("sizing.member", nor);
    if (compression) t += textFor("sizing.bearing_at_top_and_base", nor);
    if (s.noLTB == kFalse) t += textFor("sizing.lateral_torsional_buckling_of_rectangles", nor);
    if (shear) t += textFor("sizing.shear", nor);
    if (cases) t += textFor("sizing.every_load_combination", nor);
    if (s.fire.fireOn != kFalse) t += textFor("sizing.fire_r", nor) + FormatNumber(s.fire.t_fire, "0");
    return t;
}

bool lighterThan(const SizingCandidate& a, std::size_t ia, const SizingCandidate& b, std::size_t ib) {
    if (a.massPerMetre != b.massPerMetre) return a.massPerMetre < b.massPerMetre;
    const float da = sectionDepth(a.size), db = sectionDepth(b.size);
    if (da != db) return da < db;
    return ia < ib;
}

}  // namespace stavrex
