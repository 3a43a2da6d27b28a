#pragma once
// The state every drawing surface keeps between operations (coordinate box,
// current position, font, colours, line width) and the bookkeeping of DrawText
// and TextWidth that is common to all of them. Pure C++, header only, so that
// the recording surface of the pictures' tests needs no toolkit.
//
// A concrete surface supplies its size in device pixels and the pixel metrics of
// the current font; this class converts between pixels and user units.
#include <cmath>
#include <string>
#include <string_view>

#include "drawing/surface.h"

namespace stavrex {

struct FontSpec {
    std::string name = "Tahoma";
    double size = 8;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const FontSpec& o) const {
        return name == o.name && size == o.size && bold == o.bold && italic == o.italic && underline == o.underline;
    }
    bool operator!=(const FontSpec& o) const { return !(*this == o); }
};

// The user coordinates of a surface's edges: left x, top y, width and height.
// A negative height (top y larger than bottom y) makes y grow upwards.
struct CoordinateBox {
    double left = 0;
    double top = 100;
    double width = 100;
    double height = -100;

    // User coordinates to device pixels of a surface widthPx x heightPx.
    double toPixelX(double x, double widthPx) const { return width == 0 ? 0 : (x - left) / width * widthPx; }
    double toPixelY(double y, double heightPx) const { return height == 0 ? 0 : (y - top) / height * heightPx; }
    // Lengths: pixels to user units (always positive).
    double unitsX(double px, double widthPx) const { return widthPx <= 0 ? 0 : px * std::abs(width) / widthPx; }
    double unitsY(double px, double heightPx) const { return heightPx <= 0 ? 0 : px * std::abs(height) / heightPx; }
};

inline ColourValue colourRed(ColourValue c) { return c & 0xFFu; }
inline ColourValue colourGreen(ColourValue c) { return (c >> 8) & 0xFFu; }
inline ColourValue colourBlue(ColourValue c) { return (c >> 16) & 0xFFu; }

class BasicSurface : public DrawingSurface {
public:
    // Whether a surface that lays out its text keeps the laid-out pieces (and their
    // widths) between paints, the default, or lays out and measures every piece afresh.
    enum class TextCache { Keep, Off };

    void SetScale(double x1, double y1, double x2, double y2) override {
        box_.left = x1;
        box_.top = y1;
        box_.width = x2 - x1;
        box_.height = y2 - y1;
    }
    void MoveTo(double x, double y) override {
        x_ = x;
        y_ = y;
    }
    void SetFontName(std::string_view name) override { font_.name = std::string(name); }
    void SetFontSize(double points) override { font_.size = points; }
    void SetFontBold(bool on) override { font_.bold = on; }
    void SetFontItalic(bool on) override { font_.italic = on; }
    void SetFontUnderline(bool on) override { font_.underline = on; }
    void SetTextColour(ColourValue colour) override { textColour_ = colour; }
    void SetBackgroundColour(ColourValue colour) override { background_ = colour; }
    void SetLineWidth(int pixels) override { lineWidth_ = pixels < 1 ? 1 : pixels; }

    // Draws the piece with its top-left corner at the current position, then moves
    // to the left edge, one line of the current font further down.
    void DrawText(std::string_view text) override {
        drawTextPiece(text);
        x_ = box_.left;
        const double step = box_.unitsY(lineHeightPixels(), pixelHeight());
        y_ += box_.height < 0 ? -step : step;
    }
    double TextWidth(std::string_view text) override { return box_.unitsX(textWidthPixels(text), pixelWidth()); }

    using DrawingSurface::DrawLine;
    void DrawLine(double x1, double y1, double x2, double y2) override { DrawLine(x1, y1, x2, y2, textColour_); }

    double CurrentX() const override { return x_; }
    double CurrentY() const override { return y_; }

    // Getters for owners and tests.
    const CoordinateBox& box() const { return box_; }
    const FontSpec& font() const { return font_; }
    ColourValue textColour() const { return textColour_; }
    ColourValue backgroundColour() const { return background_; }
    int lineWidth() const { return lineWidth_; }

protected:
    // Resets what Clear resets: the current position goes to (0, 0).
    void resetPosition() {
        x_ = 0;
        y_ = 0;
    }

    virtual void drawTextPiece(std::string_view text) = 0;
    virtual double lineHeightPixels() = 0;
    virtual double textWidthPixels(std::string_view text) = 0;
    virtual double pixelWidth() const = 0;
    virtual double pixelHeight() const = 0;

    CoordinateBox box_;
    double x_ = 0;
    double y_ = 0;
    FontSpec font_;
    ColourValue textColour_ = kBlack;
    ColourValue background_ = kWhite;
    int lineWidth_ = 1;
};

}  // namespace stavrex
