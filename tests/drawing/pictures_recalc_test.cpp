// The pictures of columns that went through the recalculation.
#include <gtest/gtest.h>

#include "../calc/material_fixture.h"
#include "calc/ec5_formulas.h"
#include "calc/pictures/code_check_picture.h"
#include "calc/pictures/recording_surface.h"
#include "calc/pictures/stability_pictures.h"
#include "calc/recalculate.h"

namespace stavrex {
namespace {

// Takes the default project, optionally edited, through the recalculation and draws it on a
// surface that records text pieces instead of pixels. The tests then look pieces up by position or
// by text and compare wording, colour and font. An edit has to come before the recalculation,
// since the pictures are drawn from the state it leaves.
DesignState recalculated(void (*edit)(DesignState&) = nullptr, const char* language = "Eng") {
    DesignState s = stavrex::testing::defaultProject(language);
    if (edit) edit(s);
    // EXPECT, because ASSERT returns without a value and so cannot be used in a function that
    // returns a state.
    EXPECT_TRUE(recalculate(s).ok());
    return s;
}

const RecordedText& pieceAt(const RecordingSurface& g, double x, double y) {
    const RecordedText* t = g.near(x, y);
    // Static, so that the returned reference outlives the call; a missing piece is reported as a
    // failure and the caller goes on comparing with an empty one.
    static const RecordedText none{};
    EXPECT_NE(t, nullptr) << "nothing at (" << x << ", " << y << ")";
    return t ? *t : none;
}

TEST(PicturesOfRecalculatedColumn, DefaultProject) {
    const DesignState s = recalculated();
    RecordingSurface g;
    RunCodeChecks(s, g, '.');
    // The printed terms add up to the printed total, here 0.13 + 0.29 + 0.00 = 0.42 and below 0.27
    // + 0.20 + 0.00 = 0.47.
    EXPECT_EQ(pieceAt(g, 57, 89).text, "0.13 + 0.29 + 0.00");
    const RecordedText& sum = pieceAt(g, 77, 89);
    EXPECT_EQ(sum.text, "0.42");
    EXPECT_EQ(sum.colour, kGreen);
    EXPECT_TRUE(sum.font.bold);
    EXPECT_EQ(pieceAt(g, 87, 89).text, "EC5, Eq.6.23");
    EXPECT_EQ(pieceAt(g, 57, 69).text, "0.27 + 0.20 + 0.00");
    EXPECT_EQ(pieceAt(g, 77, 69).text, "0.47");
    EXPECT_EQ(pieceAt(g, 29, 45).text, "0.41");
    EXPECT_EQ(pieceAt(g, 29, 34).text, "1.42");
    EXPECT_EQ(pieceAt(g, 36, 40).text, "0.29");
    EXPECT_EQ(pieceAt(g, 80, 40).text, "0.29");
    EXPECT_EQ(pieceAt(g, 42, 16).text, "0.08");
    EXPECT_EQ(pieceAt(g, 52, 16).text, "0.27");
    EXPECT_EQ(pieceAt(g, 60, 16).text, "0.36");

    // Both pictures put a number at (90, 58), so each axis gets a surface of its own.
    RecordingSurface ky, kz;
    DrawBucklingPicture(s, ky, Axis::Y, '.');
    DrawBucklingPicture(s, kz, Axis::Z, '.');
    EXPECT_EQ(pieceAt(ky, 90, 58).text, "1.78");
    EXPECT_EQ(pieceAt(kz, 90, 58).text, "2.67");
}

TEST(PicturesOfRecalculatedColumn, NoLateralTorsionalGroupWhenOffOrWithoutMoment) {
    void (*edits[])(DesignState&) = {
        [](DesignState& s) { s.noLTB = kTrue; },
        [](DesignState& s) { s.My = 0; },
        [](DesignState& s) {
            s.sectionType = "Tube";
            s.noLTB = kTrue;
        },
    };
    for (auto edit : edits) {
        const DesignState s = recalculated(edit);
        RecordingSurface g;
        RunCodeChecks(s, g, '.');
        // Finding this label first shows that the checks were drawn, so the two absences below do
        // not come from an empty surface.
        EXPECT_NE(g.find("EC5, Eq.6.3"), nullptr);
        EXPECT_EQ(g.find("EC5, Eq.6.35"), nullptr);
        EXPECT_EQ(g.find("Lateral torsional stability :"), nullptr);
    }
}

TEST(PicturesOfRecalculatedColumn, EquationChoiceFollowsRelativeSlenderness) {
    // The boundary itself: 0.3 and 0.25 keep the strength check, 0.31 asks for buckling.
    EXPECT_FALSE(ec5::memberCheckWithBuckling(0.3f, 0.25f));
    // One value above 0.3 is enough, though the other stays at 0.25.
    EXPECT_TRUE(ec5::memberCheckWithBuckling(0.31f, 0.25f));

    // A short column (relative slenderness about 0.2) shows 6.19 and 6.20, a long one 6.23 and 6.24.
    const DesignState shortColumn = recalculated([](DesignState& s) { s.Ly = s.Lz = 0.3f; });
    // Stops here if the column is no longer short enough, as the equation labels below would then
    // belong to the other branch.
    ASSERT_LE(shortColumn.lambda_rel_z, 0.3f);
    RecordingSurface g;
    RunCodeChecks(shortColumn, g, '.');
    EXPECT_EQ(pieceAt(g, 87, 89).text, "EC5, Eq.6.19");
    EXPECT_EQ(pieceAt(g, 87, 69).text, "EC5, Eq.6.20");
    EXPECT_EQ(pieceAt(g, 1, 100).text, "Combined bending and axial compression:");

    // Twice the length doubles the relative slenderness, from about 0.2 to about 0.4, which is
    // past the 0.3 limit.
    const DesignState longer = recalculated([](DesignState& s) { s.Ly = s.Lz = 0.6f; });
    ASSERT_GT(longer.lambda_rel_z, 0.3f);
    RunCodeChecks(longer, g, '.');
    EXPECT_EQ(pieceAt(g, 87, 89).text, "EC5, Eq.6.23");
}

TEST(PicturesOfRecalculatedColumn, OverloadedColumnIsRed) {
    const DesignState s = recalculated([](DesignState& st) { st.N = 60; });
    RecordingSurface g;
    RunCodeChecks(s, g, '.');
    // These are the places where the default project shows 0.42, 0.47, 0.29, 0.29 and 0.36. Only
    // the first element names std::pair; the list's type is deduced from it.
    for (auto [x, y] : {std::pair{77.0, 89.0}, {77.0, 69.0}, {36.0, 40.0}, {80.0, 40.0}, {60.0, 16.0}}) {
        EXPECT_EQ(pieceAt(g, x, y).colour, kRed) << x << "," << y;
    }
}

}  // namespace
}  // namespace stavrex
