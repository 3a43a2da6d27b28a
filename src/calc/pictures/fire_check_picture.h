#pragma once
// The fire checks of EN 1995-1-2 as the fire dialog shows them (Pic_fire_check):
// the member check and, where it applies, 6.35 with the residual section and the
// fire values put in, each sum in its verdict colour, then the verdict at the
// required time and the fire resistance. Drawn on the box (0, 100)-(100, 0) in the
// layout of the code-check picture. Also the one-line fire verdict of the main
// window. Everything is read from the fire results; nothing is computed here.
#include <string>

#include "calc/design_state.h"
#include "drawing/surface.h"

namespace stavrex {

// Clears the surface and draws the fire checks of s.fireResults: "Fire design off"
// while it is off, the reason (in black, without a verdict colour) while the check
// was refused or gave no finite value, the burnt-through verdict in red, otherwise
// the equations with their terms.
void DrawFireChecks(const DesignState& s, DrawingSurface& surface, char decimalSeparator);

// The main window's fire status line and its colour: "Fire design off" in black,
// "Fire R60: OK, Uf 0.69 (R achieved 74 min)" in green when every fire check
// passes, otherwise the failing check or the reason in red (also while the
// column's own check is refused: no fire verdict belongs to those inputs).
struct FireStatusLine {
    std::string text;
    ColourValue colour = kBlack;
};
FireStatusLine FireStatusText(const DesignState& s, char decimalSeparator);

// "R achieved: 74 min" / "R oppnådd: 74 min"; empty when the resistance was not
// computed.
std::string FireResistanceText(const FireResults& r, bool norwegian);

// The fire verdict at the required time: "R60: OK" / "R60: NOT OK" (with the
// requirement's minutes as typed), "R60: not checked" / "R60: ikke kontrollert".
std::string FireVerdictText(const DesignState& s, char decimalSeparator);

// The equation of a fire check in the language ("6.23 fire" -> "6.23 brann").
std::string FireEquationName(const char* equation, bool norwegian);

}  // namespace stavrex
