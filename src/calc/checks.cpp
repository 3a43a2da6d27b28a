#include "calc/checks.h"

#include <limits>

namespace stavrex {
const CheckRow& checkRow(CheckId id) {
    for (const CheckRow& row : kCheckTable)
        if (row.id == id) return row;
    return kCheckTable.front();  // None has no row; callers ask only for ids of the table
}

std::string_view checkName(CheckId id) { return id == CheckId::None ? std::string_view() : checkRow(id).name; }

LargestCheck largestCheck(const DesignResults& normal, const FireResults& fire, CheckScope scope) {
    LargestCheck best;
    forEachCheck(normal, fire, scope, [&best](const CheckRow& row, const CheckValues& v) {
        const float u = rankingUf(v.Uf);
        if (best.check == CheckId::None || u > best.Uf) best = {row.id, u, v.Uf};
    });
    return best;
}

LargestCheck largestCheck(const DesignResults& r) {
    static const FireResults none{};
    return largestCheck(r, none, CheckScope::Normal);
}

}  // namespace stavrex
