#pragma once
// The drawing surface on which every formula picture, help text and report line
// is placed, piece by piece, at user coordinates. Pure C++: the pictures and the
// report are written against this interface and depend on no toolkit.
//
// Coordinates: SetScale(x1, y1, x2, y2) makes x1 the left edge, y1 the top edge;
// with y1 > y2 (the boxes in use: (0,100)-(100,0) for pictures, (0,290)-(200,0)
// for the page) y grows upwards. DrawText puts the top-left corner of the text box
// at the current position, then moves x back to the left edge and y down by one
// line of the current font.
#include <cstdint>
#include <string>
#include <string_view>

namespace stavrex {

// 24-bit colour values, red in the low byte and blue in the high byte.
using ColourValue = uint32_t;
constexpr ColourValue kBlack = 0;
constexpr ColourValue kRed = 255;
constexpr ColourValue kGreen = 32768;
constexpr ColourValue kBlue = 16711680;
constexpr ColourValue kWhite = 16777215;
constexpr ColourValue kFocusGreen = 65280;
constexpr ColourValue kLightYellow = 0x00C0FFFF;

// A stored image, named by its resource path (for example ":/images/section_rect.svg").
struct ImageRef {
    std::string resource;
};

class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    virtual void SetScale(double x1, double y1, double x2, double y2) = 0;
    virtual void Clear() = 0;
    virtual void MoveTo(double x, double y) = 0;

    // Font attributes: each setter changes only its own attribute.
    virtual void SetFontName(std::string_view name) = 0;
    virtual void SetFontSize(double points) = 0;
    virtual void SetFontBold(bool on) = 0;
    virtual void SetFontItalic(bool on) = 0;
    virtual void SetFontUnderline(bool on) = 0;
    // Convenience: name and size at once.
    void SetFont(std::string_view name, double points) {
        SetFontName(name);
        SetFontSize(points);
    }

    virtual void SetTextColour(ColourValue colour) = 0;
    virtual void SetBackgroundColour(ColourValue colour) = 0;

    // Text is UTF-8.
    virtual void DrawText(std::string_view text) = 0;
    virtual double TextWidth(std::string_view text) = 0;

    virtual void DrawLine(double x1, double y1, double x2, double y2) = 0;
    virtual void DrawLine(double x1, double y1, double x2, double y2, ColourValue colour) = 0;
    virtual void SetLineWidth(int pixels) = 0;
    // (x, y) is the image's top-left corner; it is stretched width to the right and
    // height downwards, both in user units.
    virtual void DrawImage(const ImageRef& image, double x, double y, double width, double height) = 0;

    // Current position, for callers that continue where DrawText left off.
    virtual double CurrentX() const = 0;
    virtual double CurrentY() const = 0;

    // Shorthand used by every picture: position, then text.
    void TextAt(double x, double y, std::string_view text) {
        MoveTo(x, y);
        DrawText(text);
    }
};

}  // namespace stavrex
