// The bodies of the six report sections, read back from a recording page.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "calc/number_format.h"
#include "report_fixture.h"

namespace stavrex {
namespace {

using test::fixedContext;
using test::printed;
using test::shippedDefaultProject;
using test::widthOf;

// The piece whose right end lies at (right, y).
const RecordedText* endingAt(const RecordingSurface& page, double right, double y) {
    for (const RecordedText& t : page.texts())
        if (std::abs(t.y - y) < 1e-6 && std::abs(t.x + widthOf(t) - right) < 1e-6) return &t;
    return nullptr;
}

bool printedAnywhere(const RecordingSurface& page, const std::string& text) { return page.find(text) != nullptr; }

TEST(ReportValues, RightAlignedValuesEndAtTheirEdge) {
    DesignState s = shippedDefaultProject();
    s.E0_05 = 11000;
    s.My = -2.5f;  // a negative value keeps its sign and its right edge
    struct Case {
        double right, y;
        std::string text;
    };
    const Case cases[] = {
        {57, 229, "90"},                           // b
        {57, 223, "135"},                          // h
        {176, 260, "1.10E+04 MPa"},                // E05
        {77 + 15, 260, "1"},                       // service class, a whole number
        {85, 199, "-2.50"},                        // My in section 3
        {15 + 49, 260, s.loadDurationText.str()},  // with its trailing blanks
        {15 + 48, 265, "C20"},                     // the column's material
    };
    const RecordingSurface page = printed(s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const RecordedText* t = endingAt(page, c.right, c.y);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->text, c.text);
    }
}

TEST(ReportValues, AStressTooWideForItsRoomNeverRunsIntoItsLabel) {
    // Section 3 leaves 25 units for a label and its value; a stress of two digits
    // with its sign is wider than the room after "Sigma m,z,d =".
    DesignState s = shippedDefaultProject();
    s.N = 300;
    s.My = -25;
    s.sigma_c0d = 24.69f;
    s.sigma_myd = -91.45f;
    s.sigma_mzd = -65.84f;
    const RecordingSurface page = printed(s);
    struct Pair {
        double labelX, y, right;
        const char* label;
        std::string value;
    };
    const Pair pairs[] = {
        {15, 199, 40, "N =", "300.00"},
        {60, 199, 85, "My =", "-25.00"},
        {15, 194, 40, "Sigma c,0,d =", "24.69"},
        {60, 194, 85, "Sigma m,y,d=", "-91.45"},
        {105, 194, 130, "Sigma m,z,d =", "-65.84"},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.label);
        const RecordedText* label = page.at(p.labelX, p.y);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, p.label);
        const RecordedText* value = page.find(p.value);
        ASSERT_NE(value, nullptr);
        EXPECT_DOUBLE_EQ(value->y, p.y);
        RecordedText blank = *label;
        blank.text = " ";
        const double labelEnd = label->x + widthOf(*label) + widthOf(blank);
        const double rightAligned = p.right - widthOf(*value);
        // Right-aligned where it fits, otherwise one blank after the label.
        EXPECT_NEAR(value->x, std::max(rightAligned, labelEnd), 1e-9);
    }
    // With these metrics the short labels leave room and the long ones do not.
    EXPECT_NEAR(page.find("-25.00")->x + widthOf(*page.find("-25.00")), 85, 1e-9);
    EXPECT_GT(page.find("-65.84")->x + widthOf(*page.find("-65.84")), 130);
}

TEST(ReportValues, ATensionColumnPrintsItsTensionStressAsTheWindowShowsIt) {
    // N < 0: section 3 gives the tension stress of 6.17/6.18, not a negative compression stress.
    DesignState s = shippedDefaultProject();
    s.N = -30;
    recalculate(s);
    ASSERT_EQ(s.memberGroup, MemberGroup::Eq617_618);
    const RecordingSurface page = printed(s);
    const RecordedText* label = page.at(15, 194);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Sigma t,0,d =");
    EXPECT_TRUE(printedAnywhere(page, FormatNumber(s.sigma_t0d, "0.00")));
    EXPECT_GT(s.sigma_t0d, 0);
    EXPECT_FALSE(printedAnywhere(page, "Sigma c,0,d ="));
}

TEST(ReportValues, DecimalSeparatorOfTheRegionalSettingsIsUsed) {
    ReportContext ctx = fixedContext();
    ctx.decimalSeparator = ',';
    const DesignState s = shippedDefaultProject("Nor");
    const RecordingSurface page = printed(s, ctx);
    const RecordedText* ksys = endingAt(page, 15 + 117, 265);
    ASSERT_NE(ksys, nullptr);
    EXPECT_EQ(ksys->text, "1,00");
    EXPECT_TRUE(printedAnywhere(page, FormatNumber(s.Uf_623, "0.00", ',')));
}

TEST(ReportValues, NorwegianChangesTheLabelsThatHaveANorwegianText) {
    const RecordingSurface eng = printed(shippedDefaultProject("Eng"));
    const RecordingSurface nor = printed(shippedDefaultProject("Nor"));
    struct Pair {
        const char* eng;
        const char* nor;
    };
    for (const Pair& p :
         {Pair{"Timber quality =", "Trekvalitet ="}, Pair{"Dimensions", "Dimensjoner (mm)"},
          Pair{"Rad. of gyration iy  =", "Treghetsradius  iy   ="}, Pair{"Abt. Y-axis :", "Om Y-akse :"},
          Pair{"Column stability:", "Knekking:"}, Pair{"At base of column :", "Ved bunnen av søylen :"},
          Pair{"At top of column :", "Ved toppen av søylen :"}, Pair{"Area =", "Areal ="}}) {
        EXPECT_TRUE(printedAnywhere(eng, p.eng)) << p.eng;
        EXPECT_FALSE(printedAnywhere(eng, p.nor)) << p.nor;
        EXPECT_TRUE(printedAnywhere(nor, p.nor)) << p.nor;
        EXPECT_FALSE(printedAnywhere(nor, p.eng)) << p.eng;
    }
    for (const char* same : {"gm =", "ksys =", "kmod =", "E05 =", "f c,0,k =", "Sigma m,y,d="}) {
        EXPECT_TRUE(printedAnywhere(eng, same)) << same;
        EXPECT_TRUE(printedAnywhere(nor, same)) << same;
    }
}

TEST(ReportSections, CircularAndRectangularSectionsPrintTheSameBlocks) {
    DesignState rect = shippedDefaultProject();
    rect.noLTB = kTrue;  // the window clears the check for a circle; compare like with like
    recalculate(rect);
    DesignState circle = shippedDefaultProject();
    circle.sectionType = "Tube";
    circle.noLTB = kTrue;
    recalculate(circle);
    ASSERT_TRUE(rect.lastRecalc.ok());
    ASSERT_TRUE(circle.lastRecalc.ok());
    const RecordingSurface r = printed(rect);
    const RecordingSurface c = printed(circle);

    ASSERT_EQ(r.images().size(), 2u);
    ASSERT_EQ(c.images().size(), 2u);
    EXPECT_EQ(r.images()[0].resource, ":/page_sketches/section_rect.svg");
    EXPECT_EQ(c.images()[0].resource, ":/page_sketches/section_circle.svg");
    for (const RecordingSurface* p : {&r, &c}) {
        EXPECT_DOUBLE_EQ(p->images()[0].x, 16);
        EXPECT_DOUBLE_EQ(p->images()[0].y, 233);
        EXPECT_DOUBLE_EQ(p->images()[0].width, 20);
        EXPECT_DOUBLE_EQ(p->images()[0].height, 20);
        EXPECT_EQ(p->images()[1].resource, ":/page_sketches/column_sketch.svg");
        EXPECT_DOUBLE_EQ(p->images()[1].x, 100);
        EXPECT_DOUBLE_EQ(p->images()[1].y, 183);
        EXPECT_DOUBLE_EQ(p->images()[1].width, 20);
        EXPECT_DOUBLE_EQ(p->images()[1].height, 55);
    }

    EXPECT_NE(r.at(38, 229), nullptr);
    EXPECT_EQ(r.at(38, 229)->text, "b  =");
    EXPECT_EQ(r.at(38, 223)->text, "h  =");
    EXPECT_FALSE(printedAnywhere(r, "d  ="));
    EXPECT_EQ(c.at(38, 228)->text, "d  =");
    EXPECT_FALSE(printedAnywhere(c, "b  ="));
    EXPECT_FALSE(printedAnywhere(c, "h  ="));
    const RecordedText* d = endingAt(c, 57, 228);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->text, "120");

    // Apart from the dimension lines, the same labels at the same places.
    auto labels = [](const RecordingSurface& p) {
        std::vector<std::string> out;
        for (const RecordedText& t : p.texts())
            if (t.text.find('=') != std::string::npos || t.text.find(':') != std::string::npos) out.push_back(t.text);
        out.erase(std::remove_if(out.begin(), out.end(),
                                 [](const std::string& x) { return x == "b  =" || x == "h  =" || x == "d  ="; }),
                  out.end());
        return out;
    };
    EXPECT_EQ(labels(r), labels(c));
    for (const char* label : {"Iyy   =", "Izz    =", "Wyy   =", "Wzz  ="}) EXPECT_TRUE(printedAnywhere(c, label));
}

struct GroupCase {
    float relY, relZ;
    MemberGroup computed;
    bool expect619;
};

TEST(ReportCodeControl, PrintsTheGroupThatTheRecalculationComputed) {
    // Hand-made states: ratios of the group that was not computed hold old values
    // (9.99), which must never reach the page.
    const GroupCase cases[] = {
        {0.25f, 0.29f, MemberGroup::Eq619_620, true},
        {0.3f, 0.3f, MemberGroup::Eq619_620, true},  // at most 0.3: bending and compression
        {0.3f, 0.31f, MemberGroup::Eq623_624, false},
        {1.2f, 0.1f, MemberGroup::Eq623_624, false},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.relY);
        DesignState s = shippedDefaultProject();
        s.lambda_rel_y = c.relY;
        s.lambda_rel_z = c.relZ;
        s.memberGroup = c.computed;
        float& staleUf = c.expect619 ? s.Uf_623 : s.Uf_619;
        staleUf = 9.99f;
        const RecordingSurface page = printed(s);
        EXPECT_EQ(printedAnywhere(page, "EC5, Eq.6.19"), c.expect619);
        EXPECT_EQ(printedAnywhere(page, "EC5, Eq.6.20"), c.expect619);
        EXPECT_EQ(printedAnywhere(page, "EC5, Eq.6.23"), !c.expect619);
        EXPECT_EQ(printedAnywhere(page, "EC5, Eq.6.24"), !c.expect619);
        EXPECT_FALSE(printedAnywhere(page, "9.99"));
        const RecordedText* title = page.at(15, 82);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text, c.expect619 ? "Combined bending and compression:" : "Column stability:");
        EXPECT_TRUE(title->font.bold);
        const RecordedText* result = page.at(c.expect619 ? 140 : 135, 75);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->text, FormatNumber(c.expect619 ? s.Uf_619 : s.Uf_623, "0.00"));
        EXPECT_TRUE(result->font.bold);
    }
}

TEST(ReportCodeControl, AShortColumnPrintsEquations619And620AsRecalculated) {
    DesignState s = shippedDefaultProject();
    s.Ly = 0.3f;
    s.Lz = 0.3f;
    recalculate(s);
    ASSERT_TRUE(s.lastRecalc.ok());
    ASSERT_EQ(s.memberGroup, MemberGroup::Eq619_620);
    const RecordingSurface page = printed(s);
    EXPECT_TRUE(printedAnywhere(page, "EC5, Eq.6.19"));
    EXPECT_FALSE(printedAnywhere(page, "EC5, Eq.6.23"));
    // Line A: the three terms as one text, then "=" and the result.
    const RecordedText* terms = page.at(15 + 87, 75);
    ASSERT_NE(terms, nullptr);
    EXPECT_EQ(terms->text, FormatNumber(s.u619_c, "0.00") + "   +   " + FormatNumber(s.u619_my, "0.00") + "   +   " +
                               FormatNumber(s.u619_mz, "0.00"));
    // Its title ends with a colon in Norwegian too, as every group's title does.
    s.language = "Nor";
    const RecordingSurface norwegianPage = printed(s);
    const RecordedText* title = norwegianPage.at(15, 82);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, "Kombinert bøyning og aksial kraft:");
}

// The verdict closes section 6 in the report's language: a column with a Uf above 1.00
// (or one that is not a utilisation at all) never prints like a passing one.
TEST(ReportCodeControl, TheVerdictEndsSection6InTheReportsLanguage) {
    struct Case {
        const char* what;
        const char* language;
        bool ltb;  // 6.35 printed: the verdict stands below it
        std::function<void(DesignState&)> make;
        const char* verdict;
    } cases[] = {
        {"every check OK", "Eng", true, [](DesignState&) {}, "OK: every check has Uf <= 1.00"},
        {"every check OK", "Nor", false, [](DesignState&) {}, "OK: alle kontroller har Uf <= 1.00"},
        {"6.24 fails", "Eng", false, [](DesignState& s) { s.Uf_624 = 3.65f; },
         "NOT OK: EC5 Eq. 6.24, Uf = 3.65 > 1.00"},
        {"1.00 itself is OK", "Eng", false, [](DesignState& s) { s.Uf_624 = 1.0f; }, "OK: every check has Uf <= 1.00"},
        {"base fails", "Nor", true, [](DesignState& s) { s.Uf_bunn = 1.1f; },
         "IKKE OK: EC5 Eq. 6.3 bunn, Uf = 1.10 > 1.00"},
        {"two fail", "Eng", true,
         [](DesignState& s) {
             s.Uf_623 = 1.26f;
             s.Uf_635 = 2.0f;
         },
         "NOT OK: EC5 Eq. 6.23, Uf = 1.26 > 1.00; EC5 Eq. 6.35, Uf = 2.00 > 1.00"},
        {"a negative Uf", "Eng", false, [](DesignState& s) { s.Uf_623 = -4.17f; },
         "NOT OK: EC5 Eq. 6.23, Uf = -4.17 is not a utilisation"},
        {"every check fails: the short form, on one line", "Eng", true,
         [](DesignState& s) {
             s.Uf_623 = 9.36f, s.Uf_624 = 14.87f, s.Uf_top = 11.63f, s.Uf_bunn = 11.63f, s.Uf_635 = 19.28f;
         },
         "NOT OK, Uf > 1.00: EC5 Eq. 6.23 (9.36), Eq. 6.24 (14.87), Eq. 6.3 top (11.63), Eq. 6.3 base (11.63), "
         "Eq. 6.35 (19.28)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + ": " + c.what);
        DesignState s = shippedDefaultProject(c.language);
        if (!c.ltb) {
            s.noLTB = kTrue;
            recalculate(s);
        }
        ASSERT_TRUE(s.lastRecalc.ok());
        ASSERT_EQ(s.memberGroup, MemberGroup::Eq623_624);
        c.make(s);
        const RecordingSurface page = printed(s);
        const double y = c.ltb ? 87 - 63 : 87 - 48;
        const RecordedText* verdict = page.at(15, y);
        ASSERT_NE(verdict, nullptr);
        EXPECT_EQ(verdict->text, c.verdict);
        EXPECT_TRUE(verdict->font.bold);
        EXPECT_LE(15 + widthOf(*verdict), 195);
        // One line only: nothing else is printed between the verdict and the closing rule.
        for (const RecordedText& t : page.texts())
            if (t.y < y && t.y > 20) ADD_FAILURE() << "below the verdict: " << t.text;
    }
}

TEST(ReportLateralBuckling, MomentThresholdsOfSections4And6) {
    struct Case {
        float My;
        bool lengthRow;
        bool eq635;
    };
    const Case cases[] = {
        {0, false, false},
        {0.0005f, true, false},  // above 0.00001 for section 4, not above 0.001 for 6.35
        {-2, true, true},        // a moment is taken by its size
        {1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.My);
        DesignState s = shippedDefaultProject();
        s.My = c.My;
        recalculate(s);
        ASSERT_TRUE(s.lastRecalc.ok());
        const RecordingSurface page = printed(s);
        const RecordedText* none = page.at(15, 134);
        EXPECT_EQ(none != nullptr, !c.lengthRow);
        if (none) {
            EXPECT_EQ(none->text, "No torsional buckling   , My = 0");
            EXPECT_TRUE(none->font.italic);
        }
        const RecordedText* row = page.at(15, 135);
        EXPECT_EQ(row != nullptr, c.lengthRow);
        if (row) {
            EXPECT_EQ(row->text, "Length of column or distance between lateral supports l=");
        }
        EXPECT_EQ(printedAnywhere(page, "EC5, Eq.6.35"), c.eq635);
        EXPECT_NE(page.at(15, 129), nullptr);  // the kcrit row is always there
    }
}

TEST(ReportLateralBuckling, CheckSwitchedOffLeavesOut635ButSection4KeepsItsBlock) {
    DesignState s = shippedDefaultProject();
    s.noLTB = kTrue;
    recalculate(s);
    ASSERT_TRUE(s.lastRecalc.ok());
    const RecordingSurface page = printed(s);
    EXPECT_FALSE(printedAnywhere(page, "EC5, Eq.6.35"));
    EXPECT_FALSE(printedAnywhere(page, "Lateral torsional stability :"));
    EXPECT_TRUE(printedAnywhere(page, "Lateral torsional stability,  (calculation of kcrit:)"));
    EXPECT_TRUE(printedAnywhere(page, "Length of column or distance between lateral supports l="));
    ASSERT_NE(page.at(15, 129), nullptr);
    EXPECT_EQ(page.at(15, 129)->text, "Sigma_crit   =");
    const RecordedText* kcrit = endingAt(page, 15 + 107, 129);
    ASSERT_NE(kcrit, nullptr);
    EXPECT_EQ(kcrit->text, s.kcritComputed ? FormatNumber(s.kcrit, "0.00") : std::string("-"));
    EXPECT_TRUE(kcrit->font.bold);
}

TEST(ReportLateralBuckling, ValuesNotComputedForThisColumnPrintAsDash) {
    DesignState s = shippedDefaultProject();
    ASSERT_TRUE(s.kcritComputed);
    // An earlier rectangle left its values; this state did not compute them.
    s.kcritComputed = false;
    s.ltbCheckComputed = false;
    const RecordingSurface page = printed(s);
    for (double right : {15 + 30.0, 15 + 70.0, 15 + 107.0}) {
        const RecordedText* t = endingAt(page, right, 129);
        ASSERT_NE(t, nullptr) << right;
        EXPECT_EQ(t->text, "-");
    }
    EXPECT_FALSE(printedAnywhere(page, "EC5, Eq.6.35"));

    const RecordingSurface computed = printed(shippedDefaultProject());
    const RecordedText* kcrit = endingAt(computed, 15 + 107, 129);
    ASSERT_NE(kcrit, nullptr);
    EXPECT_NE(kcrit->text, "-");
    EXPECT_TRUE(printedAnywhere(computed, "EC5, Eq.6.35"));
}

TEST(ReportSupportPressure, Kc90TopPrintsInBoldAndMatchesSection6) {
    DesignState s = shippedDefaultProject();
    s.kc90_top = 1.5f;
    recalculate(s);
    ASSERT_TRUE(s.lastRecalc.ok());
    const RecordingSurface page = printed(s);
    const RecordedText* label = page.at(15 + 80, 109);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "kc,90_t =");
    const RecordedText* factor = page.at(15 + 93, 109);
    ASSERT_NE(factor, nullptr);
    EXPECT_EQ(factor->text, "1.50");
    EXPECT_TRUE(factor->font.bold);
    EXPECT_FALSE(label->font.bold);

    // Section 6 divides by the strength printed in section 5, so the fraction and
    // the printed result agree.
    const std::string strength = FormatNumber(s.fc90d_top, "0.00");
    ASSERT_NE(page.at(15 + 68, 109), nullptr);
    EXPECT_EQ(page.at(15 + 68, 109)->text, strength);
    ASSERT_NE(page.at(15 + 43, 45), nullptr);
    EXPECT_EQ(page.at(15 + 43, 45)->text, strength);
    EXPECT_EQ(page.at(15 + 43, 50)->text, FormatNumber(s.sigma_c0d, "0.00"));
    const RecordedText* uf = page.at(15 + 57, 48);
    ASSERT_NE(uf, nullptr);
    EXPECT_EQ(uf->text, FormatNumber(s.Uf_top, "0.00"));
    EXPECT_TRUE(uf->font.bold);
    EXPECT_NEAR(s.Uf_top, s.sigma_c0d / s.fc90d_top, 1e-5);
}

}  // namespace
}  // namespace stavrex
