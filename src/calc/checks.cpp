#include "calc/checks.h"

#include <limits>

namespace stavrex {
const CheckRow& checkRow(CheckId id) {
    for (const CheckRow& row : kCheckTable)
        if (row.id == id) return row;
    return kCheckTable.front();  // None has no row; callers ask only for ids of the table
}

std::string_view checkName(CheckId id) { return id == CheckId::None ? std::string_view() : checkRow(id).name; }

namespace {
template <CheckScope Scope>
LargestCheck largestOf(const DesignResults& normal, const FireResults& fire) {
    LargestCheck best;
    forEachCheck<Scope>(normal, fire, [&best](const CheckRow& row, const CheckValues& v) {
        const float u = rankingUf(v.Uf);
        if (best.check == CheckId::None || u > best.Uf) best = {row.id, u, v.Uf};
    });
    return best;
}
const FireResults kNoFire{};
}  // namespace

LargestCheck largestCheck(const DesignResults& normal, const FireResults& fire, CheckScope scope) {
    switch (scope) {
    case CheckScope::Normal: return largestOf<CheckScope::Normal>(normal, fire);
    case CheckScope::Fire: return largestOf<CheckScope::Fire>(normal, fire);
    case CheckScope::All: break;
    }
    return largestOf<CheckScope::All>(normal, fire);
}

LargestCheck largestCheck(const DesignResults& r) { return largestOf<CheckScope::Normal>(r, kNoFire); }

}  // namespace stavrex
