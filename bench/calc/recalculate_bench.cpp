// One recalculation of the default project and of a circular column. The global
// operator new is counted: the recalculation must not allocate, and the benchmark
// reports an error if it does.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "../../tests/calc/material_fixture.h"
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

BENCHMARK(BM_RecalculateDefaultProject);
BENCHMARK(BM_RecalculateCircle);

}  // namespace
