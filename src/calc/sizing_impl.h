#pragma once
// The template part of sizing.h.
#include <algorithm>
#include <utility>

#include "calc/recalculate.h"

namespace stavrex {

template <typename Check>
SizingResult findSections(DesignState& s, const std::vector<SectionSize>& sizes, const std::vector<int16_t>& materials,
                          int count, Check check) {
    SizingResult out;
    const DesignInputs entered = static_cast<const DesignInputs&>(s);
    std::vector<std::pair<SizingCandidate, std::size_t>> passing;
    std::size_t order = 0;
    for (int16_t m : materials) {
        if (m < 0 || m > s.matLast || m >= kMaterialSlots) continue;
        const MaterialRecord& mat = std::as_const(s.materials)[static_cast<std::size_t>(m)];
        for (const SectionSize& size : sizes) {
            ++order;
            if (size.family != mat.Type) continue;
            if (!size.circle && size.b > size.h) continue;
            SizingCandidate c;
            c.material = m;
            c.size = size;
            applyCandidate(s, m, size, entered.noLTB);
            c.check = check(s);
            out.anyChecked = true;
            ++out.candidates;
            if (!c.check.checked) continue;
            c.massPerMetre = massPerMetre(s.A, s.dens);
            if (c.passes()) {
                passing.emplace_back(c, order);
            } else if (!out.hasBestFailing || c.check.Uf < out.bestFailing.check.Uf) {
                out.bestFailing = c;
                out.hasBestFailing = true;
            }
        }
    }
    out.passingTotal = static_cast<int>(passing.size());
    std::stable_sort(passing.begin(), passing.end(),
                     [](const auto& a, const auto& b) { return lighterThan(a.first, a.second, b.first, b.second); });
    for (std::size_t i = 0; i < passing.size() && static_cast<int>(i) < count; ++i)
        out.passing.push_back(passing[i].first);
    static_cast<DesignInputs&>(s) = entered;
    recalculate(s);
    return out;
}

}  // namespace stavrex
