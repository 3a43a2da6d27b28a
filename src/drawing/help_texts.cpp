#include "drawing/help_texts.h"

#include <iterator>

#include "calc/texts.h"

namespace stavrex {

namespace {

bool isNorwegian(std::string_view language) { return language == "Nor"; }

// Regular text of the help pictures at (x, y).
void text(DrawingSurface& s, double x, double y, std::string_view t, bool bold = false) {
    s.SetFontBold(bold);
    s.TextAt(x, y, t);
    if (bold) s.SetFontBold(false);
}

void startPicture(DrawingSurface& s) {
    s.SetFont(kHelpFont, kHelpFontSize);
    s.SetFontBold(false);
    s.SetFontItalic(false);
    s.SetFontUnderline(false);
    s.SetTextColour(kBlack);
}

struct Row {
    double y;
    const char* label;  // nullptr: none
    const char* body;   // nullptr: none
};

void drawRows(DrawingSurface& s, const Row* rows, std::size_t n, double bodyX) {
    for (std::size_t i = 0; i < n; ++i) {
        if (rows[i].label) text(s, 2, rows[i].y, rows[i].label);
        if (rows[i].body) text(s, bodyX, rows[i].y, rows[i].body);
    }
}

// Lambda: the letter "l" of the Symbol font at size 12, then back to the text font.
void lambda(DrawingSurface& s, double x, double y) {
    s.SetFont("Symbol", 12);
    s.TextAt(x, y, "l");
    s.SetFont(kHelpFont, kHelpFontSize);
}

}  // namespace

void drawServiceClassHelp(DrawingSurface& s, std::string_view language) {
    startPicture(s);
    if (isNorwegian(language)) {
        text(s, 2, 95, "Definisjon av klimaklasser :", true);
        static const Row rows[] = {
            {83, "Klasse 1 :", "Bolteforbindelser innendørs i rom som er vanligvis oppvarmet."},
            {74, nullptr, "Bolteforbindelser i yttervegger som vanligvis er oppvarmet"},
            {68, nullptr, "og som er beskyttet av dampsperre på varm side"},
            {62, nullptr, "og av vindsperre og luftet kledning på motsatt side."},
            {53, "Klasse 2 :", "Bolteforbindelser i bygninger som ikke oppvarmet men ventilert."},
            {47, nullptr, "og bolteforbindelser i friluftsom er beskyttet mot regn."},
            {38, "Klasse 3 :", "Bolteforbindelser som ikke er beskyttet mot regn"},
        };
        drawRows(s, rows, std::size(rows), 18);
        return;
    }
    text(s, 2, 95, "Definition of service classes :", true);
    static const Row rows[] = {
        {83, "Class 1 :", "Moisture content in the material corresponding to a temperature"},
        {77, nullptr, "of 20 degree C  and the relative humidity only exceeding 65% for"},
        {71, nullptr, "a few weeks per year"},
        {59, "Class 2 :", "Moisture content in the material corresponding to a temperature"},
        {53, nullptr, "of 20 degree C  and the relative humidity only exceeding 85% for."},
        {47, nullptr, "a few weeks per year"},
        {38, "Class 3 :", "Climatic conditions leading to higher moisture contents than "},
        {32, nullptr, "service class 2 "},
        {23, nullptr, "More information about service classes may be given"},
        {17, nullptr, "in the National annex. "},
    };
    drawRows(s, rows, std::size(rows), 18);
}

void Text_lastvarighet_eng(DrawingSurface& s) {
    startPicture(s);
    text(s, 2, 95, "Definition of Load-duration classes :", true);
    static const Row rows[] = {
        {83, "Permanent :", "Self-weight, (more than 10 years)"},
        {74, "Long-term :", "Storage, (6 months - 10 years)"},
        {62, "Medium-term :", "Imposed floor load, snow, (1 week - 6 months)"},
        {50, "Short-term :", "Wind,snow  (less than a week)"},
        {38, "Instantaneous :", "Wind and accidental loads"},
    };
    drawRows(s, rows, std::size(rows), 30);
    s.SetTextColour(kBlue);
    static const Row note[] = {
        {29, "NB :", "If a loadcombination consists of loads from different"},
        {23, nullptr, "load-duration classes, the user should choose the load."},
        {17, nullptr, "with the shortest duration for calculating kmod"},
    };
    drawRows(s, note, std::size(note), 30);
    s.SetTextColour(kBlack);
}

void Text_lastvarighet_nor(DrawingSurface& s) {
    startPicture(s);
    text(s, 2, 95, "Definisjon av lastvarighetsklasser :", true);
    static const Row rows[] = {
        {83, "Permanent :", "Egenlast, (mer enn 10 år)"},
        {74, "Langtidslast :", "Lager last, (6 måneder -10 år)"},
        {62, "Halvårslast :", "Gulv last, snø, (1 uke - 6 måneder)"},
        {56, nullptr, "Personlast i offentlige lokaler"},
        {47, "Kortidslast :", "Vindlast,snø  (mindre enn en uke)"},
        {38, "Øyeblikkslast :", "Vind og Ulykkeslast"},
    };
    drawRows(s, rows, std::size(rows), 30);
    s.SetTextColour(kBlue);
    static const Row note[] = {
        {29, "NB :", "Dersom en lastkombinasjon består av laster fra ulike "},
        {23, nullptr, "lastvarihetsklasser, må brukeren velge lasten med "},
        {17, nullptr, "kortest varighet for beregning av kmod"},
    };
    drawRows(s, note, std::size(note), 30);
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
    for (const Line& l : lines) text(s, 0, l.y, textFor(l.key, nor));
}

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
    return {};
}

std::string knekkFrameCaption(std::string_view language) {
    return textFor("help.definition_of_buckling_length_lk", isNorwegian(language));
}

}  // namespace stavrex
