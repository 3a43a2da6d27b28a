// The code-check and stability pictures, recorded piece by piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "calc/design_state.h"
#include "calc/pictures/code_check_picture.h"
#include "calc/pictures/recording_surface.h"
#include "calc/pictures/stability_pictures.h"
#include "calc/recalculate.h"

namespace stavrex {
namespace {

// Results of the default project (C20, 90 x 135, Ly = Lz = 4 m, N = 5 kN, My = 1 kNm),
// with the unrounded values that the recalculation stores.
DesignState defaultResults(const char* language = "Eng") {
    // The stored figures are consistent with each other, so a sum can be checked by hand: 0.1309 +
    // 0.2873 = 0.4182 for 6.23, and the moment term of 6.24 is 0.7 times that of 6.23 (0.7 x
    // 0.2873 = 0.2011). Keep the terms and their sum in step when changing one.
    DesignState s;
    s.language = language;
    s.lastRecalc = {RecalcOutcome::Completed, RecalcReason::None};
    // The member group chooses which pair of equations the code-check picture draws. Tests of
    // another pair overwrite it and fill in that pair's own terms.
    s.memberGroup = MemberGroup::Eq623_624;
    s.lambda_y = 102.6f;
    s.lambda_rel_y = 1.78f;
    s.kc_y = 0.2746f;
    s.lambda_z = 153.9f;
    s.lambda_rel_z = 2.67f;
    s.kc_z = 0.1327f;
    s.u623_c = 0.1309f, s.u623_my = 0.2873f, s.u623_mz = 0, s.Uf_623 = 0.4182f;
    s.u624_c = 0.2709f, s.u624_my = 0.2011f, s.u624_mz = 0, s.Uf_624 = 0.4720f;
    s.sigma_c0d = 0.4115f, s.fc90d_top = 1.4215f, s.fc90d_bunn = 1.4215f;
    s.Uf_top = 0.2895f, s.Uf_bunn = 0.2895f;
    // Two separate flags: kcritComputed switches the factors of the lateral torsional picture
    // between figures and dashes, while ltbCheckComputed decides whether the 6.35 group is drawn
    // in the code-check picture.
    s.kcritComputed = true;
    s.sigma_mcrit = 27.9f, s.lambda_rel_m = 0.85f, s.kcrit = 0.81f;
    s.ltbCheckComputed = true;
    s.u635_m = 0.0846f, s.u635_c = 0.2727f, s.Uf_635 = 0.3573f;
    return s;
}

// One expected text with its position in user units. The font name has no field here because
// expectPieces demands Tahoma for each piece.
struct Piece {
    double x, y;
    const char* text;
    bool bold;
    ColourValue colour;
};

// Checks that the listed pieces are present; pieces drawn in addition go unnoticed, so tests that
// forbid a piece must look for it themselves. The ASSERT leaves this helper at the first missing
// piece, but the calling test carries on.
void expectPieces(const RecordingSurface& g, const std::vector<Piece>& pieces) {
    for (const Piece& p : pieces) {
        const RecordedText* t = g.near(p.x, p.y);
        ASSERT_NE(t, nullptr) << "nothing at (" << p.x << ", " << p.y << "), expected \"" << p.text << "\"";
        EXPECT_EQ(t->text, p.text) << "at (" << p.x << ", " << p.y << ")";
        EXPECT_EQ(t->font.bold, p.bold) << p.text;
        EXPECT_EQ(t->colour, p.colour) << p.text;
        EXPECT_EQ(t->font.name, "Tahoma") << p.text;
    }
}

// Walks the whole default picture from top to bottom. The shown numbers are the stored ones
// rounded to two decimals, for example 0.1309, 0.2873 and 0 become "0.13 + 0.29 + 0.00", and
// 0.4182 becomes "0.42".
TEST(CodeCheckPicture, DefaultProjectDrawsStabilitySupportAndLateralTorsionalGroups) {
    const DesignState s = defaultResults();
    RecordingSurface g;
    RunCodeChecks(s, g, '.');
    // The picture has to wipe the surface itself, and just once per run, since callers hand over
    // surfaces that may still hold an older picture.
    EXPECT_EQ(g.clearCount(), 1);
    expectPieces(g, {
                        {1, 100, "Column stability:", true, kBlack},
                        {1, 87, "Uf=", true, kBlack},
                        {8, 91, "Sigma c,0,d ", false, kBlack},
                        {8, 89, "_________", false, kBlack},
                        {8, 81, "k c,y x f c,0,d", false, kBlack},
                        {38, 87, "km", false, kBlack},
                        {42, 89, "________", false, kBlack},
                        {57, 89, "0.13 + 0.29 + 0.00", false, kBlack},
                        {77, 89, "0.42", true, kGreen},
                        {87, 89, "EC5, Eq.6.23", false, kBlack},
                        {1, 69, "Uf=", true, kBlack},
                        {7, 61, "k c,z x f c,0,d", false, kBlack},
                        {21, 68, "km", false, kBlack},
                        {42, 69, "_________", false, kBlack},
                        {57, 69, "0.27 + 0.20 + 0.00", false, kBlack},
                        {77, 69, "0.47", true, kGreen},
                        {87, 69, "EC5, Eq.6.24", false, kBlack},
                        // support pressure, 6.3
                        {1, 52, "Support pressure perpendicular to grain :", true, kBlack},
                        {1, 40, "Uf    =", true, kBlack},
                        {9, 45, "  Sigma c,0,d", false, kBlack},
                        {9, 36, "f c,90,d_t x kc90_t", false, kBlack},
                        {29, 45, "0.41", false, kBlack},
                        {29, 34, "1.42", false, kBlack},
                        {36, 40, "0.29", true, kGreen},
                        {43, 40, "Uf      =", true, kBlack},
                        {45, 36, "base", false, kBlack},
                        {52, 36, "f c,90,d_b x kc90_b ", false, kBlack},
                        {71, 45, "0.41", false, kBlack},
                        {71, 36, "1.42", false, kBlack},
                        {80, 40, "0.29", true, kGreen},
                        {87, 40, "EC5, Eq.6.3", false, kBlack},
                        // lateral torsional buckling, 6.35
                        {1, 26, "Lateral torsional stability :", true, kBlack},
                        {1, 16, "Uf=", true, kBlack},
                        {8, 16, "_________ ", false, kBlack},
                        {25, 16, "__________ ", false, kBlack},
                        {42, 16, "0.08", false, kBlack},
                        {52, 16, "0.27", false, kBlack},
                        {60, 16, "0.36", true, kGreen},
                        {87, 16, "EC5, Eq.6.35", false, kBlack},
                    });
    // The brackets of 6.35 are the larger size, the exponent the normal one.
    EXPECT_EQ(g.at(6, 17)->font.size, 12);
    EXPECT_EQ(g.at(19, 17)->font.size, 12);
    EXPECT_EQ(g.at(20, 20)->font.size, 8);
    EXPECT_FALSE(g.at(6, 17)->font.bold);
    // No piece of 6.19 / 6.20.
    EXPECT_EQ(g.find("EC5, Eq.6.19"), nullptr);
    // Compares pointers, not texts: the "(" that is found has to be the very piece at (6, 17),
    // which belongs to 6.35. The brackets of the strength group stand at x 5.5 and must not appear
    // here.
    EXPECT_EQ(g.find("("), g.at(6, 17));
}

// Language and decimal sign reach the picture by different ways: the language through the state,
// the sign as an argument. The formula texts keep their own points, as the equation numbers in the
// other tests show.
TEST(CodeCheckPicture, NorwegianTextsAndDecimalComma) {
    const DesignState s = defaultResults("Nor");
    RecordingSurface g;
    RunCodeChecks(s, g, ',');
    expectPieces(g, {
                        {1, 100, "Knekking:", true, kBlack},
                        {57, 89, "0,13 + 0,29 + 0,00", false, kBlack},
                        {77, 89, "0,42", true, kGreen},
                        {1, 52, "Opplagstrykk mot tre :", true, kBlack},
                        {4, 36, "topp", false, kBlack},
                        {45, 36, "bunn", false, kBlack},
                        {1, 26, "Vipping", true, kBlack},
                    });
}

TEST(CodeCheckPicture, StrengthGroupDrawsSquaredCompressionTerm) {
    DesignState s = defaultResults();
    s.memberGroup = MemberGroup::Eq619_620;
    s.u619_c = 0.0171f, s.u619_my = 0.2873f, s.u619_mz = 0, s.Uf_619 = 0.3044f;
    // The float nearest to 0.105 lies slightly below it, at about 0.104999997, yet the picture has
    // to show 0.11. A formatter that rounds the stored binary value directly would give 0.10 and
    // fail here.
    s.u620_c = 0.0171f, s.u620_my = 0.2011f, s.u620_mz = 0.105f, s.Uf_620 = 0.3232f;
    RecordingSurface g;
    RunCodeChecks(s, g, '.');
    expectPieces(g, {
                        {1, 100, "Combined bending and axial compression:", true, kBlack},
                        {5.5, 88, "(", false, kBlack},
                        {7, 81, "f c,0,d", false, kBlack},
                        {18, 88, ")", false, kBlack},
                        {18.5, 94, "2", false, kBlack},
                        {57, 89, "0.02 + 0.29 + 0.00", false, kBlack},
                        {77, 89, "0.30", true, kGreen},
                        {87, 89, "EC5, Eq.6.19", false, kBlack},
                        {5.5, 68, "(", false, kBlack},
                        {18.5, 74, "2", false, kBlack},
                        {57, 69, "0.02 + 0.20 + 0.11", false, kBlack},
                        {87, 69, "EC5, Eq.6.20", false, kBlack},
                    });
    // The equation pairs exclude each other, so neither the equation number nor the heading of the
    // stability pair may remain when the strength pair is chosen.
    EXPECT_EQ(g.find("EC5, Eq.6.23"), nullptr);
    EXPECT_EQ(g.find("Column stability:"), nullptr);

    // Draws on the same surface again. The heading at (1, 100) can only be the Norwegian one if
    // the second run removed the English one first.
    s.language = "Nor";
    RunCodeChecks(s, g, '.');
    ASSERT_NE(g.at(1, 100), nullptr);
    EXPECT_EQ(g.at(1, 100)->text, "Kombinert bøye- og aksial spenning:");
}

// Green covers 0 to 1 with both ends included; anything above 1 or below 0 is red. The colour
// follows the unrounded value: 0.999 is shown as 1.00 and stays green, while 1.0001 is red and
// gets four decimals so that the text agrees with the colour.
TEST(CodeCheckPicture, VerdictColourOfEverySum) {
    struct Case {
        float uf;
        const char* shown;
        ColourValue colour;
    };
    const Case cases[] = {
        // A Uf above 1 is never shown as 1.00: it takes the decimals that tell it apart.
        {1.0f, "1.00", kGreen},   {1.01f, "1.01", kRed}, {1.0001f, "1.0001", kRed}, {1.004f, "1.004", kRed},
        {0.999f, "1.00", kGreen}, {0, "0.00", kGreen},   {-0.001f, "-0.001", kRed},
    };
    for (const Case& c : cases) {
        DesignState s = defaultResults();
        // One value goes into five sums, so each case tests the same rule at every place where a
        // verdict is drawn: 6.23, 6.24, the top and base support checks, and 6.35.
        s.Uf_623 = s.Uf_624 = s.Uf_top = s.Uf_bunn = s.Uf_635 = c.uf;
        RecordingSurface g;
        RunCodeChecks(s, g, '.');
        // Positions of the five verdicts in the order of the fields above. The first element names
        // the pair type, and the braces after it take that type over.
        for (auto [x, y] : {std::pair{77.0, 89.0}, {77.0, 69.0}, {36.0, 40.0}, {80.0, 40.0}, {60.0, 16.0}}) {
            const RecordedText* t = g.near(x, y);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->text, c.shown) << c.uf;
            EXPECT_EQ(t->colour, c.colour) << c.uf << " at " << x << "," << y;
            EXPECT_TRUE(t->font.bold);
        }
        // The piece after a sum is black and not bold again.
        EXPECT_EQ(g.near(87, 89)->colour, kBlack);
        // Bold and colour are state of the surface, not of a single text. The picture must
        // therefore set both back after a verdict, or the equation number to its right would
        // inherit them.
        EXPECT_FALSE(g.near(87, 89)->font.bold);
        EXPECT_EQ(g.near(87, 40)->colour, kBlack);
        EXPECT_EQ(g.near(87, 16)->colour, kBlack);
    }
    // A red verdict does not leak into the next picture drawn on the same surface.
    DesignState red = defaultResults();
    red.Uf_635 = 2;
    RecordingSurface g;
    RunCodeChecks(red, g, '.');
    // Bold and red are also set by hand, so the test holds even if the previous picture restored
    // its settings at the end: a picture has to set its own font weight and colour when it starts.
    g.SetFontBold(true);
    g.SetTextColour(kRed);
    RunCodeChecks(defaultResults(), g, '.');
    EXPECT_EQ(g.at(1, 100)->colour, kBlack);
    EXPECT_FALSE(g.near(57, 89)->font.bold);
}

// No number runs into the piece after it, and nothing runs past the right edge: with
// negative terms (a tension or a reversed moment), with very large results and with a
// long heading, every piece of a row ends before the next one starts.
TEST(CodeCheckPicture, NoPieceOfARowRunsIntoTheNext) {
    // The same four numbers feed every drawing function below, some of them multiplied by 10 or
    // 100 to widen the text. In the last case 100 x 70000.3 gives a stress of about 7 million.
    struct Case {
        const char* name;
        MemberGroup group;
        float c, my, mz, uf;  // of both member equations and of the other checks
        bool fire;            // the headings of the fire picture
    };
    const Case cases[] = {
        {"default", MemberGroup::Eq623_624, 0.13f, 0.29f, 0, 0.42f, false},
        {"negative terms", MemberGroup::Eq617_618, -0.05f, -0.13f, -0.02f, -0.2f, false},
        {"negative, strength", MemberGroup::Eq619_620, -0.05f, -10.13f, -0.02f, -10.2f, false},
        {"very large", MemberGroup::Eq623_624, 5000.44f, 7000.3f, 345.29f, 12345.67f, false},
        {"very large, bending", MemberGroup::Eq611_612, 0, 70000.3f, 34500.29f, 104500.59f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesignState s = defaultResults();
        s.memberGroup = c.group;
        s.sigma_c0d = 100 * c.c, s.fc90d_top = s.fc90d_bunn = 1.42f, s.Uf_top = s.Uf_bunn = c.uf;
        // Used for both equations of the pair, so the upper and the lower row are tried with
        // equally wide numbers.
        const EquationTerms terms{c.c, c.my, c.mz, c.uf};
        // Each group on a picture of its own, as it is drawn beside the others.
        const std::function<void(DrawingSurface&)> groups[] = {
            [&](DrawingSurface& g) {
                // The fire heading is longer than the normal one and is combined with the largest
                // numbers, which makes that case the tightest for the row.
                DrawMemberEquations(g, c.group, c.fire ? "Column stability in fire:" : "Column stability:", terms,
                                    terms, '.');
            },
            [&](DrawingSurface& g) { DrawSupportCheck(s, g, '.'); },
            [&](DrawingSurface& g) { DrawLTBEquation(g, 0, "Lateral torsional stability :", c.my, c.c, c.uf, '.'); },
            [&](DrawingSurface& g) {
                DrawBendingLtbEquation(g, "Lateral torsional stability :", 100 * c.my, 12.57f, c.uf, '.');
            },
            [&](DrawingSurface& g) {
                DrawShearEquations(g, 6.5, c.fire ? "Shear in fire, tau d / f v,d,fi :" : "Shear, tau d / f v,d :",
                                   {true, true, 10 * c.my, c.uf, 10 * c.mz, c.uf, 2.22f}, '.');
            },
        };
        for (const auto& draw : groups) {
            RecordingSurface g;
            draw(g);
            // The width of a piece in the font it was drawn in.
            auto widthOf = [&g](const RecordedText& t) {
                // The width is measured in the surface's current font, so size and weight of the
                // piece are set first. This changes the state of g, which does no harm because its
                // drawing is finished by then.
                g.SetFontSize(t.font.size);
                g.SetFontBold(t.font.bold);
                return g.TextWidth(t.text);
            };
            // The pieces of each row (one y) from left to right.
            std::map<double, std::vector<const RecordedText*>> rows;
            // Rows are keyed by the exact y, so pieces at 16 and 17 count as different rows and
            // are not compared. The map holds pointers into the recorded list; draw nothing more
            // on g while they are in use.
            for (const RecordedText& t : g.texts()) rows[t.y].push_back(&t);
            for (auto& [y, row] : rows) {
                // The order of drawing need not run from left to right, so the neighbours are
                // found by sorting on x.
                std::sort(row.begin(), row.end(), [](auto* a, auto* b) { return a->x < b->x; });
                for (std::size_t i = 0; i < row.size(); ++i) {
                    const double end = row[i]->x + widthOf(*row[i]);
                    // The scale runs from 0 to 100 across the picture, so 100 is the right edge.
                    // The small tolerance absorbs floating-point error in the sum of position and
                    // width.
                    EXPECT_LE(end, 100 + 1e-9) << "\"" << row[i]->text << "\" at " << row[i]->x << ", " << y;
                    // The formula's own texts stand as designed; a number, "=" or the equation
                    // number next to anything must not touch it.
                    auto value = [](const RecordedText* t) {
                        // An empty text is treated as a blank and so does not count as a value.
                        const char first = t->text.empty() ? ' ' : t->text[0];
                        // The cast matters because the texts may hold UTF-8 bytes such as those of
                        // "ø": where char is signed these are negative, and isdigit is undefined
                        // for them. A whole sum like "0.13 + 0.29 + 0.00" counts as a value
                        // through its first digit.
                        return std::isdigit(static_cast<unsigned char>(first)) || first == '-' || t->text == "=" ||
                               t->text.rfind("EC5", 0) == 0 || t->text.rfind("z: ", 0) == 0 ||
                               t->text.rfind("y: ", 0) == 0;
                    };
                    // It is enough that one of the two neighbours is a value. Two formula texts
                    // side by side, such as a line of underscores over a denominator, are left out
                    // of the check.
                    if (i + 1 < row.size() && (value(row[i]) || value(row[i + 1]))) {
                        EXPECT_LE(end, row[i + 1]->x + 1e-9)
                            << "\"" << row[i]->text << "\" runs into \"" << row[i + 1]->text << "\" on row " << y;
                    }
                }
            }
            // The equation number is drawn, on its row or under its numbers at the right edge.
            EXPECT_TRUE(std::any_of(g.texts().begin(), g.texts().end(),
                                    [](const RecordedText& t) { return t.text.rfind("EC5, Eq.", 0) == 0; }));
        }
    }
}

TEST(CodeCheckPicture, NoLateralTorsionalGroupWhenNotComputed) {
    DesignState s = defaultResults();
    // The terms of 6.35 stay in the state, so it is the flag, not a zero value, that has to keep
    // the group out of the picture.
    s.ltbCheckComputed = false;
    RecordingSurface g;
    RunCodeChecks(s, g, '.');
    EXPECT_NE(g.find("EC5, Eq.6.3"), nullptr);
    EXPECT_EQ(g.find("EC5, Eq.6.35"), nullptr);
    // The level 30 lies between the groups: the lowest support text of the default picture is at y
    // 34 and the heading of the lateral torsional group at 26. This also catches a heading or
    // bracket left behind without its equation number.
    for (const RecordedText& t : g.texts()) EXPECT_GT(t.y, 30) << t.text;
}

TEST(CodeCheckPicture, StaleResultsShowOnlyTheNotice) {
    DesignState s = defaultResults();
    // A refused recalculation leaves the earlier numbers in the state. They no longer belong to
    // the input, so the notice has to take the place of the picture instead of being added to it.
    s.lastRecalc = {RecalcOutcome::Refused, RecalcReason::GuardHNotBelowB};
    RecordingSurface g;
    RunCodeChecks(s, g, '.');  // an older picture on the surface
    DrawStaleNotice(s, g);
    ASSERT_EQ(g.texts().size(), 1u);
    EXPECT_EQ(g.texts()[0].text, RecalcNoticeText(s.lastRecalc, false));
    EXPECT_EQ(g.texts()[0].colour, kBlack);
    // The text is compared with the function that supplies it, which would also pass if both were
    // empty; this line rules that out.
    EXPECT_FALSE(g.texts()[0].text.empty());

    s.language = "Nor";
    DrawStaleNotice(s, g);
    ASSERT_EQ(g.texts().size(), 1u);
    EXPECT_EQ(g.texts()[0].text, RecalcNoticeText(s.lastRecalc, true));
}

TEST(BucklingPicture, AxisTextsValuesAndGreekLetters) {
    const DesignState s = defaultResults();
    for (Axis axis : {Axis::Y, Axis::Z}) {
        const bool y = axis == Axis::Y;
        RecordingSurface g(250, 76);
        // Leaves a text on the surface beforehand, so that a picture which fails to clear is
        // caught.
        g.MoveTo(50, 50);
        g.DrawText("older");
        DrawBucklingPicture(s, g, axis, '.');
        EXPECT_EQ(g.find("older"), nullptr);
        EXPECT_EQ(g.at(87, 96)->text, y ? "102.6" : "153.9");
        EXPECT_EQ(g.at(90, 58)->text, y ? "1.78" : "2.67");
        EXPECT_EQ(g.at(90, 25)->text, y ? "0.27" : "0.13");
        // Texts are compared exactly, including blanks: the letter before the z subscript carries
        // a trailing one and the letter before the y subscript does not.
        EXPECT_EQ(g.at(5, 25)->text, y ? "k" : "k ");
        EXPECT_EQ(g.at(8, 20)->text, y ? "c,y" : "c,z");
        EXPECT_EQ(g.at(12, 96)->text, " =  Lk / i");
        EXPECT_EQ(g.at(63, 66)->text, "0.5");
        // The Greek letters are recorded as the Latin letters that the Symbol font shows as lambda
        // and pi. Without that font name a plain "l" or "p" would appear, so letter and font are
        // checked together.
        for (auto [x, yy, letter] :
             {std::tuple{5.0, 100.0, "l"}, {5.0, 68.0, "l"}, {19.0, 67.0, "l"}, {28.0, 68.0, "p"}}) {
            const RecordedText* t = g.at(x, yy);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->text, letter);
            EXPECT_EQ(t->font.name, "Symbol");
            EXPECT_EQ(t->font.size, 12);
        }
        // After a Greek letter the font has to return to the normal face and size, or the
        // subscript would be drawn as large Symbol letters.
        EXPECT_EQ(g.at(9, 53)->font.name, "Tahoma");
        EXPECT_EQ(g.at(9, 53)->font.size, 8);
    }
}

TEST(BucklingPicture, ZeroBucklingLength) {
    DesignState s = defaultResults();
    // A length of zero gives zero slenderness and no reduction, hence a factor of 1. The zeros
    // must be written out with their decimals, not left blank or shown as a dash.
    s.lambda_y = 0, s.lambda_rel_y = 0, s.kc_y = 1;
    RecordingSurface g;
    DrawBucklingPicture(s, g, Axis::Y, ',');
    EXPECT_EQ(g.at(87, 96)->text, "0,0");
    EXPECT_EQ(g.at(90, 58)->text, "0,00");
    EXPECT_EQ(g.at(90, 25)->text, "1,00");
}

TEST(LTBPicture, TheFactorsWithTwoDecimalsAndDashWhenNotComputed) {
    DesignState s = defaultResults();
    RecordingSurface g;
    DrawLTBPicture(s, g, '.');
    EXPECT_EQ(g.at(18, 72)->text, "27.9 ");
    EXPECT_EQ(g.at(59, 72)->text, "0.85 ");  // lambda_rel,m as the report has it
    EXPECT_EQ(g.at(92, 72)->text, "0.81 ");  // kcrit
    EXPECT_EQ(g.at(2, 95)->font.name, "Symbol");
    EXPECT_EQ(g.at(2, 95)->text, "s");
    EXPECT_EQ(g.at(46, 95)->font.size, 14);
    EXPECT_EQ(g.at(84, 60)->text, "crit");

    // The three fields still hold numbers, so the dashes must come from the flag. Drawing on the
    // same surface also shows that the old figures are removed.
    s.kcritComputed = false;
    DrawLTBPicture(s, g, '.');
    EXPECT_EQ(g.at(18, 72)->text, "-");
    EXPECT_EQ(g.at(59, 72)->text, "-");
    EXPECT_EQ(g.at(92, 72)->text, "-");
}

TEST(LTBNote, LinesByLanguageInBlue) {
    struct Case {
        const char* language;
        std::vector<std::pair<double, const char*>> lines;
    };
    // The lines start at y 98 and go down in steps of 22.5: 98, 75.5, 53, 30.5. Norwegian needs
    // three lines and English four, which is why the number of texts is checked as well.
    const Case cases[] = {
        {"Eng",
         {{98, "In the calculation it is assumed"},
          {75.5, "that the moment about y-axis is"},
          {53, "critical with respect to lateral "},
          {30.5, "torsional stability "}}},
        {"Nor",
         {{98, "I beregningene er det "},
          {75.5, "forutsatt at momentet om "},
          {53, "y-aksen er kritisk mht vipping "}}},
    };
    for (const Case& c : cases) {
        DesignState s = defaultResults(c.language);
        RecordingSurface g(156, 53);
        // A different colour is set first, so the blue checked below must come from the note
        // itself.
        g.SetTextColour(kRed);
        DrawLTBNote(s, g);
        ASSERT_EQ(g.texts().size(), c.lines.size()) << c.language;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            const RecordedText& t = g.texts()[i];
            EXPECT_EQ(t.x, 2);
            EXPECT_EQ(t.y, c.lines[i].first);
            EXPECT_EQ(t.text, c.lines[i].second);
            EXPECT_EQ(t.colour, kBlue);
            EXPECT_EQ(t.font.name, "Tahoma");
        }
    }
}

// Tests the recording surface itself, since the picture tests rely on its pen movement and text
// widths.
TEST(RecordingSurface, DrawTextAdvancesOneLineAndReturnsToTheLeftEdge) {
    RecordingSurface g(200, 100);
    g.SetScale(0, 100, 100, 0);
    g.SetFont("Tahoma", 8);
    g.MoveTo(30, 80);
    g.DrawText("first");
    g.DrawText("second");
    // 8 points: 9.6 points = 12.8 pixels of 100 -> 12.8 units.
    ASSERT_EQ(g.texts().size(), 2u);
    // The pen goes back to the left edge of the scale, not to the x 30 where the first text began.
    EXPECT_EQ(g.texts()[1].x, 0);
    EXPECT_NEAR(g.texts()[1].y, 80 - 12.8, 1e-9);
    EXPECT_NEAR(g.CurrentY(), 80 - 2 * 12.8, 1e-9);
    // On the page box y still goes down, in its own units.
    g.SetScale(0, 290, 200, 0);
    g.MoveTo(10, 200);
    g.DrawText("x");
    EXPECT_NEAR(g.CurrentY(), 200 - 12.8 * 2.9, 1e-9);
    // The recording surface counts each character as half the font size: four characters of 4
    // points at 96 pixels per 72 points, with one unit per pixel across, give about 21.3 units.
    EXPECT_NEAR(g.TextWidth("abcd"), 4 * 4 * 96.0 / 72 * 200 / 200, 1e-9);
    g.Clear();
    // Clear puts the pen at (0, 0) in user units. On this scale that is the bottom left corner, so
    // a caller has to move the pen before drawing from the top.
    EXPECT_EQ(g.CurrentX(), 0);
    EXPECT_EQ(g.CurrentY(), 0);
    EXPECT_TRUE(g.texts().empty());
}

}  // namespace
}  // namespace stavrex
