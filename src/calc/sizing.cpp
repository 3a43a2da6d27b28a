#include "calc/sizing.h"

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

CandidateCheck checkAsEntered(DesignState& s) {
    CandidateCheck c;
    c.checked = recalculate(s).ok();
    if (c.checked) c.largest = largestCheck(s);
    return c;
}

bool lighterThan(const SizingCandidate& a, std::size_t ia, const SizingCandidate& b, std::size_t ib) {
    if (a.massPerMetre != b.massPerMetre) return a.massPerMetre < b.massPerMetre;
    const float da = sectionDepth(a.size), db = sectionDepth(b.size);
    if (da != db) return da < db;
    return ia < ib;
}

}  // namespace stavrex
