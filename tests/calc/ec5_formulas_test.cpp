#include "calc/ec5_formulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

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
    // LVL with the exponent of Kerto-S, s = 0.12: (300/200)^0.12 = 1.0499; 45 mm gives
    // (300/45)^0.12 = 1.2557, capped; an exponent of 0 gives no size effect.
    EXPECT_NEAR(ec5::khLvl(200, 0.12f), 1.0499, 5e-5);
    EXPECT_EQ(ec5::khLvl(45, 0.12f), 1.2f);
    EXPECT_EQ(ec5::khLvl(300, 0.12f), 1.0f);
    // Above 300 mm the factor falls below 1: (300/400)^0.12 = 0.96607.
    EXPECT_NEAR(ec5::khLvl(400, 0.12f), 0.96607, 5e-5);
    EXPECT_EQ(ec5::khLvl(45, 0.0f), 1.0f);
    // A zero or negative dimension is a fault the caller must see.
    EXPECT_FALSE(std::isfinite(ec5::khSolidTimber(0)));
    EXPECT_FALSE(std::isfinite(ec5::khGlulam(-10)));
}

// The default column worked by hand: C20 (fmk 20, fc0k 19, fc90k 2.3, E0_05 6400 MPa),
// 90 x 135 mm, kmod 0.8, ksys 1, gammaM 1.3, kh_y (150/135)^0.2 = 1.0213.
TEST(DesignStrength, ByExpression) {
    struct Case {
        const char* what;
        float got;
        double expected;
    };
    const Case cases[] = {
        {"fc0d = 0.8 x 19 / 1.3", ec5::designStrength(0.8f, 19, 1, 1.3f), 11.6923},
        {"fc90d = 0.8 x 2.3 / 1.3", ec5::designStrength(0.8f, 2.3f, 1, 1.3f), 1.41538},
        {"ksys 1.1 scales", ec5::designStrength(0.8f, 19, 1.1f, 1.3f), 12.8615},
        {"fmd_y = 0.8 x 20 x 1.0213 / 1.3", ec5::bendingDesignStrength(0.8f, 20, 1, 1.0213f, 1.3f), 12.5698},
        {"Kerto-S fmd = 0.8 x 44 / 1.2", ec5::bendingDesignStrength(0.8f, 44, 1, 1, 1.2f), 29.3333},
        {"kc90 1.5 x fc90d", ec5::bearingStrength(1.5f, 2.3f, 0.8f, 1, 1.3f), 2.12308},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.got, c.expected, 5e-4) << c.what;
}

TEST(Section, RectangleAndCircle) {
    // 90 x 135: A 12150, Iy 90 x 135^3 / 12, Wy = Iy / 67.5, iy = 135 / sqrt(12).
    const ec5::SectionProperties r = ec5::rectangleSection(90, 135);
    EXPECT_FLOAT_EQ(r.A, 12150);
    EXPECT_FLOAT_EQ(r.Iy, 18452812.5f);
    EXPECT_FLOAT_EQ(r.Iz, 8201250);
    EXPECT_FLOAT_EQ(r.Wy, 273375);
    EXPECT_FLOAT_EQ(r.Wz, 182250);
    EXPECT_NEAR(r.iy, 38.9711, 5e-4);
    EXPECT_NEAR(r.iz, 25.9808, 5e-4);
    // d 120 with 3.14 for pi: A 3.14 x 60^2, I 3.14 / 4 x 60^4, W = I / 60, i = 30.
    const ec5::SectionProperties c = ec5::circleSection(120);
    EXPECT_FLOAT_EQ(c.A, 11304);
    EXPECT_FLOAT_EQ(c.Iy, 10173600);
    EXPECT_EQ(c.Iz, c.Iy);
    EXPECT_FLOAT_EQ(c.Wy, 169560);
    EXPECT_EQ(c.Wz, c.Wy);
    EXPECT_FLOAT_EQ(c.iy, 30);
    EXPECT_EQ(ec5::km(true), 0.7f);
    EXPECT_EQ(ec5::km(false), 1.0f);
    // Stresses of 5 kN and 1 kNm on the rectangle.
    EXPECT_NEAR(ec5::axialStress(5, r.A), 0.411523, 1e-6);
    EXPECT_NEAR(ec5::bendingStress(1, r.Wy), 3.65798, 1e-5);
}

TEST(Buckling, DefaultColumnAboutBothAxes) {
    // About y: lambda 4000 / 38.971 = 102.64, lambda_rel sqrt(19/6400) x 102.64 / 3.14 =
    // 1.7810, k 0.5 x (1 + 0.2 x 1.481 + 1.781^2) = 2.2341, kc 1 / (2.2341 + 1.3488) = 0.2791.
    // About z: 153.96, 2.6716, 4.3058, 0.1302.
    struct Case {
        float i;
        double lambda, lambdaRel, k, kc;
    };
    const Case cases[] = {{38.9711f, 102.640, 1.78103, 2.23414, 0.279098},
                          {25.9808f, 153.960, 2.67155, 4.30577, 0.130164}};
    for (const Case& c : cases) {
        const ec5::AxisBuckling a = ec5::flexuralBuckling(ec5::bucklingLength(1.0f, 4), c.i, 19, 6400, 0.2f);
        EXPECT_NEAR(a.lambda, c.lambda, 5e-3) << c.i;
        EXPECT_NEAR(a.lambda_rel, c.lambdaRel, 5e-5) << c.i;
        EXPECT_NEAR(a.k, c.k, 5e-5) << c.i;
        EXPECT_NEAR(a.kc, c.kc, 5e-6) << c.i;
    }
    // No buckling length: kc is 1.
    const ec5::AxisBuckling none = ec5::flexuralBuckling(ec5::bucklingLength(0.0f, 4), 38.9711f, 19, 6400, 0.2f);
    EXPECT_EQ(none.lambda, 0.0f);
    EXPECT_EQ(none.kc, 1.0f);
    EXPECT_EQ(ec5::bucklingLength(0.85f, 4), 3.4f);
    EXPECT_EQ(ec5::straightnessFactor(true), 0.2f);
    EXPECT_EQ(ec5::straightnessFactor(false), 0.1f);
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

TEST(LateralTorsionalBuckling, DefaultColumn) {
    // sigma_m,crit = 0.78 x 90^2 x 6400 / (4270 x 135) = 70.145 MPa,
    // lambda_rel,m = sqrt(20 / 70.145) = 0.5340, so kcrit = 1.
    const float sigma = ec5::sigmaMcrit(90, 135, 6400, 4.27f);
    EXPECT_NEAR(sigma, 70.1452, 5e-4);
    EXPECT_NEAR(ec5::relativeSlendernessBending(20, sigma), 0.533968, 5e-6);
    EXPECT_EQ(ec5::kcrit(ec5::relativeSlendernessBending(20, sigma)), 1.0f);
}

// (6.31), 6.3.3(2), by hand: sigma_m,crit = pi sqrt(E0,05 Iz G0,05 I_tor) / (lef Wy), with
// I_tor = (h b^3 / 3)(1 - 0.63 (b/h)(1 - (b/h)^4 / 12)), Iz = h b^3 / 12, Wy = b h^2 / 6.
TEST(LateralTorsionalBuckling, TorsionalExpression631) {
    struct Case {
        const char* what;
        float b, h, E0_05, G0_05, lef;
        double Itor, sigma, sigma632;
    };
    const Case cases[] = {
        // Kerto-S 45 x 300, lef = 4 + 2 x 0.3 = 4.6 m, declared G0,05 400:
        // I_tor = 9 112 500 x 0.905504 = 8.2514e6 mm4; sqrt(11600 x 2 278 125 x 400 x 8.2514e6)
        // = 9.3392e9; x pi / (4600 x 675 000) = 9.449 MPa, where (6.32) gives 13.277 MPa.
        {"Kerto-S 45 x 300", 45, 300, 11600, 400, 4.6f, 8.251405e6, 9.44931, 13.2774},
        // D30 90 x 135, lef 4.27 m, G0,05 = 690 x 9200 / 11000 = 577.09: I_tor = 32 805 000 x
        // 0.586914 = 1.92537e7 mm4, sigma = 77.92 MPa against 100.83 by (6.32).
        {"D30 90 x 135", 90, 135, 9200, 577.0909f, 4.27f, 1.92537e7, 77.9249, 100.8337},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ec5::torsionalConstantRectangle(c.b, c.h), c.Itor, c.Itor * 1e-6) << c.what;
        EXPECT_NEAR(ec5::sigmaMcritTorsional(c.b, c.h, c.E0_05, c.G0_05, c.lef), c.sigma, 5e-4) << c.what;
        EXPECT_NEAR(ec5::sigmaMcrit(c.b, c.h, c.E0_05, c.lef), c.sigma632, 5e-4) << c.what;
    }
    // The square: (1 - 0.63 x 11/12) x 100^4 / 3 = 0.1408 x 100^4 (Roark's 0.141 a^4); the
    // shorter side is b whichever way round.
    EXPECT_NEAR(ec5::torsionalConstantRectangle(100, 100), 1.408333e7, 10);
    EXPECT_EQ(ec5::torsionalConstantRectangle(300, 45), ec5::torsionalConstantRectangle(45, 300));
    // G0,05: the declared value, else G_mean x E0,05 / E0,mean, else none.
    EXPECT_EQ(ec5::shearModulus05(400, 600, 11600, 13800), 400.0f);
    EXPECT_NEAR(ec5::shearModulus05(0, 690, 9200, 11000), 577.0909, 1e-3);
    EXPECT_EQ(ec5::shearModulus05(0, 0, 9200, 11000), 0.0f);
    // Which families take (6.31): LVL and hardwood; solid softwood, glulam and K-bjelke keep (6.32).
    EXPECT_TRUE(ec5::ltbTakesTorsionalExpression("Ke", "Kerto-S"));
    EXPECT_TRUE(ec5::ltbTakesTorsionalExpression("T", "D30"));
    EXPECT_FALSE(ec5::ltbTakesTorsionalExpression("T", "C24"));
    EXPECT_FALSE(ec5::ltbTakesTorsionalExpression("L", "GL30C"));
    EXPECT_FALSE(ec5::ltbTakesTorsionalExpression("K", "K-bjelke"));
}

TEST(EffectiveLength, CompressionAndTensionSide) {
    EXPECT_NEAR(ec5::effectiveLength(1, 4, 0, 135), 4.27, 1e-6);
    EXPECT_NEAR(ec5::effectiveLength(1, 4, 1, 135), 3.9325, 1e-6);
    EXPECT_NEAR(ec5::effectiveLength(0.9f, 4, 0, 135), 3.87, 1e-6);
    EXPECT_LT(ec5::effectiveLength(0, 4, 1, 135), 0.0f);
}

// Terms of each check on round numbers: sigma (c 2, my 6, mz 3), f (fc0d 10, fmd_y 12,
// fmd_z 15), km 0.7, kc_y 0.5, kc_z 0.25, kcrit 0.8.
TEST(CodeChecks, TermsOfEachEquation) {
    const ec5::MemberStresses s{2, 6, 3};
    const ec5::MemberStrengths f{10, 12, 15};
    struct Case {
        const char* eq;
        ec5::MemberTerms t;
        double c, my, mz, uf;
    };
    const Case cases[] = {
        {"6.19", ec5::eq619(s, f, 0.7f), 0.04, 0.5, 0.14, 0.68},        // (2/10)^2, 6/12, 0.7 x 3/15
        {"6.20", ec5::eq620(s, f, 0.7f), 0.04, 0.35, 0.2, 0.59},        // (2/10)^2, 0.7 x 6/12, 3/15
        {"6.23", ec5::eq623(s, f, 0.7f, 0.5f), 0.4, 0.5, 0.14, 1.04},   // 2/(0.5 x 10), ...
        {"6.24", ec5::eq624(s, f, 0.7f, 0.25f), 0.8, 0.35, 0.2, 1.35},  // 2/(0.25 x 10), ...
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.t.c, c.c, 1e-6) << c.eq;
        EXPECT_NEAR(c.t.my, c.my, 1e-6) << c.eq;
        EXPECT_NEAR(c.t.mz, c.mz, 1e-6) << c.eq;
        EXPECT_NEAR(c.t.Uf, c.uf, 1e-6) << c.eq;
    }
    // 6.35: (6/(0.8 x 12))^2 = 0.390625 and 2/(0.25 x 10) = 0.8.
    const ec5::LtbTerms ltb = ec5::eq635(6, 0.8f, 12, 2, 0.25f, 10);
    EXPECT_NEAR(ltb.m, 0.390625, 1e-7);
    EXPECT_NEAR(ltb.c, 0.8, 1e-7);
    EXPECT_NEAR(ltb.Uf, 1.190625, 1e-6);
    // 6.3: stress over the bearing strength that holds kc,90.
    EXPECT_NEAR(ec5::eq63(0.411523f, 1.41538f), 0.290751, 1e-6);
    // The sum is formed from the stored Single terms: 1/3 three times.
    const ec5::MemberTerms thirds = ec5::eq619({0, 1, 1}, {1, 3, 3}, 1);
    EXPECT_EQ(thirds.Uf, static_cast<float>(static_cast<double>(thirds.my) + thirds.c + thirds.mz));
}

// The double halfway between the Single f and the next Single above it, moved by k units
// in the last place of the double.
double nearHalfway(float f, int k) {
    const double up = std::nextafter(f, std::numeric_limits<float>::infinity());
    double h = (static_cast<double>(f) + up) / 2;
    for (; k > 0; --k) h = std::nextafter(h, std::numeric_limits<double>::infinity());
    for (; k < 0; ++k) h = std::nextafter(h, -std::numeric_limits<double>::infinity());
    return h;
}

TEST(QuickRounding, TakenOnlyFarFromAHalfwayPointAndInTheNormalRange) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double quick;
        bool taken;
    } cases[] = {
        {nearHalfway(1.5f, 0), false},
        {nearHalfway(1.5f, 64), false},
        {nearHalfway(1.5f, -64), false},
        {nearHalfway(1.5f, 65), true},
        {nearHalfway(1.5f, -65), true},
        {-nearHalfway(38.97f, 3), false},
        {-nearHalfway(38.97f, 100), true},
        {nearHalfway(18452812.0f, 0), false},
        {1.5, true},
        {std::ldexp(1.0, 126), true},
        {std::ldexp(1.0, 127), false},
        {std::ldexp(1.0, -125), true},
        {std::ldexp(1.5, -126), false},
        {1e-300, false},
        {0.0, false},
        {-0.0, false},
        {inf, false},
        {std::nan(""), false},
    };
    for (const auto& c : cases) EXPECT_EQ(ec5::detail::roundsLikeExpression(c.quick), c.taken) << c.quick;
}

// The quicker routes give the Single of the expression itself, near halfway points too.
TEST(QuickRounding, SameSinglesAsTheExpressions) {
    std::mt19937 gen(14);
    std::uniform_real_distribution<float> any(1e-3f, 1e6f);
    long declined = 0;
    for (int i = 0; i < 300000; ++i) {
        const float a = any(gen), b = any(gen), c = any(gen);
        // x / 12 near a halfway point: 12 times one, moved by up to 8 units of x. Without
        // the check of roundsLikeExpression about one in a hundred of these would round
        // otherwise than the quotient.
        double x = 12.0 * nearHalfway(a, 0);
        for (int k = static_cast<int>(gen() % 17) - 8; k != 0; k += k > 0 ? -1 : 1)
            x = std::nextafter(x, k > 0 ? std::numeric_limits<double>::infinity() : 0.0);
        declined += !ec5::detail::roundsLikeExpression(x * (1.0 / 12.0));
        ASSERT_EQ(ec5::detail::twelfth(x), static_cast<float>(x / 12.0)) << x;
        ASSERT_EQ(ec5::detail::twelfth(static_cast<double>(a) * b * c),
                  static_cast<float>(static_cast<double>(a) * b * c / 12.0));
        const ec5::SectionProperties quick = ec5::rectangleSection(a, b, ec5::Route::Quick);
        const ec5::SectionProperties asWritten = ec5::rectangleSection(a, b);
        ASSERT_TRUE(quick.Iy == asWritten.Iy && quick.Iz == asWritten.Iz && quick.iy == asWritten.iy &&
                    quick.iz == asWritten.iz)
            << a << " x " << b;
        ASSERT_EQ(ec5::detail::radiusOfGyration(a, b, 1.0 / b),
                  static_cast<float>(std::sqrt(static_cast<double>(a) / b)))
            << a << " " << b;
        ASSERT_EQ(ec5::relativeSlenderness(a, b, c, ec5::Route::Quick),
                  static_cast<float>(std::sqrt(static_cast<double>(a) / b) * (static_cast<double>(c) / 3.14)))
            << a << " " << b << " " << c;
    }
    EXPECT_GT(declined, 100000);
}

TEST(MemberCheck, ChoiceAtPointThree) {
    EXPECT_FALSE(ec5::memberCheckWithBuckling(0.3f, 0.25f));
    EXPECT_FALSE(ec5::memberCheckWithBuckling(0.3f, 0.3f));
    EXPECT_TRUE(ec5::memberCheckWithBuckling(0.31f, 0.25f));
    EXPECT_TRUE(ec5::memberCheckWithBuckling(0.2f, 0.30001f));
}

}  // namespace
}  // namespace stavrex
