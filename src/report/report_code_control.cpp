// Report section 6: the code checks written out as equations with their symbols,
// the numbers put in, the utilisation and the clause of EN 1995-1-1.
#include <cmath>
#include <string>
#include <vector>

#include "calc/verdict.h"
#include "report/print_report.h"
#include "report/report_text.h"

namespace stavrex {

using namespace report;

namespace {

// One piece of a formula: text at an offset from the section anchor; `size` 0
// keeps the size, otherwise the piece is drawn at that size and 9 is set again.
struct Piece {
    const char* text;
    double dx, dy;
    double size = 0;
};

const char* const kBar9 = "_________";
const char* const kBar10 = "__________";

// (6.23): compression with flexural buckling about y, km on the z term.
const Piece kFormula623[] = {
    {"Sigma c,0,d ", 9, -10}, {kBar9, 9, -11},          {"kcy x f c,0,d", 9, -15}, {"+", 26, -13},
    {"Sigma m,y,d ", 30, -9}, {kBar10, 30, -11},        {"f m,y,d ", 30, -15},     {"+", 49, -13},
    {"km", 52, -13},          {"Sigma m,z,d ", 57, -9}, {kBar9, 57, -11},          {"f m,z,d ", 57, -15},
    {"=", 78, -13},
};
// (6.24): about z, km on the y term.
const Piece kFormula624[] = {
    {"Sigma c,0,d ", 9, -21}, {kBar9, 9, -22},           {"kcz x f c,0,d", 9, -26}, {"+", 26, -23},
    {"km", 30, -23},          {"Sigma m,y,d ", 35, -21}, {kBar10, 35, -22},         {"f m,y,d ", 35, -26},
    {"+", 53, -23},           {"Sigma m,z,d ", 57, -21}, {kBar9, 57, -22},          {"f m,z,d ", 57, -26},
    {"=", 78, -23},
};
// (6.19): combined bending and compression, the compression ratio squared.
const Piece kFormula619[] = {
    {"(", 8, -12, 12},
    {"Sigma c,0,d ", 11, -10},
    {kBar9, 11, -11},
    {"f c,0,d", 11, -15},
    {")", 26, -12, 12},
    {"2", 28, -10},
    {"+", 31, -13},
    {"Sigma m,y,d ", 35, -10},
    {kBar10, 35, -11},
    {"f m,y,d ", 35, -15},
    {"+", 53, -13},
    {"km", 58, -13},
    {"Sigma m,z,d ", 63, -10},
    {kBar9, 63, -11},
    {"f m,z,d ", 63, -15},
    {"=", 80, -13},
};
// (6.20)
const Piece kFormula620[] = {
    {"(", 8, -23, 12},
    {"Sigma c,0,d ", 11, -21},
    {kBar9, 11, -22},
    {"f c,0,d", 11, -26},
    {")", 26, -23, 12},
    {"2", 28, -20},
    {"+", 31, -23},
    {"km", 35, -23},
    {"Sigma m,y,d ", 40, -21},
    {kBar10, 40, -22},
    {"f m,y,d ", 40, -26},
    {"+", 60, -23},
    {"Sigma m,z,d ", 63, -21},
    {kBar9, 63, -22},
    {"f m,z,d ", 63, -26},
    {"=", 80, -23},
};

// (6.17): tension with bending, km on the z term.
const Piece kFormula617[] = {
    {"Sigma t,0,d ", 9, -10}, {kBar9, 9, -11},       {"f t,0,d", 9, -15}, {"+", 26, -13},  {"Sigma m,y,d ", 30, -9},
    {kBar10, 30, -11},        {"f m,y,d ", 30, -15}, {"+", 49, -13},      {"km", 52, -13}, {"Sigma m,z,d ", 57, -9},
    {kBar9, 57, -11},         {"f m,z,d ", 57, -15}, {"=", 78, -13},
};
// (6.18): km on the y term.
const Piece kFormula618[] = {
    {"Sigma t,0,d ", 9, -21},  {kBar9, 9, -22},       {"f t,0,d", 9, -26},   {"+", 26, -23}, {"km", 30, -23},
    {"Sigma m,y,d ", 35, -21}, {kBar10, 35, -22},     {"f m,y,d ", 35, -26}, {"+", 53, -23}, {"Sigma m,z,d ", 57, -21},
    {kBar9, 57, -22},          {"f m,z,d ", 57, -26}, {"=", 78, -23},
};
// (6.11): bending alone, km on the z term.
const Piece kFormula611[] = {
    {"Sigma m,y,d ", 9, -9},  {kBar10, 9, -11}, {"f m,y,d ", 9, -15},  {"+", 26, -13}, {"km", 30, -13},
    {"Sigma m,z,d ", 35, -9}, {kBar9, 35, -11}, {"f m,z,d ", 35, -15}, {"=", 78, -13},
};
// (6.12): km on the y term.
const Piece kFormula612[] = {
    {"km", 9, -23}, {"Sigma m,y,d ", 14, -21}, {kBar10, 14, -22}, {"f m,y,d ", 14, -26},
    {"+", 31, -23}, {"Sigma m,z,d ", 35, -21}, {kBar9, 35, -22},  {"f m,z,d ", 35, -26},
    {"=", 78, -23},
};

// The pieces of one equation's formula.
struct Formula {
    const Piece* pieces;
    std::size_t count;
    template <std::size_t N>
    constexpr Formula(const Piece (&p)[N]) : pieces(p), count(N) {}  // NOLINT: implicit by design
};

void drawPieces(DrawingSurface& page, double x0, double y0, const Formula& formula) {
    for (std::size_t k = 0; k < formula.count; ++k) {
        const Piece& p = formula.pieces[k];
        if (p.size > 0) page.SetFontSize(p.size);
        page.TextAt(x0 + p.dx, y0 + p.dy, p.text);
        if (p.size > 0) page.SetFontSize(SectionHeadingSize);
    }
}

struct EquationLine {
    double dy;  // offset of the line from the anchor
    float c, my, mz, uf;
    const char* reference;
};

void printEquation(DrawingSurface& page, const ReportContext& ctx, double x0, double y0, const Formula& formula,
                   const EquationLine& e, double termsX, double equalsX, double resultX) {
    const double y = y0 + e.dy;
    page.SetFontBold(true);
    page.TextAt(x0, y, "Uf =");
    page.SetFontBold(false);
    drawPieces(page, x0, y0, formula);
    const std::string plus = "   +   ";
    page.TextAt(termsX, y, num(e.c, "0.00", ctx) + plus + num(e.my, "0.00", ctx) + plus + num(e.mz, "0.00", ctx));
    page.TextAt(equalsX, y, "=");
    page.SetFontBold(true);
    page.TextAt(resultX, y, FormatUf(e.uf, ctx.decimalSeparator));
    page.SetFontBold(false);
    page.TextAt(x0 + 140, y, e.reference);
}

void printStabilityGroup(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, double x0, double y0) {
    if (const MemberPair p = memberPairOf(s); p.group != MemberGroup::None)
        PrintMemberEquations(page, ctx, x0, y0, p.group, ReportMemberGroupTitle(s, p.group, false), p.first, p.second);
}

// (6.3) at the top and the base, side by side.
void printSupportGroup(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, double x0, double y0) {
    const double y = y0 - 39;
    page.SetFontBold(true);
    page.TextAt(x0, y0 - 32, say(s, "report.support_pressure_perpendicular_to_grain"));
    struct Side {
        double dx;
        const char* label;
        std::string_view subscript;
        const char* numerator;
        const char* denominator;
        float strength, uf;
    };
    const Side sides[] = {
        {0, "Uf     =", say(s, "report.top"), "  Sigma c,0,d", "fc,90,d_t x kc90_t", s.fc90d_top, s.Uf_top},
        {70, "Uf    =", say(s, "report.base"), "Sigma c,0,d", "f c,90,d_b x kc90_b ", s.fc90d_bunn, s.Uf_bunn},
    };
    for (const Side& side : sides) {
        const double x = x0 + side.dx;
        page.SetFontBold(true);
        page.TextAt(x, y, side.label);
        page.SetFontBold(false);
        page.TextAt(x + 4, y0 - 41, side.subscript);
        page.TextAt(x + 13, y0 - 37, side.numerator);
        page.TextAt(x + 13, y0 - 38, "______________");
        page.TextAt(x + 13, y0 - 42, side.denominator);
        page.TextAt(x + 39, y, "=");
        page.TextAt(x + 43, y0 - 37, num(s.sigma_c0d, "0.00", ctx));
        page.TextAt(x + 43, y0 - 38, "_____");
        page.TextAt(x + 43, y0 - 42, num(side.strength, "0.00", ctx));
        page.TextAt(x + 52, y, "=");
        page.SetFontBold(true);
        page.TextAt(x + 57, y, FormatUf(side.uf, ctx.decimalSeparator));
        page.SetFontBold(false);
    }
    page.TextAt(x0 + 140, y, "EC5, Eq.6.3");
}

// The verdict at the end of the section, in bold on one line: the column's one verdict
// (calc/verdict.h), with each check that fails and its Uf, those in fire too ("NOT OK:
// EC5 Eq. 6.24, Uf = 3.65 > 1.00; fire, EC5 Eq. 6.35 fire, Uf = 4.32 > 1.00"). Where that
// does not fit the line, the same in short ("NOT OK, Uf > 1.00: EC5 Eq. 6.23 (1.20), Eq.
// 6.24 (3.65)"), in a smaller size if it must, so that it never runs into the closing rule
// below it. A column not proven says why ("NOT CHECKED: fire design not checked: ...").
// A check's name as the report writes it, in the report's language.
std::string reportCheckName(const DesignState& s, const CheckRow& row) {
    std::string name = row.name;
    if (s.language != "Nor") return name;
    if (const std::size_t at = name.find(" base"); at != std::string::npos) name.replace(at, 5, " bunn");
    if (const std::size_t at = name.find(" top"); at != std::string::npos) name.replace(at, 4, " topp");
    if (const std::size_t at = name.find(" fire"); at != std::string::npos) name.replace(at, 5, " brann");
    return name;
}

void printVerdict(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, double x0, double y) {
    const std::string one = num(1.0, "0.00", ctx);
    const ColumnVerdict verdict = columnVerdict(s);
    std::string full;
    std::string brief;
    static const FireResults fireOff{};
    const FireResults& fire = s.fire.fireOn != kFalse ? s.fireResults : fireOff;
    forEachCheck(s, fire, CheckScope::All, [&](const CheckRow& row, const CheckValues& v) {
        if (UtilisationOk(v.Uf)) return;
        const bool inFire = row.family == CheckFamily::Fire;
        if (inFire && row.id != verdict.fire.check) return;  // in fire, the governing check
        std::string equation = reportCheckName(s, row);
        const std::string uf = FormatUf(v.Uf, ctx.decimalSeparator);
        full += (full.empty() ? "" : "; ") + std::string(inFire ? say(s, "report.fire") : "") +
                ("EC5 Eq. " + equation + ", Uf = " + uf) +
                (v.Uf > 1.0f           ? " > " + one
                 : std::isfinite(v.Uf) ? std::string(say(s, "report.is_not_a_utilisation"))
                                       : std::string(say(s, "report.burnt_through")));
        brief += (brief.empty() ? "EC5 Eq. " : ", Eq. ") + equation + " (" + uf + ")";
    });
    constexpr double kRoom = 195 - 15;  // to the right edge of the page's text
    std::string line;
    if (verdict.verdict == Verdict::Ok)
        line = std::string(say(s, "report.ok_every_check_has_uf")) + one;
    else if (verdict.verdict == Verdict::NotOk && !full.empty())
        line = std::string(say(s, "report.not_ok")) + full;
    else
        line = std::string(say(s, "report.not_checked")) + verdictReasonText(verdict, s.language == "Nor");
    page.SetFontBold(true);
    if (page.TextWidth(line) > kRoom) {
        if (verdict.verdict == Verdict::NotOk && !full.empty())
            line = std::string(say(s, "report.not_ok_uf")) + one + ": " + brief;
        for (double size = SectionHeadingSize; size > 5 && page.TextWidth(line) > kRoom; size -= 0.5)
            page.SetFontSize(size - 0.5);
    }
    page.TextAt(x0, y, line);
    page.SetFontSize(SectionHeadingSize);
    page.SetFontBold(false);
}

}  // namespace

void PrintMemberEquations(DrawingSurface& page, const ReportContext& ctx, double x0, double y0, MemberGroup group,
                          std::string_view title, const EquationTerms& first, const EquationTerms& second) {
    page.SetFontBold(true);
    page.TextAt(x0, y0 - 5, title);
    page.SetFontBold(false);
    // The two equations of each member group, their formulas, clauses and where the numbers stand.
    struct GroupLayout {
        MemberGroup group;
        Formula first, second;
        const char *referenceFirst, *referenceSecond;
        double termsX, equalsX, resultX;
    };
    static const GroupLayout kGroups[] = {
        {MemberGroup::Eq623_624, kFormula623, kFormula624, "EC5, Eq.6.23", "EC5, Eq.6.24", 85, 117, 120},
        {MemberGroup::Eq619_620, kFormula619, kFormula620, "EC5, Eq.6.19", "EC5, Eq.6.20", 87, 122, 125},
        {MemberGroup::Eq617_618, kFormula617, kFormula618, "EC5, Eq.6.17", "EC5, Eq.6.18", 85, 117, 120},
        {MemberGroup::Eq611_612, kFormula611, kFormula612, "EC5, Eq.6.11", "EC5, Eq.6.12", 85, 117, 120},
    };
    for (const GroupLayout& g : kGroups) {
        if (g.group != group) continue;
        printEquation(page, ctx, x0, y0, g.first, {-12, first.c, first.my, first.mz, first.uf, g.referenceFirst},
                      x0 + g.termsX, x0 + g.equalsX, x0 + g.resultX);
        printEquation(page, ctx, x0, y0, g.second, {-23, second.c, second.my, second.mz, second.uf, g.referenceSecond},
                      x0 + g.termsX, x0 + g.equalsX, x0 + g.resultX);
    }
}

std::string ReportMemberGroupTitle(const DesignState& s, MemberGroup group, bool fire) {
    const std::string_view in = fire ? say(s, "report.in_fire") : std::string_view();
    std::string_view key;
    switch (group) {
    case MemberGroup::Eq623_624: key = "report.column_stability"; break;
    case MemberGroup::Eq619_620: key = "report.combined_bending_and_compression"; break;
    case MemberGroup::Eq617_618: key = "report.combined_bending_and_axial_tension"; break;
    case MemberGroup::Eq611_612: key = "report.bending"; break;
    case MemberGroup::None: return {};
    }
    return std::string(say(s, key)) + std::string(in) + ":";
}

void PrintBendingLtbEquation(DrawingSurface& page, const ReportContext& ctx, double x0, double y0,
                             std::string_view title, float sigma_md, float kcritFmd, float uf) {
    const double y = y0 - 39;
    page.SetFontBold(true);
    page.TextAt(x0, y0 - 32, title);
    page.TextAt(x0, y, "Uf =");
    page.SetFontBold(false);
    page.TextAt(x0 + 13, y0 - 37, "Sigma m,d");
    page.TextAt(x0 + 13, y0 - 38, "______________");
    page.TextAt(x0 + 13, y0 - 42, "kcrit x f m,d");
    page.TextAt(x0 + 39, y, "=");
    page.TextAt(x0 + 43, y0 - 37, num(sigma_md, "0.00", ctx));
    page.TextAt(x0 + 43, y0 - 38, "_____");
    page.TextAt(x0 + 43, y0 - 42, num(kcritFmd, "0.00", ctx));
    page.TextAt(x0 + 52, y, "=");
    page.SetFontBold(true);
    page.TextAt(x0 + 57, y, FormatUf(uf, ctx.decimalSeparator));
    page.SetFontBold(false);
    page.TextAt(x0 + 140, y, "EC5, Eq.6.33");
}

void PrintLtbEquation(DrawingSurface& page, const ReportContext& ctx, double x0, double y0, std::string_view title,
                      float m, float c, float uf) {
    const double y = y0 - 55;
    page.SetFontBold(true);
    page.TextAt(x0, y0 - 48, title);
    page.TextAt(x0, y, "Uf =");
    page.SetFontBold(false);
    page.SetFontSize(12);
    page.TextAt(x0 + 7, y, "(");
    page.SetFontSize(SectionHeadingSize);
    page.TextAt(x0 + 10, y0 - 53, "Sigma m,d");
    page.TextAt(x0 + 10, y0 - 54, "_________ ");
    page.TextAt(x0 + 10, y0 - 58, "kcrit x f m,d");
    page.SetFontSize(12);
    page.TextAt(x0 + 26, y, ")");
    page.SetFontSize(SectionHeadingSize);
    page.TextAt(x0 + 27, y0 - 53, "2");
    page.TextAt(x0 + 30, y0 - 56, "+");
    page.TextAt(x0 + 35, y0 - 53, "Sigma c,0,d");
    page.TextAt(x0 + 35, y0 - 54, "__________ ");
    page.TextAt(x0 + 35, y0 - 58, "k c,z x f c,0,d");
    page.TextAt(x0 + 53, y, "=");
    page.TextAt(x0 + 60, y, num(m, "0.00", ctx));
    page.TextAt(x0 + 69, y, "+");
    page.TextAt(x0 + 76, y, num(c, "0.00", ctx));
    page.TextAt(x0 + 83, y, "=");
    page.SetFontBold(true);
    page.TextAt(x0 + 86, y, FormatUf(uf, ctx.decimalSeparator));
    page.SetFontBold(false);
    page.TextAt(x0 + 140, y, "EC5, Eq.6.35");
}

void PrintShearLine(DrawingSurface& page, const ReportContext& ctx, double x0, double y, bool norwegian, bool fire,
                    const ShearLine& l) {
    const std::string a(1, l.axis);
    const std::string V = "V" + a;
    page.SetFontBold(true);
    page.TextAt(x0, y, textFor("report.shear", norwegian) + a + " :");
    page.SetFontBold(false);
    page.TextAt(x0 + 18, y, V + " = " + num(l.V, "0.00", ctx) + " kN");
    // The largest shear stress of the section with b_ef = kcr x b (6.1.7(2)); about the weak
    // axis the rectangle's width is h and its depth b.
    const std::string expression = l.circle        ? "4 " + V + " / (3 kcr A)"
                                   : l.axis == 'z' ? "1.5 " + V + " / (kcr b h)"
                                                   : "1.5 " + V + " / (kcr h b)";
    page.TextAt(x0 + 48, y,
                "tau " + a + ",d = " + expression + " = " + num(l.tau, "0.00", ctx) +
                    (fire ? ", f v,d,fi = " : ", f v,d = ") + num(l.fvd, "0.00", ctx));
    page.TextAt(x0 + 117, y, "Uf =");
    page.SetFontBold(true);
    page.TextAt(x0 + 126, y, FormatUf(l.uf, ctx.decimalSeparator));
    page.SetFontBold(false);
    page.TextAt(x0 + 140, y, "EC5, Eq.6.13");
}

float PrintCodeControl(const DesignState& s, DrawingSurface& page, const ReportContext& ctx, float x0, float y0) {
    // The member group is the one that the last recalculation computed, so that
    // the printed ratios always belong to the printed inputs.
    printStabilityGroup(s, page, ctx, x0, y0);
    // The bearing only under compression (no compression, no bearing check).
    const bool compression = s.memberGroup == MemberGroup::Eq619_620 || s.memberGroup == MemberGroup::Eq623_624;
    if (compression) printSupportGroup(s, page, ctx, x0, y0);
    // (6.33): the bending part without compression, sigma_m,d <= kcrit x f_m,d.
    if (s.ltbBendingComputed)
        PrintBendingLtbEquation(page, ctx, x0, y0, say(s, "report.lateral_torsional_stability"), s.sigma_myd,
                                s.kcrit * s.fmd_y, s.Uf_633);
    // (6.35) when the check is switched on, the moment is above 0.001 kNm and the
    // recalculation computed it for this column.
    const bool ltb = s.ltbCheckComputed;
    if (ltb) {
        PrintLtbEquation(page, ctx, x0, y0, say(s, "report.lateral_torsional_stability"), s.u635_m, s.u635_c, s.Uf_635);
    }
    // (6.13) about each axis whose shear force is above 0, one line each.
    double y = ltb ? y0 - 63 : y0 - 48;
    const bool circle = s.sectionType == "Tube";
    const bool nor = s.language == "Nor";
    if (s.shearZComputed) {
        PrintShearLine(page, ctx, x0, y, nor, false, {'z', circle, std::fabs(s.Vz), s.tau_z, s.fvd, s.Uf_613_z});
        y -= 5.5;
    }
    if (s.shearYComputed) {
        PrintShearLine(page, ctx, x0, y, nor, false, {'y', circle, std::fabs(s.Vy), s.tau_y, s.fvd, s.Uf_613_y});
        y -= 5.5;
    }
    // The verdict below the last group printed.
    if (s.shearYComputed || s.shearZComputed) y -= 1;
    printVerdict(s, page, ctx, x0, y);
    return static_cast<float>(y);
}

}  // namespace stavrex
