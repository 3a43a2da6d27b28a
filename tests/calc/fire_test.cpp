// Fire design to EN 1995-1-2: the rules worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calc/ec5_formulas.h"
#include "calc/fire.h"
#include "calc/recalculate.h"
#include "material_fixture.h"

namespace stavrex {
namespace {

// ---- Table 3.1 and Table 2.1 by material -------------------------------------------
struct MaterialCase {
    const char* type;
    const char* id;
    float dens;
    FireFamily family;
    float beta_n;
    float k_fi;
    FireReason reason;
};

void PrintTo(const MaterialCase& c, std::ostream* os) { *os << c.type << "_" << c.id << "_" << c.dens; }

class FireMaterialTest : public ::testing::TestWithParam<MaterialCase> {};

TEST_P(FireMaterialTest, FamilyRateAndFactor) {
    const MaterialCase& c = GetParam();
    const FireMaterial m = fireMaterialOf(c.type, c.id, c.dens);
    EXPECT_EQ(m.family, c.family);
    EXPECT_NEAR(m.beta_n, c.beta_n, 1e-6);
    EXPECT_NEAR(m.k_fi, c.k_fi, 1e-6);
    EXPECT_EQ(m.reason, c.reason);
}

INSTANTIATE_TEST_SUITE_P(
    Table31, FireMaterialTest,
    ::testing::Values(
        MaterialCase{"T", "C20", 330, FireFamily::SolidSoftwood, 0.8f, 1.25f, FireReason::None},
        MaterialCase{"T", "C14", 290, FireFamily::SolidSoftwood, 0.8f, 1.25f, FireReason::None},  // at the limit
        MaterialCase{"T", "C12", 280, FireFamily::NotCovered, 0, 0, FireReason::LowDensity},
        // Hardwood: 0.70 at 290, 0.55 from 450; 370 is half way: 0.70 - 0.15 x 80/160 = 0.625.
        MaterialCase{"T", "D30", 370, FireFamily::SolidHardwood, 0.625f, 1.25f, FireReason::None},
        MaterialCase{"T", "D-x", 290, FireFamily::SolidHardwood, 0.70f, 1.25f, FireReason::None},
        MaterialCase{"T", "D18", 475, FireFamily::SolidHardwood, 0.55f, 1.25f, FireReason::None},
        MaterialCase{"T", "d40", 550, FireFamily::SolidSoftwood, 0.8f, 1.25f, FireReason::None},  // only "D"
        MaterialCase{"L", "GL24H", 385, FireFamily::Glulam, 0.7f, 1.15f, FireReason::None},
        MaterialCase{"Ke", "Kerto-S", 510, FireFamily::Lvl, 0.7f, 1.1f, FireReason::None},
        MaterialCase{"K", "K-bjelke", 460, FireFamily::NotCovered, 0, 0, FireReason::KBjelkeNotCovered},
        MaterialCase{"X", "C24", 350, FireFamily::NotCovered, 0, 0, FireReason::UnknownMaterial}));

// ---- the column of the worked example ----------------------------------------------
// GL24H 140 x 270 mm, Ly = Lz = 3 m (beta 1), N = 100 kN, My = 5 kNm, lateral torsional
// buckling checked with lef/l = 1, l = 3 m, load on the compression side.
FireColumn glulamColumn() {
    FireColumn c;
    c.material = fireMaterialOf("L", "GL24H", 385);
    c.fmk = 24;
    c.fc0k = 24;
    c.E0_05 = 9600;
    c.rectangle = true;
    c.b = 140;
    c.h = 270;
    c.d = 120;
    c.N = 100;
    c.My = 5;
    c.Mz = 0;
    c.Lk_y = c.Lk_z = 3;
    c.beta_c = 0.1f;
    c.ltb = true;
    c.lef_factor = 1;
    c.L_vipp = 3;
    c.loadPoint = 0;
    return c;
}

FireInputs fireOn(float t) {
    FireInputs in;
    in.fireOn = kTrue;
    in.t_fire = t;
    return in;
}

// ---- charring and the residual section ---------------------------------------------
struct CharCase {
    const char* name;
    float t;
    bool left, right, top, bottom;
    float d_char, d_ef, b_fi, h_fi;
};

void PrintTo(const CharCase& c, std::ostream* os) { *os << c.name; }

class FireCharringTest : public ::testing::TestWithParam<CharCase> {};

TEST_P(FireCharringTest, EffectiveDepthAndResidualSection) {
    const CharCase& c = GetParam();
    FireInputs in = fireOn(c.t);
    in.exposedLeft = c.left ? kTrue : kFalse;
    in.exposedRight = c.right ? kTrue : kFalse;
    in.exposedTop = c.top ? kTrue : kFalse;
    in.exposedBottom = c.bottom ? kTrue : kFalse;
    FireResults r;
    ASSERT_EQ(computeFire(in, glulamColumn(), c.t, r).outcome, FireOutcome::Completed);
    EXPECT_NEAR(r.d_char, c.d_char, 1e-4);
    EXPECT_NEAR(r.d_ef, c.d_ef, 1e-4);
    EXPECT_NEAR(r.b_fi, c.b_fi, 1e-3);
    EXPECT_NEAR(r.h_fi, c.h_fi, 1e-3);
    EXPECT_NEAR(r.A_fi, c.b_fi * c.h_fi, 0.5);
}

// Glulam, beta_n 0.7 mm/min, d0 7 mm; k0 = t/20 below 20 min.
INSTANTIATE_TEST_SUITE_P(Glulam140x270, FireCharringTest,
                         ::testing::Values(
                             // t 10: d_char 7, k0 0.5, d_ef 7 + 3.5 = 10.5
                             CharCase{"k0_half_at_10min", 10, true, true, true, true, 7, 10.5f, 119, 249},
                             // t 19: d_char 13.3, k0 0.95, d_ef 13.3 + 6.65 = 19.95
                             CharCase{"k0_below_20min", 19, true, true, true, true, 13.3f, 19.95f, 100.1f, 230.1f},
                             // t 20: k0 1, d_ef 14 + 7 = 21
                             CharCase{"k0_one_at_20min", 20, true, true, true, true, 14, 21, 98, 228},
                             // t 30, all four faces: d_ef 28, 140 - 56 = 84, 270 - 56 = 214
                             CharCase{"four_faces_30min", 30, true, true, true, true, 21, 28, 84, 214},
                             // three faces, the top (width b) protected: h loses one d_ef
                             CharCase{"three_faces_30min", 30, true, true, false, true, 21, 28, 84, 242},
                             // one face of width h: only b is reduced
                             CharCase{"one_face_30min", 30, true, false, false, false, 21, 28, 112, 270},
                             // faces of width b only: b_fi > h_fi is taken as it is
                             CharCase{"top_and_bottom_120min", 120, false, false, true, true, 84, 91, 140, 88}));

TEST(FireCharring, CircleCharsAllRound) {
    FireColumn c = glulamColumn();
    c.rectangle = false;
    c.d = 240;
    FireInputs in = fireOn(30);
    in.exposedTop = kFalse;  // faces do not apply to a circle
    FireResults r;
    ASSERT_EQ(computeFire(in, c, 30, r).outcome, FireOutcome::Completed);
    // d_ef 28, d_fi 240 - 56 = 184; A 3.14 x 92^2 = 26576.96; i = d/4 = 46
    EXPECT_NEAR(r.d_fi, 184, 1e-3);
    EXPECT_NEAR(r.A_fi, 26576.96, 0.05);
    EXPECT_NEAR(r.iy_fi, 46, 1e-3);
    EXPECT_FLOAT_EQ(r.km, 1.0f);
    EXPECT_FALSE(r.kcritComputed);  // no lateral torsional buckling of a circle
}

TEST(FireCharring, TypedRateReplacesTheTable) {
    FireInputs in = fireOn(30);
    in.betaNTyped = kTrue;
    in.beta_n = 0.65f;
    FireResults r;
    ASSERT_EQ(computeFire(in, glulamColumn(), 30, r).outcome, FireOutcome::Completed);
    EXPECT_FLOAT_EQ(r.beta_n_table, 0.7f);
    EXPECT_NEAR(r.d_ef, 0.65 * 30 + 7, 1e-4);
}

// ---- the fire check worked by hand -----------------------------------------------------
// t = 30 min, eta_fi 0.6: d_ef 28, residual 84 x 214, A 17976 mm2, Wy 641143 mm3,
// iy 61.78, iz 24.25 mm. k_fi 1.15: fc0d,fi = fmd,fi = 27.6 MPa, E_fi = 11040 MPa.
// N_fi 60 kN, My_fi 3 kNm: sigma_c 3.338, sigma_my 4.679 MPa.
// lambda 48.56 / 123.72; lambda_rel = sqrt(27.6/11040) x lambda/3.14 = 0.7733 / 1.9700;
// k_z = 0.5 (1 + 0.1 (1.970 - 0.3) + 1.970^2) = 2.524, kc_z = 0.2438; kc_y = 0.9063.
// 6.23: 3.338/(0.9063 x 27.6) + 4.679/27.6 = 0.1334 + 0.1695 = 0.3030
// 6.24: 3.338/(0.2438 x 27.6) + 0.7 x 0.1695 = 0.4960 + 0.1187 = 0.6147
// lef = 3 + 2 x 0.214 = 3.428 m; sigma_m,crit = 0.78 x 84^2 x 11040 / (3428 x 214) = 82.83;
// lambda_rel,m = sqrt(27.6/82.83) = 0.577, kcrit 1; 6.35: 0.1695^2 + 0.4960 = 0.5248.
TEST(FireCheck, WorkedExampleAt30Minutes) {
    FireResults r;
    ASSERT_EQ(computeFire(fireOn(30), glulamColumn(), 30, r).outcome, FireOutcome::Completed);
    EXPECT_NEAR(r.fc0d_fi, 27.6, 1e-4);
    EXPECT_NEAR(r.fmd_y_fi, 27.6, 1e-4);
    EXPECT_NEAR(r.E_fi, 11040, 1e-2);
    EXPECT_NEAR(r.Nd_fi, 60, 1e-4);
    EXPECT_NEAR(r.sigma_c0d_fi, 3.3378, 1e-3);
    EXPECT_NEAR(r.sigma_myd_fi, 4.6791, 1e-3);
    EXPECT_NEAR(r.lambda_rel_y_fi, 0.7733, 1e-3);
    EXPECT_NEAR(r.lambda_rel_z_fi, 1.9700, 1e-3);
    EXPECT_NEAR(r.kc_y_fi, 0.9063, 1e-3);
    EXPECT_NEAR(r.kc_z_fi, 0.2438, 1e-3);
    EXPECT_EQ(r.memberGroup, MemberGroup::Eq623_624);
    EXPECT_NEAR(r.Uf_623_fi, 0.3030, 1e-3);
    EXPECT_NEAR(r.Uf_624_fi, 0.6147, 1e-3);
    EXPECT_NEAR(r.lef_fi, 3.428, 1e-4);
    EXPECT_NEAR(r.sigma_mcrit_fi, 82.83, 0.02);
    EXPECT_FLOAT_EQ(r.kcrit_fi, 1.0f);
    ASSERT_TRUE(r.ltbCheckComputed);
    EXPECT_NEAR(r.Uf_635_fi, 0.5248, 1e-3);
    EXPECT_TRUE(fireVerdictOk(r));
    EXPECT_STREQ(fireGoverningCheck(r), "6.24 fire");
}

// At 38 min d_ef = 33.6, 72.8 x 202.8 mm: 6.24 gives 0.949. At 39 min d_ef = 34.3,
// 71.4 x 201.4 mm: kc_z 0.1780, 6.24 = 4.172/(0.1780 x 27.6) + 0.7 x 6.215/27.6 = 1.007.
TEST(FireResistance, MinuteWhereTheCheckFlips) {
    const FireColumn c = glulamColumn();
    FireResults r;
    computeFire(fireOn(38), c, 38, r);
    EXPECT_TRUE(fireVerdictOk(r));
    EXPECT_NEAR(r.Uf_624_fi, 0.9489, 1e-3);
    computeFire(fireOn(39), c, 39, r);
    EXPECT_FALSE(fireVerdictOk(r));
    EXPECT_NEAR(r.Uf_624_fi, 1.0068, 1e-3);
    EXPECT_EQ(fireResistance(fireOn(30), c), 38);
}

// The search halves the interval; it must give the minute a scan from 1 minute gives,
// for strong and weak columns, short and slender ones, one to four faces and circles.
TEST(FireResistance, HalvingAgreesWithAScanMinuteByMinute) {
    auto scan = [](const FireInputs& in, const FireColumn& c) {
        FireResults r;
        int last = 0;
        for (int t = 1; t <= kFireMaxMinutes; ++t) {
            computeFire(in, c, static_cast<float>(t), r);
            if (!fireVerdictOk(r)) break;
            last = t;
        }
        return last;
    };
    int cases = 0;
    for (float N : {5.0f, 60.0f, 400.0f})
        for (float L : {0.0f, 0.6f, 3.0f, 6.0f})
            for (float My : {0.0f, 8.0f})
                for (int faces : {1, 3, 4})
                    for (bool circle : {false, true}) {
                        FireColumn c = glulamColumn();
                        c.N = N;
                        c.My = My;
                        c.Mz = My / 4;
                        c.Lk_y = c.Lk_z = c.L_vipp = L;
                        c.rectangle = !circle;
                        c.d = 300;
                        c.b = 240;
                        c.h = 400;
                        FireInputs in = fireOn(60);
                        in.exposedTop = faces >= 3 ? kTrue : kFalse;
                        in.exposedBottom = faces >= 4 ? kTrue : kFalse;
                        in.exposedRight = faces >= 2 ? kTrue : kFalse;
                        EXPECT_EQ(fireResistance(in, c), scan(in, c))
                            << "N " << N << " L " << L << " My " << My << " faces " << faces << " circle " << circle;
                        ++cases;
                    }
    EXPECT_GT(cases, 0);
}

TEST(FireCheck, ShortColumnUsesTheChecksWithoutBucklingAndKcAtMostOne) {
    FireColumn c = glulamColumn();
    c.b = c.h = 300;
    c.Lk_y = c.Lk_z = 0.9f;  // 244 x 244 at 30 min: lambda 12.8, lambda_rel 0.20
    FireResults r;
    ASSERT_EQ(computeFire(fireOn(30), c, 30, r).outcome, FireOutcome::Completed);
    EXPECT_LT(r.lambda_rel_y_fi, 0.3f);
    EXPECT_EQ(r.memberGroup, MemberGroup::Eq619_620);
    EXPECT_FLOAT_EQ(r.kc_y_fi, 1.0f);  // the formula gives 1.02 here
    EXPECT_FLOAT_EQ(r.kc_z_fi, 1.0f);
    FireCheckLine lines[3];
    ASSERT_EQ(fireChecks(r, lines), 3);
    EXPECT_STREQ(lines[0].equation, "6.19 fire");
    EXPECT_STREQ(lines[1].equation, "6.20 fire");
    EXPECT_STREQ(lines[2].equation, "6.35 fire");
}

TEST(FireCheck, TypedLoadsAndLengthFactor) {
    FireInputs in = fireOn(30);
    in.fireLoadsTyped = kTrue;
    in.N_fi = 80;
    in.My_fi = 0;
    in.Mz_fi = 1;
    in.lengthFactor_fi = 0.5f;
    FireResults r;
    ASSERT_EQ(computeFire(in, glulamColumn(), 30, r).outcome, FireOutcome::Completed);
    EXPECT_FLOAT_EQ(r.Nd_fi, 80);
    EXPECT_FLOAT_EQ(r.Myd_fi, 0);
    EXPECT_NEAR(r.sigma_mzd_fi, 1e6 / 251664.0, 1e-3);  // Wz = 214 x 84^2 / 6
    EXPECT_NEAR(r.Lk_z_fi, 1.5, 1e-6);
    EXPECT_FALSE(r.ltbCheckComputed);  // My_fi is 0
}

// Charring on one face of a pair: the load keeps its line, the residual centroid moves by
// d_ef / 2 and the residual section carries N_fi x e. C24 95 x 195, the left face charred
// for 30 min: d_ef = 0.8 x 30 + 7 = 31 mm, b_fi = 64 mm, e_z = 15.5 mm; N_fi 18 kN gives
// 18 x 0.0155 = 0.279 kNm about z. The check equals the centred load with that moment typed.
TEST(FireCheck, OneFaceOfAPairAddsTheMomentOfTheEccentricity) {
    auto column = [](bool centred, float Mz_fi) {
        DesignState s = testing::defaultProject();
        s.matCol = testing::kC24;
        s.b = 95;
        s.h = 195;
        s.fire.fireOn = kTrue;
        s.fire.t_fire = 30;
        s.fire.exposedRight = s.fire.exposedTop = s.fire.exposedBottom = kFalse;
        s.fire.fireLoadsTyped = kTrue;
        s.fire.N_fi = 18;
        s.fire.My_fi = 0;
        s.fire.Mz_fi = Mz_fi;
        s.fire.loadCentred = centred ? kTrue : kFalse;
        EXPECT_TRUE(recalculate(s).ok());
        EXPECT_EQ(s.fireResults.status.outcome, FireOutcome::Completed);
        return s.fireResults;
    };
    const FireResults eccentric = column(false, 0);
    EXPECT_FLOAT_EQ(eccentric.b_fi, 64);
    EXPECT_FLOAT_EQ(eccentric.e_z_fi, 15.5f);
    EXPECT_FLOAT_EQ(eccentric.e_y_fi, 0);
    EXPECT_FLOAT_EQ(eccentric.Mz_e_fi, 0.279f);
    EXPECT_FLOAT_EQ(eccentric.Mzd_fi, 0.279f);
    const FireResults typed = column(true, 0.279f);
    EXPECT_FLOAT_EQ(typed.e_z_fi, 0);
    EXPECT_FLOAT_EQ(typed.Mz_e_fi, 0);
    EXPECT_FLOAT_EQ(eccentric.sigma_mzd_fi, typed.sigma_mzd_fi);
    ASSERT_EQ(eccentric.memberGroup, typed.memberGroup);
    EXPECT_FLOAT_EQ(eccentric.Uf_623_fi, typed.Uf_623_fi);
    EXPECT_FLOAT_EQ(eccentric.Uf_624_fi, typed.Uf_624_fi);
    // The load that follows the residual section: no moment, less utilisation.
    const FireResults centred = column(true, 0);
    EXPECT_FLOAT_EQ(centred.Mzd_fi, 0);
    EXPECT_LT(centred.Uf_623_fi, eccentric.Uf_623_fi);

    // Three faces (left, right, top) move the centroid in h only; two of a pair, not at all.
    FireInputs in = fireOn(30);
    in.exposedBottom = kFalse;
    FireResults r;
    ASSERT_EQ(computeFire(in, glulamColumn(), 30, r).outcome, FireOutcome::Completed);
    EXPECT_FLOAT_EQ(r.e_y_fi, r.d_ef / 2);
    EXPECT_FLOAT_EQ(r.e_z_fi, 0);
    EXPECT_FLOAT_EQ(r.My_e_fi, static_cast<float>(r.Nd_fi * (r.d_ef / 2) / 1000.0));
    ASSERT_EQ(computeFire(fireOn(30), glulamColumn(), 30, r).outcome, FireOutcome::Completed);
    EXPECT_EQ(r.e_y_fi + r.e_z_fi + r.My_e_fi + r.Mz_e_fi, 0.0f);
}

// LVL in fire takes (6.31) with G_fi = k_fi x G0,05 on the residual section.
TEST(FireCheck, LvlKcritByTheTorsionalExpression) {
    DesignState s = testing::defaultProject();
    s.matCol = testing::kKertoS;
    s.b = 90;
    s.h = 300;
    s.fire.fireOn = kTrue;
    s.fire.t_fire = 15;
    ASSERT_TRUE(recalculate(s).ok());
    const FireResults& r = s.fireResults;
    ASSERT_TRUE(r.kcritComputed);
    const float G_fi = static_cast<float>(1.1 * 400.0);  // k_fi of LVL, Table 2.1
    EXPECT_FLOAT_EQ(r.sigma_mcrit_fi, ec5::sigmaMcritTorsional(r.b_fi, r.h_fi, r.E_fi, G_fi, r.lef_fi));
    EXPECT_LT(r.sigma_mcrit_fi, ec5::sigmaMcrit(r.b_fi, r.h_fi, r.E_fi, r.lef_fi));
}

TEST(FireCheck, RulesRefuseTheCheck) {
    struct Case {
        const char* name;
        void (*change)(FireInputs&);
        FireReason reason;
    };
    const Case cases[] = {
        {"eta 0", [](FireInputs& in) { in.eta_fi = 0; }, FireReason::EtaOutOfRange},
        {"eta above 1", [](FireInputs& in) { in.eta_fi = 1.01f; }, FireReason::EtaOutOfRange},
        {"gamma below 1", [](FireInputs& in) { in.gammaM_fi = 0.9f; }, FireReason::GammaOutOfRange},
        {"length factor 0", [](FireInputs& in) { in.lengthFactor_fi = 0; }, FireReason::LengthFactorOutOfRange},
        {"typed beta 0", [](FireInputs& in) { in.betaNTyped = kTrue, in.beta_n = 0; }, FireReason::BetaNOutOfRange},
        {"typed N_fi 0", [](FireInputs& in) { in.fireLoadsTyped = kTrue, in.N_fi = 0; },
         FireReason::FireLoadOutOfRange},
        {"NaN moment", [](FireInputs& in) { in.fireLoadsTyped = kTrue, in.N_fi = 1, in.My_fi = std::nanf(""); },
         FireReason::FireLoadOutOfRange},
    };
    for (const Case& c : cases) {
        FireInputs in = fireOn(30);
        c.change(in);
        FireResults r;
        const FireStatus st = computeFire(in, glulamColumn(), 30, r);
        EXPECT_EQ(st.outcome, FireOutcome::Refused) << c.name;
        EXPECT_EQ(st.reason, c.reason) << c.name;
        EXPECT_FALSE(fireVerdictOk(r)) << c.name;
        FireCheckLine lines[3];
        EXPECT_EQ(fireChecks(r, lines), 0) << c.name;
    }
    for (float t : {0.0f, -5.0f, 240.5f}) {
        FireResults r;
        EXPECT_EQ(computeFire(fireOn(t), glulamColumn(), t, r).reason, FireReason::TimeOutOfRange) << t;
    }
}

// ---- in the recalculation ------------------------------------------------------------
TEST(FireRecalculation, OffLeavesTheNormalCheckAsItWas) {
    DesignState off = testing::defaultProject();
    ASSERT_TRUE(recalculate(off).ok());
    EXPECT_EQ(off.fireResults.status.outcome, FireOutcome::Off);
    EXPECT_EQ(off.fireResults.resistance, -1);
    DesignState on = testing::defaultProject();
    on.fire = fireOn(15);
    ASSERT_TRUE(recalculate(on).ok());
    EXPECT_EQ(on.Uf_623, off.Uf_623);
    EXPECT_EQ(on.Uf_635, off.Uf_635);
    EXPECT_EQ(on.fireResults.status.outcome, FireOutcome::Completed);
}

// The default column, C20 90 x 135 mm, at 60 min: d_ef = 48 + 7 = 55, b_fi = 90 - 110 < 0.
TEST(FireRecalculation, BurntThroughFailsEveryCheckWithoutACrash) {
    DesignState s = testing::defaultProject();
    s.fire = fireOn(60);
    ASSERT_TRUE(recalculate(s).ok());
    const FireResults& r = s.fireResults;
    EXPECT_EQ(r.status.outcome, FireOutcome::BurntThrough);
    EXPECT_EQ(r.status.reason, FireReason::BurntThrough);
    EXPECT_NEAR(r.d_ef, 55, 1e-4);
    EXPECT_NEAR(r.b_fi, -20, 1e-4);
    EXPECT_FALSE(fireVerdictOk(r));
    FireCheckLine lines[3];
    ASSERT_EQ(fireChecks(r, lines), 2);
    EXPECT_FALSE(lines[0].ok);
    EXPECT_FALSE(lines[1].ok);
    // Still a resistance: the minute before the check fails, well below 60.
    EXPECT_GE(r.resistance, 0);
    EXPECT_LT(r.resistance, 47);  // 90 - 2 (0.8 t + 7) > 0 up to 47.5 min
}

TEST(FireRecalculation, RefusedPassKeepsTheValuesAndGivesNoVerdict) {
    DesignState s = testing::defaultProject();
    s.fire = fireOn(10);
    ASSERT_TRUE(recalculate(s).ok());
    const float d_ef = s.fireResults.d_ef;
    ASSERT_EQ(s.fireResults.status.outcome, FireOutcome::Completed);
    s.matCol = testing::kKbjelke;
    ASSERT_TRUE(recalculate(s).ok());  // the normal check still completes
    EXPECT_EQ(s.fireResults.status.outcome, FireOutcome::Refused);
    EXPECT_EQ(s.fireResults.status.reason, FireReason::KBjelkeNotCovered);
    EXPECT_EQ(s.fireResults.d_ef, d_ef);
    EXPECT_EQ(s.fireResults.resistance, -1);
    EXPECT_FALSE(fireVerdictOk(s.fireResults));
    EXPECT_FALSE(FireReasonText(s.fireResults.status.reason, true).empty());
}

TEST(FireRecalculation, RefusedNormalCheckLeavesFireResultsAsTheyWere) {
    DesignState s = testing::defaultProject();
    s.fire = fireOn(10);
    ASSERT_TRUE(recalculate(s).ok());
    const FireResults before = s.fireResults;
    s.b = 200;  // b > h: guard 2
    s.fire.t_fire = 20;
    EXPECT_FALSE(recalculate(s).ok());
    EXPECT_EQ(s.fireResults.t, before.t);
    EXPECT_EQ(s.fireResults.d_ef, before.d_ef);
    EXPECT_EQ(s.fireResults.status.outcome, FireOutcome::Completed);
}

}  // namespace
}  // namespace stavrex
