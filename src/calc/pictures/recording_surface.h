#pragma once
// A drawing surface that draws nothing and keeps every piece: texts with their
// position, font and colour, lines and images with their coordinates. The
// pictures' tests assert on what it kept.
//
// Metrics are a fixed approximation so that DrawText's line advance and
// TextWidth are deterministic: the surface stands for widthPx x heightPx device
// pixels at 96 dots per inch; one line of a font of S points is 1.2 x S points
// high (S x 1.2 x 96 / 72 pixels); every character (UTF-8 code point) is
// 0.5 x S points wide, 0.55 x S when bold.
#include <string>
#include <string_view>
#include <vector>

#include "drawing/basic_surface.h"

namespace stavrex {

struct RecordedText {
    double x = 0;
    double y = 0;
    FontSpec font;
    ColourValue colour = kBlack;
    std::string text;
};

struct RecordedLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ColourValue colour = kBlack;
    int width = 1;
};

struct RecordedImage {
    std::string resource;
    double x = 0, y = 0, width = 0, height = 0;
};

class RecordingSurface : public BasicSurface {
public:
    explicit RecordingSurface(double widthPx = 516, double heightPx = 208);

    using BasicSurface::DrawLine;
    void Clear() override;
    void DrawLine(double x1, double y1, double x2, double y2, ColourValue colour) override;
    void DrawImage(const ImageRef& image, double x, double y, double width, double height) override;

    // What was drawn since the last Clear.
    const std::vector<RecordedText>& texts() const { return texts_; }
    const std::vector<RecordedLine>& lines() const { return lines_; }
    const std::vector<RecordedImage>& images() const { return images_; }
    int clearCount() const { return clears_; }

    // The first piece with exactly this text (nullptr when none).
    const RecordedText* find(std::string_view text) const;
    // The piece drawn at (x, y) (within 1e-6), nullptr when none; with several the last one.
    const RecordedText* at(double x, double y) const;
    // The piece on the row y (within 1e-6) that starts at x or at most `reach` to the right
    // of it, the nearest (nullptr when none): a number stands right of its designed place
    // where the piece before it needs the room.
    const RecordedText* near(double x, double y, double reach = 3) const;

    static double lineHeightPoints(double size) { return 1.2 * size; }
    static double charWidthPoints(double size, bool bold) { return (bold ? 0.55 : 0.5) * size; }

protected:
    void drawTextPiece(std::string_view text) override;
    double lineHeightPixels() override;
    double textWidthPixels(std::string_view text) override;
    double pixelWidth() const override { return widthPx_; }
    double pixelHeight() const override { return heightPx_; }

private:
    double widthPx_;
    double heightPx_;
    std::vector<RecordedText> texts_;
    std::vector<RecordedLine> lines_;
    std::vector<RecordedImage> images_;
    int clears_ = 0;
};

}  // namespace stavrex
