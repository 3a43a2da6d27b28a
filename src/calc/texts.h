#pragma once
// Every text that the windows, dialogs, report pages and pictures show in the
// language of the project: one table of rows (key, English, Norwegian) and one lookup.
//
// A key names where the text is shown. A caption of a control is keyed by its window
// and the control's objectName, "frmMain:Fra_laster" (a member of a control array is
// the name, "_" and its index: "frmMain:mnufileitem_1"), and a window's title by the
// window alone, "frmFire:"; ui/caption_writer.h writes those rows onto the live windows.
// Every other text is keyed by its area and a name, "report.project",
// "picture.top", and is looked up where it is drawn.
//
// A row whose two texts are the same (a symbol, a formula, a name) says so with kSame,
// so that a test can tell it from a text left untranslated.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace stavrex {

enum class TextKind { Translated, Same };
inline constexpr TextKind kSame = TextKind::Same;

struct TextRow {
    std::string key;
    std::string english;
    std::string norwegian;
    TextKind kind = TextKind::Translated;
};

// The separator between a caption's window and its control.
inline constexpr char kCaptionSeparator = ':';

// Every row: the captions of the windows in the order the caption routines write them,
// then the texts of the report, the pictures, the help windows and the dialogs.
const std::vector<TextRow>& textTable();

// The text of row `key` in Norwegian or English. A key that is no row gives "?key?",
// so that a missing row shows where it is drawn (and the table's test finds it).
const std::string& textFor(std::string_view key, bool norwegian);

// Line `line` (from 0) of the text of row `key`, whose lines are separated by '\n'
// (a help text that each language breaks where its picture does); empty past the last.
std::string textLine(std::string_view key, bool norwegian, int line);

// `text` with each placeholder %1 .. %9 replaced by args[0] .. args[8], so that each
// language puts the numbers and names of a message where its word order wants them. A
// placeholder without its argument stays as it is; "%%" is one "%".
std::string fillPlaceholders(std::string_view text, std::initializer_list<std::string_view> args);

// The text of row `key` in the language, its placeholders filled (fillPlaceholders).
std::string formatText(std::string_view key, bool norwegian, std::initializer_list<std::string_view> args);

// True when `key` is a row.
bool hasText(std::string_view key);

}  // namespace stavrex
