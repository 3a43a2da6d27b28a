// Checking the default column in every EN 1990 combination of four load cases (G,
// imposed B, snow, wind), and searching the whole shipped table of sections for one
// material, with the design loads and with the four load cases and the fire check. Each benchmark fails instead of
// printing a figure when its work did not complete.
#include <benchmark/benchmark.h>

#include <QString>
#include <memory>

#include "../../tests/calc/material_fixture.h"
#include "calc/combination_check.h"
#include "calc/combinations.h"
#include "calc/load_cases.h"
#include "calc/recalculate.h"
#include "calc/sizing.h"
#include "files/section_file.h"

namespace {

using namespace stavrex;

const LoadCase kFourCases[] = {
    makeLoadCase(ActionKind::Permanent, "G", 4, 0.5f, 0), makeLoadCase(ActionKind::ImposedB, "B", 2, 0.3f, 0),
    makeLoadCase(ActionKind::Snow, "snow", 3, 0.2f, 0), makeLoadCase(ActionKind::Wind, "wind", 0.5f, 0.6f, 0.1f)};

void BM_CombinationsFourLoadCases(benchmark::State& st) {
    DesignState s = testing::defaultProject();
    auto list = std::make_unique<CombinationList>();
    auto check = std::make_unique<CombinationCheck>();
    ActionFactors f;
    f.rule = st.range(0) ? CombinationRule::Eq610ab : CombinationRule::Eq610;
    int n = 0;
    for (auto _ : st) {
        n = generateCombinations(kFourCases, 4, f, *list);
        checkCombinations(s, *list, n, *check);
        benchmark::DoNotOptimize(check->governing);
    }
    if (check->governing < 0 || !s.lastRecalc.ok()) st.SkipWithError("no combination was checked");
    st.counters["combinations"] = n;
}
BENCHMARK(BM_CombinationsFourLoadCases)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The whole recalculation with the four load cases as the window runs it: every
// combination, the governing one into the state, and with Arg 1 the fire check (R60)
// in every accidental combination with its fire resistance.
void BM_RecalculateFourLoadCases(benchmark::State& st) {
    DesignState s = testing::defaultProject();
    SetUseLoadCases(s, true);
    for (int i = 0; i < 4; ++i) s.loadCases.rows[static_cast<std::size_t>(i)] = kFourCases[i];
    s.loadCases.count = 4;
    s.fire.fireOn = st.range(0) ? kTrue : kFalse;
    for (auto _ : st) {
        RecalcStatus r = recalculate(s);
        benchmark::DoNotOptimize(r);
    }
    if (!s.lastRecalc.ok() || !s.combinations) st.SkipWithError("the load cases were not checked");
    if (st.range(0) && s.fireResults.resistance < 0) st.SkipWithError("the fire check did not complete");
    if (s.combinations) st.counters["combinations"] = static_cast<double>(s.combinations->list.size());
}
BENCHMARK(BM_RecalculateFourLoadCases)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The section table the program ships; a table that cannot be read fails the run.
bool readShippedSections(benchmark::State& st, SectionTable& table) {
    std::string error;
    if (ReadSectionFile(QStringLiteral(STAVREX_BUILD_SHARE "/") + QLatin1String(kSectionFileName), table, &error))
        return true;
    st.SkipWithError(error.c_str());
    return false;
}

void BM_SizingShippedTableOneMaterial(benchmark::State& st) {
    SectionTable table;
    if (!readShippedSections(st, table)) return;
    DesignState s = testing::defaultProject();
    SizingResult r;
    for (auto _ : st) {
        r = findSections(s, table.sizes, {testing::kC20}, 10, checkAsEntered);
        benchmark::DoNotOptimize(r);
    }
    if (r.passing.empty()) st.SkipWithError("the search found no passing section");
    st.counters["sections"] = static_cast<double>(table.sizes.size());
}
BENCHMARK(BM_SizingShippedTableOneMaterial)->Unit(benchmark::kMicrosecond);

// The same search with the four load cases and the fire check (R30): each section is
// checked in every combination and, in fire, in every accidental one with its resistance.
void BM_SizingShippedTableFourLoadCasesFire(benchmark::State& st) {
    SectionTable table;
    if (!readShippedSections(st, table)) return;
    DesignState s = testing::defaultProject();
    SetUseLoadCases(s, true);
    for (int i = 0; i < 4; ++i) s.loadCases.rows[static_cast<std::size_t>(i)] = kFourCases[i];
    s.loadCases.count = 4;
    s.fire.fireOn = kTrue;
    s.fire.t_fire = 30;
    SizingResult r;
    for (auto _ : st) {
        r = findSections(s, table.sizes, {testing::kC20}, 10, checkAsEntered);
        benchmark::DoNotOptimize(r);
    }
    if (r.passing.empty()) st.SkipWithError("the search found no passing section");
    if (r.passing.empty() || r.passing.front().check.resistanceMinutes < 30)
        st.SkipWithError("the fire check did not count");
    st.counters["sections"] = static_cast<double>(r.candidates);
}
BENCHMARK(BM_SizingShippedTableFourLoadCasesFire)->Unit(benchmark::kMillisecond);

}  // namespace
