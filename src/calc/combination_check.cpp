#include "calc/combination_check.h"

#include <cmath>
#include <limits>

#include "calc/recalculate.h"

namespace stavrex {
namespace {

void consider(LargestCheck& best, CheckId id, float Uf) {
    // A negative or non-finite utilisation proves nothing: it governs.
    const float u = (std::isfinite(Uf) && Uf >= 0) ? Uf : std::numeric_limits<float>::infinity();
    if (best.check == CheckId::None || u > best.Uf) best = {id, u};
}

void apply(DesignState& s, const Combination& c) {
    s.N = c.N;
    s.My = c.My;
    s.Mz = c.Mz;
    s.loadDurationClass = c.loadDurationClass;
}

}  // namespace

std::string_view checkName(CheckId id) {
    switch (id) {
    case CheckId::Eq619: return "6.19";
    case CheckId::Eq620: return "6.20";
    case CheckId::Eq623: return "6.23";
    case CheckId::Eq624: return "6.24";
    case CheckId::Eq63Top: return "6.3 top";
    case CheckId::Eq63Base: return "6.3 base";
    case CheckId::Eq635: return "6.35";
    case CheckId::None: break;
    }
    return {};
}

LargestCheck largestCheck(const DesignResults& r) {
    LargestCheck best;
    if (r.memberGroup == MemberGroup::Eq619_620) {
        consider(best, CheckId::Eq619, r.Uf_619);
        consider(best, CheckId::Eq620, r.Uf_620);
    } else if (r.memberGroup == MemberGroup::Eq623_624) {
        consider(best, CheckId::Eq623, r.Uf_623);
        consider(best, CheckId::Eq624, r.Uf_624);
    } else {
        return best;
    }
    consider(best, CheckId::Eq63Top, r.Uf_top);
    consider(best, CheckId::Eq63Base, r.Uf_bunn);
    if (r.ltbCheckComputed) consider(best, CheckId::Eq635, r.Uf_635);
    return best;
}

void checkCombinations(DesignState& s, const CombinationList& list, int count, CombinationCheck& out) {
    out.count = count < 0 ? 0 : (count > kMaxCombinations ? kMaxCombinations : count);
    out.governing = -1;
    for (int i = 0; i < out.count; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        apply(s, list[k]);
        CombinationOutcome& o = out.outcome[k];
        o.status = recalculateDesignLoads(s);
        o.kmod = o.status.ok() ? s.kmod : 0;
        o.largest = o.status.ok() ? largestCheck(s) : LargestCheck{CheckId::None, 0};
        if (out.governing >= 0 && !out.outcome[static_cast<std::size_t>(out.governing)].status.ok()) continue;
        if (!o.status.ok() || out.governing < 0 ||
            o.largest.Uf > out.outcome[static_cast<std::size_t>(out.governing)].largest.Uf)
            out.governing = i;
    }
    if (out.governing >= 0 && out.governing != out.count - 1) {
        apply(s, list[static_cast<std::size_t>(out.governing)]);
        recalculateDesignLoads(s);
    }
}

}  // namespace stavrex
