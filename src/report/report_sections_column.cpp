// Report sections 4 and 5: flexural buckling about both axes with the column
// sketch, lateral torsional buckling, and the bearing at the top and the base.
#include <cmath>

#include "report/print_report.h"
#include "report/report_text.h"

namespace stavrex {

using namespace report;

void PrintBucklingData(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, float x0, float y0,
                       int16_t size) {
    plainBodyFont(page, size);
    page.SetLineWidth(1);

    // Explanation beside the sketch: two blocks of three lines, each line starting
    // at the same x below the one before.
    page.SetFontItalic(true);
    const bool nor = norwegian(s);
    const char* const blockA[3] = {
        nor ? "Ly, Lz er søylehøyde eller avstand" : "Ly, Lz is length of column or",
        nor ? "mellom stagpunkter som hindrer" : "c/c between lateral support against",
        nor ? "utbøyning om y- eller z-akse" : "buckling about respective y-, z-axis",
    };
    const char* const blockB[3] = {
        nor ? "Knekkfaktorer gir mulighet for " : "Buckling factors allow for ",
        nor ? "ulike innspennings forhold ved opplegg " : "different restraints at end supports ",
        nor ? "av søyle" : "of the column",
    };
    const double xe = x0 + 110;
    page.MoveTo(xe, y0 - 9);
    for (const char* line : blockA) {
        page.MoveTo(xe, page.CurrentY());
        page.DrawText(line);
    }
    page.MoveTo(xe, y0 - 24);
    for (const char* line : blockB) {
        page.MoveTo(xe, page.CurrentY());
        page.DrawText(line);
    }
    page.SetFontItalic(false);

    page.SetFontUnderline(true);
    page.TextAt(x0, y0 - 3,
                pick(s, "Flexural buckling, (calculation of kcy, kcz) :", "Knekking, (beregning av kcy, kcz) :"));
    page.SetFontUnderline(false);

    page.TextAt(x0, y0 - 9, pick(s, "Abt. Y-axis :", "Om Y-akse :"));
    page.TextAt(x0 + 45, y0 - 9, pick(s, "Abt. Z-axis :", "Om Z-akse :"));

    const std::string_view factor = pick(s, "Buckling factor =", "Knekkfaktor =");
    const std::string_view slender = pick(s, "Slenderness =", "Slankhet =");
    const std::string_view relSlender = pick(s, "Rel. slenderness =", "Rel. slankhet =");
    struct Row {
        std::string_view labelY, labelZ;
        float valueY, valueZ;
        bool bold;
    };
    const Row rows[] = {
        {"Ly =", "Lz =", s.Ly, s.Lz, false},
        {factor, factor, s.beta_y, s.beta_z, false},
        {"Lky =", "Lkz =", s.Lk_y, s.Lk_z, false},
        {slender, slender, s.lambda_y, s.lambda_z, false},
        {relSlender, relSlender, s.lambda_rel_y, s.lambda_rel_z, false},
        {"kcy =", "kcz =", s.kc_y, s.kc_z, true},
    };
    double y = y0 - 14;
    for (const Row& r : rows) {
        page.TextAt(x0, y, r.labelY);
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

void PrintColumnSketch(DrawingSurface& page, float x, float y, float width, float height) {
    page.DrawImage(kColumnSketchImage, x, y, width, height);
}

void PrintLateralBuckling(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, float x0, float y0,
                          int16_t size) {
    plainBodyFont(page, size);
    page.SetFontUnderline(true);
    page.TextAt(x0, y0 + 4,
                pick(s, "Lateral torsional stability,  (calculation of kcrit:)", "Vipping, (beregning av kcrit):"));
    page.SetFontUnderline(false);

    if (std::fabs(double(s.My)) > 0.00001) {  // a moment by its size, as the checks take it
        page.TextAt(x0, y0 - 2,
                    pick(s, "Length of column or distance between lateral supports l=",
                         "Søylelengde eller c/c avstand mellom stag l ="));
        rightAt(page, x0 + 80, y0 - 2, num(s.L_vipp, "0.00", ctx));
        page.TextAt(x0 + 85, y0 - 2, "lef/l   =");
        rightAt(page, x0 + 107, y0 - 2, num(s.lef_factor, "0.00", ctx));
        page.TextAt(x0 + 120, y0 - 2, "lef   =");
        rightAt(page, x0 + 140, y0 - 2, num(s.lef, "0.00", ctx));
    } else {
        page.SetFontItalic(true);
        page.TextAt(x0, y0 - 3, pick(s, "No torsional buckling   , My = 0", "Ingen vipping   , My = 0"));
        page.SetFontItalic(false);
    }

    // Values that the last recalculation did not compute for this column are
    // shown as "-" rather than left over from an earlier one.
    auto value = [&](float v) { return s.kcritComputed ? num(v, "0.00", ctx) : std::string("-"); };
    page.TextAt(x0, y0 - 8, "Sigma_crit   =");
    rightAt(page, x0 + 30, y0 - 8, value(s.sigma_mcrit));
    page.TextAt(x0 + 40, y0 - 8, "lambda rel,m =");
    rightAt(page, x0 + 70, y0 - 8, value(s.lambda_rel_m));
    page.TextAt(x0 + 80, y0 - 8, "kcrit =");
    page.SetFontBold(true);
    rightAt(page, x0 + 107, y0 - 8, value(s.kcrit));
    page.SetFontBold(false);
}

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
    const Side sides[] = {
        {pick(s, "At top of column :", "Ved toppen av søylen :"), y0 - 2.0, y0 - 8.0, s.matTop,
         "fc90d_t =", s.fc90d_top, "kc,90_t =", s.kc90_top},
        {pick(s, "At base of column :", "Ved bunnen av søylen :"), y0 - 15.0, y0 - 21.0, s.matBottom,
         "fc90d_b =", s.fc90d_bunn, "kc,90_b =", s.kc90_bunn},
    };
    for (const Side& side : sides) {
        page.SetFontUnderline(true);
        page.TextAt(x0, side.titleY, side.title);
        page.SetFontUnderline(false);
        page.TextAt(x0, side.rowY, pick(s, "Timber quality =", "Trekvalitet ="));
        page.TextAt(x0 + 25, side.rowY, s.materials.at(static_cast<std::size_t>(side.material)).Id);
        page.TextAt(x0 + 55, side.rowY, side.strengthLabel);
        page.TextAt(x0 + 68, side.rowY, num(side.strength, "0.00", ctx));
        page.TextAt(x0 + 80, side.rowY, side.factorLabel);
        page.SetFontBold(true);
        page.TextAt(x0 + 93, side.rowY, num(side.factor, "0.00", ctx));
        page.SetFontBold(false);
    }
}

}  // namespace stavrex
