#pragma once
// The printed page as a drawing surface: every operation paints at once onto a
// QPainter that is active on a QPrinter or QPdfWriter. The coordinate box is laid
// over the page rectangle given in device pixels. Text is measured with the real
// font metrics of the page device; images are stored resources (SVG rendered
// with QSvgRenderer, raster images drawn) stretched into their rectangle; line
// widths are device pixels.
#include <optional>

#include <QFont>
#include <QFontMetricsF>
#include <QRectF>

#include "drawing/basic_surface.h"

class QPainter;

namespace stavrex {

class PageSurface : public BasicSurface {
public:
    // pageRect: the rectangle of the device (in its pixels) that the box covers;
    // an empty one means the painter's whole viewport.
    explicit PageSurface(QPainter& painter, QRectF pageRect = QRectF());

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
    // The Qt font of the current font, its metrics on the page device and its
    // ascent and line height, kept while the font stays the same.
    void syncFont();
    QPainter& painter_;
    QRectF rect_;
    std::optional<FontSpec> fontOf_;
    QFont qfont_;
    std::optional<QFontMetricsF> metrics_;
    double ascent_ = 0;
    double lineHeight_ = 0;
};

}  // namespace stavrex
