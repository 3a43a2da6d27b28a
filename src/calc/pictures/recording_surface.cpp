/*
 * Keeps what is drawn as plain records and answers searches over them, measuring text by formula
 * instead of by a real font. Each text is stored with the position, font and colour in force at
 * that moment, and each line with the current width, all held by the base class. The searches
 * return pointers into the stored texts, valid only until the next text or Clear.
 */
#include "calc/pictures/recording_surface.h"

#include <cmath>

namespace stavrex {

namespace {
constexpr double kPixelsPerPoint = 96.0 / 72.0;

// UTF-8 continuation bytes (10xxxxxx) are skipped, so "λ=" with its three bytes counts as 2.
std::size_t codePoints(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s) {
        if ((c & 0xC0) != 0x80) ++n;
    }
    return n;
}
}  // namespace

RecordingSurface::RecordingSurface(double widthPx, double heightPx) : widthPx_(widthPx), heightPx_(heightPx) {}

void RecordingSurface::Clear() {
    texts_.clear();
    lines_.clear();
    images_.clear();
    ++clears_;
    resetPosition();
}

void RecordingSurface::drawTextPiece(std::string_view text) {
    texts_.push_back(RecordedText{x_, y_, font_, textColour_, std::string(text)});
}

double RecordingSurface::lineHeightPixels() { return lineHeightPoints(font_.size) * kPixelsPerPoint; }

// Three regular characters at 8 points: 3 x 4 points x 96 / 72 = 16 pixels.
double RecordingSurface::textWidthPixels(std::string_view text) {
    return static_cast<double>(codePoints(text)) * charWidthPoints(font_.size, font_.bold) * kPixelsPerPoint;
}

void RecordingSurface::DrawLine(double x1, double y1, double x2, double y2, ColourValue colour) {
    lines_.push_back(RecordedLine{x1, y1, x2, y2, colour, lineWidth_});
}

void RecordingSurface::DrawImage(const ImageRef& image, double x, double y, double width, double height) {
    images_.push_back(RecordedImage{image.resource, x, y, width, height});
}

const RecordedText* RecordingSurface::find(std::string_view text) const {
    for (const auto& t : texts_) {
        if (t.text == text) return &t;
    }
    return nullptr;
}

const RecordedText* RecordingSurface::at(double x, double y) const {
    const RecordedText* hit = nullptr;
    for (const auto& t : texts_) {
        if (std::abs(t.x - x) < 1e-6 && std::abs(t.y - y) < 1e-6) hit = &t;
    }
    return hit;
}

// With equal x the piece drawn first stays, as the comparison is strict; at() keeps the last.
const RecordedText* RecordingSurface::near(double x, double y, double reach) const {
    const RecordedText* hit = nullptr;
    for (const auto& t : texts_) {
        if (std::abs(t.y - y) < 1e-6 && t.x > x - 1e-6 && t.x <= x + reach && (!hit || t.x < hit->x)) hit = &t;
    }
    return hit;
}

}  // namespace stavrex
