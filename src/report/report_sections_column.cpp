// Report sections 4 and 5: flexural buckling about both axes with the column
// sketch, lateral torsional buckling, and the bearing at the top and the base.
#include <cmath>

#include "report/print_report.h"
#include "report/report_text.h"

namespace stavrex {

using namespace report;

// Sets out stored results only and calculates nothing. Positions are offsets from (x0, y0), with y
// falling down the page. plainBodyFont first clears any style still set on the surface, and each
// style switched on below is switched off after use, because italic, underline and bold stay on
// until changed.
void PrintBucklingData(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, float x0, float y0,
                       int16_t size) {
    plainBodyFont(page, size);
    page.SetLineWidth(1);

    // Explanation beside the sketch: two blocks of three lines, each line starting
    // at the same x below the one before.
    page.SetFontItalic(true);
    const bool nor = norwegian(s);
    // The views copy no text. They point into the strings that textFor returns by reference, so
    // those strings must outlive the drawing below.
    const std::string_view blockA[3] = {
        textFor("report.ly_lz_is_length_of", nor),
        textFor("report.c_c_between_lateral_support", nor),
        textFor("report.buckling_about_respective_y_z", nor),
    };
    const std::string_view blockB[3] = {
        textFor("report.buckling_factors_allow_for", nor),
        textFor("report.different_restraints_at_end_supports", nor),
        textFor("report.of_the_column", nor),
    };
    const double xe = x0 + 110;
    page.MoveTo(xe, y0 - 9);
    for (const std::string_view line : blockA) {
        // There is no line height here: y is whatever DrawText left behind, and only x is put back
        // to the block's left edge.
        page.MoveTo(xe, page.CurrentY());
        page.DrawText(line);
    }
    // This start is fixed 15 below the first block's and does not follow where that block ended,
    // so a fourth line or a larger font needs a new offset.
    page.MoveTo(xe, y0 - 24);
    for (const std::string_view line : blockB) {
        page.MoveTo(xe, page.CurrentY());
        page.DrawText(line);
    }
    page.SetFontItalic(false);

    page.SetFontUnderline(true);
    page.TextAt(x0, y0 - 3, say(s, "report.flexural_buckling_calculation_of_kcy"));
    page.SetFontUnderline(false);

    page.TextAt(x0, y0 - 9, say(s, "report.abt_y_axis"));
    page.TextAt(x0 + 45, y0 - 9, say(s, "report.abt_z_axis"));

    const std::string_view factor = say(s, "report.buckling_factor");
    const std::string_view slender = say(s, "report.slenderness");
    const std::string_view relSlender = say(s, "report.rel_slenderness");
    struct Row {
        std::string_view labelY, labelZ;
        float valueY, valueZ;
        bool bold;
    };
    // One row holds the same quantity for both axes, so y and z share a baseline. The bold flag
    // affects the values only; labels stay plain.
    const Row rows[] = {
        {"Ly =", "Lz =", s.Ly, s.Lz, false},
        {factor, factor, s.beta_y, s.beta_z, false},
        {"Lky =", "Lkz =", s.Lk_y, s.Lk_z, false},
        {slender, slender, s.lambda_y, s.lambda_z, false},
        {relSlender, relSlender, s.lambda_rel_y, s.lambda_rel_z, false},
        {"kcy =", "kcz =", s.kc_y, s.kc_z, true},
    };
    // With y0 = 200 the six rows stand at 186, 181, 176, 171, 166 and 161. An added row extends
    // the table by another 5.
    double y = y0 - 14;
    for (const Row& r : rows) {
        page.TextAt(x0, y, r.labelY);
        // Bold has to be set before rightAt, which measures the text in the current font; a width
        // taken in plain type would put the bold number off its edge.
        page.SetFontBold(r.bold);
        rightAt(page, x0 + 30, y, num(r.valueY, "0.00", ctx));
        page.SetFontBold(false);
        page.TextAt(x0 + 45, y, r.labelZ);
        page.SetFontBold(r.bold);
        rightAt(page, x0 + 75, y, num(r.valueZ, "0.00", ctx));
        page.SetFontBold(false);
        y -= 5;
    }
}

// Takes no DesignState, so the picture does not vary with the column; the caller chooses its place
// and size.
void PrintColumnSketch(DrawingSurface& page, float x, float y, float width, float height) {
    page.DrawImage(kColumnSketchImage, x, y, width, height);
}

// The upper line depends on whether there is a moment about y; the line of results beneath it is
// drawn either way.
void PrintLateralBuckling(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, float x0, float y0,
                          int16_t size) {
    plainBodyFont(page, size);
    page.SetFontUnderline(true);
    page.TextAt(x0, y0 + 4, say(s, "report.lateral_torsional_stability_calculation_of"));
    page.SetFontUnderline(false);

    // The sign is ignored: My = -12.5 prints the lengths just as 12.5 does, while 0 prints the
    // italic note instead.
    if (std::fabs(double(s.My)) > 0.00001) {  // a moment by its size, as the checks take it
        page.TextAt(x0, y0 - 2, say(s, "report.length_of_column_or_distance"));
        rightAt(page, x0 + 80, y0 - 2, num(s.L_vipp, "0.00", ctx));
        page.TextAt(x0 + 85, y0 - 2, "lef/l   =");
        rightAt(page, x0 + 107, y0 - 2, num(s.lef_factor, "0.00", ctx));
        page.TextAt(x0 + 120, y0 - 2, "lef   =");
        rightAt(page, x0 + 140, y0 - 2, num(s.lef, "0.00", ctx));
    } else {
        page.SetFontItalic(true);
        page.TextAt(x0, y0 - 3, say(s, "report.no_torsional_buckling_my_0"));
        page.SetFontItalic(false);
    }

    // Values that the last recalculation did not compute for this column are
    // shown as "-" rather than left over from an earlier one.
    auto value = [&](float v) { return s.kcritComputed ? num(v, "0.00", ctx) : std::string("-"); };
    // One flag, kcritComputed, governs all three results, so the line shows either three numbers
    // or three dashes, right-aligned at the same edges.
    page.TextAt(x0, y0 - 8, "Sigma_crit   =");
    rightAt(page, x0 + 30, y0 - 8, value(s.sigma_mcrit));
    page.TextAt(x0 + 40, y0 - 8, "lambda rel,m =");
    rightAt(page, x0 + 70, y0 - 8, value(s.lambda_rel_m));
    page.TextAt(x0 + 80, y0 - 8, "kcrit =");
    page.SetFontBold(true);
    rightAt(page, x0 + 107, y0 - 8, value(s.kcrit));
    page.SetFontBold(false);
}

// Top and base share one layout and differ only in the entries of the table below, so a change to
// the loop changes both.
void PrintSupportPressure(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, float x0, float y0,
                          int16_t size) {
    plainBodyFont(page, size);
    struct Side {
        std::string_view title;
        double titleY, rowY;
        int16_t material;
        const char* strengthLabel;
        float strength;
        const char* factorLabel;
        float factor;
    };
    // The base entry repeats the top one 13 lower: titles at y0 - 2 and y0 - 15, rows at y0 - 8
    // and y0 - 21.
    const Side sides[] = {
        {say(s, "report.at_top_of_column"), y0 - 2.0, y0 - 8.0, s.matTop, "fc90d_t =", s.fc90d_top,
         "kc,90_t =", s.kc90_top},
        {say(s, "report.at_base_of_column"), y0 - 15.0, y0 - 21.0, s.matBottom, "fc90d_b =", s.fc90d_bunn,
         "kc,90_b =", s.kc90_bunn},
    };
    for (const Side& side : sides) {
        page.SetFontUnderline(true);
        page.TextAt(x0, side.titleY, side.title);
        page.SetFontUnderline(false);
        page.TextAt(x0, side.rowY, say(s, "report.timber_quality"));
        // The index is a signed 16-bit number. The cast turns a negative one into a huge
        // std::size_t, -1 into the largest, so it cannot pass for an early entry.
        page.TextAt(x0 + 25, side.rowY, s.materials.at(static_cast<std::size_t>(side.material)).Id);
        page.TextAt(x0 + 55, side.rowY, side.strengthLabel);
        // Unlike the values in the other sections, these start at a fixed x instead of ending at
        // one, so numbers of different length line up on the left.
        page.TextAt(x0 + 68, side.rowY, num(side.strength, "0.00", ctx));
        page.TextAt(x0 + 80, side.rowY, side.factorLabel);
        page.SetFontBold(true);
        page.TextAt(x0 + 93, side.rowY, num(side.factor, "0.00", ctx));
        page.SetFontBold(false);
    }
}

}  // namespace stavrex
