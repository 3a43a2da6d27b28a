#pragma once
// Finding the lightest section that passes: every available section of a material's
// family is put into the column as entered and checked in full; the passing ones are
// ranked by mass per metre (area x density), then by depth.
//
// The check of one candidate is the caller's (a recalculation, every load combination,
// the fire check), so that the search counts every check the column has.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calc/combination_check.h"
#include "calc/design_state.h"

namespace stavrex {

// One produced section: a rectangle b x h or a circle of diameter d (mm), for the
// material Type `family` ("T", "L", "Ke", ...).
struct SectionSize {
    std::string family;
    bool circle = false;
    float b = 0, h = 0, d = 0;
};

// What the caller's check says of the column as it stands in the state.
struct CandidateCheck {
    bool checked = false;        // every check could be computed
    std::string_view governing;  // the check with the largest Uf: "6.23", "6.3 top", "6.23 fire" ...
    float Uf = 0;                // its utilisation; infinity when one is not finite or negative
    int resistanceMinutes = -1;  // fire resistance (minutes), -1 without fire design
    bool proven = false;         // the column's verdict is OK (calc/verdict.h)
};

struct SizingCandidate {
    int16_t material = -1;  // index in the material table
    SectionSize size;
    float massPerMetre = 0;  // kg/m
    CandidateCheck check;
    bool passes() const { return check.checked && check.proven; }
};

struct SizingResult {
    std::vector<SizingCandidate> passing;  // lightest first, at most `count`
    bool anyChecked = false;               // some candidate existed for the materials
    int candidates = 0;                    // candidates put into the column
    int passingTotal = 0;                  // of them, those that pass (passing holds the first `count`)
    SizingCandidate bestFailing;           // the failing candidate with the smallest Uf, when none passes
    bool hasBestFailing = false;
};

// The checks that a search of the column as entered makes, in words for its banner:
// "member, bearing at top and base, lateral torsional buckling of rectangles, shear, every
// load combination, fire R60" (Norwegian: "stav, opplagertrykk i topp og bunn, ...") — the
// bearing only where the column is in compression, lateral torsional buckling unless it is
// switched off, shear where a shear force is given.
std::string sizingChecksText(const DesignState& s, bool norwegian);

// Mass per metre (kg/m) of a section of area A (mm2) and density dens (kg/m3).
inline float massPerMetre(float A, float dens) { return static_cast<float>(static_cast<double>(A) * dens / 1e6); }

// Depth used to break ties of mass: h for a rectangle, d for a circle.
inline float sectionDepth(const SectionSize& s) { return s.circle ? s.d : s.h; }

// Puts the material and the section of a candidate into s (the other inputs stay). A
// circle is never checked for lateral torsional buckling, as in the window; a rectangle
// takes `noLTBOfRectangle`, the engineer's choice.
void applyCandidate(DesignState& s, int16_t material, const SectionSize& size, int16_t noLTBOfRectangle);

// The check of the column as entered: one recalculation (every load combination when
// load cases are used) and the largest of its checks: the member check, the bearing at
// top and base, lateral torsional buckling and, with fire design on, the fire checks
// with the fire resistance. A column that is refused, or whose fire check is refused
// or faults, is not checked; burnt through, it fails in fire.
CandidateCheck checkAsEntered(DesignState& s);

// Searches sizes for each of materials (indices into s's material table): every size
// whose family is the material's Type, rectangles with b > h left out. `check` is
// called on s with the candidate put in and returns its verdict. s is put back to the
// inputs it had and recalculated once at the end. At most `count` passing candidates
// are kept, ranked by mass per metre, then depth, then the order of the table.
template <typename Check>
SizingResult findSections(DesignState& s, const std::vector<SectionSize>& sizes, const std::vector<int16_t>& materials,
                          int count, Check check);

// The ranking rule: lighter first, then shallower, then the earlier in the table.
bool lighterThan(const SizingCandidate& a, std::size_t ia, const SizingCandidate& b, std::size_t ib);

}  // namespace stavrex

#include "calc/sizing_impl.h"
