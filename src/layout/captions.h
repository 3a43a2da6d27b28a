#pragma once
// The captions of the windows: the rows of the table of texts (calc/texts.h) keyed
// "window:control", as (window, control, English, Norwegian), for ui/caption_writer.h,
// which writes them onto the live windows by objectName; and the texts set with them.
//
// A row names its window (frmMain, frmClass) and its control: the control's
// objectName (a member of a control array is the name, "_" and its index, e.g.
// "mnufileitem_1", "Opt_Lastvarighet_0"), or kWindowTitle for the window's title.
// Group boxes get the text as title, labels, buttons and check boxes as text,
// actions as text and menus as title.
#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include "calc/design_state.h"
#include "calc/texts.h"
#include "calc/version.h"

namespace stavrex {

struct CaptionRow {
    std::string window;
    std::string control;
    std::string english;
    std::string norwegian;
};

// The control name of a row that sets the window's title.
inline constexpr std::string_view kWindowTitle = "";

// Every caption row of the table of texts, in its order: the order the routines write
// them (frmMain and frmClass mixed as in the design), followed by the File menu's
// "Export PDF..." item (mnuExportPdf), New project (mnunew), the Edit menu (mnuedit,
// mnuundo, mnuredo) and the rest.
const std::vector<CaptionRow>& captionTable();

// The caption of one control; an empty string when there is no such row.
QString captionFor(std::string_view window, std::string_view control, bool norwegian);

// textFor() as a QString, for the windows.
QString uiText(std::string_view key, bool norwegian);

// ---- texts set with the captions ------------------------------------------------
inline constexpr const char* kProductName = "Stavrex";
std::string reportTitleText(bool norwegian);           // "Calculation of columns according to EC5" / ...
std::string versionTextValue(bool norwegian = false);  // "Version  1.3.0" / "Versjon  1.3.0" (two blanks)
std::string titlePrefixText();                         // "Stavrex: "

// The maker's notice (resources/branding/branding.ini) in the language asked for.
QString makerNotice(bool norwegian);

}  // namespace stavrex
