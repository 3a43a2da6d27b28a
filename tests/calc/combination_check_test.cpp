#include "calc/combination_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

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
