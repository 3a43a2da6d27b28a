#pragma once
// The printed page as a drawing surface: every operation paints at once onto a
// QPainter that is active on a QPrinter or QPdfWriter. The coordinate box is laid
// over the page rectangle given in device pixels. Text is measured with the real
// font metrics of the page device; images are stored resources (SVG rendered
// with QSvgRenderer, raster images drawn) stretched into their rectangle; line
// widths are device pixels.
//
// The fonts of the page, their metrics and the pieces of text laid out in them
// are kept for the thread's life, per font and device resolution: a piece that
// was shown before (a caption, a unit, a rule) is drawn from its laid-out glyphs
// without being shaped again, and its width is not measured again. The glyphs go
// to the device exactly where QPainter::drawText puts them.
#include <QRectF>

#include "drawing/basic_surface.h"

class QPainter;

namespace stavrex {

struct PageFont;

class PageSurface : public BasicSurface {
public:
    // pageRect: the rectangle of the device (in its pixels) that the box covers;
    // an empty one means the painter's whole viewport. With TextCache::Off every
    // piece is drawn with QPainter::drawText and measured afresh.
    explicit PageSurface(QPainter& painter, QRectF pageRect = QRectF(), TextCache cache = TextCache::Keep);

    using BasicSurface::DrawLine;
    void Clear() override;
    void DrawLine(double x1, double y1, double x2, double y2, ColourValue colour) override;
    void DrawImage(const ImageRef& image, double x, double y, double width, double height) override;

    QRectF pageRect() const { return rect_; }

protected:
    void drawTextPiece(std::string_view text) override;
    double lineHeightPixels() override;
    double textWidthPixels(std::string_view text) override;
    double pixelWidth() const override { return rect_.width(); }
    double pixelHeight() const override { return rect_.height(); }

private:
    QPointF toDevice(double x, double y) const;
    // The kept font of the current font on the painter's device.
    PageFont& currentFont();
    QPainter& painter_;
    QRectF rect_;
    TextCache cache_;
    PageFont* fontEntry_ = nullptr;    // the kept font of font_, while font_ stays the same
    PageFont* painterFont_ = nullptr;  // the kept font last set on the painter
};

}  // namespace stavrex
