#include "drawing/picture_box.h"

#include <memory>

#include <QCoreApplication>
#include <QPainter>
#include <QResizeEvent>

namespace stavrex {

namespace {
// Posted to a picture whose display list changed; handled before the window's
// next frame, which the update requests wait for.
const QEvent::Type kCompareDrawing = static_cast<QEvent::Type>(QEvent::registerEventType());
}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    syncMetrics();
}

void PictureBox::syncMetrics() {
    if (surface_.pixelSize() == size() && surface_.dotsPerInch() == logicalDpiY()) return;
    ++changes_;
    surface_.setPixelSize(size());
    surface_.setDotsPerInch(logicalDpiY());
}

QImage PictureBox::renderImage(QSize size) const { return surface_.renderImage(size.isEmpty() ? this->size() : size); }

void PictureBox::SetScale(double x1, double y1, double x2, double y2) {
    surface_.SetScale(x1, y1, x2, y2);
    ++changes_;
    update();
}

void PictureBox::Clear() {
    surface_.Clear();
    drawingChanged();
}

void PictureBox::SetBackgroundColour(ColourValue colour) {
    surface_.SetBackgroundColour(colour);
    ++changes_;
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
    if (comparePosted_) return;
    comparePosted_ = true;
    QCoreApplication::postEvent(this, new QEvent(kCompareDrawing));
}

bool PictureBox::event(QEvent* event) {
    if (event->type() != kCompareDrawing) return QWidget::event(event);
    comparePosted_ = false;
    if (!surface_.sameDrawing(shown_)) {
        shown_ = surface_.items();
        update();
        if (!ahead_.painted() && renderAheadSuits(*this)) {
            ahead_.start(aheadKey(),
                         [picture = std::make_shared<PictureSurface>(surface_.paintingCopy()), size = size()] {
                             return picture->renderImage(size, PictureSurface::TextCache::Off);
                         });
        }
    }
    return true;
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The drawing rendered ahead is shown while it is still the one to show.
    const QImage ahead = ahead_.takeForPaint(aheadKey());
    if (!ahead.isNull()) {
        p.drawImage(0, 0, ahead);
    } else {
        surface_.paint(p, size());
    }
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
