#pragma once
// The code-check picture (Pic_codesjekk): every check of EN 1995-1-1 that the
// last recalculation computed, written as a formula with the values put in and
// the utilisation in its verdict colour. Drawn on the picture's box (0, 100)-(100, 0).
#include <string>
#include <string_view>

#include "calc/design_state.h"
#include "drawing/surface.h"

namespace stavrex {

// The code checks as the picture shows them, in their fixed order: the member
// check of s.memberGroup (which clears the surface), the support check, and the
// lateral torsional check when s.ltbCheckComputed. The ratios themselves are
// computed by the recalculation's last step; this only draws them. Numbers use
// the given decimal separator.
void RunCodeChecks(const DesignState& s, DrawingSurface& surface, char decimalSeparator);

// The member check of the state's member group (6.19/6.20, 6.23/6.24, 6.17/6.18 or
// 6.11/6.12). Clears the surface first.
void DrawMemberCheck(const DesignState& s, DrawingSurface& surface, char decimalSeparator);
// Support pressure at top and base, equation 6.3.
void DrawSupportCheck(const DesignState& s, DrawingSurface& surface, char decimalSeparator);
// Lateral torsional buckling, equation 6.35.
void DrawLTBCheck(const DesignState& s, DrawingSurface& surface, char decimalSeparator);

// Instead of the checks, while the results do not belong to the inputs: clears the
// surface and names the reason in black, without any verdict colour.
void DrawStaleNotice(const DesignState& s, DrawingSurface& surface);

// The terms and the sum of one member equation, in the order compression, y
// bending, z bending.
struct EquationTerms {
    float c = 0, my = 0, mz = 0, uf = 0;
};

// The member group from plain values, as the normal check and the fire check draw
// it: clears the surface, the heading in bold at the top, then 6.23 and 6.24 when
// `stability` is true, else 6.19 and 6.20, each with its terms and its sum in the
// verdict colour.
// The pair of member equations that a recalculation made, with their terms, taken from
// the table of checks (the first two rows that apply: 6.19/6.20, 6.23/6.24, 6.17/6.18 or
// 6.11/6.12), of the normal results or of the fire results.
struct MemberPair {
    MemberGroup group = MemberGroup::None;
    EquationTerms first, second;
};
MemberPair memberPairOf(const DesignResults& r);
MemberPair memberPairOf(const FireResults& r);
// The heading of a member group in the pictures ("Column stability:", "Knekking i brann:").
std::string memberGroupHeading(MemberGroup group, bool fire, bool norwegian);

// The pair of member equations of a group (6.19/6.20, 6.23/6.24, 6.17/6.18, 6.11/6.12).
void DrawMemberEquations(DrawingSurface& surface, MemberGroup group, std::string_view heading,
                         const EquationTerms& first, const EquationTerms& second, char decimalSeparator);
// Equation 6.33 (bending without compression) in the place of the support check.
void DrawBendingLtbEquation(DrawingSurface& surface, std::string_view heading, float sigma_md, float kcritFmd, float uf,
                            char decimalSeparator);
// Equation 6.35 from plain values with its heading; `dy` moves the group up from
// its place in the code-check picture (heading at 26, row at 16).
void DrawLTBEquation(DrawingSurface& surface, double dy, std::string_view heading, float m, float c, float uf,
                     char decimalSeparator);

// Equation 6.13 about each axis whose shear force is above 0, on one row y: the heading,
// tau_d / f_v,d = Uf for z (Vz, along h) and for y (Vy, along b), each in its verdict colour.
struct ShearTerms {
    bool z = false, y = false;  // which axes are checked
    float tau_z = 0, uf_z = 0, tau_y = 0, uf_y = 0, fvd = 0;
};
void DrawShearEquations(DrawingSurface& surface, double y, std::string_view heading, const ShearTerms& t,
                        char decimalSeparator);
// The shear checks of the normal design, below the checks above them.
void DrawShearCheck(const DesignState& s, DrawingSurface& surface, char decimalSeparator);

// The colour of a utilisation: green while it is OK (0 <= uf <= 1.0, UtilisationOk), else red.
ColourValue VerdictColour(float uf);

}  // namespace stavrex
