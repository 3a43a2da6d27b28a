#include "drawing/page_surface.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include "drawing/fonts.h"
#include "drawing/picture_surface.h"

namespace stavrex {

PageSurface::PageSurface(QPainter& painter, QRectF pageRect) : painter_(painter), rect_(pageRect) {
    if (rect_.isEmpty()) rect_ = QRectF(painter_.viewport());
    // The page box of the report; the print job sets it again.
    SetScale(0, 290, 200, 0);
}

QPointF PageSurface::toDevice(double x, double y) const {
    return QPointF(rect_.left() + box_.toPixelX(x, rect_.width()), rect_.top() + box_.toPixelY(y, rect_.height()));
}

void PageSurface::Clear() {
    painter_.fillRect(rect_, qtColour(background_));
    resetPosition();
}

void PageSurface::syncFont() {
    if (fontOf_ && *fontOf_ == font_) return;
    qfont_ = qtFont(font_);
    metrics_.emplace(qfont_, painter_.device());
    const VerticalMetrics vm = verticalMetrics(font_, *metrics_, painter_.device()->logicalDpiY());
    ascent_ = vm.ascent;
    lineHeight_ = vm.height;
    fontOf_ = font_;
}

void PageSurface::drawTextPiece(std::string_view text) {
    syncFont();
    painter_.setFont(qfont_);
    painter_.setPen(qtColour(textColour_));
    const QPointF at = toDevice(x_, y_);
    painter_.drawText(QPointF(at.x(), at.y() + ascent_), displayText(font_, text));
}

double PageSurface::lineHeightPixels() {
    syncFont();
    return lineHeight_;
}

double PageSurface::textWidthPixels(std::string_view text) {
    syncFont();
    return metrics_->horizontalAdvance(displayText(font_, text));
}

void PageSurface::DrawLine(double x1, double y1, double x2, double y2, ColourValue colour) {
    QPen pen(qtColour(colour));
    pen.setWidth(lineWidth_);
    painter_.setPen(pen);
    painter_.drawLine(toDevice(x1, y1), toDevice(x2, y2));
}

void PageSurface::DrawImage(const ImageRef& image, double x, double y, double width, double height) {
    // (x, y) is the top-left corner; the rectangle extends width to the right and height downwards.
    const QPointF a = toDevice(x, y);
    const QPointF b = toDevice(x + width, box_.height < 0 ? y - height : y + height);
    drawImageResource(painter_, QString::fromStdString(image.resource), QRectF(a, b).normalized());
}

}  // namespace stavrex
