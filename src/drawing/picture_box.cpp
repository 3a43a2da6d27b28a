/*
 * Records drawing calls in surface_ and shows them through a cached image, painted_. A drawing
 * call posts a compare event; when it arrives, the new list is set against shown_, the list last
 * taken over, and only the regions that differ are marked stale and repainted. paintEvent brings
 * the image up to date, then copies it to the screen. A change of size, resolution, scale or
 * background drops the image, and the next paint builds it anew.
 */
#include "drawing/picture_box.h"

#include <memory>

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

namespace stavrex {

namespace {
// Posted to a picture whose display list changed; handled before the window's
// next frame, which the update requests wait for.
const QEvent::Type kCompareDrawing = static_cast<QEvent::Type>(QEvent::registerEventType());
}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    // Tells Qt not to erase the background first, as paintEvent covers the whole exposed area with
    // an opaque image.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    syncMetrics();
}

// Runs before text is drawn or measured, since its size in pixels depends on the resolution. Clear
// and a change of screen reset dpiKnown_, which makes the next call look it up again.
void PictureBox::syncMetrics() {
    // The resolution is looked up once a drawing (it changes with the screen only).
    if (!dpiKnown_) {
        dpiKnown_ = true;
        const int dpi = logicalDpiY();
        if (surface_.dotsPerInch() != dpi) {
            ++changes_;
            surface_.setDotsPerInch(dpi);
            dropPainted();
        }
    }
    if (surface_.pixelSize() == size()) return;
    ++changes_;
    surface_.setPixelSize(size());
    dropPainted();
}

// A null image makes updatePainted start afresh. The stale region goes too, as it named parts of
// the image just dropped.
void PictureBox::dropPainted() {
    painted_ = QImage();
    stale_ = QRegion();
}

QImage PictureBox::renderImage(QSize size) const { return surface_.renderImage(size.isEmpty() ? this->size() : size); }

void PictureBox::SetScale(double x1, double y1, double x2, double y2) {
    // A drawing that sets the scale it has changes nothing.
    const CoordinateBox& box = surface_.box();
    // The box keeps extents, not the far corner, and they can be negative: (0, 100, 100, 0) is
    // compared as width 100 and height -100.
    if (box.left == x1 && box.top == y1 && box.width == x2 - x1 && box.height == y2 - y1) return;
    surface_.SetScale(x1, y1, x2, y2);
    ++changes_;
    dropPainted();
    update();
}

// Leaves painted_ and shown_ alone. If the same pieces are drawn again before the compare event
// arrives, the lists match and nothing is repainted, so the picture does not flash empty.
void PictureBox::Clear() {
    dpiKnown_ = false;
    surface_.Clear();
    drawingChanged();
}

void PictureBox::SetBackgroundColour(ColourValue colour) {
    if (colour == surface_.backgroundColour()) return;
    surface_.SetBackgroundColour(colour);
    ++changes_;
    dropPainted();
    update();
}

void PictureBox::DrawText(std::string_view text) {
    syncMetrics();
    surface_.DrawText(text);
    drawingChanged();
}

double PictureBox::TextWidth(std::string_view text) {
    syncMetrics();
    return surface_.TextWidth(text);
}

void PictureBox::DrawLine(double x1, double y1, double x2, double y2) {
    surface_.DrawLine(x1, y1, x2, y2);
    drawingChanged();
}

void PictureBox::DrawLine(double x1, double y1, double x2, double y2, ColourValue colour) {
    surface_.DrawLine(x1, y1, x2, y2, colour);
    drawingChanged();
}

void PictureBox::DrawImage(const ImageRef& image, double x, double y, double width, double height) {
    surface_.DrawImage(image, x, y, width, height);
    drawingChanged();
}

void PictureBox::drawingChanged() {
    ++changes_;
    // A run of drawing calls shares one event, handled when control returns to the event loop.
    if (comparePosted_) return;
    comparePosted_ = true;
    QCoreApplication::postEvent(this, new QEvent(kCompareDrawing));
}

bool PictureBox::event(QEvent* event) {
    if (event->type() == QEvent::ScreenChangeInternal) {
        dpiKnown_ = false;
        syncMetrics();
    }
    if (event->type() != kCompareDrawing) return QWidget::event(event);
    // Reset before comparing, so that later drawing posts a new event.
    comparePosted_ = false;
    if (!surface_.sameDrawing(shown_)) {
        if (!painted_.isNull() && isVisible()) {
            // Only the pieces that changed are painted again, in the image and on the screen.
            const QRegion changed = surface_.changedRegion(shown_, size());
            // Added to, not replaced, because several comparisons can come before one paint.
            stale_ += changed;
            update(changed);
        } else {
            dropPainted();
            update();
        }
        shown_ = surface_.items();
        if (!ahead_.painted() && renderAheadSuits(*this)) {
            // The job gets its own copy of the surface, so further drawing on surface_ does not
            // disturb it.
            ahead_.start(aheadKey(),
                         [picture = std::make_shared<PictureSurface>(surface_.paintingCopy()), size = size()] {
                             return picture->renderImage(size, PictureSurface::TextCache::Off);
                         });
        }
    }
    return true;
}

void PictureBox::updatePainted() {
    const qreal ratio = devicePixelRatio();
    const QSize pixels = size() * ratio;
    // Dots per inch turned into dots per metre and rounded: 96 / 0.0254 = 3779.5 gives 3780.
    const int dpm = static_cast<int>(surface_.dotsPerInch() / 0.0254 + 0.5);
    if (!painted_.isNull() && painted_.size() == pixels && painted_.devicePixelRatio() == ratio &&
        painted_.dotsPerMeterY() == dpm) {
        if (stale_.isEmpty()) return;
        QPainter p(&painted_);
        surface_.paintPart(p, size(), stale_);
        stale_ = QRegion();
        return;
    }
    stale_ = QRegion();
    // The drawing rendered ahead is the picture while it is still the one to show.
    QImage ahead = ahead_.takeForPaint(aheadKey());
    // An image of another size or resolution is left unused, and the picture is painted in full
    // below.
    if (!ahead.isNull() && ahead.size() == pixels && ahead.dotsPerMeterY() == dpm) {
        painted_ = std::move(ahead);
        return;
    }
    painted_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    // Resolution and ratio must be set before the painter opens on the image, which takes its text
    // size and scaling from them.
    painted_.setDotsPerMeterX(dpm);
    painted_.setDotsPerMeterY(dpm);
    painted_.setDevicePixelRatio(ratio);
    QPainter p(&painted_);
    surface_.paint(p, size());
}

void PictureBox::paintEvent(QPaintEvent* event) {
    updatePainted();
    QPainter p(this);
    // The image is opaque: copied, not blended.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    const qreal ratio = painted_.devicePixelRatio();
    for (const QRect& r : event->region()) {
        // The target is in widget units, the source in image pixels: at ratio 2, (10, 5, 30, 20)
        // is read from (20, 10, 60, 40).
        p.drawImage(r, painted_, QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
    }
    // The veil needs blending; in Source mode it would replace the picture instead of dimming it.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!isEnabled()) {
        // A disabled picture shows values that no longer hold: veiled like a
        // disabled label's text.
        QColor veil = palette().color(QPalette::Window);
        veil.setAlpha(160);
        p.fillRect(rect(), veil);
    }
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    syncMetrics();
}

}  // namespace stavrex
