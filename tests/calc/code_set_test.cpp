// A code set in the calculation: gamma_d on every design action of the combinations, the
// set's class and psi for a kind, gamma_3 on gamma_M, and what "modified" means.
#include "calc/code_set.h"

#include <gtest/gtest.h>

#include "calc/load_cases.h"
#include "calc/recalculate.h"
#include "material_fixture.h"

namespace stavrex {
namespace {

// A set as an annex with a safety-class factor and snow as a short-term action might give
// it (test values, not an annex's).
CodeSet testSet() {
    CodeSet set = recommendedCodeSet();
    set.name = "test set";
    set.gamma_d = 0.91f;
    set.kinds[static_cast<int>(ActionKind::Snow)].loadDurationClass = 4;
    set.kinds[static_cast<int>(ActionKind::Snow)].psi0 = 0.6f;
    return set;
}

// G = 10 kN and snow = 20 kN, expression 6.10, gamma_d = 0.91, snow short term:
//   1.35 x 0.91 = 1.2285 on G unfavourable, 1.0 x 0.91 = 0.91 favourable, 1.5 x 0.91 = 1.365 on snow.
//   G alone:        1.2285 x 10                = 12.285 kN, class 1 (permanent), kmod 0.6
//   G + snow lead:  1.2285 x 10 + 1.365 x 20   = 39.585 kN, class 4 (short term), kmod 0.9
// and the same two with 0.91 on G (9.1 and 36.4 kN). 39.585 / 0.9 = 44.0 against
// 12.285 / 0.6 = 20.5: the snow combination governs, with kmod 0.9 of service class 1.
TEST(CodeSet, GammaDOnEveryDesignActionAndSnowAsShortTermWorkedByHand) {
    const CodeSet set = testSet();
    DesignState s = testing::defaultProject();
    applyCodeSet(s, set);
    ASSERT_TRUE(recalculate(s).ok());
    SetUseLoadCases(s, true);
    s.loadCases.rows[0] = makeLoadCase(chosenCodeSet(s), ActionKind::Permanent, "G", 10, 0, 0);
    s.loadCases.rows[1] = makeLoadCase(chosenCodeSet(s), ActionKind::Snow, "snow", 20, 0, 0);
    s.loadCases.count = 2;
    EXPECT_EQ(s.loadCases.rows[1].loadDurationClass, 4);
    EXPECT_EQ(s.loadCases.rows[1].psi0, 0.6f);

    ASSERT_TRUE(recalculate(s).ok());
    ASSERT_TRUE(s.combinations);
    const std::vector<Combination>& list = s.combinations->list;
    ASSERT_EQ(list.size(), 4u);
    const float hand[4][3] = {{12.285f, 1, 0}, {9.1f, 1, 0}, {39.585f, 4, 1}, {36.4f, 4, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(list[static_cast<std::size_t>(i)].N, hand[i][0], 1e-4) << i;
        EXPECT_EQ(list[static_cast<std::size_t>(i)].loadDurationClass, hand[i][1]) << i;
    }
    EXPECT_FLOAT_EQ(list[2].factor[0], 1.2285f);
    EXPECT_FLOAT_EQ(list[2].factor[1], 1.365f);
    const Combination* g = governingCombination(s);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(describeCombination(*g, s.loadCases.rows.data(), 2), "1.229 G + 1.365 snow");
    EXPECT_NEAR(s.N, 39.585f, 1e-4);
    EXPECT_EQ(s.loadDurationClass, 4);
    EXPECT_EQ(s.kmod, 0.9f);

    // The accompanying snow carries gamma_d too: 1.365 x 0.6 = 0.819 when another variable
    // action leads.
    s.loadCases.rows[2] = makeLoadCase(chosenCodeSet(s), ActionKind::Wind, "wind", 1, 0, 0);
    s.loadCases.count = 3;
    ASSERT_TRUE(recalculate(s).ok());
    bool found = false;
    for (const Combination& c : s.combinations->list)
        if (c.leading == 2 && c.factor[1] != 0) {
            EXPECT_FLOAT_EQ(c.factor[1], 0.819f);
            EXPECT_FLOAT_EQ(c.factor[2], 1.365f);
            found = true;
        }
    EXPECT_TRUE(found);
}

TEST(CodeSet, Gamma3MultipliesGammaMAndAnyChangeMakesTheSetModified) {
    DesignState s = testing::defaultProject();
    applyCodeSet(s, recommendedCodeSet());
    EXPECT_FALSE(s.codeSet);  // the recommended values need no copy
    ASSERT_TRUE(recalculate(s).ok());
    const float fc0d = s.fc0d;
    EXPECT_EQ(s.gammaM, 1.3f);
    EXPECT_FALSE(codeSetModified(s));
    EXPECT_EQ(codeSetShownName(s), "EN (recommended values)");

    CodeSet set = recommendedCodeSet();
    set.name = "gamma 3";
    set.gamma_3 = 1.1f;
    applyCodeSet(s, set);
    ASSERT_TRUE(recalculate(s).ok());
    EXPECT_FLOAT_EQ(s.gammaM, 1.43f);
    EXPECT_NEAR(s.fc0d * 1.1, fc0d, 1e-5);
    EXPECT_FALSE(codeSetModified(s));

    s.gam_timb = 1.25f;  // by hand, as in the setup dialog
    EXPECT_TRUE(codeSetModified(s));
    EXPECT_EQ(codeSetShownName(s), "gamma 3 (modified)");
    EXPECT_EQ(codeSetShownName(s, true), "gamma 3 (endret)");
    EXPECT_EQ(codeSetInForce(s).gammaM_timber, 1.25f);
    EXPECT_EQ(codeSetInForce(s).gamma_3, 1.1f);
    s.gam_timb = 1.3f;
    s.loadCases.psi1Fire = kTrue;
    EXPECT_TRUE(codeSetModified(s));
}

// kcr of 6.1.7(2) comes from the set for the family of the column's material (C20: solid
// timber): b_ef = kcr x b, so tau = 1.5 V / (kcr b h) scales with 1 / kcr.
TEST(CodeSet, KcrOfTheShearCheckIsTheSetsForTheFamily) {
    DesignState s = testing::defaultProject();
    applyCodeSet(s, recommendedCodeSet());
    s.Vz = 5;
    ASSERT_TRUE(recalculate(s).ok());
    EXPECT_EQ(s.kcr, 0.67f);
    const float tau = s.tau_z;
    CodeSet set = recommendedCodeSet();
    set.name = "kcr";
    set.kcr_timber = 0.8f;
    set.kcr_glulam = 0.5f;  // another family's: not this column's
    applyCodeSet(s, set);
    ASSERT_TRUE(recalculate(s).ok());
    EXPECT_EQ(s.kcr, 0.8f);
    EXPECT_NEAR(s.tau_z * 0.8, tau * 0.67, 1e-5);
    EXPECT_EQ(kcrOf(s, "L"), 0.5f);
    EXPECT_EQ(kcrOf(s, "K"), 0.5f);
    EXPECT_EQ(kcrOf(s, "Ke"), 1.0f);
}

}  // namespace
}  // namespace stavrex
