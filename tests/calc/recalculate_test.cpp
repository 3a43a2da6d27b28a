#include "calc/recalculate.h"
#include "calc/recalc_steps.h"

#include <gtest/gtest.h>

#include "material_fixture.h"

namespace stavrex {
namespace {

using testing::defaultProject;

struct Expect {
    const char* name;
    float DesignResults::*field;
    double value;
    double tol;
};

// The default project: C20, 90 x 135 mm, Ly = Lz = 4 m, N = 5 kN, My = 1 kNm,
// medium-term load, service class 1, ksys 1, gamma M 1.3. The numbers are worked by hand
// from EN 1995-1-1 (pi taken as 3.14): A = 90 x 135 = 12150 mm2, Iy = 90 x 135^3 / 12,
// kh_y = (150/135)^0.2 = 1.0213 (3.2(3)), fmd_y = 0.8 x 20 x 1.0213 / 1.3 = 12.57 MPa (2.14),
// iy = 135 / sqrt(12) = 38.97 mm, lambda_y = 4000 / 38.97 = 102.64, lambda_rel_y = 102.64 /
// 3.14 x sqrt(19 / 6400) = 1.781 (6.21), k_y = 0.5 (1 + 0.2 x 1.481 + 1.781^2) = 2.234 and
// kc_y = 1 / (2.234 + sqrt(2.234^2 - 1.781^2)) = 0.279 (6.25, 6.27), and 6.23 = 0.41 /
// (0.279 x 11.69) + 3.66 / 12.57 = 0.13 + 0.29 = 0.42.
TEST(Recalculate, DefaultProjectNumbers) {
    DesignState s = defaultProject();
    ASSERT_TRUE(recalculate(s).ok());
    const Expect cases[] = {
        {"A", &DesignResults::A, 12150, 0},
        {"Iy", &DesignResults::Iy, 18452812.5, 0},
        {"Iz", &DesignResults::Iz, 8201250, 0},
        {"Wy", &DesignResults::Wy, 273375, 0},
        {"Wz", &DesignResults::Wz, 182250, 0},
        {"iy", &DesignResults::iy, 38.97, 0.005},
        {"iz", &DesignResults::iz, 25.98, 0.005},
        {"kmod", &DesignResults::kmod, 0.8f, 0},
        {"gammaM", &DesignResults::gammaM, 1.3f, 0},
        {"km", &DesignResults::km, 0.7f, 0},
        {"kh_y", &DesignResults::kh_y, 1.0213, 5e-5},
        {"kh_z", &DesignResults::kh_z, 1.1076, 5e-5},
        {"fmd_y", &DesignResults::fmd_y, 12.57, 0.005},
        {"fmd_z", &DesignResults::fmd_z, 13.63, 0.005},
        {"fc0d", &DesignResults::fc0d, 11.69, 0.005},
        {"fc90d", &DesignResults::fc90d, 1.415, 0.001},
        {"sigma_c0d", &DesignResults::sigma_c0d, 0.41, 0.005},
        {"sigma_myd", &DesignResults::sigma_myd, 3.66, 0.005},
        {"sigma_mzd", &DesignResults::sigma_mzd, 0, 0},
        {"Lk_y", &DesignResults::Lk_y, 4, 0},
        {"beta_c", &DesignResults::beta_c, 0.2f, 0},
        {"lambda_y", &DesignResults::lambda_y, 102.64, 0.005},
        {"lambda_z", &DesignResults::lambda_z, 153.96, 0.005},
        {"lambda_rel_y", &DesignResults::lambda_rel_y, 1.781, 0.0005},
        {"lambda_rel_z", &DesignResults::lambda_rel_z, 2.672, 0.0005},
        {"kc_y", &DesignResults::kc_y, 0.279, 0.0005},
        {"kc_z", &DesignResults::kc_z, 0.130, 0.0005},
        {"lef", &DesignResults::lef, 4.27, 1e-6},
        {"kcrit", &DesignResults::kcrit, 1.0, 0},
        {"fc90d_top", &DesignResults::fc90d_top, 1.415, 0.001},
        {"u623_c", &DesignResults::u623_c, 0.13, 0.005},
        {"u623_my", &DesignResults::u623_my, 0.29, 0.005},
        {"Uf_623", &DesignResults::Uf_623, 0.42, 0.005},
        {"u624_c", &DesignResults::u624_c, 0.27, 0.005},
        {"u624_my", &DesignResults::u624_my, 0.20, 0.005},
        {"Uf_624", &DesignResults::Uf_624, 0.47, 0.005},
        {"Uf_top", &DesignResults::Uf_top, 0.29, 0.005},
        {"Uf_bunn", &DesignResults::Uf_bunn, 0.29, 0.005},
        {"u635_m", &DesignResults::u635_m, 0.08, 0.005},
        {"u635_c", &DesignResults::u635_c, 0.27, 0.005},
        {"Uf_635", &DesignResults::Uf_635, 0.36, 0.005},
    };
    for (const Expect& e : cases) {
        const double got = s.*(e.field);
        if (e.tol == 0)
            EXPECT_EQ(got, static_cast<float>(e.value)) << e.name;
        else
            EXPECT_NEAR(got, e.value, e.tol) << e.name;
    }
    EXPECT_EQ(s.memberGroup, MemberGroup::Eq623_624);
    EXPECT_TRUE(s.kcritComputed);
    EXPECT_TRUE(s.ltbCheckComputed);
    EXPECT_EQ(s.isTimber, kTrue);
    EXPECT_EQ(s.fmk, 20.0f);
    EXPECT_EQ(s.E0_05, 6400.0f);
    EXPECT_EQ(s.loadingFlag, kFalse);
    EXPECT_EQ(s.lastRecalc.outcome, RecalcOutcome::Completed);
    EXPECT_EQ(s.loadDurationText, "Medium term    ");
    // The sum is formed from the stored terms.
    EXPECT_EQ(s.Uf_623, static_cast<float>(static_cast<double>(s.u623_my) + s.u623_c + s.u623_mz));
}

TEST(Recalculate, LoadDurationTextFollowsTheLanguage) {
    DesignState s = defaultProject("Nor");
    ASSERT_TRUE(recalculate(s).ok());
    EXPECT_EQ(s.loadDurationText, "Halvårslast    ");
    s.loadDurationClass = 5;
    ASSERT_TRUE(recalculate(s).ok());
    EXPECT_EQ(s.loadDurationText, "Øyeblikkslast  ");
    EXPECT_EQ(s.kmod, 1.1f);
    s.language = "Eng";
    s.serviceClass = 3;
    ASSERT_TRUE(recalculate(s).ok());
    EXPECT_EQ(s.loadDurationText, "Instantaneous  ");
    EXPECT_EQ(s.kmod, 0.9f);
}

TEST(Recalculate, PartialFactorAndSizeFactorsByMaterialFamily) {
    struct Case {
        int16_t mat;
        float gammaM;
        float beta_c;
        double kh_y, kh_z;
    };
    // Four different factors, so that each family is seen to take its own.
    const Case cases[] = {
        {testing::kC20, 1.31f, 0.2f, 1.0213, 1.1076},
        {testing::kD60, 1.31f, 0.2f, 1.0, 1.0},  // dens 700: no size effect
        {testing::kD70, 1.31f, 0.2f, 1.0, 1.0},
        {testing::kGL30C, 1.26f, 0.1f, 1.1, 1.1},
        {testing::kKertoS, 1.21f, 0.1f, 1.10056, 1.15543},  // (300/135)^0.12, (300/90)^0.12
        {testing::kKbjelke, 1.27f, 0.1f, 1.1, 1.1},
    };
    for (const Case& c : cases) {
        DesignState s = defaultProject();
        s.gam_timb = 1.31f;
        s.gam_lam = 1.26f;
        s.gam_kerto = 1.21f;
        s.gam_kbjelke = 1.27f;
        s.matCol = c.mat;
        ASSERT_TRUE(recalculate(s).ok()) << c.mat;
        EXPECT_EQ(s.gammaM, c.gammaM) << c.mat;
        EXPECT_EQ(s.beta_c, c.beta_c) << c.mat;
        EXPECT_NEAR(s.kh_y, c.kh_y, 5e-5) << c.mat;
        EXPECT_NEAR(s.kh_z, c.kh_z, 5e-5) << c.mat;
    }
    DesignState s = defaultProject();
    s.b = 40;
    ASSERT_TRUE(recalculate(s).ok());
    EXPECT_EQ(s.kh_z, 1.3f);
    s.b = s.h = 150;
    ASSERT_TRUE(recalculate(s).ok());
    EXPECT_EQ(s.kh_y, 1.0f);
    EXPECT_EQ(s.kh_z, 1.0f);
}

TEST(Recalculate, SupportUsesTheMembersAboveAndBelow) {
    DesignState s = defaultProject();
    s.matTop = testing::kD70;  // fc90k 13.5
    s.kc90_bunn = 1.5f;
    ASSERT_TRUE(recalculate(s).ok());
    EXPECT_EQ(s.fc90k_top, 13.5f);
    EXPECT_EQ(s.fc90k_bunn, 2.3f);
    EXPECT_NEAR(s.fc90d_top, 13.5 * 0.8 / 1.3, 1e-5);
    EXPECT_NEAR(s.fc90d_bunn, 1.5 * 2.3 * 0.8 / 1.3, 1e-5);
    EXPECT_NEAR(s.Uf_top, s.sigma_c0d / s.fc90d_top, 1e-6);
}

TEST(Recalculate, CircleOfDiameter120) {
    DesignState s = defaultProject();
    s.sectionType = "Tube";
    ASSERT_TRUE(recalculate(s).ok());
    EXPECT_EQ(s.A, 11304.0f);
    EXPECT_EQ(s.Iy, s.Iz);
    EXPECT_EQ(s.Wy, s.Wz);
    EXPECT_NEAR(s.Iz, 3.14 / 4 * 60.0 * 60 * 60 * 60, 1);
    EXPECT_NEAR(s.Wy, 3.14 * 60.0 * 60 * 60 * 60 / 240, 0.1);
    EXPECT_NEAR(s.iy, 30.0, 1e-4);
    EXPECT_EQ(s.kh_y, 1.0f);
    EXPECT_EQ(s.kh_z, 1.0f);
    EXPECT_EQ(s.km, 1.0f);
    // Lateral torsional buckling is never checked for a circle.
    EXPECT_FALSE(s.kcritComputed);
    EXPECT_FALSE(s.ltbCheckComputed);
    // The guards still hold for the stored rectangle.
    s.b = 200;
    EXPECT_EQ(recalculate(s).reason, RecalcReason::GuardHNotBelowB);
}

TEST(Recalculate, ZeroLengthGivesNoBucklingAndShortColumnUsesEquations619And620) {
    DesignState s = defaultProject();
    s.Ly = 0;
    ASSERT_TRUE(recalculate(s).ok());
    EXPECT_EQ(s.Lk_y, 0.0f);
    EXPECT_EQ(s.lambda_y, 0.0f);
    EXPECT_EQ(s.kc_y, 1.0f);
    EXPECT_EQ(s.memberGroup, MemberGroup::Eq623_624);  // z is still slender

    const float before623 = s.Uf_623;
    s.Lz = 0.4f;  // lambda_rel_z = 0.267
    ASSERT_TRUE(recalculate(s).ok());
    EXPECT_LE(s.lambda_rel_z, 0.3f);
    EXPECT_EQ(s.memberGroup, MemberGroup::Eq619_620);
    const double c = static_cast<double>(s.sigma_c0d) / s.fc0d;
    EXPECT_NEAR(s.u619_c, c * c, 1e-7);
    EXPECT_NEAR(s.u620_my, 0.7 * s.sigma_myd / s.fmd_y, 1e-6);
    EXPECT_NEAR(s.Uf_619, s.u619_my + s.u619_c + s.u619_mz, 1e-6);
    EXPECT_EQ(s.Uf_623, before623);  // the group not computed keeps its value

    s.Lz = 0.5f;  // lambda_rel_z = 0.334
    ASSERT_TRUE(recalculate(s).ok());
    EXPECT_EQ(s.memberGroup, MemberGroup::Eq623_624);
}

TEST(Recalculate, LateralTorsionalBucklingOnlyWhenOnAndBent) {
    DesignState s = defaultProject();
    s.loadPoint = 1;
    ASSERT_TRUE(recalculate(s).ok());
    EXPECT_NEAR(s.lef, 3.9325, 1e-6);
    EXPECT_TRUE(s.ltbCheckComputed);

    const float uf635 = s.Uf_635;
    s.My = 0.0009f;
    ASSERT_TRUE(recalculate(s).ok());
    EXPECT_TRUE(s.kcritComputed);
    EXPECT_FALSE(s.ltbCheckComputed);
    EXPECT_EQ(s.Uf_635, uf635);
    // A typed 0.001 is a little above 0.001 as a Single: the check runs, as the report prints it.
    s.My = 0.001f;
    ASSERT_TRUE(recalculate(s).ok());
    EXPECT_TRUE(s.ltbCheckComputed);

    s.My = 1;
    s.noLTB = kTrue;
    ASSERT_TRUE(recalculate(s).ok());
    EXPECT_FALSE(s.kcritComputed);
    EXPECT_FALSE(s.ltbCheckComputed);
    EXPECT_NEAR(s.lef, 3.9325, 1e-6);  // lef is computed on every pass

    // A slender beam: kcrit in its middle branch.
    s = defaultProject();
    s.h = 300;  // lef = 4 + 0.6 m
    ASSERT_TRUE(recalculate(s).ok());
    EXPECT_GT(s.lambda_rel_m, 0.75f);
    EXPECT_LT(s.lambda_rel_m, 1.4f);
    EXPECT_NEAR(s.kcrit, 1.56 - 0.75 * s.lambda_rel_m, 1e-6);
    EXPECT_NEAR(s.sigma_mcrit, 0.78 * 8100 * 6400 / (4600.0 * 300), 1e-3);
}

TEST(Recalculate, KmodAndLoadingFlag) {
    DesignState s = defaultProject();
    s.loadDurationClass = 3;
    s.serviceClass = 3;
    ASSERT_TRUE(recalculate(s).ok());
    EXPECT_EQ(s.kmod, 0.65f);
    EXPECT_EQ(s.loadingFlag, kFalse);
    s.loadDurationClass = 5;
    s.serviceClass = 2;
    ASSERT_TRUE(recalculate(s).ok());
    EXPECT_EQ(s.kmod, 1.1f);
}

TEST(DefaultProject, IdentityTextsByLanguage) {
    DesignState eng = defaultProject("Eng");
    EXPECT_EQ(eng.fileName, "New File");
    EXPECT_EQ(eng.projectName, "Project 1");
    EXPECT_EQ(eng.columnId, "Søyle 1");
    DesignState nor = defaultProject("Nor");
    EXPECT_EQ(nor.fileName, "Ny Fil");
    EXPECT_EQ(nor.projectName, "Prosjekt 1");
    EXPECT_EQ(nor.columnId, "Søyle 1");

    DesignState other;
    other.language = "Deu";
    other.projectName = "kept";
    other.Ly = 7;
    SetDefaultProjectState(other);
    EXPECT_EQ(other.projectName, "kept");
    EXPECT_EQ(other.fileName, "");
    EXPECT_EQ(other.L_vipp, 4.0f);
    EXPECT_EQ(other.loadDurationText, "Halvårslast    ");
    EXPECT_EQ(other.sectionType, "Firk");
}

}  // namespace
}  // namespace stavrex

namespace stavrex {
namespace {

// What the steps do with codes that recalculate() refuses before any step runs.
TEST(RecalcSteps, UnknownCodesInsideTheSteps) {
    DesignState s = defaultProject();
    s.kmod = 0.42f;
    s.loadDurationClass = 6;
    ComputeKmod(s, s);
    EXPECT_EQ(s.kmod, 0.42f);  // unchanged
    s.loadDurationClass = 3;
    s.serviceClass = 7;  // counts as 3
    ComputeKmod(s, s);
    EXPECT_EQ(s.kmod, 0.65f);

    s.materials[3].Type = "T ";
    CopyColumnMaterial(s, s, 3);
    EXPECT_EQ(s.isTimber, kFalse);  // exactly "T" is solid timber
    EXPECT_EQ(s.fc0k, 19.0f);
    s.materials[3].Type = "T";
    CopyColumnMaterial(s, s, 3);
    EXPECT_EQ(s.isTimber, kTrue);

    s.sectionType = "Rund";  // anything but "Firk" has no size effect
    ComputeSizeFactors(s, s);
    EXPECT_EQ(s.kh_y, 1.0f);
    EXPECT_EQ(s.kh_z, 1.0f);
}

}  // namespace
}  // namespace stavrex
