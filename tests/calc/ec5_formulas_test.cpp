#include "calc/ec5_formulas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace stavrex {
namespace {

TEST(Kmod, TableOfLoadDurationAndServiceClass) {
    const float expected[5][3] = {
        {0.60f, 0.60f, 0.50f}, {0.70f, 0.70f, 0.55f}, {0.80f, 0.80f, 0.65f},
        {0.90f, 0.90f, 0.70f}, {1.10f, 1.10f, 0.90f},
    };
    for (int16_t cls = 1; cls <= 5; ++cls)
        for (int16_t sc = 1; sc <= 3; ++sc)
            EXPECT_EQ(ec5::kmod(cls, sc).value(), expected[cls - 1][sc - 1]) << cls << "/" << sc;
    // A service class other than 1 or 2 counts as 3.
    EXPECT_EQ(ec5::kmod(3, 0).value(), 0.65f);
    EXPECT_EQ(ec5::kmod(5, 7).value(), 0.90f);
    EXPECT_FALSE(ec5::kmod(0, 1).has_value());
    EXPECT_FALSE(ec5::kmod(6, 1).has_value());
}

TEST(LoadDurationName, ByLanguage) {
    EXPECT_EQ(ec5::loadDurationName(3, true), "Halvårslast");
    EXPECT_EQ(ec5::loadDurationName(3, false), "Medium term");
    EXPECT_EQ(ec5::loadDurationName(5, true), "Øyeblikkslast");
    EXPECT_EQ(ec5::loadDurationName(1, false), "Permanent");
    EXPECT_TRUE(ec5::loadDurationName(0, false).empty());
    EXPECT_TRUE(ec5::loadDurationName(6, true).empty());
}

TEST(SizeFactor, SolidTimberAndGlulam) {
    EXPECT_NEAR(ec5::khSolidTimber(135), 1.0213, 5e-5);
    EXPECT_NEAR(ec5::khSolidTimber(90), 1.1076, 5e-5);
    EXPECT_EQ(ec5::khSolidTimber(150), 1.0f);
    EXPECT_EQ(ec5::khSolidTimber(400), 1.0f);
    EXPECT_EQ(ec5::khSolidTimber(40), 1.3f);  // (150/40)^0.2 = 1.3026, capped
    EXPECT_EQ(ec5::khGlulam(135), 1.1f);      // (600/135)^0.1 = 1.1608, capped
    EXPECT_EQ(ec5::khGlulam(600), 1.0f);
    EXPECT_NEAR(ec5::khGlulam(400), 1.0414, 5e-5);
    // A zero or negative dimension is a fault the caller must see.
    EXPECT_FALSE(std::isfinite(ec5::khSolidTimber(0)));
    EXPECT_FALSE(std::isfinite(ec5::khGlulam(-10)));
}

TEST(Buckling, ReductionFactorIsAtMostOne) {
    // lambda_rel 0: 1/(0.47 + 0.47) = 1.0638 with beta_c 0.2, and 1.0421 at 0.1: kc is
    // taken as 1.0 (6.3.2), never more than the crushing strength.
    EXPECT_EQ(ec5::reductionKc(ec5::bucklingK(0.2f, 0.0f), 0.0f), 1.0f);
    EXPECT_EQ(ec5::reductionKc(ec5::bucklingK(0.2f, 0.1f), 0.1f), 1.0f);
    // lambda_rel 0.35: k = 0.5 (1 + 0.2 x 0.05 + 0.1225) = 0.56625, kc = 0.98875.
    EXPECT_NEAR(ec5::reductionKc(ec5::bucklingK(0.2f, 0.35f), 0.35f), 0.98875, 5e-5);
    // Default column about y: lambda_rel 1.781
    EXPECT_NEAR(ec5::reductionKc(ec5::bucklingK(0.2f, 1.781f), 1.781f), 0.279, 5e-4);
    EXPECT_NEAR(ec5::relativeSlenderness(19, 6400, 102.64f), 1.781, 5e-4);
}

TEST(Kcrit, BranchesWithSingleComparisons) {
    EXPECT_EQ(ec5::kcrit(0.5f), 1.0f);
    EXPECT_EQ(ec5::kcrit(0.75f), 1.0f);
    EXPECT_NEAR(ec5::kcrit(0.76f), 1.56 - 0.75 * 0.76, 1e-6);
    EXPECT_NEAR(ec5::kcrit(1.0f), 0.81, 1e-6);
    EXPECT_NEAR(ec5::kcrit(1.4f), 0.5102, 5e-5);  // the last branch at exactly 1.4
    EXPECT_NEAR(ec5::kcrit(2.0f), 0.25, 1e-7);
}

TEST(EffectiveLength, CompressionAndTensionSide) {
    EXPECT_NEAR(ec5::effectiveLength(1, 4, 0, 135), 4.27, 1e-6);
    EXPECT_NEAR(ec5::effectiveLength(1, 4, 1, 135), 3.9325, 1e-6);
    EXPECT_NEAR(ec5::effectiveLength(0.9f, 4, 0, 135), 3.87, 1e-6);
    EXPECT_LT(ec5::effectiveLength(0, 4, 1, 135), 0.0f);
}

TEST(MemberCheck, ChoiceAtPointThree) {
    EXPECT_FALSE(ec5::memberCheckWithBuckling(0.3f, 0.25f));
    EXPECT_FALSE(ec5::memberCheckWithBuckling(0.3f, 0.3f));
    EXPECT_TRUE(ec5::memberCheckWithBuckling(0.31f, 0.25f));
    EXPECT_TRUE(ec5::memberCheckWithBuckling(0.2f, 0.30001f));
}

}  // namespace
}  // namespace stavrex
