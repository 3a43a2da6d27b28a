#pragma once
// The stability pictures of the main window, each on the box (0, 100)-(100, 0):
// flexural buckling about y (Pic_kcy) and z (Pic_kcz), lateral torsional
// buckling (Pic_vipping) and the note on the lateral torsional check (Pic_main_vip).
// Each clears its surface and draws itself whole from the state.
#include "calc/design_state.h"
#include "drawing/surface.h"

namespace stavrex {

enum class Axis { Y, Z };

// lambda = Lk / i, the relative slenderness and kc about the axis (EN 1995-1-1, 6.3.2).
void DrawBucklingPicture(const DesignState& s, DrawingSurface& surface, Axis axis, char decimalSeparator);
// sigma_m,crit, lambda_rel,m and kcrit (EN 1995-1-1, 6.3.3); "-" for values not
// computed for this column.
void DrawLTBPicture(const DesignState& s, DrawingSurface& surface, char decimalSeparator);
// The note in blue: four lines in English, three in Norwegian.
void DrawLTBNote(const DesignState& s, DrawingSurface& surface);

}  // namespace stavrex
