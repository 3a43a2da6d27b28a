#include "files/section_file.h"

#include <gtest/gtest.h>

#include "../calc/material_fixture.h"
#include "calc/fire.h"
#include "calc/load_cases.h"
#include "calc/recalculate.h"
#include "test_support.h"

namespace stavrex {
namespace {

TEST(SectionFile, ReadsRowsAndWarnsOfTheRest) {
    SectionTable t;
    std::string error;
    ASSERT_TRUE(ReadSectionFile(test::fixture("sizing/sections.csv"), t, &error)) << error;
    ASSERT_EQ(t.sizes.size(), 9u);
    EXPECT_EQ(t.sizes[0].family, "T");
    EXPECT_EQ(t.sizes[0].b, 45.0f);
    EXPECT_EQ(t.sizes[0].h, 95.0f);
    EXPECT_TRUE(t.sizes[7].circle);
    EXPECT_EQ(t.sizes[7].d, 180.0f);
    // "T;rect;220;95" (b > h), "T;oval;100" and a negative width are skipped, each with
    // its line number.
    ASSERT_EQ(t.warnings.size(), 3u);
    EXPECT_EQ(t.warnings[0], "line 9: b is larger than h, which the column does not take; left out (write 95;220)");
    EXPECT_EQ(t.warnings[1].rfind("line 12: ", 0), 0u) << t.warnings[1];
    EXPECT_EQ(t.warnings[2].rfind("line 13: ", 0), 0u) << t.warnings[2];
    EXPECT_FALSE(ReadSectionFile(test::fixture("sizing"), t, &error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

TEST(SectionFile, TheShippedTableHoldsEveryFamily) {
    SectionTable t;
    ASSERT_TRUE(ReadSectionFile(test::shippedFile(kSectionFileName), t, nullptr));
    EXPECT_TRUE(t.warnings.empty()) << t.warnings.front();
    int timber = 0, glulam = 0, lvl = 0, circles = 0;
    for (const SectionSize& s : t.sizes) {
        timber += s.family == "T" && !s.circle;
        glulam += s.family == "L" && !s.circle;
        lvl += s.family == "Ke";
        circles += s.circle;
    }
    EXPECT_GT(timber, 20);
    EXPECT_GT(glulam, 20);
    EXPECT_GT(lvl, 20);
    EXPECT_GT(circles, 5);
}

// C20 (fc0k 19, fc90k 2.3, E0,05 6400 MPa, 330 kg/m3), Ly = Lz = 3 m (case 2),
// N = 30 kN, no moment, medium-term, service class 1: kmod 0.8, gammaM 1.3, kc90 1.0.
//   fc0d = 0.8 x 19 / 1.3 = 11.69 MPa, fc90d = 0.8 x 2.3 / 1.3 = 1.415 MPa.
// Bearing (6.3) needs A >= 30000 / 1.415 = 21195 mm2 and governs every size here:
//   95 x 195   A 18525: Uf 6.3 = 1.619 / 1.415 = 1.144   fails (6.113 kg/m)
//   145 x 145  A 21025: Uf 1.008                          fails (6.938 kg/m)
//   120 x 195  A 23400: Uf 0.906; about z lambda_rel 1.503, kc 0.378, Uf 6.24 0.290
//   130 x 180  A 23400: the same mass (7.722 kg/m) and Uf, shallower: ranked first
//   145 x 170  A 24650: Uf 0.860 (8.135 kg/m)
//   d 180      A 3.14 x 90^2 = 25434: Uf 0.833 (8.393 kg/m)
//   170 x 170  A 28900: Uf 0.733 (9.537 kg/m)
// 220 x 95 (b > h) is never offered, and the glulam row belongs to another family.
class Sizing : public ::testing::Test {
protected:
    void SetUp() override {
        s = testing::defaultProject();
        s.Ly = s.Lz = s.L_vipp = 3;
        s.N = 30;
        s.My = 0;
        SectionTable t;
        ASSERT_TRUE(ReadSectionFile(test::fixture("sizing/sections.csv"), t, nullptr));
        sizes = t.sizes;
    }
    DesignState s;
    std::vector<SectionSize> sizes;
};

TEST_F(Sizing, LightestPassingSectionsRankedByMassThenDepth) {
    const float b0 = s.b, h0 = s.h;
    const SizingResult r = findSections(s, sizes, {testing::kC20}, 10, checkAsEntered);
    ASSERT_EQ(r.passing.size(), 5u);
    struct Expect {
        bool circle;
        float b, h, d, mass, Uf;
    } expect[] = {{false, 130, 180, 0, 7.722f, 0.906f},
                  {false, 120, 195, 0, 7.722f, 0.906f},
                  {false, 145, 170, 0, 8.135f, 0.860f},
                  {true, 0, 0, 180, 8.393f, 0.833f},
                  {false, 170, 170, 0, 9.537f, 0.733f}};
    for (std::size_t i = 0; i < 5; ++i) {
        const SizingCandidate& c = r.passing[i];
        EXPECT_EQ(c.size.circle, expect[i].circle) << i;
        EXPECT_EQ(c.size.b, expect[i].b) << i;
        EXPECT_EQ(c.size.h, expect[i].h) << i;
        EXPECT_EQ(c.size.d, expect[i].d) << i;
        EXPECT_NEAR(c.massPerMetre, expect[i].mass, 1e-3) << i;
        EXPECT_NEAR(c.check.Uf, expect[i].Uf, 1e-3) << i;
        EXPECT_EQ(c.check.governing, "6.3 top") << i;
        EXPECT_EQ(c.material, testing::kC20);
    }
    // The column is left as entered.
    EXPECT_EQ(s.b, b0);
    EXPECT_EQ(s.h, h0);
    EXPECT_EQ(s.sectionType, "Firk");
    EXPECT_TRUE(s.lastRecalc.ok());
}

TEST_F(Sizing, CountLimitsTheList) {
    const SizingResult r = findSections(s, sizes, {testing::kC20}, 2, checkAsEntered);
    ASSERT_EQ(r.passing.size(), 2u);
    EXPECT_EQ(r.passing[1].size.h, 195.0f);
}

// 300 kN is ten times the load: nothing passes, and the best failing candidate is the
// largest section, 170 x 170, with Uf 6.3 = 300000 / 28900 / 1.415 = 7.33.
TEST_F(Sizing, NothingPassesShowsTheBestFailing) {
    s.N = 300;
    const SizingResult r = findSections(s, sizes, {testing::kC20}, 10, checkAsEntered);
    EXPECT_TRUE(r.passing.empty());
    ASSERT_TRUE(r.hasBestFailing);
    EXPECT_EQ(r.bestFailing.size.b, 170.0f);
    EXPECT_NEAR(r.bestFailing.check.Uf, 7.334f, 2e-3);
}

// R35 with eta_fi 0.6 (N_fi 18 kN), four faces charring at beta_n 0.8 mm/min (C20,
// EN 1995-1-2 Table 3.1), k_fi 1.25, gamma_M,fi 1.0: d_ef = 28 + 7 = 35 mm,
// fc0,20 = 23.75 MPa, lambda_rel as in the normal check (the ratio fc0k/E0,05 stays;
// pi is 3.14 as in the rest of the check).
//   120 x 195 -> 50 x 125: lambda_rel,z 3.60, kc,z 0.0729, Uf 6.24 fire 1.664  fails
//   130 x 180 -> 60 x 110: lambda_rel,z 3.00, kc,z 0.1038, Uf 6.24 fire 1.107  fails
//   145 x 170 -> 75 x 100: lambda_rel,z 2.40, kc,z 0.1592, Uf 6.24 fire 0.635; the
//              bearing (0.860) still governs; it fails in fire after 40 minutes.
// The two lightest sizes pass every normal check and fail only in fire: not offered.
TEST_F(Sizing, ASizeThatFailsOnlyInFireIsNotOffered) {
    s.fire.fireOn = kTrue;
    s.fire.t_fire = 35;
    const SizingResult r = findSections(s, sizes, {testing::kC20}, 10, checkAsEntered);
    ASSERT_EQ(r.passing.size(), 3u);
    const SizingCandidate& first = r.passing[0];
    EXPECT_EQ(first.size.b, 145.0f);
    EXPECT_EQ(first.size.h, 170.0f);
    EXPECT_EQ(first.check.governing, "6.3 top");
    EXPECT_NEAR(first.check.Uf, 0.860f, 1e-3);
    EXPECT_EQ(first.check.resistanceMinutes, 40);
    EXPECT_TRUE(r.passing[1].size.circle);
    EXPECT_EQ(r.passing[1].check.resistanceMinutes, 52);
    EXPECT_EQ(r.passing[2].size.b, 170.0f);
    EXPECT_TRUE(s.lastRecalc.ok());

    // R60: d_ef = 48 + 7 = 55 mm and nothing passes in fire. 95 x 195 burns through;
    // the best failing is d 180 -> 70 mm: lambda_rel 2.97, kc 0.1059, Uf 1.861.
    s.fire.t_fire = 60;
    const SizingResult none = findSections(s, sizes, {testing::kC20}, 10, checkAsEntered);
    EXPECT_TRUE(none.passing.empty());
    ASSERT_TRUE(none.hasBestFailing);
    EXPECT_TRUE(none.bestFailing.size.circle);
    EXPECT_NE(none.bestFailing.check.governing.find("fire"), std::string_view::npos);
    EXPECT_NEAR(none.bestFailing.check.Uf, 1.861f, 1e-3);
    EXPECT_EQ(none.bestFailing.check.resistanceMinutes, 52);
}

// Load cases G 19 kN and imposed (category B) 2 kN: each combination with the kmod of
// its shortest action. 1.35 G = 25.65 kN is permanent (kmod 0.6, fc90d = 1.0615 MPa)
// and governs the bearing over 1.35 G + 1.5 Q = 28.65 kN medium-term (fc90d 1.415):
//   130 x 180, 120 x 195  A 23400: Uf 1.033 (the medium-term one gives 0.865)  fail
//   145 x 170  A 24650: Uf 0.980   d 180  A 25447: Uf 0.950   170 x 170: Uf 0.836
TEST_F(Sizing, EveryLoadCombinationCounts) {
    SetUseLoadCases(s, true);
    s.loadCases.rows[0] = makeLoadCase(ActionKind::Permanent, "G", 19, 0, 0);
    s.loadCases.rows[1] = makeLoadCase(ActionKind::ImposedB, "B", 2, 0, 0);
    s.loadCases.count = 2;
    const SizingResult r = findSections(s, sizes, {testing::kC20}, 10, checkAsEntered);
    ASSERT_EQ(r.passing.size(), 3u);
    EXPECT_EQ(r.passing[0].size.h, 170.0f);
    EXPECT_EQ(r.passing[0].size.b, 145.0f);
    EXPECT_NEAR(r.passing[0].check.Uf, 0.980f, 1e-3);
    EXPECT_NEAR(r.passing[1].check.Uf, 0.950f, 1e-3);
    EXPECT_NEAR(r.passing[2].check.Uf, 0.836f, 1e-3);
    EXPECT_EQ(s.loadCases.useLoadCases, kTrue);
    EXPECT_EQ(s.loadCases.count, 2);
}

// The same load cases with fire R45: the fire check runs in the accidental combination
// G + psi Q (N_fi 19.6 or 20 kN). 145 x 170 passes every combination (0.980) but fails in
// fire (75 x 100 -> 55 x 80 at d_ef 43 mm: Uf about 1.6); d 180 and 170 x 170 pass both.
TEST_F(Sizing, WithLoadCasesTheFireCheckOfTheAccidentalCombinationCounts) {
    SetUseLoadCases(s, true);
    s.loadCases.rows[0] = makeLoadCase(ActionKind::Permanent, "G", 19, 0, 0);
    s.loadCases.rows[1] = makeLoadCase(ActionKind::ImposedB, "B", 2, 0, 0);
    s.loadCases.count = 2;
    s.fire.fireOn = kTrue;
    s.fire.t_fire = 45;
    const SizingResult r = findSections(s, sizes, {testing::kC20}, 10, checkAsEntered);
    ASSERT_EQ(r.passing.size(), 2u);
    EXPECT_TRUE(r.passing[0].size.circle);
    EXPECT_EQ(r.passing[1].size.b, 170.0f);
    for (const SizingCandidate& c : r.passing) EXPECT_GE(c.check.resistanceMinutes, 45);
    // 145 x 170 itself: every combination passes, the fire check does not.
    DesignState one = s;
    applyCandidate(one, testing::kC20, SectionSize{"T", false, 145, 170, 0}, one.noLTB);
    ASSERT_TRUE(recalculate(one).ok());
    EXPECT_LE(largestCheck(one).Uf, 1.0f);
    EXPECT_FALSE(fireVerdictOk(one.fireResults));
    EXPECT_FALSE(checkAsEntered(one).Uf <= 1.0f);
}

// A material of a family without sizes in the table finds nothing to check.
TEST_F(Sizing, FamilyWithoutSizes) {
    const SizingResult r = findSections(s, sizes, {testing::kKbjelke}, 10, checkAsEntered);
    EXPECT_FALSE(r.anyChecked);
    EXPECT_TRUE(r.passing.empty());
    EXPECT_FALSE(r.hasBestFailing);
}

}  // namespace
}  // namespace stavrex
