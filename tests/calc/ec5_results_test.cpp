// Results that EN 1995-1-1 requires, worked by hand from the clauses: the size factor of
// LVL (3.4(3)), the partial factor of the member that bears at top and base (6.1.5 with
// 2.4.1) and kc at most 1.0 (6.3.2).
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "calc/fire.h"
#include "calc/recalculate.h"
#include "calc/verdict.h"
#include "material_fixture.h"

namespace stavrex {
namespace {

using testing::defaultProject;

struct ResultCase {
    const char* name;
    std::function<void(DesignState&)> set;
    float DesignResults::*field;
    double expected;
};

// The columns of the cases below.
void kerto45x300(DesignState& s) {
    s.matCol = testing::kKertoS;
    s.b = 45;
    s.h = 300;
}
void kerto45x400(DesignState& s) {
    s.matCol = testing::kKertoS;
    s.b = 45;
    s.h = 400;
}
void kertoOnC24Sill(DesignState& s) {
    s.matCol = testing::kKertoS;
    s.matBottom = testing::kC24;
}
// C24 100 x 200, short about y and just above lambda_rel 0.3 about z.
void shortC24(DesignState& s) {
    s.matCol = testing::kC24;
    s.b = 100;
    s.h = 200;
    s.Ly = 0.34f;
    s.Lz = 0.527f;
    s.L_vipp = 0.34f;
    s.N = 129.2f;
    s.My = 5.05f;
}

TEST(Ec5Results, HandWorkedValues) {
    const ResultCase cases[] = {
        // Kerto-S 45 x 300, s = 0.12: kh_y = (300/300)^0.12 = 1.0; kh_z = (300/45)^0.12 =
        // 1.2557, capped at 1.2; fm,d = 0.8 x 44 x 1.0 / 1.2 = 29.333 MPa (the glulam rule
        // gave kh 1.072 and 31.44 MPa).
        {"LVL kh at 300 mm", kerto45x300, &DesignResults::kh_y, 1.0},
        {"LVL kh capped at 1.2", kerto45x300, &DesignResults::kh_z, 1.2},
        {"LVL fm,d", kerto45x300, &DesignResults::fmd_y, 29.3333},
        // Deeper than 300 mm: (300/400)^0.12 = 0.96607, fm,d = 0.8 x 44 x 0.96607 / 1.2 = 28.338.
        {"LVL kh below 1 above 300 mm", kerto45x400, &DesignResults::kh_y, 0.96607},
        {"LVL fm,d above 300 mm", kerto45x400, &DesignResults::fmd_y, 28.3380},
        // s = 0 in the record: kh = 1 whatever the depth.
        {"LVL with s 0",
         [](DesignState& s) {
             s.matCol = testing::kKertoS;
             s.materials[testing::kKertoS].s_fac = 0;
             s.b = 45;
             s.h = 100;
         },
         &DesignResults::kh_y, 1.0},
        // K-bjelke keeps the glulam rule: (600/135)^0.1 = 1.1609, capped at 1.1.
        {"K-bjelke keeps its rule", [](DesignState& s) { s.matCol = testing::kKbjelke; }, &DesignResults::kh_y, 1.1},
        // Kerto-S column (gamma_M 1.2) on a C24 sill (timber, 1.3): fc90,d = 1.0 x 2.5 x 0.8
        // / 1.3 = 1.5385 MPa at the base, not 2.5 x 0.8 / 1.2 = 1.667.
        {"sill of C24 under LVL", kertoOnC24Sill, &DesignResults::fc90d_bunn, 1.53846},
        // GL24H above (gamma_M 1.25): 2.5 x 0.8 / 1.25 = 1.600 MPa.
        {"glulam above timber", [](DesignState& s) { s.matTop = testing::kGL24H; }, &DesignResults::fc90d_top, 1.6},
        // The column's own partial factor stays on its own strengths: 0.8 x 6 / 1.2 = 4.0.
        {"LVL column keeps its gamma_M", kertoOnC24Sill, &DesignResults::fc90d, 4.0},
        // C24 100 x 200, Ly 0.34 m: i_y = 57.735 mm, lambda_y = 5.889, lambda_rel,y = 0.0999,
        // k_y = 0.48498, 1 / (k + sqrt(k^2 - lambda_rel^2)) = 1.042, so kc,y = 1.0.
        {"kc at most 1", shortC24, &DesignResults::kc_y, 1.0},
        // Lz 0.527 m: lambda_rel,z = 0.3097 > 0.3, so 6.23 governs: sigma_c 6.46 / (1.0 x
        // 12.923) = 0.4999 and sigma_m 7.575 / 14.769 = 0.5129, Uf = 1.013 (1.042 gave 0.993).
        {"6.23 with kc 1", shortC24, &DesignResults::Uf_623, 1.0128},
        // Lateral torsional buckling, 6.3.3(3): LVL by (6.31) with its declared G0,05 400, lef
        // = 4 + 2 x 0.3 = 4.6 m: 9.449 MPa (see LateralTorsionalBuckling.TorsionalExpression631);
        // lambda_rel,m = sqrt(44 / 9.449) = 2.1579 and kcrit = 1 / 2.1579^2 = 0.21476.
        {"LVL sigma_m,crit by 6.31", kerto45x300, &DesignResults::sigma_mcrit, 9.44931},
        {"LVL kcrit by 6.31", kerto45x300, &DesignResults::kcrit, 0.214757},
        // Solid softwood keeps (6.32): the default C20 column, 0.78 x 90^2 x 6400 / (4270 x 135).
        {"C20 keeps 6.32", [](DesignState&) {}, &DesignResults::sigma_mcrit, 70.1452},
        // Hardwood by (6.31) with G_mean x E0,05 / E0,mean = 1060 x 14300 / 17000 = 891.65 for D60
        // 90 x 135 (lef 4.27 m): pi sqrt(14300 x 8 201 250 x 891.65 x 19 253 700) / (4270 x
        // 273 375) = 120.76 MPa ((6.32) would give 156.73).
        {"D60 by 6.31", [](DesignState& s) { s.matCol = testing::kD60; }, &DesignResults::sigma_mcrit, 120.760},
    };
    for (const ResultCase& c : cases) {
        DesignState s = defaultProject();
        c.set(s);
        ASSERT_TRUE(recalculate(s).ok()) << c.name;
        EXPECT_NEAR(s.*c.field, c.expected, 5e-4 * std::fabs(c.expected)) << c.name;
    }
}

// Shear, EN 1995-1-1 6.1.7: (6.13) tau_d <= f_v,d with b_ef = kcr x b (6.1.7(2): kcr 0.67
// for solid timber and glulam, 1.0 for LVL), f_v,d = kmod x f_v,k / gamma_M (2.14), about
// each axis on its own. The default column: 90 x 135, kmod 0.8 (medium term, class 1); the
// numbers of the worked example of the manual (docs/user_theory_manual.md, 9.10).
TEST(Ec5Results, ShearByEquation613) {
    const auto c24 = [](float Vy, float Vz) {
        return [Vy, Vz](DesignState& s) {
            s.matCol = testing::kC24;
            s.Vy = Vy;
            s.Vz = Vz;
        };
    };
    const ResultCase cases[] = {
        // C24: f_v,d = 0.8 x 4.0 / 1.3 = 2.4615 MPa. Vz 10 kN along h: tau = 1.5 x 10000 /
        // (0.67 x 90 x 135) = 1.8426 MPa, Uf = 0.7486.
        {"C24 f_v,d", c24(0, 10), &DesignResults::fvd, 2.461538},
        {"C24 kcr", c24(0, 10), &DesignResults::kcr, 0.67},
        {"rectangle tau_z", c24(0, 10), &DesignResults::tau_z, 1.842639},
        {"rectangle 6.13 z", c24(0, 10), &DesignResults::Uf_613_z, 0.748572},
        // Vy -4 kN along b, taken by its size: b_ef = 0.67 x 135 over the depth 90: tau =
        // 1.5 x 4000 / (0.67 x 135 x 90) = 0.7371 MPa, Uf = 0.2994; z is not checked.
        {"rectangle tau_y", c24(-4, 0), &DesignResults::tau_y, 0.737056},
        {"rectangle 6.13 y", c24(-4, 0), &DesignResults::Uf_613_y, 0.299429},
        // Circle d 120 (A = 3.14 x 60^2 = 11304 mm2): tau = 4 x 10000 / (3 x 0.67 x 11304) =
        // 1.7605 MPa, Uf = 0.7152.
        {"circle 6.13 z",
         [](DesignState& s) {
             s.matCol = testing::kC24;
             s.sectionType = "Tube";
             s.Vz = 10;
         },
         &DesignResults::Uf_613_z, 0.715196},
        // Kerto-S 45 x 300, kcr 1.0: f_v,d = 0.8 x 4.1 / 1.2 = 2.7333 MPa; Vz 20 kN: tau =
        // 1.5 x 20000 / (45 x 300) = 2.2222 MPa, Uf = 0.8130.
        {"LVL kcr",
         [](DesignState& s) {
             s.matCol = testing::kKertoS;
             s.b = 45;
             s.h = 300;
             s.Vz = 20;
         },
         &DesignResults::kcr, 1.0},
        {"LVL 6.13 z",
         [](DesignState& s) {
             s.matCol = testing::kKertoS;
             s.b = 45;
             s.h = 300;
             s.Vz = 20;
         },
         &DesignResults::Uf_613_z, 0.813008},
        // GL30c 140 x 270, kcr 0.67, gamma_M 1.25: f_v,d = 0.8 x 3.5 / 1.25 = 2.24 MPa; Vz 30 kN:
        // tau = 45000 / (0.67 x 140 x 270) = 1.7768 MPa, Uf = 0.7932.
        {"glulam 6.13 z",
         [](DesignState& s) {
             s.matCol = testing::kGL30C;
             s.b = 140;
             s.h = 270;
             s.Vz = 30;
         },
         &DesignResults::Uf_613_z, 0.793228},
    };
    for (const ResultCase& c : cases) {
        DesignState s = defaultProject();
        c.set(s);
        ASSERT_TRUE(recalculate(s).ok()) << c.name;
        EXPECT_NEAR(s.*c.field, c.expected, 5e-4 * std::fabs(c.expected)) << c.name;
        // Only the axis with a shear force is checked (a column without shear shows what it did).
        EXPECT_EQ(s.shearZComputed, s.Vz != 0) << c.name;
        EXPECT_EQ(s.shearYComputed, s.Vy != 0) << c.name;
    }

    // In fire (EN 1995-1-2 4.2.2), 30 min on four faces: d_ef = 0.8 x 30 + 7 = 31 mm, the
    // residual section 28 x 73; eta_fi 0.6 x 10 = 6 kN; f_v,d,fi = 1.25 x 4.0 / 1.0 = 5.0 MPa;
    // tau = 1.5 x 6000 / (0.67 x 28 x 73) = 6.5718 MPa, Uf = 1.3144.
    DesignState s = defaultProject();
    c24(0, 10)(s);
    s.fire.fireOn = kTrue;
    s.fire.t_fire = 30;
    ASSERT_TRUE(recalculate(s).ok());
    ASSERT_EQ(s.fireResults.status.outcome, FireOutcome::Completed);
    EXPECT_NEAR(s.fireResults.fvd_fi, 5.0, 1e-5);
    EXPECT_NEAR(s.fireResults.Uf_613_z_fi, 1.314368, 5e-4 * 1.314368);
    EXPECT_FALSE(s.fireResults.shearYComputed);
    EXPECT_FALSE(fireVerdictOk(s.fireResults));  // 6.13 z fire fails the fire design
}

// A material value that is not above 0 (column, top or base) refuses the column with its
// reason, and no check of such a column is ever OK.
TEST(Ec5Results, MaterialValuesNotAboveZeroAreRefused) {
    struct Case {
        const char* name;
        std::function<void(DesignState&)> set;
        RecalcReason reason;
    };
    const Case cases[] = {
        {"negative fmk of the column", [](DesignState& s) { s.materials[testing::kC20].fmk = -20; },
         RecalcReason::MaterialColumnNotPositive},
        {"zero E0_05 of the column", [](DesignState& s) { s.materials[testing::kC20].E0_05 = 0; },
         RecalcReason::MaterialColumnNotPositive},
        {"zero fc0k of the column", [](DesignState& s) { s.materials[testing::kC20].fc0k = 0; },
         RecalcReason::MaterialColumnNotPositive},
        {"negative fc90k at top",
         [](DesignState& s) {
             s.matTop = testing::kD70;
             s.materials[testing::kD70].fc90k = -1;
         },
         RecalcReason::MaterialTopNotPositive},
        {"zero fc90k at base",
         [](DesignState& s) {
             s.matBottom = testing::kC24;
             s.materials[testing::kC24].fc90k = 0;
         },
         RecalcReason::MaterialBottomNotPositive},
        {"unknown Type at base",
         [](DesignState& s) {
             s.matBottom = testing::kC24;
             s.materials[testing::kC24].Type = "X";
         },
         RecalcReason::UnknownMaterialTypeBottom},
        // A table from an older file, without G0,05 and G_mean: (6.31) cannot be formed for
        // LVL, and the column is not checked rather than checked by (6.32).
        {"LVL without a shear modulus",
         [](DesignState& s) {
             s.matCol = testing::kKertoS;
             s.materials[testing::kKertoS].G0_05 = 0;
             s.materials[testing::kKertoS].G_mean = 0;
         },
         RecalcReason::MaterialNoShearModulus},
        // (6.13) needs f_v,k: a shear force on a material without one is not checked.
        {"shear without f_v,k",
         [](DesignState& s) {
             s.materials[testing::kC20].fvk = 0;
             s.Vz = 1;
         },
         RecalcReason::MaterialNoShearStrength},
    };
    for (const Case& c : cases) {
        DesignState s = defaultProject();
        c.set(s);
        const RecalcStatus st = recalculate(s);
        EXPECT_EQ(st.outcome, RecalcOutcome::Refused) << c.name;
        EXPECT_EQ(st.reason, c.reason) << c.name;
        EXPECT_FALSE(RecalcNoticeText(st, true).empty()) << c.name;
    }
    // Without lateral torsional buckling the same LVL column needs no shear modulus.
    DesignState lvl = defaultProject();
    lvl.matCol = testing::kKertoS;
    lvl.materials[testing::kKertoS].G0_05 = 0;
    lvl.materials[testing::kKertoS].G_mean = 0;
    lvl.noLTB = kTrue;
    EXPECT_TRUE(recalculate(lvl).ok());
    for (float uf : {-4.17f, -0.0001f, NAN, INFINITY, 1.0001f}) EXPECT_FALSE(UtilisationOk(uf)) << uf;
    for (float uf : {0.0f, 0.5f, 1.0f}) EXPECT_TRUE(UtilisationOk(uf)) << uf;
}

}  // namespace
}  // namespace stavrex
