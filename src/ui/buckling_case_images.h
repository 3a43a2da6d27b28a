#pragma once
// The pictures of the five end-condition cases of flexural buckling, shown on the
// case buttons of the buckling dialogs and copied onto Cmd_knekk_y / Cmd_knekk_z by
// every recalculation: 1 base fixed, top free (2.0); 2 pinned, top held (1.0);
// 3 base fixed, top held (0.85); 4 both ends fixed (0.7); 5 no buckling (0).
// One image set for both axes, drawn as vector images (":/images/knekk_case<n>.svg").
#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>

namespace stavrex {

enum class BucklingAxis { Y, Z };

// The resource path of case 1..5; empty outside 1..5.
QString bucklingCaseResource(int caseNo);

// The picture of case 1..5 about the axis; a null icon outside 1..5.
QIcon bucklingCaseIcon(BucklingAxis axis, int caseNo);

// The picture of case 1..5 rendered at the given size (a null image outside 1..5).
QImage bucklingCaseImage(int caseNo, QSize size);

// Whether an icon of case 1..5 has shown the rendering made ahead when the case's
// icon was first made (the one the screen's pixel ratio asks for, rendered on the
// thread of renderAhead; the window's first frame then does not render it).
bool bucklingCaseIconRenderedAhead(int caseNo);

}  // namespace stavrex
