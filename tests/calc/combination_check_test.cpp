#include "calc/combination_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>

#include "calc/column_pass.h"
#include "calc/recalculate.h"
#include "material_fixture.h"

namespace stavrex {
namespace {

// The default column (C20 90 x 135, service class 1, gammaM 1.3, kc90 1.0) with
// G = 5 kN and imposed load B = 0.5 kN, combined by 6.10. By hand:
//   G alone, 1.35 x 5 = 6.75 kN, permanent, kmod 0.6:
//     sigma_c0d = 6750 / 12150 = 0.5556 MPa; fc90d = 1.0 x 2.3 x 0.6 / 1.3 = 1.0615 MPa;
//     6.3: Uf = 0.5556 / 1.0615 = 0.5234
//   G + B, 6.75 + 1.5 x 0.5 = 7.5 kN, medium-term, kmod 0.8:
//     sigma_c0d = 0.6173 MPa; fc90d = 2.3 x 0.8 / 1.3 = 1.4154 MPa; Uf = 0.4361
// so the permanent load alone governs, through kmod 0.6, although its load is smaller.
TEST(CombinationCheck, PermanentLoadAloneGovernsThroughKmod) {
    DesignState s = testing::defaultProject();
    s.My = 0;
    const LoadCase cases[] = {makeLoadCase(ActionKind::Permanent, "G", 5, 0, 0),
                              makeLoadCase(ActionKind::ImposedB, "B", 0.5f, 0, 0)};
    auto list = std::make_unique<CombinationList>();
    const int n = generateCombinations(cases, 2, ActionFactors{}, *list);
    ASSERT_EQ(n, 4);
    auto check = std::make_unique<CombinationCheck>();
    checkCombinations(s, *list, n, *check);
    ASSERT_EQ(check->governing, 0);
    EXPECT_EQ(describeCombination((*list)[0], cases, 2), "1.35 G");
    const CombinationOutcome& g = check->outcome[0];
    EXPECT_EQ(g.kmod, 0.6f);
    EXPECT_EQ(g.largest.check, CheckId::Eq63Top);
    EXPECT_NEAR(g.largest.Uf, 0.5234, 5e-4);
    const CombinationOutcome& gb = check->outcome[2];  // 1.35 G + 1.5 B
    EXPECT_EQ(gb.kmod, 0.8f);
    EXPECT_NEAR(gb.largest.Uf, 0.4361, 5e-4);
    // The state is left with the governing combination's loads and results.
    EXPECT_FLOAT_EQ(s.N, 6.75f);
    EXPECT_EQ(s.loadDurationClass, 1);
    EXPECT_NEAR(s.Uf_top, 0.5234, 5e-4);
    EXPECT_TRUE(s.lastRecalc.ok());
}

// A combination that cannot be checked governs whatever the others show.
TEST(CombinationCheck, ACombinationThatIsRefusedGoverns) {
    DesignState s = testing::defaultProject();
    const LoadCase cases[] = {makeLoadCase(ActionKind::Permanent, "G", 5, 0, 0)};
    auto list = std::make_unique<CombinationList>();
    const int n = generateCombinations(cases, 1, ActionFactors{}, *list);
    s.b = 200;  // b > h: every recalculation is refused
    auto check = std::make_unique<CombinationCheck>();
    checkCombinations(s, *list, n, *check);
    ASSERT_GE(check->governing, 0);
    EXPECT_FALSE(check->outcome[static_cast<std::size_t>(check->governing)].status.ok());
    EXPECT_FALSE(s.lastRecalc.ok());
}

// The column's steps made once for many load sets give each pass exactly the state that
// a whole recalculation gives: every result byte, the status and the fire status, pass
// after pass, also where a pass is refused or faults (nothing is written) and where the
// member group changes between passes (the other group's results stay as they were).
TEST(ColumnRecalculation, EveryPassIsThatOfAWholeRecalculation) {
    struct Column {
        const char* what;
        std::function<void(DesignState&)> change;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Column columns[] = {
        {"the default column", [](DesignState&) {}},
        {"a circle", [](DesignState& s) { s.sectionType = "Tube"; }},
        {"LVL by (6.31), no f_t,0,k", [](DesignState& s) { s.matCol = testing::kKertoS; }},
        {"glulam, no lateral torsional buckling",
         [](DesignState& s) {
             s.matCol = testing::kGL30C;
             s.noLTB = kTrue;
         }},
        {"a hardwood with f_t,0,k",
         [](DesignState& s) {
             s.matCol = testing::kD70;
             s.materials[testing::kD70].ft0k = 42;
         }},
        {"no buckling length, another material at the top",
         [](DesignState& s) {
             s.Ly = s.Lz = 0;
             s.matTop = testing::kGL24H;
         }},
        {"refused by a guard", [](DesignState& s) { s.b = 200; }},
        {"a material without f_v,k", [](DesignState& s) { s.materials[testing::kC20].fvk = 0; }},
        {"a fault in the section", [](DesignState& s) { s.b = s.h = 1e30f; }},
        {"a fault in buckling", [&inf](DesignState& s) { s.Lz = inf; }},
    };
    struct Loads {
        float N, My, Mz, Vy, Vz;
        int16_t loadDurationClass;
    };
    const Loads loads[] = {
        {5, 1, 0, 0, 0, 3},     {20, 3, 1, 0, 4, 1}, {-10, 2, 0.5f, 0, 0, 4},    {0, 2, 1, 1, 0, 5},
        {8, 0, 0, 2, 2, 2},     {5, 1, 0, 0, 0, 3},  {1e38f, 1e38f, 0, 0, 0, 4}, {-3, 0, 0, 0, 0, 1},
        {12, -4, -1, -3, 2, 3}, {0, 0, 0, 0, 0, 2},
    };
    const std::size_t resultBytes = offsetof(DesignResults, codeY) + sizeof(float);
    for (const Column& column : columns) {
        DesignState whole = testing::defaultProject();
        column.change(whole);
        DesignState once = whole;
        ColumnRecalculation pass(once);
        for (const Loads& l : loads) {
            for (DesignState* s : {&whole, &once}) {
                s->N = l.N, s->My = l.My, s->Mz = l.Mz, s->Vy = l.Vy, s->Vz = l.Vz;
                s->loadDurationClass = l.loadDurationClass;
            }
            const RecalcStatus a = recalculateDesignLoads(whole);
            const RecalcStatus b = pass.recalculate(once);
            ASSERT_EQ(a.outcome, b.outcome) << column.what << ", N = " << l.N;
            ASSERT_EQ(a.reason, b.reason) << column.what << ", N = " << l.N;
            ASSERT_EQ(std::memcmp(static_cast<const DesignResults*>(&whole), static_cast<const DesignResults*>(&once),
                                  resultBytes),
                      0)
                << column.what << ", N = " << l.N;
            ASSERT_EQ(whole.loadingFlag, once.loadingFlag) << column.what;
            ASSERT_EQ(whole.fireResults.status.outcome, once.fireResults.status.outcome) << column.what;
        }
    }
}

TEST(LargestCheck, NegativeOrNonFiniteUtilisationIsNeverProven) {
    DesignResults r;
    r.memberGroup = MemberGroup::Eq623_624;
    r.Uf_623 = 0.4f;
    r.Uf_624 = -4.17f;
    r.Uf_top = 0.2f;
    r.Uf_bunn = 0.3f;
    LargestCheck l = largestCheck(r);
    EXPECT_EQ(l.check, CheckId::Eq624);
    EXPECT_TRUE(std::isinf(l.Uf));
    r.Uf_624 = 0.5f;
    r.Uf_bunn = NAN;
    l = largestCheck(r);
    EXPECT_EQ(l.check, CheckId::Eq63Base);
    EXPECT_TRUE(std::isinf(l.Uf));
    EXPECT_EQ(checkName(CheckId::Eq63Base), "6.3 base");
}

}  // namespace
}  // namespace stavrex
