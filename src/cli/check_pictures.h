#pragma once
// --pictures DIR: the five formula pictures of the main window for the checked
// column, as PNG files at the pixel size each picture has in the main window at
// its designed size, drawn through the same picture widget as the window.
#include <string>

#include "calc/design_state.h"

namespace stavrex::cli {

// Writes kcy.png, kcz.png, vipping.png, main_vip.png and codesjekk.png into dir
// (made when missing). Returns an empty string, or what went wrong.
std::string writeCheckPictures(const DesignState& s, const std::string& dir);

}  // namespace stavrex::cli
