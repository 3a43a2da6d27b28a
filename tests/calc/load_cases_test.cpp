#include "calc/load_cases.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calc/recalculate.h"
#include "material_fixture.h"

namespace stavrex {
namespace {

DesignState withLoadCases(std::initializer_list<LoadCase> rows) {
    DesignState s = testing::defaultProject();
    recalculate(s);
    SetUseLoadCases(s, true);
    int i = 0;
    for (const LoadCase& c : rows) s.loadCases.rows[static_cast<std::size_t>(i++)] = c;
    s.loadCases.count = static_cast<int16_t>(i);
    return s;
}

// G 5 kN and imposed B 0.5 kN on the default column (hand values in
// combination_check_test.cpp): the permanent load alone at 1.35 governs through kmod 0.6,
// and the state shows it as its design loads and results.
TEST(LoadCases, TheGoverningCombinationIsTheState) {
    DesignState s = withLoadCases(
        {makeLoadCase(ActionKind::Permanent, "G", 5, 0, 0), makeLoadCase(ActionKind::ImposedB, "B", 0.5f, 0, 0)});
    ASSERT_TRUE(recalculate(s).ok());
    ASSERT_TRUE(s.combinations);
    EXPECT_EQ(s.combinations->list.size(), 4u);
    const Combination* g = governingCombination(s);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(describeCombination(*g, s.loadCases.rows.data(), s.loadCases.count), "1.35 G");
    EXPECT_FLOAT_EQ(s.N, 6.75f);
    EXPECT_EQ(s.My, 0.0f);
    EXPECT_EQ(s.loadDurationClass, 1);
    EXPECT_EQ(s.kmod, 0.6f);
    EXPECT_NEAR(s.Uf_top, 0.5234, 5e-4);
}

TEST(LoadCases, SwitchingBackRestoresTheTypedDesignLoads) {
    DesignState s = withLoadCases({makeLoadCase(ActionKind::Permanent, "G", 5, 0, 0)});
    ASSERT_TRUE(recalculate(s).ok());
    EXPECT_FLOAT_EQ(s.N, 6.75f);
    SetUseLoadCases(s, false);
    EXPECT_EQ(s.N, 5.0f);  // the default project's design loads as typed
    EXPECT_EQ(s.My, 1.0f);
    EXPECT_EQ(s.loadDurationClass, 3);
    EXPECT_FALSE(s.combinations);
    ASSERT_TRUE(recalculate(s).ok());
    EXPECT_EQ(s.kmod, 0.8f);
}

// Nothing to combine, a row that breaks its rule, or a governing combination that cannot
// be checked: refused, with the results and design loads as they were.
TEST(LoadCases, RefusedPassesChangeNothing) {
    DesignState s = withLoadCases({});
    const float uf = s.Uf_624;
    EXPECT_EQ(recalculate(s).reason, RecalcReason::NoLoadCases);
    EXPECT_EQ(s.Uf_624, uf);

    s = withLoadCases({makeLoadCase(ActionKind::Permanent, "G", 5, 0, 0)});
    s.loadCases.rows[0].psi0 = 1.5f;
    EXPECT_EQ(recalculate(s).reason, RecalcReason::LoadCaseRule);
    s.loadCases.rows[0].psi0 = 0;
    s.loadCases.rows[0].N = NAN;
    EXPECT_EQ(recalculate(s).reason, RecalcReason::LoadCaseRule);

    s = withLoadCases({makeLoadCase(ActionKind::Permanent, "G", 5, 0, 0)});
    s.b = 200;  // b > h
    const RecalcStatus st = recalculate(s);
    EXPECT_EQ(st.reason, RecalcReason::GuardHNotBelowB);
    EXPECT_EQ(s.N, 5.0f);
    EXPECT_EQ(s.Uf_624, uf);
    EXPECT_FALSE(s.lastRecalc.ok());
}

// In fire the loads come from EN 1990 6.11b: G + psi2 x snow (0.2) = 5 + 0.6 = 5.6 kN
// governs over G alone; with psi1 for the leading action, G + 0.5 x snow = 6.5 kN.
TEST(LoadCases, FireTakesTheAccidentalCombinations) {
    DesignState s = withLoadCases(
        {makeLoadCase(ActionKind::Permanent, "G", 5, 0, 0), makeLoadCase(ActionKind::Snow, "snow", 3, 0, 0)});
    s.fire.fireOn = kTrue;
    s.fire.t_fire = 15;
    ASSERT_TRUE(recalculate(s).ok());
    ASSERT_TRUE(s.combinations);
    ASSERT_EQ(s.combinations->accidental.size(), 2u);
    ASSERT_GE(s.combinations->fireGoverning, 0);
    EXPECT_EQ(describeCombination(s.combinations->accidental[static_cast<std::size_t>(s.combinations->fireGoverning)],
                                  s.loadCases.rows.data(), 2),
              "1 G + 0.2 snow");
    EXPECT_FLOAT_EQ(s.fireResults.Nd_fi, 5.6f);
    EXPECT_GE(s.fireResults.resistance, 0);

    s.loadCases.psi1Fire = kTrue;
    ASSERT_TRUE(recalculate(s).ok());
    EXPECT_FLOAT_EQ(s.fireResults.Nd_fi, 6.5f);
}

// A pass fills the results of the last one again unless a copy of the state shares
// them: the copy keeps what it had, and a pass without fire leaves no fire results of
// the pass before; each pass equals one that starts without results.
TEST(LoadCases, APassReplacesTheResultsOfTheLastWithoutTouchingACopy) {
    DesignState s = withLoadCases({makeLoadCase(ActionKind::Permanent, "G", 5, 0, 0),
                                   makeLoadCase(ActionKind::Snow, "snow", 3, 0, 0),
                                   makeLoadCase(ActionKind::ImposedB, "B", 1, 0.5f, 0)});
    s.fire.fireOn = kTrue;
    s.fire.t_fire = 15;
    ASSERT_TRUE(recalculate(s).ok());
    const DesignState kept = s;
    const std::vector<Combination> keptList = kept.combinations->list;
    const float keptN = governingCombination(kept)->N;
    const std::size_t keptAccidental = kept.combinations->accidental.size();
    ASSERT_GT(keptAccidental, 0u);

    const auto fresh = [](DesignState t) {
        t.combinations.reset();
        EXPECT_TRUE(recalculate(t).ok());
        return t;
    };
    s.loadCases.rows[1].N = 9;
    s.fire.fireOn = kFalse;
    for (int pass = 0; pass < 3; ++pass) {
        ASSERT_TRUE(recalculate(s).ok()) << pass;
        const DesignState f = fresh(s);
        ASSERT_TRUE(s.combinations && f.combinations);
        EXPECT_EQ(s.combinations->list.size(), f.combinations->list.size()) << pass;
        EXPECT_EQ(s.combinations->governing, f.combinations->governing) << pass;
        EXPECT_EQ(governingCombination(s)->N, governingCombination(f)->N) << pass;
        EXPECT_EQ(s.combinations->accidental.size(), f.combinations->accidental.size()) << pass;
        EXPECT_EQ(s.combinations->fireGoverning, f.combinations->fireGoverning) << pass;
        EXPECT_EQ(s.N, f.N) << pass;
        EXPECT_EQ(s.fireResults.resistance, f.fireResults.resistance) << pass;
        s.fire.fireOn = pass == 0 ? kTrue : kFalse;  // off, on, off
    }
    EXPECT_TRUE(s.combinations->accidental.empty());
    EXPECT_EQ(s.combinations->fireGoverning, -1);

    ASSERT_EQ(kept.combinations->list.size(), keptList.size());
    EXPECT_EQ(governingCombination(kept)->N, keptN);
    EXPECT_EQ(kept.combinations->accidental.size(), keptAccidental);
    EXPECT_NE(governingCombination(s)->N, keptN);
}

}  // namespace
}  // namespace stavrex
