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
        EXPECT_EQ(static_cast<std::size_t>(t[i].id), i + 1) << t[i].name;
        EXPECT_EQ(&checkRow(t[i].id), &t[i]);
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

// Net tension (wind lifting a light roof) is not checked by the compression formulas:
// no negative Uf, and the column is "not checked" unless another check fails.
TEST(ColumnVerdict, ACombinationInTensionIsNotChecked) {
    DesignState s = testing::defaultProject();
    s.kc90_top = s.kc90_bunn = 100;
    SetUseLoadCases(s, true);
    s.loadCases.rows[0] = makeLoadCase(ActionKind::Permanent, "G", 5, 0, 0);
    s.loadCases.rows[1] = makeLoadCase(ActionKind::Wind, "wind", -10, 0, 0);
    s.loadCases.count = 2;
    ASSERT_TRUE(recalculate(s).ok());
    bool sawTension = false;
    for (const CombinationOutcome& o : s.combinations->outcome) {
        if (o.tension) {
            sawTension = true;
            EXPECT_EQ(o.largest.check, CheckId::None);
        } else {
            EXPECT_GE(o.largest.shown, 0.0f);
        }
    }
    EXPECT_TRUE(sawTension);
    EXPECT_FALSE(s.inTension);  // the governing combination is one in compression
    const ColumnVerdict v = columnVerdict(s);
    EXPECT_EQ(v.verdict, Verdict::NotChecked);
    EXPECT_EQ(v.reason, VerdictReason::CombinationTension);
    EXPECT_NE(verdictReasonText(v, false).find("tension (EN 1995-1-1 6.1.2)"), std::string::npos);

    // The design loads in tension: no compression check at all.
    DesignState t = recalculated(-5, 1, 0);
    ASSERT_TRUE(t.lastRecalc.ok());
    EXPECT_TRUE(t.inTension);
    EXPECT_EQ(largestCheck(t).check, CheckId::None);
    EXPECT_EQ(columnVerdict(t).verdict, Verdict::NotChecked);
    EXPECT_EQ(verdictLine(columnVerdict(t), false, '.'),
              "Column: not checked, the column is in tension (EN 1995-1-1 6.1.2)");
}

}  // namespace
}  // namespace stavrex
