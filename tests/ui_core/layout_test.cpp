// The main window's proportional layout, computed without a window.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ui/main_layout.h"

namespace stavrex {
namespace {

constexpr double W = kDesignedClientWidth;
constexpr double H = kDesignedClientHeight;

bool isFrameOrPanel(const std::string& name) {
    return name.rfind("Fra_", 0) == 0 || name.rfind("fra_", 0) == 0 || name.rfind("Pic_", 0) == 0;
}

// Controls whose size the rules never scale: text boxes, buttons, option buttons,
// check boxes and labels (txtprosjekt and txtid are sized from their panel).
bool keepsDesignedSize(const std::string& name) {
    if (name == "txtprosjekt" || name == "txtid") return false;
    if (name == "Lbl_b_h") return false;  // the note takes the room up to its panel's edge
    // The fire status line spans both frames, so its width follows theirs.
    if (name == "Lbl_fire_status" || name == "Lbl_verdict") return false;
    // So does the note of the governing load combination across the loads frame.
    if (name == "Lbl_load_case_note") return false;
    for (const char* prefix : {"Txt_", "Cmd_", "Opt_", "Check_", "Lbl_", "lbl_", "cbo"})
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}

TEST(MainLayout, TheTwoSidesFollowTheFormAtTheDesignedSize) {
    const MainLayout l = layoutMainWindow(W, H);
    const TwipRect& input = l.rect("Fra_input");
    EXPECT_DOUBLE_EQ(input.left, 0.005 * W);
    EXPECT_DOUBLE_EQ(input.top, 0);
    EXPECT_DOUBLE_EQ(input.width, 0.45 * W);
    EXPECT_DOUBLE_EQ(input.height, 0.92 * H);

    const TwipRect& results = l.rect("Fra_resultater");
    EXPECT_DOUBLE_EQ(results.left, input.right() + 50);
    EXPECT_DOUBLE_EQ(results.width, 0.53 * W);
    EXPECT_DOUBLE_EQ(results.height, input.height);

    EXPECT_DOUBLE_EQ(l.rect("Fra_codesjekk").height, 0.31 * H);
    EXPECT_DOUBLE_EQ(l.rect("Fra_søyletrykk").top, l.rect("Fra_vipping").bottom());  // no gap
    EXPECT_DOUBLE_EQ(l.rect("Pic_id").height, 0.175 * input.width);                  // from the width
}

TEST(MainLayout, RulesThatBorrowFromOtherControlsAreKept) {
    const MainLayout l = layoutMainWindow(W, H);
    // The z row's button and value label take their places from the y row.
    EXPECT_DOUBLE_EQ(l.rect("Cmd_knekk_z").left, l.rect("Lbl_x1").right() + 100);
    EXPECT_DOUBLE_EQ(l.rect("Lbl_kz").left, l.rect("Lbl_lik1").right() + 50);
    EXPECT_DOUBLE_EQ(l.rect("Txt_Lz").left, l.rect("Lbl_kz1").right());
    EXPECT_DOUBLE_EQ(l.rect("Cmd_knekk_y").top, l.rect("Lbl_ky1").top - 100);
    // The base field sits just before the value label of its frame, 450 wide.
    EXPECT_DOUBLE_EQ(l.rect("Txt_kc_trykk_bunn").left, l.rect("lbl_fc90d_trykk_bunn_2").left - 50);
    EXPECT_DOUBLE_EQ(l.rect("Txt_kc_trykk_bunn").top, l.rect("Lbl_kc_trykk_bunn").top);
    EXPECT_DOUBLE_EQ(l.rect("Txt_kc_trykk_bunn").width, 450);
    EXPECT_DOUBLE_EQ(l.rect("Txt_Ly").width, 500);
    EXPECT_DOUBLE_EQ(l.rect("Lbl_sigma_myd_1").top, l.rect("Lbl_sigma_c0d_1").top - 150);
    // The two section sketches share one place.
    EXPECT_DOUBLE_EQ(l.rect("Pic_prof_firk").left, l.rect("Pic_prof_tube").left);
    EXPECT_DOUBLE_EQ(l.rect("Pic_prof_firk").height, l.rect("Pic_prof_tube").height);
}

TEST(MainLayout, TheProjectNameFieldIsTallEnoughToTypeIn) {
    const MainLayout l = layoutMainWindow(W, H);
    const TwipRect& name = l.rect("txtprosjekt");
    EXPECT_GE(name.height, l.rect("txtid").height);
    EXPECT_GE(twipsToPixels(name.height, 96), 16.0);
    EXPECT_DOUBLE_EQ(l.rect("lbl_col_id").top, name.bottom() + 50);
    EXPECT_DOUBLE_EQ(l.rect("txtid").top, l.rect("lbl_col_id").bottom() + 100);
    EXPECT_LE(l.rect("txtid").bottom(), l.rect("Pic_id").height);
}

TEST(MainLayout, EveryControlFitsInsideItsContainerAtOneAndTwiceTheDesignedSize) {
    for (double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        const MainLayout l = layoutMainWindow(scale * W, scale * H);
        for (const LayoutItem& it : l.items()) {
            SCOPED_TRACE(it.name);
            double cw = scale * W, ch = scale * H;
            if (it.parent != "frmMain") {
                ASSERT_TRUE(l.contains(it.parent));
                cw = l.rect(it.parent).width;
                ch = l.rect(it.parent).height;
            }
            EXPECT_GE(it.rect.left, 0);
            EXPECT_GE(it.rect.top, 0);
            EXPECT_LE(it.rect.right(), cw + 0.5);
            EXPECT_LE(it.rect.bottom(), ch + 0.5);
        }
    }
}

TEST(MainLayout, AtTwiceTheSizeFramesDoubleWhileControlsKeepTheirSize) {
    const MainLayout one = layoutMainWindow(W, H);
    const MainLayout two = layoutMainWindow(2 * W, 2 * H);
    int frames = 0, controls = 0;
    for (const LayoutItem& it : one.items()) {
        SCOPED_TRACE(it.name);
        const TwipRect& a = it.rect;
        const TwipRect& b = two.rect(it.name);
        if (isFrameOrPanel(it.name)) {
            EXPECT_NEAR(b.width, 2 * a.width, 1e-6);
            EXPECT_NEAR(b.height, 2 * a.height, 1e-6);
            ++frames;
        } else if (keepsDesignedSize(it.name)) {
            EXPECT_DOUBLE_EQ(b.width, a.width);
            EXPECT_DOUBLE_EQ(b.height, a.height);
            ++controls;
        }
    }
    EXPECT_GT(frames, 30);
    EXPECT_GT(controls, 80);
    // A few places: proportional ones double, offsets from a neighbour do not.
    EXPECT_DOUBLE_EQ(two.rect("Fra_resultater").left, 2 * one.rect("Fra_input").right() + 50);
    EXPECT_DOUBLE_EQ(two.rect("Opt_rect").left, 2 * one.rect("Opt_rect").left);
    EXPECT_DOUBLE_EQ(two.rect("Lbl_b").left - two.rect("Opt_rect").right(), 20);
}

// The frames never overlap, and neither do the controls of the frames whose
// contents keep their designed places. (The proportional rules themselves let a
// few neighbours touch, e.g. Cmd_txt_vipping lies over the right edge of
// Pic_vipping; the window stacks those.)
TEST(MainLayout, FramesAndDesignedContentsDoNotOverlap) {
    const std::set<std::string> designed = {"Fra_material", "Fra_klasser", "Fra_dim_mat", "Fra_trykk_top",
                                            "Fra_trykk_bunn"};
    auto isFrame = [](const std::string& n) { return n.rfind("Fra_", 0) == 0 || n.rfind("fra_", 0) == 0; };
    for (double scale : {1.0, 2.0}) {
        const MainLayout l = layoutMainWindow(scale * W, scale * H);
        const auto& items = l.items();
        for (std::size_t i = 0; i < items.size(); ++i)
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                const LayoutItem& a = items[i];
                const LayoutItem& b = items[j];
                if (a.parent != b.parent) continue;
                if (!(isFrame(a.name) && isFrame(b.name)) && designed.count(a.parent) == 0) continue;
                const bool overlap = a.rect.left < b.rect.right() && b.rect.left < a.rect.right() &&
                                     a.rect.top < b.rect.bottom() && b.rect.top < a.rect.bottom();
                EXPECT_FALSE(overlap) << a.name << " overlaps " << b.name << " at scale " << scale;
            }
    }
}

TEST(MainLayout, ResultsOfTheFormHoldEveryNamedControlOnce) {
    const MainLayout l = layoutMainWindow(W, H);
    for (const char* name : {"txtprosjekt", "cboMat", "cboMatTop", "cboMatBottom", "Lbl_novipping", "Pic_codesjekk",
                             "Txt_kc_trykk_top", "Cmd_text_søyletrykk", "Lbl_gam_2", "Lbl_dens"})
        EXPECT_TRUE(l.contains(name)) << name;
    EXPECT_THROW(l.rect("Txt_nothing"), std::out_of_range);
    for (const std::string& pic : mainWindowPictureNames()) EXPECT_TRUE(l.contains(pic)) << pic;
}

TEST(MainLayout, AbsolutePlacesAddTheContainers) {
    const MainLayout l = layoutMainWindow(W, H);
    const TwipRect abs = l.absolute("Txt_N");
    const double left =
        l.rect("Fra_input").left + l.rect("Fra_laster").left + l.rect("Pic_laster").left + l.rect("Txt_N").left;
    EXPECT_DOUBLE_EQ(abs.left, left);
    EXPECT_DOUBLE_EQ(abs.width, l.rect("Txt_N").width);
}

TEST(TwipsAndPixels, ConvertWithTheDotsPerInch) {
    EXPECT_DOUBLE_EQ(twipsToPixels(1440, 96), 96);
    EXPECT_DOUBLE_EQ(twipsToPixels(1440, 120), 120);
    EXPECT_DOUBLE_EQ(pixelsToTwips(1024, 96), kDesignedClientWidth);
    // Neighbours that touch in twips touch in pixels, whatever the rounding.
    const TwipRect a{0, 0, 1337, 100};
    const TwipRect b{1337, 0, 611, 100};
    for (double dpi : {96.0, 120.0, 144.0}) {
        const PixelRect pa = toPixels(a, dpi, dpi);
        const PixelRect pb = toPixels(b, dpi, dpi);
        EXPECT_EQ(pa.left + pa.width, pb.left) << dpi;
    }
    const PixelRect p = toPixels({150, 300, 615, 285}, 96, 96);
    EXPECT_EQ(p.left, 10);
    EXPECT_EQ(p.top, 20);
    EXPECT_EQ(p.width, 41);
    EXPECT_EQ(p.height, 19);
}

}  // namespace
}  // namespace stavrex
