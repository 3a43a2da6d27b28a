#pragma once
// The font every formula picture of the main window starts from.
#include "drawing/surface.h"

namespace stavrex {

// Tahoma 8, neither bold, italic nor underlined, in the given text colour.
inline void resetPictureFont(DrawingSurface& g, ColourValue colour = kBlack) {
    g.SetFont("Tahoma", 8);
    g.SetFontBold(false);
    g.SetFontItalic(false);
    g.SetFontUnderline(false);
    g.SetTextColour(colour);
}

}  // namespace stavrex
