// Report sections 1 to 3: general data, the profile with its section sketch, and
// the loads with the design stresses.
#include "calc/load_cases.h"
#include "report/print_report.h"
#include "report/report_text.h"

namespace stavrex {

using namespace report;

// Builds the whole line as one string before drawing, so that its width can be measured and cut as
// a unit.
void PrintCodeSetLine(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, float x, float y,
                      int16_t size) {
    plainBodyFont(page, size);
    const bool nor = s.language == "Nor";
    std::string text = std::string(say(s, "report.factors")) + codeSetShownName(s, nor);
    // The comparison is exact, and 1 is exactly representable as a float: a stored 1 adds nothing,
    // while 1.25 appends the gamma_3 text and its number.
    if (s.gamma_3 != 1.0f) text += std::string(say(s, "report.gm_includes_gamma_3")) + num(s.gamma_3, "0.00", ctx);
    // The text may reach x = 185 at most: starting at x = 20 it has 165 to fill. The font must
    // already be set, since cutToWidth measures with it. A longer text loses whole characters from
    // its end and gets "...".
    page.TextAt(x, y, cutToWidth(page, text, 185 - x));
}

// Fills a grid of four rows, with label columns starting at x0, x0 + 52, x0 + 92 and x0 + 131.
// Values are placed by their right edge, so a label that grows, for instance in the other
// language, can run into its value: rightAt does not check for that.
void PrintGeneralData(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, float x0, float y0,
                      int16_t size) {
    plainBodyFont(page, size);
    const double p = 5;
    // With y0 = 100 the rows stand at 100, 95, 90 and 85.
    const double r1 = y0, r2 = y0 - p, r3 = y0 - 2 * p, r4 = y0 - 3 * p;
    // The unit is joined to the number before rightAt measures it, so the end of "MPa" stands at
    // the edge, not the last digit. The leading blank separates the two.
    const std::string mpa = " MPa";

    page.TextAt(x0, r1, say(s, "report.timber_quality"));
    rightAt(page, x0 + 48, r1, s.materials.at(static_cast<std::size_t>(s.matCol)).Id);
    page.TextAt(x0 + 52, r1, "gm =");
    rightAt(page, x0 + 77, r1, num(s.gammaM, "0.00", ctx));
    page.TextAt(x0 + 92, r1, "ksys =");
    rightAt(page, x0 + 117, r1, num(s.ksys, "0.00", ctx));
    page.TextAt(x0 + 131, r1, "km =");
    rightAt(page, x0 + 156, r1, num(s.km, "0.00", ctx));

    page.TextAt(x0, r2, say(s, "report.load_duration_class"));
    rightAt(page, x0 + 49, r2, s.loadDurationText.view());  // with its trailing blanks
    page.TextAt(x0 + 52, r2, say(s, "report.service_class"));
    rightAt(page, x0 + 77, r2, num(s.serviceClass, "0", ctx));
    page.TextAt(x0 + 92, r2, "kmod =");
    rightAt(page, x0 + 117, r2, num(s.kmod, "0.00", ctx));
    page.TextAt(x0 + 131, r2, "E05 =");
    rightAt(page, x0 + 161, r2, num(s.E0_05, "0.00E+00", ctx) + mpa);

    page.TextAt(x0, r3, "f c,0,k =");
    rightAt(page, x0 + 48, r3, num(s.fc0k, "0.00", ctx) + mpa);
    page.TextAt(x0 + 52, r3, "f c,0,d =");
    rightAt(page, x0 + 77, r3, num(s.fc0d, "0.00", ctx) + mpa);
    page.TextAt(x0 + 92, r3, "f c,90,k =");
    rightAt(page, x0 + 117, r3, num(s.fc90k, "0.00", ctx) + mpa);
    page.TextAt(x0 + 131, r3, "f c,90,d =");
    rightAt(page, x0 + 156, r3, num(s.fc90d, "0.00", ctx) + mpa);

    page.TextAt(x0, r4, "f m,k =");
    rightAt(page, x0 + 25, r4, num(s.fmk, "0.00", ctx) + mpa);
    page.TextAt(x0 + 52, r4, "f m,y,d =");
    rightAt(page, x0 + 82, r4, num(s.fmd_y, "0.00", ctx) + mpa);
    page.TextAt(x0 + 92, r4, "f m,z,d =");
    rightAt(page, x0 + 122, r4, num(s.fmd_z, "0.00", ctx) + mpa);
}

// Draws a ruled table: a header band 5 high and a body 28 high beneath it. The first column gets
// only its heading here; the picture of the section comes from PrintSectionSketch.
void PrintProfileData(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, float x0, float y0,
                      int16_t size) {
    plainBodyFont(page, size);
    page.SetLineWidth(1);
    // The cast is needed because y0 is a float while y0 - 5.0 is a double, and a braced list in a
    // range-for must have a single element type. With y0 = 200 the lines lie at 200, 195 and 167.
    for (double y : {double(y0), y0 - 5.0, y0 - 33.0}) page.DrawLine(x0, y, x0 + 154, y, kBlack);

    page.TextAt(x0 + 2, y0 - 1, say(s, "report.profile_type"));
    page.TextAt(x0 + 24, y0 - 1, say(s, "report.dimensions"));
    page.TextAt(x0 + 74, y0 - 1, say(s, "report.section_properties_mm2_mm3_mm4"));

    // Only the dimensions depend on the section type. Any other type leaves that column empty, and
    // the properties to its right are still printed.
    if (s.sectionType == "Firk") {
        page.TextAt(x0 + 23, y0 - 11, "b  =");
        rightAt(page, x0 + 42, y0 - 11, num(s.b, "0", ctx));
        page.TextAt(x0 + 23, y0 - 17, "h  =");
        rightAt(page, x0 + 42, y0 - 17, num(s.h, "0", ctx));
    } else if (s.sectionType == "Tube") {
        page.TextAt(x0 + 23, y0 - 12, "d  =");
        rightAt(page, x0 + 42, y0 - 12, num(s.d, "0", ctx));
    }

    page.TextAt(x0 + 50, y0 - 6, say(s, "report.area"));
    rightAt(page, x0 + 74, y0 - 6, num(s.A, "0.00", ctx));
    page.TextAt(x0 + 50, y0 - 11, "Iyy   =");
    rightAt(page, x0 + 74, y0 - 11, num(s.Iy, "0.00E+00", ctx));
    page.TextAt(x0 + 79, y0 - 11, "Wyy   =");
    rightAt(page, x0 + 104, y0 - 11, num(s.Wy, "0.00E+00", ctx));
    // This label comes from the table of texts, so its width varies with the language.
    // labelAndValue moves the value to the right if the label needs the room, where rightAt would
    // overprint it.
    labelAndValue(page, x0 + 114, y0 - 11, say(s, "report.rad_of_gyration_iy"), x0 + 150, num(s.iy, "0.00", ctx));
    page.TextAt(x0 + 50, y0 - 17, "Izz    =");
    rightAt(page, x0 + 74, y0 - 17, num(s.Iz, "0.00E+00", ctx));
    page.TextAt(x0 + 79, y0 - 17, "Wzz  =");
    rightAt(page, x0 + 104, y0 - 17, num(s.Wz, "0.00E+00", ctx));
    labelAndValue(page, x0 + 114, y0 - 17, say(s, "report.rad_of_gyration_iz"), x0 + 150, num(s.iz, "0.00", ctx));
    page.TextAt(x0 + 50, y0 - 23, "khy =");
    rightAt(page, x0 + 74, y0 - 23, num(s.kh_y, "0.00", ctx));
    page.TextAt(x0 + 50, y0 - 29, "khz =");
    rightAt(page, x0 + 74, y0 - 29, num(s.kh_z, "0.00", ctx));

    // The verticals span exactly from the top to the bottom horizontal line, so a change of the
    // table's height must be made in both loops.
    for (double x : {double(x0), x0 + 22.0, x0 + 49.0, x0 + 154.0}) page.DrawLine(x, y0 - 33, x, y0, kBlack);
}

// Tests the same type strings as PrintProfileData, and draws nothing for any other. A new section
// type needs a branch in both functions.
void PrintSectionSketch(const DesignState& s, DrawingSurface& page, float x, float y, float width, float height) {
    if (s.sectionType == "Firk") {
        page.DrawImage(kSectionRectImage, x, y, width, height);
    } else if (s.sectionType == "Tube") {
        page.DrawImage(kSectionCircleImage, x, y, width, height);
    }
}

void PrintLoadsAndStresses(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, float x0, float y0,
                           int16_t size) {
    plainBodyFont(page, size);
    const double r1 = y0, r2 = y0 - 5;
    // Each label and its value share 25 units: 0 to 25, 45 to 70 and 90 to 115 from x0. The stress
    // row below uses the same columns.
    labelAndValue(page, x0, r1, "N =", x0 + 25, num(s.N, "0.00", ctx));
    labelAndValue(page, x0 + 45, r1, "My =", x0 + 70, num(s.My, "0.00", ctx));
    labelAndValue(page, x0 + 90, r1, "Mz =", x0 + 115, num(s.Mz, "0.00", ctx));
    // With load cases, these are the loads of the governing combination, named in full
    // on the load-cases page.
    if (s.loadCases.useLoadCases != kFalse && s.combinations && s.combinations->governing >= 0) {
        // Reached only with load cases in use, a combinations result present and a governing index
        // that is not negative; presence is tested before the index is read through it. The index
        // counts from zero, so 0 is printed as combination 1.
        const std::string number = std::to_string(s.combinations->governing + 1);
        page.TextAt(x0 + 122, r1, std::string(say(s, "report.of_combination")) + number + " (7.0)");
    }

    // In tension the axial stress is the tension stress that 6.17 and 6.18 take, as the window shows it.
    if (s.memberGroup == MemberGroup::Eq617_618)
        labelAndValue(page, x0, r2, "Sigma t,0,d =", x0 + 25, num(s.sigma_t0d, "0.00", ctx));
    else
        labelAndValue(page, x0, r2, "Sigma c,0,d =", x0 + 25, num(s.sigma_c0d, "0.00", ctx));
    // Suppose label and blank together take 23 and the value 6: ending at x0 + 70 it would start
    // at x0 + 64, inside the label, so it starts at x0 + 68 and ends at x0 + 74.
    labelAndValue(page, x0 + 45, r2, "Sigma m,y,d=", x0 + 70, num(s.sigma_myd, "0.00", ctx));
    labelAndValue(page, x0 + 90, r2, "Sigma m,z,d =", x0 + 115, num(s.sigma_mzd, "0.00", ctx));
}

}  // namespace stavrex
