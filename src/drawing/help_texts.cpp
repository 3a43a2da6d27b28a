/*
 * Draws the pictures of explanatory text and formulas for the help windows, and supplies their
 * titles and some texts as plain strings. The public functions turn the language code into a flag
 * and look up wording by key, so what is placed by hand here is mostly positions. Each picture
 * first puts the surface into a known font and colour state through startPicture, then places
 * pieces at fixed coordinates, where a larger y is higher up. Helpers that change that state for
 * one piece put it back afterwards, because the pieces that follow rely on it.
 */
#include "drawing/help_texts.h"

#include <iterator>

#include "calc/texts.h"

namespace stavrex {

namespace {

// The match is exact and case-sensitive: "nor" or an empty code gives the English texts.
bool isNorwegian(std::string_view language) { return language == "Nor"; }

// Regular text of the help pictures at (x, y).
void text(DrawingSurface& s, double x, double y, std::string_view t, bool bold = false) {
    // Bold is set on every call, so a plain piece comes out plain whatever went before. Switching
    // it off again below keeps bold from reaching pieces drawn without this helper, such as the
    // letter in lambda. Font, size and colour are left as the caller set them.
    s.SetFontBold(bold);
    s.TextAt(x, y, t);
    if (bold) s.SetFontBold(false);
}

// The surface keeps font and colour between calls, so each picture sets them all rather than
// inherit what was drawn last. The font and size must stay the ones that lambda returns to.
void startPicture(DrawingSurface& s) {
    s.SetFont(kHelpFont, kHelpFontSize);
    s.SetFontBold(false);
    s.SetFontItalic(false);
    s.SetFontUnderline(false);
    s.SetTextColour(kBlack);
}

// One line of a help picture: at height y, the label of row `label` (nullptr: none)
// and line `line` of the text of row `body` (its lines are separated by '\n'). The
// lines' places are each language's own: the two break their texts differently.
struct Row {
    double y;
    const char* label;
    const char* body;
    // Rows that leave this out show the first line of their text, which suits texts of a single
    // line.
    int line = 0;
};

// Labels start at x = 2 and bodies at bodyX. A line of a text appears only if some row names it,
// so a translation that gains a line needs a new row, and usually new heights for the rows below
// it.
void drawRows(DrawingSurface& s, const Row* rows, std::size_t n, double bodyX, bool nor) {
    for (std::size_t i = 0; i < n; ++i) {
        if (rows[i].label) text(s, 2, rows[i].y, textFor(rows[i].label, nor));
        if (rows[i].body) text(s, bodyX, rows[i].y, textLine(rows[i].body, nor, rows[i].line));
    }
}

// Lambda: the letter "l" of the Symbol font at size 12, then back to the text font.
void lambda(DrawingSurface& s, double x, double y) {
    s.SetFont("Symbol", 12);
    s.TextAt(x, y, "l");
    // text() never sets the font, so without this the next piece would also be shown in Symbol at
    // size 12.
    s.SetFont(kHelpFont, kHelpFontSize);
}

}  // namespace

void drawServiceClassHelp(DrawingSurface& s, std::string_view language) {
    startPicture(s);
    const bool nor = isNorwegian(language);
    text(s, 2, 95, textFor("help.service_classes", nor), true);
    // The Norwegian table gives the three classes 4, 2 and 1 lines, the English one 3, 3 and 4.
    // Change a table together with the line breaks of its own language's text.
    if (nor) {
        static const Row rows[] = {
            {83, "help.service_class_1", "help.service_class_1_text", 0},
            {74, nullptr, "help.service_class_1_text", 1},
            {68, nullptr, "help.service_class_1_text", 2},
            {62, nullptr, "help.service_class_1_text", 3},
            {53, "help.service_class_2", "help.service_class_2_text", 0},
            {47, nullptr, "help.service_class_2_text", 1},
            {38, "help.service_class_3", "help.service_class_3_text", 0},
        };
        drawRows(s, rows, std::size(rows), 18, nor);
        return;
    }
    static const Row rows[] = {
        {83, "help.service_class_1", "help.service_class_1_text", 0},
        {77, nullptr, "help.service_class_1_text", 1},
        {71, nullptr, "help.service_class_1_text", 2},
        {59, "help.service_class_2", "help.service_class_2_text", 0},
        {53, nullptr, "help.service_class_2_text", 1},
        {47, nullptr, "help.service_class_2_text", 2},
        {38, "help.service_class_3", "help.service_class_3_text", 0},
        {32, nullptr, "help.service_class_3_text", 1},
        {23, nullptr, "help.service_class_3_text", 2},
        {17, nullptr, "help.service_class_3_text", 3},
    };
    drawRows(s, rows, std::size(rows), 18, nor);
}

void Text_lastvarighet_eng(DrawingSurface& s) {
    startPicture(s);
    text(s, 2, 95, textFor("help.load_duration_classes", false), true);
    // The medium-term text takes one row here but two in the Norwegian picture (62 and 56), which
    // is why short term stands at 50 here and at 47 there.
    static const Row rows[] = {
        {83, "help.permanent", "help.permanent_text"},         {74, "help.long_term", "help.long_term_text"},
        {62, "help.medium_term", "help.medium_term_text"},     {50, "help.short_term", "help.short_term_text"},
        {38, "help.instantaneous", "help.instantaneous_text"},
    };
    drawRows(s, rows, std::size(rows), 30, false);
    // Neither drawRows nor text touches the colour, so the note's label and its lines all come out
    // blue until black is set again.
    s.SetTextColour(kBlue);
    static const Row note[] = {
        {29, "help.nb", "help.load_duration_note", 0},
        {23, nullptr, "help.load_duration_note", 1},
        {17, nullptr, "help.load_duration_note", 2},
    };
    drawRows(s, note, std::size(note), 30, false);
    s.SetTextColour(kBlack);
}

void Text_lastvarighet_nor(DrawingSurface& s) {
    startPicture(s);
    text(s, 2, 95, textFor("help.load_duration_classes", true), true);
    static const Row rows[] = {
        {83, "help.permanent", "help.permanent_text"},        {74, "help.long_term", "help.long_term_text"},
        {62, "help.medium_term", "help.medium_term_text", 0}, {56, nullptr, "help.medium_term_text", 1},
        {47, "help.short_term", "help.short_term_text"},      {38, "help.instantaneous", "help.instantaneous_text"},
    };
    drawRows(s, rows, std::size(rows), 30, true);
    s.SetTextColour(kBlue);
    static const Row note[] = {
        {29, "help.nb", "help.load_duration_note", 0},
        {23, nullptr, "help.load_duration_note", 1},
        {17, nullptr, "help.load_duration_note", 2},
    };
    drawRows(s, note, std::size(note), 30, true);
    s.SetTextColour(kBlack);
}

void drawLoadDurationHelp(DrawingSurface& s, std::string_view language) {
    if (isNorwegian(language))
        Text_lastvarighet_nor(s);
    else
        Text_lastvarighet_eng(s);
}

void drawSupportPressureHelp(DrawingSurface& s, std::string_view language) {
    startPicture(s);
    struct Line {
        double y;
        const char* key;
    };
    static const Line lines[] = {
        {95, "help.support_pressure_1"}, {83, "help.support_pressure_2"}, {63, "help.support_pressure_3"},
        {53, "help.support_pressure_4"}, {43, "help.support_pressure_5"}, {27, "help.support_pressure_6"},
        {17, "help.support_pressure_7"},
    };
    const bool nor = isNorwegian(language);
    // Each key holds one whole line, so a line is looked up directly instead of being split from a
    // longer text.
    for (const Line& l : lines) text(s, 0, l.y, textFor(l.key, nor));
}

// Only the title is translated; the formulas are literals, the same in both languages. A fraction
// is built from three pieces: in the first formula the numerator and a run of underscores share y
// = 85, so the underscores form the bar beneath it, and the denominator stands at 79. Exponents
// are separate pieces set a little higher, subscripts a little lower, so moving a formula means
// shifting all its pieces by the same amount.
void drawKcritHelp(DrawingSurface& s, std::string_view language) {
    startPicture(s);
    text(s, 2, 95, textFor("help.calculation_of_kcrit", isNorwegian(language)), true);

    // Eq. 6.32: sigma m,crit = 0.78 b^2 E0,05 / (h lef)
    text(s, 2, 83, "Sigma m,crit =");
    text(s, 21, 85, "0.78 x b");
    text(s, 31, 87.8, "2");
    text(s, 21, 85, "_______");
    text(s, 33, 83, "x E");
    text(s, 37, 81, "0,05");
    text(s, 21, 79, "h x lef");
    text(s, 70, 83, "Eq. 6.32", true);

    // Eq. 6.30: lambda rel,m = (fm,k / sigma m,crit)^0.5
    lambda(s, 2, 67);
    text(s, 4, 61, "rel,m");
    text(s, 10, 65, "=");
    text(s, 13, 67, "(");
    text(s, 18, 69, "fm,k");
    text(s, 15, 67, "_________");
    text(s, 15, 61, "Sigma m,crit");
    text(s, 30, 67, ")");
    text(s, 32, 71, "0.5");
    text(s, 70, 67, "Eq. 6.30", true);

    // Eq. 6.34, the three ranges of lambda rel,m
    text(s, 2, 47, "kcrit = 1.0 ");
    text(s, 38, 47, "for");
    lambda(s, 43, 47);
    text(s, 45, 45, "rel,m");
    text(s, 53, 47, "= <  0.75");

    // The ranges meet at their limits, a quick check when editing the numbers: at 0.75 this line
    // gives 1.56 - 0.5625 = 0.9975, close to 1.0, and at 1.4 it gives 0.51, as does 1 / 1.4^2.
    text(s, 2, 35, "kcrit = 1.56 - 0.75 x ");
    lambda(s, 28, 35);
    text(s, 30, 33, "rel,m");
    text(s, 38, 35, "for");
    text(s, 42, 35, "  0.75");
    text(s, 50, 35, "<");
    lambda(s, 53, 35);
    text(s, 55, 33, "rel,m");
    text(s, 61, 35, "<");
    text(s, 62, 35, "  1.4");
    text(s, 70, 35, "Eq. 6.34", true);

    text(s, 3, 23, "kcrit = 1");
    text(s, 11, 23, "_____");
    lambda(s, 12, 17);
    text(s, 14, 15, "rel,m");
    text(s, 19, 19, "2");
    text(s, 38, 23, "for");
    text(s, 42, 23, "1.4");
    text(s, 50, 23, "<");
    lambda(s, 53, 23);
    text(s, 55, 21, "rel,m");

    // Eq. 6.31 in place of 6.32 for LVL and hardwood (D classes), with the torsional
    // constant I tor of the rectangle.
    text(s, 2, 7, "LVL, D:");
    text(s, 12, 7, "Sigma m,crit =");
    text(s, 29, 10, "pi (E0,05 Iz G0,05 I tor)");
    // The exponent stands right after the closing bracket, so the root covers the bracket but not
    // pi.
    text(s, 60, 13, "0.5");
    text(s, 29, 10, "____________________");
    text(s, 37, 4, "lef x Wy");
    text(s, 70, 7, "Eq. 6.31", true);
}

std::vector<std::string> knekkEffectiveLengthLines(std::string_view language) {
    const bool nor = isNorwegian(language);
    return {textFor("help.effective_length_1", nor), textFor("help.effective_length_2", nor),
            textFor("help.effective_length_3", nor), textFor("help.effective_length_4", nor)};
}

std::vector<std::string> knekkEndRestraintLines(std::string_view language) {
    const bool nor = isNorwegian(language);
    return {textFor("help.end_restraints_1", nor), textFor("help.end_restraints_2", nor)};
}

// DrawText is given no position: where the lines land follows from the surface's current point,
// set once before the loop. An empty list draws nothing but still resets the font state and moves
// that point.
void drawLinesFromTop(DrawingSurface& s, const std::vector<std::string>& lines) {
    startPicture(s);
    s.MoveTo(0, 0);
    for (const std::string& l : lines) s.DrawText(l);
}

std::string helpWindowTitle(HelpKind w, std::string_view language) {
    const bool nor = isNorwegian(language);
    switch (w) {
    case HelpKind::ServiceClass: return textFor("help.service_class", nor);
    case HelpKind::LoadDuration: return textFor("help.load_duration_class", nor);
    case HelpKind::SupportPressure: return textFor("help.design_bearing_strength_perpendicular_to", nor);
    case HelpKind::Kcrit: return textFor("help.torsional_buckling", nor);
    case HelpKind::BucklingLength: return textFor("help.buckling_length_about_y_z", nor);
    }
    // Reached only by a value that matches no case, which gets an empty title. Leaving out a
    // default lets compilers that check switches over enumerations report a HelpKind added without
    // a title.
    return {};
}

std::string knekkFrameCaption(std::string_view language) {
    return textFor("help.definition_of_buckling_length_lk", isNorwegian(language));
}

}  // namespace stavrex
