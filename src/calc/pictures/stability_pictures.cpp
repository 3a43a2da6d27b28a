/*
 * Builds each formula from short text pieces at fixed places, switching between Symbol for the
 * Greek letters and Tahoma for the rest. Every picture begins with startPicture, so nothing of an
 * earlier drawing or font style carries over. The numbers are read from the state as the last
 * recalculation left them; nothing is calculated here.
 */
#include "calc/pictures/stability_pictures.h"

#include <algorithm>
#include <string>

#include "calc/number_format.h"
#include "calc/pictures/picture_font.h"
#include "calc/texts.h"

namespace stavrex {

namespace {

void tahoma(DrawingSurface& g) { g.SetFont("Tahoma", 8); }
// In Symbol the letters "l", "s" and "p" show as lambda, sigma and pi, so a piece drawn without
// switching back to Tahoma would come out in Greek.
void symbol(DrawingSurface& g, double size) { g.SetFont("Symbol", size); }

void startPicture(DrawingSurface& g, ColourValue colour) {
    g.Clear();
    resetPictureFont(g, colour);
}

}  // namespace

void DrawBucklingPicture(const DesignState& s, DrawingSurface& g, Axis axis, char sep) {
    const bool y = axis == Axis::Y;
    const float lambda = y ? s.lambda_y : s.lambda_z;
    const float lambdaRel = y ? s.lambda_rel_y : s.lambda_rel_z;
    const float kc = y ? s.kc_y : s.kc_z;

    startPicture(g, kBlack);
    // lambda = Lk / i
    symbol(g, 12);
    g.TextAt(5, 100, "l");
    tahoma(g);
    g.TextAt(12, 96, " =  Lk / i");
    g.TextAt(83, 96, "=");
    g.TextAt(87, 96, FormatNumber(lambda, "0.0", sep));

    // lambda_rel = lambda / pi x (fc0k / E05)^0.5
    symbol(g, 12);
    g.TextAt(5, 68, "l");
    tahoma(g);
    g.TextAt(9, 53, "rel");
    g.TextAt(14, 61, "=");
    symbol(g, 12);
    g.TextAt(19, 67, "l");
    tahoma(g);
    g.TextAt(25, 58, "/");
    symbol(g, 12);
    g.TextAt(28, 68, "p");
    tahoma(g);
    g.TextAt(33, 60, "x");
    g.TextAt(36, 58, "(");
    g.TextAt(38, 59, "fc0k / E05");
    g.TextAt(61, 58, ")");
    // y grows upwards: the exponent at 66 stands above the bracket at 58, as the subscript "rel"
    // at 53 stands below its lambda at 68.
    g.TextAt(63, 66, "0.5");
    g.TextAt(83, 58, "=");
    g.TextAt(90, 58, FormatNumber(lambdaRel, "0.00", sep));

    // kc
    g.TextAt(5, 25, y ? "k" : "k ");
    g.TextAt(8, 20, y ? "c,y" : "c,z");
    g.TextAt(14, 25, "=");
    g.TextAt(83, 25, "=");
    g.TextAt(90, 25, FormatNumber(kc, "0.00", sep));
}

void DrawLTBPicture(const DesignState& s, DrawingSurface& g, char sep) {
    // sigma_m,crit in MPa with one decimal; the relative slenderness and kcrit, factors
    // near 1, with two as kc has them.
    auto value = [&](float v, const char* pattern) {
        // A pass without the lateral torsional check leaves these three fields at their earlier
        // values, so the flag decides and not the number.
        return s.kcritComputed ? FormatNumber(v, pattern, sep) : std::string("-");
    };

    startPicture(g, kBlack);
    symbol(g, 14);
    g.TextAt(2, 95, "s");
    tahoma(g);
    g.TextAt(5, 62, "m,crit");
    g.TextAt(14, 72, "=");
    g.TextAt(18, 72, value(s.sigma_mcrit, "0.0 "));

    symbol(g, 14);
    g.TextAt(46, 95, "l");
    tahoma(g);
    g.TextAt(48, 60, "rel,m");
    g.TextAt(55, 72, "=");
    g.TextAt(59, 72, value(s.lambda_rel_m, "0.00 "));

    g.TextAt(82, 72, "k");
    g.TextAt(84, 60, "crit");
    g.TextAt(89, 72, "=");
    g.TextAt(92, 72, value(s.kcrit, "0.00 "));
}

void DrawLTBNote(const DesignState& s, DrawingSurface& g) {
    startPicture(g, kBlue);
    // The longest line must fit the small picture beside the check box.
    g.SetFontSize(7.5);
    // The lines of the language's note, one under the other.
    const bool nor = s.language == "Nor";
    const std::string& note = textFor("picture.ltb_note", nor);
    // One more than the line breaks: a note with three breaks has four lines.
    const auto lines = std::count(note.begin(), note.end(), '\n') + 1;
    static constexpr double kLineY[] = {98, 75.5, 53, 30.5};
    // The bound of 4 keeps k inside kLineY; a note of three lines ends at 53 and leaves the row at
    // 30.5 empty.
    for (int k = 0; k < lines && k < 4; ++k) g.TextAt(2, kLineY[k], textLine("picture.ltb_note", nor, k));
}

}  // namespace stavrex
