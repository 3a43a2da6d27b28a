// The one table of checks, the load effects and the one verdict of the column.
#include "calc/verdict.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calc/checks.h"
#include "calc/fire.h"
#include "calc/load_cases.h"
#include "calc/recalculate.h"
#include "material_fixture.h"

namespace stavrex {
namespace {

TEST(CheckTable, RowsFollowTheirIdsAndNameTheirResults) {
    const auto& t = checkTable();
    for (std::size_t i = 0; i < t.size(); ++i) {
        EXPECT_EQ(&checkRow(t[i].id), &t[i]);
        // The rows of the normal design come first.
        EXPECT_EQ(i < normalCheckCount(), t[i].family != CheckFamily::Fire) << t[i].name;
        EXPECT_EQ(checkName(t[i].id), t[i].name);
        const bool fire = std::string_view(t[i].name).find(" fire") != std::string_view::npos;
        EXPECT_EQ(t[i].family == CheckFamily::Fire, fire) << t[i].name;
        EXPECT_EQ(std::string_view(t[i].ufKey).substr(0, 3), "Uf_");
    }
    EXPECT_EQ(checkName(CheckId::None), "");
}

TEST(FormatUf, AUtilisationAboveOneNeverReadsOnePointZeroZero) {
    const struct {
        float uf;
        const char* shown;
    } cases[] = {
        {0.47f, "0.47"},
        {1.0f, "1.00"},
        {0.9999f, "1.00"},  // proven: rounding up is harmless
        {1.0003f, "1.0003"},
        {1.004f, "1.004"},
        {1.01f, "1.01"},
        {std::nextafter(1.0f, 2.0f), "1.00000012"},
        {-0.001f, "-0.001"},
        {2.2f, "2.20"},
        {std::numeric_limits<float>::quiet_NaN(), "-"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatUf(c.uf), c.shown) << c.uf;
    EXPECT_EQ(FormatUf(1.0003f, ','), "1,0003");
}

DesignState recalculated(float N, float My, float Mz) {
    DesignState s = testing::defaultProject();
    s.N = N;
    s.My = My;
    s.Mz = Mz;
    recalculate(s);
    return s;
}

// The sections are doubly symmetric: a moment's sign changes no utilisation, in the
// design loads as in a combination and in fire.
TEST(LoadEffects, TheSignOfAMomentChangesNoUtilisation) {
    const DesignState plus = recalculated(5, 1.5f, 0.4f);
    for (const auto& [my, mz] : {std::pair{-1.5f, 0.4f}, {1.5f, -0.4f}, {-1.5f, -0.4f}}) {
        const DesignState minus = recalculated(5, my, mz);
        ASSERT_TRUE(minus.lastRecalc.ok());
        forEachCheck(plus, plus.fireResults, CheckScope::All, [&](const CheckRow& row, const CheckValues& v) {
            float other = std::numeric_limits<float>::quiet_NaN();
            forEachCheck(minus, minus.fireResults, CheckScope::All, [&](const CheckRow& r2, const CheckValues& v2) {
                if (r2.id == row.id) other = v2.Uf;
            });
            EXPECT_EQ(v.Uf, other) << row.name << " My " << my << " Mz " << mz;
        });
    }
    // As a load case: G with a negative moment fails as the positive one does.
    auto withCase = [](float my) {
        DesignState s = testing::defaultProject();
        s.fire.fireOn = kTrue;
        s.fire.t_fire = 15;
        SetUseLoadCases(s, true);
        s.loadCases.rows[0] = makeLoadCase(ActionKind::Permanent, "G", 5, my, 0);
        s.loadCases.count = 1;
        recalculate(s);
        return s;
    };
    const DesignState a = withCase(1.7f), b = withCase(-1.7f);
    ASSERT_TRUE(a.lastRecalc.ok());
    ASSERT_TRUE(b.lastRecalc.ok());
    EXPECT_EQ(a.Uf_623, b.Uf_623);
    EXPECT_EQ(a.Uf_635, b.Uf_635);
    EXPECT_TRUE(b.ltbCheckComputed);
    EXPECT_EQ(a.fireResults.resistance, b.fireResults.resistance);
    EXPECT_EQ(columnVerdict(a).verdict, columnVerdict(b).verdict);
    EXPECT_EQ(columnVerdict(a).normal.check, columnVerdict(b).normal.check);
}

TEST(ColumnVerdict, OkOnlyWhenEveryApplyingCheckIsProven) {
    // The default project passes.
    DesignState s = recalculated(5, 1, 0);
    ColumnVerdict v = columnVerdict(s);
    EXPECT_EQ(v.verdict, Verdict::Ok);
    EXPECT_EQ(verdictLine(v, false, '.'), "Column: OK, largest Uf " + FormatUf(v.normal.shown) + " (Eq. " +
                                              std::string(checkName(v.normal.check)) + ")");

    // A narrow deep section fails in lateral torsional buckling alone.
    s.b = 45;
    s.h = 220;
    s.N = 2;
    s.My = 3;
    recalculate(s);
    v = columnVerdict(s);
    EXPECT_EQ(v.verdict, Verdict::NotOk);
    EXPECT_EQ(v.normal.check, CheckId::Eq635);
    EXPECT_EQ(verdictLine(v, false, '.'), "Column: NOT OK, EC5 Eq. 6.35, Uf = 2.20");
    EXPECT_EQ(verdictLine(v, true, ','), "Søyle: IKKE OK, EC5 lign. 6.35, Uf = 2,20");

    // A fire check that fails fails the column, though every normal check passes.
    DesignState f = testing::defaultProject();
    f.fire.fireOn = kTrue;
    f.fire.t_fire = 60;
    recalculate(f);
    ASSERT_TRUE(f.lastRecalc.ok());
    v = columnVerdict(f);
    EXPECT_TRUE(UtilisationOk(v.normal.shown));
    EXPECT_EQ(v.verdict, Verdict::NotOk);
    EXPECT_TRUE(v.fireDecides);

    // Fire design asked for but not covered (K-bjelke): never OK.
    DesignState k = testing::defaultProject();
    k.matCol = testing::kKbjelke;
    k.fire.fireOn = kTrue;
    recalculate(k);
    ASSERT_TRUE(k.lastRecalc.ok());
    v = columnVerdict(k);
    EXPECT_EQ(v.verdict, Verdict::NotChecked);
    EXPECT_EQ(v.reason, VerdictReason::FireNotChecked);
    EXPECT_EQ(verdictReasonText(v, false), "fire design not checked: K-bjelke is not covered by EN 1995-1-2");

    // A refused recalculation has no verdict but "refused".
    DesignState r = testing::defaultProject();
    r.b = 200;
    recalculate(r);
    EXPECT_EQ(columnVerdict(r).verdict, Verdict::Refused);
}

// Net tension (wind lifting a light roof) is checked by 6.17/6.18, never by the
// compression formulas; without f_t,0,k in the material table it is "not checked".
TEST(ColumnVerdict, ACombinationInTensionIsCheckedInTensionOrNotAtAll) {
    DesignState s = testing::defaultProject();  // the fixture table holds no f_t,0,k
    s.kc90_top = s.kc90_bunn = 100;
    SetUseLoadCases(s, true);
    s.loadCases.rows[0] = makeLoadCase(ActionKind::Permanent, "G", 5, 0, 0);
    s.loadCases.rows[1] = makeLoadCase(ActionKind::Wind, "wind", -10, 0, 0);
    s.loadCases.count = 2;
    ASSERT_TRUE(recalculate(s).ok());
    ColumnVerdict v = columnVerdict(s);
    EXPECT_EQ(v.verdict, Verdict::NotChecked);
    EXPECT_EQ(v.reason, VerdictReason::CombinationNotChecked);
    EXPECT_NE(verdictReasonText(v, false).find("holds no f_t,0,k for C20"), std::string::npos);

    // With an f_t,0,k of 12 MPa in the table: every combination is checked.
    s.materials[testing::kC20].ft0k = 12;
    ASSERT_TRUE(recalculate(s).ok());
    bool sawTension = false;
    for (std::size_t i = 0; i < s.combinations->list.size(); ++i) {
        const CombinationOutcome& o = s.combinations->outcome[i];
        ASSERT_NE(o.largest.check, CheckId::None);
        EXPECT_GE(o.largest.shown, 0.0f);
        if (s.combinations->list[i].N < 0) {
            sawTension = true;
            EXPECT_TRUE(o.largest.check == CheckId::Eq617 || o.largest.check == CheckId::Eq618);
        }
    }
    EXPECT_TRUE(sawTension);
    EXPECT_EQ(columnVerdict(s).verdict, Verdict::Ok);
}

// Hand values of 6.17, 6.18, 6.11, 6.12 and 6.33 on the default column (C20 90 x 135 mm,
// medium term, service class 1, gamma_M 1.3, kmod 0.8): W_y = 90 x 135^2 / 6 = 273375 mm3,
// W_z = 182250 mm3, A = 12150 mm2, fm,y,d = 0.8 x 20 x 1.0 x 1.0 / 1.3 = 12.3077 (kh_y 1, h 135:
// (150/135)^0.2 = 1.0213 -> fm,y,d 12.570), km 0.7.
TEST(TensionAndBending, EquationsOfAColumnWithoutCompression) {
    // Tension: N = -20 kN, My = 1 kNm, f_t,0,k = 12 MPa in the fixture; kh_t by 3.2(3) with
    // the largest dimension 135 mm: (150/135)^0.2 = 1.02130; ft0d = 0.8 x 12 x 1.02130 / 1.3
    // = 7.5420; sigma_t = 20000 / 12150 = 1.64609; sigma_m,y = 1e6 / 273375 = 3.65797.
    DesignState t = testing::defaultProject();
    t.materials[testing::kC20].ft0k = 12;
    t.N = -20;
    t.My = 1;
    ASSERT_TRUE(recalculate(t).ok());
    EXPECT_EQ(t.memberGroup, MemberGroup::Eq617_618);
    EXPECT_TRUE(t.inTension);
    EXPECT_NEAR(t.kh_t, 1.02130, 1e-4);
    EXPECT_NEAR(t.ft0d, 7.5420, 1e-3);
    EXPECT_NEAR(t.sigma_t0d, 1.64609, 1e-4);
    EXPECT_NEAR(t.u617_t, 1.64609 / 7.5420, 1e-4);
    EXPECT_NEAR(t.Uf_617, 1.64609 / 7.5420 + 3.65797 / t.fmd_y, 1e-4);
    EXPECT_NEAR(t.Uf_618, 1.64609 / 7.5420 + 0.7 * 3.65797 / t.fmd_y, 1e-4);
    // 6.33: sigma_m,y,d / (kcrit fm,y,d), lateral torsional buckling of the rectangle.
    ASSERT_TRUE(t.ltbBendingComputed);
    EXPECT_NEAR(t.Uf_633, 3.65797 / (t.kcrit * t.fmd_y), 1e-4);
    EXPECT_FALSE(t.ltbCheckComputed);  // no 6.35 without compression
    // No bearing check and no compression check apply.
    forEachCheck(t, t.fireResults, CheckScope::Normal, [](const CheckRow& row, const CheckValues&) {
        EXPECT_TRUE(row.id == CheckId::Eq617 || row.id == CheckId::Eq618 || row.id == CheckId::Eq633) << row.name;
    });

    // Bending alone: N = 0, My = 1, Mz = 0.5.
    DesignState m = testing::defaultProject();
    m.N = 0;
    m.My = 1;
    m.Mz = 0.5f;
    ASSERT_TRUE(recalculate(m).ok());
    EXPECT_EQ(m.memberGroup, MemberGroup::Eq611_612);
    const double sy = 1e6 / 273375.0, sz = 0.5e6 / 182250.0;
    EXPECT_NEAR(m.Uf_611, sy / m.fmd_y + 0.7 * sz / m.fmd_z, 1e-4);
    EXPECT_NEAR(m.Uf_612, 0.7 * sy / m.fmd_y + sz / m.fmd_z, 1e-4);
    EXPECT_TRUE(m.ltbBendingComputed);
    EXPECT_EQ(columnVerdict(m).verdict, Verdict::Ok);

    // A circle in tension: no lateral torsional buckling; kh_t with the diameter.
    DesignState c = t;
    c.sectionType = "Tube";
    c.d = 120;
    ASSERT_TRUE(recalculate(c).ok());
    EXPECT_EQ(c.memberGroup, MemberGroup::Eq617_618);
    EXPECT_FALSE(c.ltbBendingComputed);
    EXPECT_NEAR(c.kh_t, std::pow(150.0 / 120.0, 0.2), 1e-5);
}

// In fire, a column in tension takes 6.17/6.18 fire on the residual section with
// f_t,0,d,fi = k_fi f_t,0,k / gamma_M,fi (EN 1995-1-2 2.3, k_fi 1.25 for solid timber).
TEST(TensionAndBending, InFireOnTheResidualSection) {
    DesignState s = testing::defaultProject();
    s.N = -20;
    s.My = 0;
    s.fire.fireOn = kTrue;
    s.fire.t_fire = 15;
    ASSERT_TRUE(recalculate(s).ok());
    // The fixture's C20 has no f_t,0,k: the fire design is not checked, nor the column.
    EXPECT_EQ(s.fireResults.status.outcome, FireOutcome::Refused);
    EXPECT_EQ(columnVerdict(s).verdict, Verdict::NotChecked);

    s.materials[testing::kC20].ft0k = 12;
    ASSERT_TRUE(recalculate(s).ok());
    const FireResults& r = s.fireResults;
    ASSERT_EQ(r.status.outcome, FireOutcome::Completed);
    EXPECT_EQ(r.memberGroup, MemberGroup::Eq617_618);
    EXPECT_NEAR(r.ft0d_fi, 1.25 * 12 / 1.0, 1e-4);
    EXPECT_NEAR(r.sigma_t0d_fi, 0.6 * 20000.0 / r.A_fi, 1e-4);  // eta_fi 0.6
    EXPECT_NEAR(r.Uf_617_fi, r.sigma_t0d_fi / r.ft0d_fi, 1e-5);
    EXPECT_GE(r.resistance, 15);
    const ColumnVerdict v = columnVerdict(s);
    EXPECT_EQ(v.verdict, Verdict::Ok);
    EXPECT_TRUE(v.fire.check == CheckId::Eq617Fire || v.fire.check == CheckId::Eq618Fire);
}

}  // namespace
}  // namespace stavrex
