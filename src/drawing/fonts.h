#pragma once
// The four font names that the pictures and the report ask for, mapped to faces
// with the same metrics, so that pieces placed at fixed positions line up:
//   "Tahoma"          -> Tahoma of Wine's font set (its regular face registered from the
//                        file, bold drawn emboldened), else DejaVu Sans
//   "Times New Roman" -> Liberation Serif
//   "arial"           -> Liberation Sans
//   "Symbol"          -> Liberation Serif, with the Latin letters shown as the Greek letters
//                        that the Symbol font puts under them ("l" lambda, "s" sigma, "p" pi)
// Any other name is passed on as it is, with DejaVu Sans behind it.
#include <string_view>

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include "drawing/basic_surface.h"
#include "drawing/preload.h"

namespace stavrex {

// Loads the system's font configuration (fontconfig's setup and caches) on a
// thread of its own while the caller goes on: the window program starts it before
// the application object, whose connection to the display takes longer, so the
// first lookup of a font finds the configuration loaded.
Preload preloadFontConfiguration();

// The same for a program that draws only after other work (the checker's report and
// pictures): the configuration loads on a thread of its own, which the first
// registration of fonts (registerApplicationFonts, pageFont) waits for before it asks
// the font database, so that the work is not done twice. Once per process.
void startLoadingFontConfiguration();

// Adds the Tahoma faces of Wine's font folder to the application's fonts. Safe to
// call more than once; needs a QGuiApplication. Returns true when Tahoma is available.
bool registerApplicationFonts();

// The Qt font for a font of the drawing surface (registers the fonts on first use).
QFont qtFont(const FontSpec& font);

// The Qt font for a font of the report's pages: qtFont's, with the Liberation faces
// replaced by the page faces of the resources (the same outlines and advances without
// the hinting programs, which the PDF writer would run for every glyph it embeds).
// The page faces are registered on first use; without them it is qtFont's.
QFont pageFont(const FontSpec& font);

// True for the name "Symbol" (any letter case).
bool isSymbolFontName(std::string_view name);

// The text to show for a piece in the given font: UTF-8 decoded, and for "Symbol"
// the Latin letters replaced by their Greek counterparts of the Symbol encoding.
QString displayText(const FontSpec& font, std::string_view utf8);

// Vertical metrics of a font on a device, in pixels: from the top of the text box to
// the baseline, and one line's height. Wine's Tahoma has the advances of Tahoma but a
// shorter ascent and line, so that face is given Tahoma's own vertical metrics
// (ascent 2049 and descent 423 of 2048 units to the em): the pieces then sit as low in
// their text box, and consecutive lines step as far, as the layouts were made for.
struct VerticalMetrics {
    double ascent = 0;
    double height = 0;
};
VerticalMetrics verticalMetrics(const FontSpec& font, const QFontMetricsF& metrics, double dpiY);

// The face name that a requested font name maps to.
QString mappedFamily(std::string_view name);

}  // namespace stavrex
