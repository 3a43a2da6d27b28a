// One recalculation of the default project and of a circular column, against the bare
// arithmetic of the same check (bare_arithmetic.h); one load combination against a bare
// column. The global operator new is counted: the recalculation must not allocate, and
// the benchmark reports an error if it does.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "../../tests/calc/material_fixture.h"
#include "bare_arithmetic.h"
#include "calc/combination_check.h"
#include "calc/fire.h"
#include "calc/load_cases.h"
#include "calc/recalculate.h"

namespace {
std::atomic<long> gAllocations{0};
}

// The replacements pair malloc with free on purpose; GCC cannot see that they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

void runRecalculation(benchmark::State& st, stavrex::DesignState s) {
    if (!stavrex::recalculate(s).ok()) {
        st.SkipWithError("recalculation did not complete");
        return;
    }
    const long before = gAllocations.load();
    for (auto _ : st) {
        benchmark::DoNotOptimize(s);
        stavrex::RecalcStatus r = stavrex::recalculate(s);
        benchmark::DoNotOptimize(r);
        benchmark::ClobberMemory();
    }
    const long allocations = gAllocations.load() - before;
    st.counters["allocations"] = static_cast<double>(allocations);
    if (allocations != 0) st.SkipWithError("the recalculation allocated on the heap");
}

void BM_RecalculateDefaultProject(benchmark::State& st) { runRecalculation(st, stavrex::testing::defaultProject()); }

void BM_RecalculateCircle(benchmark::State& st) {
    stavrex::DesignState s = stavrex::testing::defaultProject();
    s.sectionType = "Tube";
    runRecalculation(st, s);
}

// Fire design, EN 1995-1-2: the glulam column of the manual's worked example (GL30C
// 140 x 270 mm in place of GL24H, 3 m, N 100 kN, My 5 kNm) at R30.
stavrex::DesignState fireProject() {
    stavrex::DesignState s = stavrex::testing::defaultProject();
    s.matCol = stavrex::testing::kGL30C;
    s.b = 140;
    s.h = 270;
    s.Ly = s.Lz = s.L_vipp = 3;
    s.N = 100;
    s.My = 5;
    s.fire.fireOn = stavrex::kTrue;
    s.fire.t_fire = 30;
    return s;
}

// The same column without fire design, measured in the same run as the two below.
void BM_RecalculateFireColumnFireOff(benchmark::State& st) {
    stavrex::DesignState s = fireProject();
    s.fire.fireOn = stavrex::kFalse;
    runRecalculation(st, s);
}

// The whole recalculation with fire design on: the normal check, the fire check at 30
// minutes and the fire resistance search.
void BM_RecalculateFireColumnFireOn(benchmark::State& st) {
    stavrex::DesignState s = fireProject();
    stavrex::DesignState probe = s;
    if (!stavrex::recalculate(probe).ok() || probe.fireResults.status.outcome != stavrex::FireOutcome::Completed ||
        probe.fireResults.resistance <= 0) {
        st.SkipWithError("the fire check did not complete");
        return;
    }
    runRecalculation(st, s);
}

// The fire check alone at 30 minutes, from the values of a completed normal check: what
// fire design adds to a recalculation besides the resistance search.
void BM_FireCheck(benchmark::State& st) {
    stavrex::DesignState s = fireProject();
    if (!stavrex::recalculate(s).ok()) {
        st.SkipWithError("recalculation did not complete");
        return;
    }
    for (auto _ : st) {
        benchmark::DoNotOptimize(s);
        stavrex::FireColumn c = stavrex::fireColumnOf(s);
        stavrex::FireResults r;
        stavrex::computeFire(s.fire, c, s.fire.t_fire, r);
        benchmark::DoNotOptimize(r);
        benchmark::ClobberMemory();
    }
}

// The fire resistance search alone (the largest passing whole minute up to 240).
void BM_FireResistanceSearch(benchmark::State& st) {
    stavrex::DesignState s = fireProject();
    if (!stavrex::recalculate(s).ok()) {
        st.SkipWithError("recalculation did not complete");
        return;
    }
    const stavrex::FireColumn c = stavrex::fireColumnOf(s);
    int16_t minutes = 0;
    for (auto _ : st) {
        benchmark::DoNotOptimize(c);
        minutes = stavrex::fireResistance(s.fire, c);
        benchmark::DoNotOptimize(minutes);
    }
    st.counters["minutes"] = minutes;
    if (minutes <= 0) st.SkipWithError("no fire resistance found");
}

// The default column checked in every EN 1990 combination of four load cases (G,
// imposed B, snow, wind); with Arg 1 also the fire check (R30) in every accidental
// combination with its fire resistance. From the second pass on nothing is allocated.
void BM_RecalculateFourLoadCases(benchmark::State& st) {
    using namespace stavrex;
    DesignState s = testing::defaultProject();
    SetUseLoadCases(s, true);
    const LoadCase cases[] = {
        makeLoadCase(ActionKind::Permanent, "G", 4, 0.5f, 0), makeLoadCase(ActionKind::ImposedB, "B", 2, 0.3f, 0),
        makeLoadCase(ActionKind::Snow, "snow", 3, 0.2f, 0), makeLoadCase(ActionKind::Wind, "wind", 0.5f, 0.6f, 0.1f)};
    for (std::size_t i = 0; i < 4; ++i) s.loadCases.rows[i] = cases[i];
    s.loadCases.count = 4;
    s.fire.fireOn = st.range(0) ? kTrue : kFalse;
    s.fire.t_fire = 30;
    DesignState probe = s;
    if (!recalculate(probe).ok() || !probe.combinations || probe.combinations->list.empty() ||
        (st.range(0) && probe.fireResults.resistance <= 0)) {
        st.SkipWithError("the load cases were not checked");
        return;
    }
    st.counters["combinations"] = static_cast<double>(probe.combinations->list.size());
    runRecalculation(st, s);
}

// The yardstick of BM_RecalculateDefaultProject: the same arithmetic on plain values
// (bare_arithmetic.h). Arg 1 forms the size factors' two powers on every pass, Arg 0
// takes them as known, as the recalculation of an unchanged section does (its size
// factors are kept per thread). The results must be the recalculation's, else the run
// fails.
void BM_BareArithmeticDefaultProject(benchmark::State& st) {
    using stavrex::bench::BareInputs;
    using stavrex::bench::BareResults;
    stavrex::DesignState s = stavrex::testing::defaultProject();
    if (!stavrex::recalculate(s).ok()) {
        st.SkipWithError("recalculation did not complete");
        return;
    }
    BareInputs in{s.b,  s.h,        s.Ly,        s.Lz,   s.beta_y, s.beta_z, s.L_vipp, s.lef_factor, s.N,     s.My,
                  s.Mz, s.kc90_top, s.kc90_bunn, s.ksys, s.kmod,   s.gammaM, s.fmk,    s.fc0k,       s.fc90k, s.E0_05};
    BareResults r{};
    stavrex::bench::bareDefaultProjectCheck<true>(in, r);
    if (r.Uf_623 != s.Uf_623 || r.Uf_624 != s.Uf_624 || r.Uf_635 != s.Uf_635 || r.Uf_top != s.Uf_top ||
        r.kcrit != s.kcrit || r.kc_z != s.kc_z || s.memberGroup != stavrex::MemberGroup::Eq623_624) {
        st.SkipWithError("the bare arithmetic is not the recalculation's");
        return;
    }
    const bool sizeFactors = st.range(0) != 0;
    for (auto _ : st) {
        benchmark::DoNotOptimize(in);
        if (sizeFactors)
            stavrex::bench::bareDefaultProjectCheck<true>(in, r);
        else
            stavrex::bench::bareDefaultProjectCheck<false>(in, r);
        benchmark::DoNotOptimize(r);
        benchmark::ClobberMemory();
    }
}

// One load combination against a bare column (BM_RecalculateDefaultProject): the default
// column checked in every EN 1990 combination of four load cases by checkCombinations,
// the time per combination in the counter "per_combination".
void BM_OneCombination(benchmark::State& st) {
    using namespace stavrex;
    DesignState s = testing::defaultProject();
    const LoadCase cases[] = {
        makeLoadCase(ActionKind::Permanent, "G", 4, 0.5f, 0), makeLoadCase(ActionKind::ImposedB, "B", 2, 0.3f, 0),
        makeLoadCase(ActionKind::Snow, "snow", 3, 0.2f, 0), makeLoadCase(ActionKind::Wind, "wind", 0.5f, 0.6f, 0.1f)};
    auto list = std::make_unique<CombinationList>();
    auto check = std::make_unique<CombinationCheck>();
    const int n = generateCombinations(cases, 4, ActionFactors{}, *list);
    checkCombinations(s, *list, n, *check);
    if (n <= 0 || check->governing < 0 || !s.lastRecalc.ok()) {
        st.SkipWithError("no combination was checked");
        return;
    }
    const long before = gAllocations.load();
    for (auto _ : st) {
        benchmark::DoNotOptimize(s);
        checkCombinations(s, *list, n, *check);
        benchmark::DoNotOptimize(check->governing);
        benchmark::ClobberMemory();
    }
    const long allocations = gAllocations.load() - before;
    st.counters["combinations"] = n;
    st.counters["per_combination"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    st.counters["allocations"] = static_cast<double>(allocations);
    if (allocations != 0) st.SkipWithError("checking the combinations allocated on the heap");
}

BENCHMARK(BM_RecalculateDefaultProject);
BENCHMARK(BM_BareArithmeticDefaultProject)->Arg(0)->Arg(1);
BENCHMARK(BM_OneCombination);
BENCHMARK(BM_RecalculateCircle);
BENCHMARK(BM_RecalculateFireColumnFireOff);
BENCHMARK(BM_RecalculateFireColumnFireOn);
BENCHMARK(BM_FireCheck);
BENCHMARK(BM_FireResistanceSearch);
BENCHMARK(BM_RecalculateFourLoadCases)->Arg(0)->Arg(1);

}  // namespace
