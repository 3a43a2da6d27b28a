#pragma once
// Small helpers shared by the report sections: the texts of the language, number texts,
// right-aligned values and cutting texts by characters.
#include <string>
#include <string_view>

#include "calc/design_state.h"
#include "calc/number_format.h"
#include "calc/texts.h"
#include "drawing/surface.h"
#include "report/report_context.h"

namespace stavrex::report {

inline constexpr const char* kBodyFont = "Times New Roman";
inline constexpr const char* kHeaderFont = "arial";

inline bool norwegian(const DesignState& s) { return s.language == "Nor"; }

// The text of row `key` of the table of texts in the report's language: Norwegian when
// the language is "Nor", else English.
inline const std::string& say(const DesignState& s, std::string_view key) { return textFor(key, norwegian(s)); }

inline std::string num(double value, std::string_view pattern, const ReportContext& ctx) {
    return FormatNumber(value, pattern, ctx.decimalSeparator);
}

// Draws `text` so that it ends at `rightEdge`, in the current font.
inline void rightAt(DrawingSurface& page, double rightEdge, double y, std::string_view text) {
    page.MoveTo(rightEdge - page.TextWidth(text), y);
    page.DrawText(text);
}

// A label at (labelX, y) and its value right-aligned at `rightEdge`, both in the
// current font. A value too wide for the room its label leaves (a stress of two
// digits after "Sigma m,z,d =") starts one blank after the label instead of
// running into it; every other value ends exactly at its edge.
inline void labelAndValue(DrawingSurface& page, double labelX, double y, std::string_view label, double rightEdge,
                          std::string_view value) {
    page.TextAt(labelX, y, label);
    const double labelEnd = labelX + page.TextWidth(label) + page.TextWidth(" ");
    const double x = rightEdge - page.TextWidth(value);
    page.MoveTo(x < labelEnd ? labelEnd : x, y);
    page.DrawText(value);
}

// The text itself when it fits into `room` in the current font, otherwise as many of
// its first characters as fit, followed by "...".
inline std::string cutToWidth(DrawingSurface& page, std::string_view text, double room) {
    if (page.TextWidth(text) <= room) return std::string(text);
    std::string t(text);
    while (!t.empty()) {
        std::size_t end = t.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(t[end]) & 0xC0) == 0x80) --end;
        t.erase(end);
        if (page.TextWidth(t + "...") <= room) return t + "...";
    }
    return {};
}

// Body font: "Times New Roman" at `size`, plain.
inline void plainBodyFont(DrawingSurface& page, double size) {
    page.SetFont(kBodyFont, size);
    page.SetFontBold(false);
    page.SetFontItalic(false);
    page.SetFontUnderline(false);
}

// Characters `first` (1-based) to `last` of a UTF-8 text, counted in code points;
// empty where the text is shorter.
std::string characters(std::string_view utf8, std::size_t first, std::size_t last);

}  // namespace stavrex::report
