#include "calc/pictures/code_check_picture.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "calc/checks.h"
#include "calc/number_format.h"
#include "calc/pictures/picture_font.h"
#include "calc/recalculate.h"
#include "calc/texts.h"
#include "calc/verdict.h"

namespace stavrex {

namespace {

// Every group places its pieces at fixed offsets below this reference, the top
// edge of the picture's box.
constexpr double codeY = 100;

bool norwegian(const DesignState& s) { return s.language == "Nor"; }

std::string num(float v, char sep) { return FormatNumber(v, "0.00", sep); }

void text(DrawingSurface& g, double x, double y, const std::string& t) { g.TextAt(x, y, t); }

void boldText(DrawingSurface& g, double x, double y, const std::string& t) {
    g.SetFontBold(true);
    g.TextAt(x, y, t);
    g.SetFontBold(false);
}

// The numbers of one row of a check, laid out from left to right. Each piece (a text,
// or a fraction: its lines one above the other) stands at its designed x, or further
// right where the piece before it reaches past that (a long or negative number), so
// that no number runs into the next piece. The row's equation number follows at its
// designed x where it fits; where the numbers leave it no room before the right edge,
// it stands at the right edge one line lower (under the numbers, where the
// denominators are).
class NumberRow {
public:
    NumberRow(DrawingSurface& g, double y) : g_(g), y_(y) {}

    NumberRow& text(double x, std::string t) {
        pieces_.push_back({x, {{0, 0, std::move(t), false, kBlack}}});
        return *this;
    }
    // A utilisation, bold in its verdict colour.
    NumberRow& verdict(double x, float uf, char sep) {
        pieces_.push_back({x, {{0, 0, FormatUf(uf, sep), true, VerdictColour(uf)}}});
        return *this;
    }
    // A fraction at x: the numerator at dy above the row, the bar at barDy (drawn barDx
    // to the side, and as long as the longer number), the denominator at belowDy.
    NumberRow& fraction(double x, const std::string& over, double overDy, double barDx, double barDy,
                        const std::string& under, double underDy) {
        std::string bar = "_____";
        const double longest = std::max(g_.TextWidth(over), g_.TextWidth(under));
        while (g_.TextWidth(bar) < longest - barDx) bar += '_';
        pieces_.push_back({x,
                           {{0, overDy, over, false, kBlack},
                            {barDx, barDy, bar, false, kBlack},
                            {0, underDy, under, false, kBlack}}});
        return *this;
    }
    // A text of the formula on the row at dy that the numbers must clear (drawn by the
    // caller, ending at `end`).
    NumberRow& clear(double dy, double end) {
        obstacles_.push_back({dy, end});
        return *this;
    }
    // The equation number ("EC5, Eq.6.23") at x, or at the right edge a line lower.
    NumberRow& reference(double x, std::string t) {
        reference_ = {x, {{0, 0, std::move(t), false, kBlack}}};
        hasReference_ = true;
        return *this;
    }
    // Draws the pieces, smaller where they would not fit at the picture's size (the
    // numbers whole rather than cut at the edge); returns the right end of the last one
    // (the reference not counted).
    double draw() {
        std::vector<double> xs;
        double size = kSizes[0];
        double end = 0;
        for (const double sz : kSizes) {
            size = sz;
            end = layout(sz, xs);
            if (end <= kRightEdge) break;
        }
        g_.SetFontSize(size);
        for (std::size_t i = 0; i < pieces_.size(); ++i) place(pieces_[i], xs[i], 0);
        g_.SetFontSize(kSizes[0]);
        if (hasReference_) {
            const double width = right(reference_) - left(reference_);
            const double x = std::max(reference_.x, end + kGap);
            if (x + width <= kRightEdge)
                place(reference_, x, 0);
            else
                place(reference_, kRightEdge - width, -kLineBelow);
        }
        return end;
    }

private:
    struct Line {
        double dx, dy;
        std::string text;
        bool bold;
        ColourValue colour;
    };
    struct Piece {
        double x;
        std::vector<Line> lines;
    };
    static constexpr double kGap = 0.5;        // between two pieces, in x units
    static constexpr double kRightEdge = 100;  // of the picture's box (0-100)
    static constexpr double kLineBelow = 8;    // the denominators' row under the numbers

    static constexpr double kSizes[] = {8, 7, 6};  // points: the pictures' font, then smaller

    // The x of every piece at the font size; returns the right end of the last one.
    double layout(double size, std::vector<double>& xs) {
        g_.SetFontSize(size);
        xs.clear();
        double end = -1e9;
        for (const Piece& p : pieces_) {
            double x = std::max(p.x, end + kGap - left(p));
            for (const Line& l : p.lines)
                for (const auto& [dy, at] : obstacles_)
                    if (l.dy == dy) x = std::max(x, at + kGap - l.dx);
            xs.push_back(x);
            end = x + right(p);
        }
        g_.SetFontSize(kSizes[0]);
        return end;
    }

    double width(const Line& l) {
        g_.SetFontBold(l.bold);
        const double w = g_.TextWidth(l.text);
        g_.SetFontBold(false);
        return w;
    }
    double left(const Piece& p) {
        double l = 0;
        for (const Line& line : p.lines) l = std::min(l, line.dx);
        return l;
    }
    double right(const Piece& p) {
        double r = 0;
        for (const Line& line : p.lines) r = std::max(r, line.dx + width(line));
        return r;
    }
    // Draws the piece with its left at x (its lines dy lower); returns its right end.
    double place(const Piece& p, double x, double dy) {
        for (const Line& l : p.lines) {
            g_.SetTextColour(l.colour);
            g_.SetFontBold(l.bold);
            g_.TextAt(x + l.dx, y_ + l.dy + dy, l.text);
            g_.SetFontBold(false);
            g_.SetTextColour(kBlack);
        }
        return x + right(p);
    }

    DrawingSurface& g_;
    double y_;
    std::vector<Piece> pieces_;
    Piece reference_{};
    bool hasReference_ = false;
    std::vector<std::pair<double, double>> obstacles_;  // (dy, right end)
};

// The right-hand side shared by the four member equations, on the row y0.
void memberRightHandSide(DrawingSurface& g, double y0, float c, float my, float mz, float uf, const char* eq,
                         char sep) {
    NumberRow(g, y0)
        .text(55, "=")
        .text(57, num(c, sep) + " + " + num(my, sep) + " + " + num(mz, sep))
        .text(75, "=")
        .verdict(77, uf, sep)
        .reference(87, eq)
        .draw();
}

// The two bending terms of 6.19 and 6.23, km on the z term, after the compression term.
void bendingTermsKmOnZ(DrawingSurface& g, double y0) {
    text(g, 20, y0 - 3, "+");
    text(g, 23, y0 + 2, "Sigma m,y,d ");
    text(g, 23, y0, "_________");
    text(g, 23, y0 - 8, "f m,y,d ");
    text(g, 35, y0 - 2, "+");
    text(g, 38, y0 - 2, "km");
    text(g, 42, y0 + 2, "Sigma m,z,d ");
    text(g, 42, y0, "________");
    text(g, 42, y0 - 8, "f m,z,d ");
}

// The two bending terms of 6.20 and 6.24, km on the y term, after the compression term.
void bendingTermsKmOnY(DrawingSurface& g, double y0) {
    text(g, 19, y0, "+");
    text(g, 21, y0 - 1, "km");
    text(g, 25, y0 + 2, "Sigma m,y,d ");
    text(g, 25, y0, "_________");
    text(g, 25, y0 - 8, "f m,y,d ");
    text(g, 39, y0, "+");
    text(g, 42, y0 + 2, "Sigma m,z,d ");
    text(g, 42, y0, "_________");
    text(g, 42, y0 - 8, "f m,z,d ");
}

// The pair of member equations whose first term is an axial stress over a strength, on
// rows 89 and 69: 6.23/6.24 (compression with flexural buckling) and 6.17/6.18 (tension).
struct AxialTerm {
    const char* stress;          // "Sigma c,0,d "
    const char* strengthFirst;   // the first equation's denominator
    const char* strengthSecond;  // the second's
    const char* referenceFirst;  // "EC5, Eq.6.23"
    const char* referenceSecond;
};
void drawAxialEquations(DrawingSurface& g, const AxialTerm& t, const EquationTerms& first, const EquationTerms& second,
                        char sep) {
    double y0 = codeY - 11;
    boldText(g, 1, y0 - 2, "Uf=");
    text(g, 8, y0 + 2, t.stress);
    text(g, 8, y0, "_________");
    text(g, 8, y0 - 8, t.strengthFirst);
    bendingTermsKmOnZ(g, y0);
    memberRightHandSide(g, y0, first.c, first.my, first.mz, first.uf, t.referenceFirst, sep);

    y0 = codeY - 31;
    boldText(g, 1, y0, "Uf=");
    text(g, 7, y0 + 2, t.stress);
    text(g, 7, y0, "_________");
    text(g, 7, y0 - 8, t.strengthSecond);
    bendingTermsKmOnY(g, y0);
    memberRightHandSide(g, y0, second.c, second.my, second.mz, second.uf, t.referenceSecond, sep);
}

// Equations 6.23 (row 89) and 6.24 (row 69).
void drawStabilityEquations(DrawingSurface& g, const EquationTerms& e623, const EquationTerms& e624, char sep) {
    drawAxialEquations(g, {"Sigma c,0,d ", "k c,y x f c,0,d", "k c,z x f c,0,d", "EC5, Eq.6.23", "EC5, Eq.6.24"}, e623,
                       e624, sep);
}

// Equations 6.19 (row 89) and 6.20 (row 69).
void drawStrengthEquations(DrawingSurface& g, const EquationTerms& e619, const EquationTerms& e620, char sep) {
    double y0 = codeY - 11;  // 6.19
    boldText(g, 1, y0 - 2, "Uf=");
    text(g, 5.5, y0 - 1, "(");
    text(g, 7, y0 + 2, "Sigma c,0,d ");
    text(g, 7, y0, "_________");
    text(g, 7, y0 - 8, "f c,0,d");
    text(g, 18, y0 - 1, ")");
    text(g, 18.5, y0 + 5, "2");
    bendingTermsKmOnZ(g, y0);
    memberRightHandSide(g, y0, e619.c, e619.my, e619.mz, e619.uf, "EC5, Eq.6.19", sep);

    y0 = codeY - 31;  // 6.20
    boldText(g, 1, y0, "Uf=");
    text(g, 5.5, y0 - 1, "(");
    text(g, 7, y0 + 2, "Sigma c,0,d ");
    text(g, 7, y0, "_________");
    text(g, 7, y0 - 8, "f c,0,d");
    text(g, 18, y0 - 1, ")");
    text(g, 18.5, y0 + 5, "2");
    bendingTermsKmOnY(g, y0);
    memberRightHandSide(g, y0, e620.c, e620.my, e620.mz, e620.uf, "EC5, Eq.6.20", sep);
}

// Equations 6.17 (row 89) and 6.18 (row 69): tension with bending.
void drawTensionEquations(DrawingSurface& g, const EquationTerms& e617, const EquationTerms& e618, char sep) {
    drawAxialEquations(g, {"Sigma t,0,d ", "f t,0,d", "f t,0,d", "EC5, Eq.6.17", "EC5, Eq.6.18"}, e617, e618, sep);
}

// Equations 6.11 (row 89) and 6.12 (row 69): bending alone.
void drawBendingEquations(DrawingSurface& g, const EquationTerms& e611, const EquationTerms& e612, char sep) {
    const double rows[2] = {codeY - 11, codeY - 31};
    const EquationTerms* terms[2] = {&e611, &e612};
    const char* refs[2] = {"EC5, Eq.6.11", "EC5, Eq.6.12"};
    for (int k = 0; k < 2; ++k) {
        const double y0 = rows[k];
        boldText(g, 1, y0, "Uf=");
        if (k == 0) {
            text(g, 7, y0 + 2, "Sigma m,y,d ");
            text(g, 7, y0, "_________");
            text(g, 7, y0 - 8, "f m,y,d ");
            text(g, 20, y0, "+   km");
        } else {
            text(g, 6, y0, "km");
            text(g, 10, y0 + 2, "Sigma m,y,d ");
            text(g, 10, y0, "_________");
            text(g, 10, y0 - 8, "f m,y,d ");
            text(g, 23, y0, "+");
        }
        text(g, 28, y0 + 2, "Sigma m,z,d ");
        text(g, 28, y0, "_________");
        text(g, 28, y0 - 8, "f m,z,d ");
        NumberRow(g, y0)
            .text(55, "=")
            .text(57, num(terms[k]->my, sep) + " + " + num(terms[k]->mz, sep))
            .text(75, "=")
            .verdict(77, terms[k]->uf, sep)
            .reference(87, refs[k])
            .draw();
    }
}

}  // namespace

ColourValue VerdictColour(float uf) { return UtilisationOk(uf) ? kGreen : kRed; }

void DrawMemberEquations(DrawingSurface& g, MemberGroup group, std::string_view heading, const EquationTerms& first,
                         const EquationTerms& second, char sep) {
    g.Clear();
    resetPictureFont(g);
    boldText(g, 1, codeY, std::string(heading));
    switch (group) {
    case MemberGroup::Eq623_624: drawStabilityEquations(g, first, second, sep); break;
    case MemberGroup::Eq619_620: drawStrengthEquations(g, first, second, sep); break;
    case MemberGroup::Eq617_618: drawTensionEquations(g, first, second, sep); break;
    case MemberGroup::Eq611_612: drawBendingEquations(g, first, second, sep); break;
    case MemberGroup::None: break;
    }
}

void DrawBendingLtbEquation(DrawingSurface& g, std::string_view heading, float sigma_md, float kcritFmd, float uf,
                            char sep) {
    resetPictureFont(g);
    boldText(g, 1, codeY - 48, std::string(heading));
    boldText(g, 1, 40, "Uf=");
    text(g, 6, 45, "Sigma m,d");
    text(g, 6, 42, "______________");
    text(g, 6, 36, "kcrit x f m,d");
    NumberRow(g, 40)
        .text(26, "=")
        .fraction(29, num(sigma_md, sep), 5, -1, 2, num(kcritFmd, sep), -4)
        .text(34, "=")
        .verdict(36, uf, sep)
        .reference(87, "EC5, Eq.6.33")
        .draw();
}

namespace {
template <CheckScope Scope>
MemberPair pairOf(const DesignResults& normal, const FireResults& fire, MemberGroup group) {
    MemberPair p;
    p.group = group;
    int n = 0;
    forEachCheck<Scope>(normal, fire, [&](const CheckRow& row, const CheckValues& v) {
        if (n >= 2 || row.form != TermForm::Sum || v.terms < 2) return;
        // Bending alone has no axial term.
        const EquationTerms t = v.terms == 3 ? EquationTerms{v.term[0], v.term[1], v.term[2], v.Uf}
                                             : EquationTerms{0, v.term[0], v.term[1], v.Uf};
        (n++ == 0 ? p.first : p.second) = t;
    });
    if (n < 2) p.group = MemberGroup::None;
    return p;
}
const FireResults kNoFireResults{};
const DesignResults kNoResults{};
}  // namespace

MemberPair memberPairOf(const DesignResults& r) { return pairOf<CheckScope::Normal>(r, kNoFireResults, r.memberGroup); }
MemberPair memberPairOf(const FireResults& r) { return pairOf<CheckScope::Fire>(kNoResults, r, r.memberGroup); }

std::string memberGroupHeading(MemberGroup group, bool fire, bool nor) {
    std::string h;
    switch (group) {
    case MemberGroup::Eq623_624: h = textFor("picture.column_stability", nor); break;
    case MemberGroup::Eq619_620: h = textFor("picture.combined_bending_and_axial_compression", nor); break;
    case MemberGroup::Eq617_618: h = textFor("picture.combined_bending_and_axial_tension", nor); break;
    case MemberGroup::Eq611_612: h = textFor("picture.bending", nor); break;
    case MemberGroup::None: return {};
    }
    return h + (fire ? textFor("picture.in_fire", nor) : ":");
}

void DrawMemberCheck(const DesignState& s, DrawingSurface& g, char sep) {
    const MemberPair p = memberPairOf(s);
    if (p.group == MemberGroup::None) return;
    DrawMemberEquations(g, p.group, memberGroupHeading(p.group, false, norwegian(s)), p.first, p.second, sep);
}

void DrawSupportCheck(const DesignState& s, DrawingSurface& g, char sep) {
    resetPictureFont(g);
    const bool nor = norwegian(s);
    boldText(g, 1, codeY - 48, textFor("picture.support_pressure_perpendicular_to_grain", nor));

    boldText(g, 1, 40, "Uf    =");
    text(g, 4, 36, textFor("picture.top", nor));
    text(g, 9, 45, "  Sigma c,0,d");
    text(g, 9, 42, "______________");
    text(g, 9, 36, "f c,90,d_t x kc90_t");
    const double topEnd = NumberRow(g, 40)
                              .text(26, "=")
                              .fraction(29, num(s.sigma_c0d, sep), 5, -1, 2, num(s.fc90d_top, sep), -6)
                              .text(34, "=")
                              .verdict(36, s.Uf_top, sep)
                              .draw();

    // The base's check as designed, or further right where the top's numbers need the room.
    const double dx = std::max(0.0, topEnd + 1 - 43);
    boldText(g, 43 + dx, 40, "Uf      =");
    text(g, 45 + dx, 36, textFor("picture.base", nor));
    text(g, 52 + dx, 45, "Sigma c,0,d");
    text(g, 52 + dx, 42, "______________");
    const std::string baseStrength = "f c,90,d_b x kc90_b ";
    text(g, 52 + dx, 36, baseStrength);
    NumberRow(g, 40)
        .clear(-4, 52 + dx + g.TextWidth(baseStrength))
        .text(69 + dx, "=")
        .fraction(71 + dx, num(s.sigma_c0d, sep), 5, -1, 2, num(s.fc90d_bunn, sep), -4)
        .text(78 + dx, "=")
        .verdict(80 + dx, s.Uf_bunn, sep)
        .reference(87, "EC5, Eq.6.3")
        .draw();
}

void DrawLTBEquation(DrawingSurface& g, double dy, std::string_view heading, float m, float c, float uf, char sep) {
    resetPictureFont(g);
    boldText(g, 1, codeY - 74 + dy, std::string(heading));

    g.SetFontBold(true);
    g.TextAt(1, 16 + dy, "Uf=");
    g.SetFontSize(12);
    g.SetFontBold(false);
    g.TextAt(6, 17 + dy, "(");
    g.SetFontSize(8);
    text(g, 8, 18 + dy, "Sigma m,d");
    text(g, 8, 16 + dy, "_________ ");
    text(g, 8, 10 + dy, "kcrit x f m,d");
    g.SetFontSize(12);
    g.TextAt(19, 17 + dy, ")");
    g.SetFontSize(8);
    text(g, 20, 20 + dy, "2");
    text(g, 22, 14 + dy, "+");
    text(g, 25, 18 + dy, "Sigma c,0,d");
    text(g, 25, 16 + dy, "__________ ");
    text(g, 25, 10 + dy, "k c,z x f c,0,d");
    NumberRow(g, 16 + dy)
        .text(39, "=")
        .text(42, num(m, sep))
        .text(48, "+")
        .text(52, num(c, sep))
        .text(58, "=")
        .verdict(60, uf, sep)
        .reference(87, "EC5, Eq.6.35")
        .draw();
}

void DrawLTBCheck(const DesignState& s, DrawingSurface& g, char sep) {
    // Moved up a little where the shear checks take the row below it.
    const double dy = s.shearYComputed || s.shearZComputed ? 4 : 0;
    DrawLTBEquation(g, dy, textFor("picture.lateral_torsional_stability", norwegian(s)), s.u635_m, s.u635_c, s.Uf_635,
                    sep);
}

void DrawShearEquations(DrawingSurface& g, double y, std::string_view heading, const ShearTerms& t, char sep) {
    resetPictureFont(g);
    boldText(g, 1, y, std::string(heading));
    g.SetFontBold(true);
    NumberRow row(g, y);
    // After the heading, however long it is in the language.
    double x = std::max(26.0, 1 + g.TextWidth(heading) + 1);
    g.SetFontBold(false);
    for (const bool zAxis : {true, false}) {
        if (!(zAxis ? t.z : t.y)) continue;
        const float tau = zAxis ? t.tau_z : t.tau_y;
        const float uf = zAxis ? t.uf_z : t.uf_y;
        row.text(x, std::string(zAxis ? "z: " : "y: ") + num(tau, sep) + " / " + num(t.fvd, sep) + " =")
            .verdict(x + 17, uf, sep);
        x += 30;
    }
    row.reference(87, "EC5, Eq.6.13").draw();
}

void DrawShearCheck(const DesignState& s, DrawingSurface& g, char sep) {
    if (!s.shearYComputed && !s.shearZComputed) return;
    // Below 6.35 where it is drawn, else in its place.
    DrawShearEquations(g, s.ltbCheckComputed ? 6.5 : 18, textFor("picture.shear_tau_d_f_v", norwegian(s)),
                       {s.shearZComputed, s.shearYComputed, s.tau_z, s.Uf_613_z, s.tau_y, s.Uf_613_y, s.fvd}, sep);
}

void RunCodeChecks(const DesignState& s, DrawingSurface& g, char sep) {
    const bool nor = norwegian(s);
    switch (s.memberGroup) {
    case MemberGroup::Eq623_624:
    case MemberGroup::Eq619_620: DrawMemberCheck(s, g, sep); break;
    case MemberGroup::Eq617_618:
    case MemberGroup::Eq611_612:
        // Without compression: no bearing check; 6.33 for the bending part.
        DrawMemberCheck(s, g, sep);
        if (s.ltbBendingComputed)
            DrawBendingLtbEquation(g, textFor("picture.lateral_torsional_stability_2", nor), s.sigma_myd,
                                   s.kcrit * s.fmd_y, s.Uf_633, sep);
        DrawShearCheck(s, g, sep);
        return;
    case MemberGroup::None:
        g.Clear();
        resetPictureFont(g);
        // In tension without f_t,0,k no member check was made; else nothing computed yet.
        if (s.tensionStrengthMissing && s.lastRecalc.ok())
            boldText(g, 1, codeY, textFor("picture.not_checked_the_material_table", nor));
        if (s.lastRecalc.ok()) DrawShearCheck(s, g, sep);
        return;
    }
    DrawSupportCheck(s, g, sep);
    if (s.ltbCheckComputed) DrawLTBCheck(s, g, sep);
    DrawShearCheck(s, g, sep);
}

void DrawStaleNotice(const DesignState& s, DrawingSurface& g) {
    g.Clear();
    resetPictureFont(g);
    g.TextAt(1, codeY, RecalcNoticeText(s.lastRecalc, norwegian(s)));
}

}  // namespace stavrex
