#include "calc/combination_check.h"

#include "calc/column_pass.h"
#include "calc/load_effects.h"
#include "calc/recalculate.h"

namespace stavrex {
namespace {

void apply(DesignState& s, const Combination& c) {
    const LoadEffects e = designEffects(c.N, c.My, c.Mz, c.Vy, c.Vz);
    s.N = e.N;
    s.My = e.My;
    s.Mz = e.Mz;
    s.Vy = e.Vy;
    s.Vz = e.Vz;
    s.loadDurationClass = c.loadDurationClass;
}

}  // namespace

void checkCombinations(DesignState& s, const CombinationList& list, int count, CombinationCheck& out) {
    out.count = count < 0 ? 0 : (count > kMaxCombinations ? kMaxCombinations : count);
    out.governing = -1;
    if (out.count == 0) return;
    // The column's steps that no load changes are made once for all the combinations.
    ColumnRecalculation column(s);
    for (int i = 0; i < out.count; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        apply(s, list[k]);
        CombinationOutcome& o = out.outcome[k];
        o.status = column.recalculate(s);
        o.kmod = o.status.ok() ? s.kmod : 0;
        o.largest = o.status.ok() ? largestCheck(s) : LargestCheck{};
        if (out.governing >= 0 && !out.outcome[static_cast<std::size_t>(out.governing)].status.ok()) continue;
        if (!o.status.ok() || out.governing < 0 ||
            o.largest.Uf > out.outcome[static_cast<std::size_t>(out.governing)].largest.Uf)
            out.governing = i;
    }
    if (out.governing >= 0 && out.governing != out.count - 1) {
        apply(s, list[static_cast<std::size_t>(out.governing)]);
        column.recalculate(s);
    }
}

}  // namespace stavrex
