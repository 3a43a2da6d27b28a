#pragma once
// The texts and formulas of the five help windows, drawn piece by piece on a
// drawing surface. Pure drawing code: the windows (help_windows.h) own the
// pictures and call these when they become active.
//
// Every routine that draws on a (0,100)-(100,0) picture sets its own font and
// colour first and clears nothing: the window clears before it draws.
#include <string>
#include <string_view>
#include <vector>

#include "drawing/surface.h"

namespace stavrex {

// The font of the help pictures.
inline constexpr const char* kHelpFont = "Tahoma";
inline constexpr double kHelpFontSize = 8;

// Service classes (frm_col_wood_klima): English when language is "Eng", Norwegian
// when it is "Nor"; any other code is shown in English.
void drawServiceClassHelp(DrawingSurface& s, std::string_view language);

// Load-duration classes (frmHelpLastvarighet); the note at the end is blue.
void Text_lastvarighet_eng(DrawingSurface& s);
void Text_lastvarighet_nor(DrawingSurface& s);
// Chooses by language as drawServiceClassHelp does.
void drawLoadDurationHelp(DrawingSurface& s, std::string_view language);

// Support pressure perpendicular to grain (frmOpplegg).
void drawSupportPressureHelp(DrawingSurface& s, std::string_view language);

// kcrit, EN 1995-1-1 6.3.3 (frm_col_wood_vipp_text): the same formulas in both
// languages, only the heading differs.
void drawKcritHelp(DrawingSurface& s, std::string_view language);

// The two short texts of the buckling-length help (frmKnekk), each drawn from the
// top-left corner of its picture, one line under the other. Norwegian when the
// language is "Nor", English otherwise.
std::vector<std::string> knekkEffectiveLengthLines(std::string_view language);  // Picture4
std::vector<std::string> knekkEndRestraintLines(std::string_view language);     // Picture7
// Draws the lines from the top-left corner of a surface whose box runs from
// (0, 0) at the top-left downwards.
void drawLinesFromTop(DrawingSurface& s, const std::vector<std::string>& lines);

// Window titles of the help windows.
enum class HelpKind { ServiceClass, LoadDuration, SupportPressure, Kcrit, BucklingLength };
std::string helpWindowTitle(HelpKind w, std::string_view language);
// Caption of frmKnekk's frame Frame1.
std::string knekkFrameCaption(std::string_view language);

}  // namespace stavrex
