#pragma once
// A sketch of the section in fire, to scale: the original outline, the charred
// layers hatched on the exposed faces (each d_ef deep, EN 1995-1-2 4.2.2) and the
// residual section outlined heavier. The fire dialog and the report draw it; it
// takes plain values so that it does not depend on how the state holds them.
#include "drawing/surface.h"

namespace stavrex {

struct FireSectionSketch {
    bool rectangle = true;
    float b = 0, h = 0;  // mm, the rectangle: b across (horizontal), h up (vertical)
    float d = 0;         // mm, the circle
    float d_ef = 0;      // mm, the effective charring depth on each exposed face
    // The exposed faces of the rectangle: left and right are the faces of width h
    // (they reduce b), top and bottom the faces of width b (they reduce h). A circle
    // chars all round.
    bool left = true, right = true, top = true, bottom = true;
};

// The colour of the charred layers.
inline constexpr ColourValue kCharColour = 0x303040;  // dark brown-grey

// Draws the sketch centred in the rectangle with top-left corner (x, y), `width`
// to the right and `height` downwards (user units of a surface whose y grows
// upwards). `unitAspect` is the physical height of one y unit divided by the
// physical width of one x unit (1 on the page, pixel height / pixel width on a
// (0,100)-(100,0) picture), so that the section keeps its proportions. The hatch
// and the original outline are drawn `lineWidth` device pixels wide, the residual
// outline twice as wide; the line width is `lineWidth` afterwards. Draws lines
// only; nothing for a section without a positive size.
void DrawFireSectionSketch(DrawingSurface& g, const FireSectionSketch& sketch, double x, double y, double width,
                           double height, double unitAspect, int lineWidth = 1);

}  // namespace stavrex
