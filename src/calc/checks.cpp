#include "calc/checks.h"

#include <limits>
#include <string>

#include "calc/texts.h"

namespace stavrex {
const CheckRow& checkRow(CheckId id) {
    for (const CheckRow& row : kCheckTable)
        if (row.id == id) return row;
    return kCheckTable.front();  // None has no row; callers ask only for ids of the table
}

std::string_view checkName(CheckId id) { return id == CheckId::None ? std::string_view() : checkRow(id).name; }

std::string checkNameIn(std::string_view name, bool norwegian) {
    static constexpr const char* kWords[] = {"check.top", "check.base", "check.fire"};
    std::string out;
    std::size_t from = 0;
    while (from <= name.size()) {
        std::size_t end = name.find(' ', from);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view word = name.substr(from, end - from);
        std::string shown(word);
        for (const char* key : kWords)
            if (word == textFor(key, false)) shown = textFor(key, norwegian);
        out += (from == 0 ? "" : " ") + shown;
        from = end + 1;
    }
    return out;
}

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
