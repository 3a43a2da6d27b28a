#pragma once
// The two routines that write the captions table (layout/captions.h) onto the live
// windows by objectName. Group boxes get the text as title, labels, buttons and check
// boxes as text, actions as text and menus as title.
#include <string_view>

#include "calc/design_state.h"
#include "layout/captions.h"

class QWidget;

namespace stavrex {

// Writes the rows of `windowName` onto the widget tree of `window` (the window
// itself and everything under it). Rows whose control is not found are skipped.
// Returns the number of controls written.
int applyCaptions(QWidget* window, std::string_view windowName, bool norwegian);

// Write the English / Norwegian column onto every live window the table names (a
// window that does not exist is skipped), then set reportTitle and versionText.
void WriteEnglishCaptions(DesignState& s);
void WriteNorwegianCaptions(DesignState& s);
// Norwegian when language is exactly "Nor", English for every other value.
void WriteCaptionsForLanguage(DesignState& s);

// Qt's own texts (the buttons of message boxes, the file and print dialogs, a field's
// menu) in the language: Qt's translation (Debian's qt6-translations-l10n; Bokmål, or
// Nynorsk where there is no Bokmål) while Norwegian, none while English. The caption
// routines call it. False when Norwegian was asked for and no translation was found.
bool applyToolkitLanguage(bool norwegian);

}  // namespace stavrex
