#include "calc/sizing.h"

#include <cmath>
#include <limits>

#include "calc/fire.h"
#include "calc/load_cases.h"
#include "calc/recalculate.h"

namespace stavrex {

void applyCandidate(DesignState& s, int16_t material, const SectionSize& size, int16_t noLTBOfRectangle) {
    s.matCol = material;
    if (size.circle) {
        s.sectionType = "Tube";
        s.d = size.d;
        s.noLTB = kTrue;
    } else {
        s.sectionType = "Firk";
        s.b = size.b;
        s.h = size.h;
        s.noLTB = noLTBOfRectangle;
    }
}

namespace {

// A utilisation that is negative or not finite proves nothing: it governs.
float governingValue(float Uf) { return (std::isfinite(Uf) && Uf >= 0) ? Uf : std::numeric_limits<float>::infinity(); }

}  // namespace

CandidateCheck checkAsEntered(DesignState& s) {
    CandidateCheck c;
    if (!recalculate(s).ok()) return c;
    const LargestCheck normal = largestCheck(s);
    if (normal.check == CheckId::None) return c;
    c.governing = checkName(normal.check);
    c.Uf = normal.Uf;
    if (s.fire.fireOn == kFalse) {
        c.checked = true;
        return c;
    }
    // With load cases the state holds the fire check of the governing accidental combination.
    const FireResults& fire = s.fireResults;
    if (fire.status.outcome != FireOutcome::Completed && fire.status.outcome != FireOutcome::BurntThrough) return c;
    FireCheckLine lines[3];
    const int n = fireChecks(fire, lines);
    if (n == 0) return c;
    for (int i = 0; i < n; ++i) {
        const float u = governingValue(lines[i].Uf);
        if (u > c.Uf) {
            c.Uf = u;
            c.governing = lines[i].equation;
        }
    }
    // The governing accidental combination has the shortest resistance, so it fails
    // whenever another does; the largest fire utilisation of them all is the one shown.
    if (s.loadCases.useLoadCases != kFalse && s.combinations) {
        for (const FireCombinationOutcome& o : s.combinations->fireOutcome) {
            if (o.status.outcome != FireOutcome::Completed && o.status.outcome != FireOutcome::BurntThrough) return c;
            if (o.UfMax > c.Uf) {
                c.Uf = o.UfMax;
                if (const char* g = fireGoverningCheck(fire)) c.governing = g;
            }
        }
    }
    c.resistanceMinutes = fire.resistance;
    c.checked = true;
    return c;
}

bool lighterThan(const SizingCandidate& a, std::size_t ia, const SizingCandidate& b, std::size_t ib) {
    if (a.massPerMetre != b.massPerMetre) return a.massPerMetre < b.massPerMetre;
    const float da = sectionDepth(a.size), db = sectionDepth(b.size);
    if (da != db) return da < db;
    return ia < ib;
}

}  // namespace stavrex
