#include "drawing/backdrop_panel.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

namespace stavrex {

BackdropPanel::BackdropPanel(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent, true); }

void BackdropPanel::setBackdropKept(bool kept) {
    if (kept == kept_) return;
    kept_ = kept;
    setAttribute(Qt::WA_OpaquePaintEvent, kept);
    backdrop_ = QImage();
    update();
}

bool BackdropPanel::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
        // Qt moves the pixels of an opaque widget with it; what lies beneath is
        // another part of the parents.
        if (kept_) update();
        break;
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::EnabledChange:
    case QEvent::LayoutDirectionChange: backdrop_ = QImage(); break;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        // Qt repaints a widget whose palette differs between the two (and the
        // parents beneath with it).
        if (!palette().isEqual(QPalette::Active, QPalette::Inactive)) backdrop_ = QImage();
        break;
    default: break;
    }
    return QWidget::event(event);
}

std::vector<QRect> BackdropPanel::placement() const {
    std::vector<QRect> out;
    for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
        out.emplace_back(mapTo(w, QPoint(0, 0)), size());
        out.emplace_back(QPoint(0, 0), w->size());
        if (w->isWindow()) break;
    }
    return out;
}

void BackdropPanel::makeBackdrop() {
    const qreal ratio = devicePixelRatio();
    backdrop_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    backdrop_.setDevicePixelRatio(ratio);
    backdrop_.fill(Qt::transparent);
    backdropPlacement_ = placement();
    std::vector<QWidget*> parents;  // from the window down to the parent
    for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
        parents.insert(parents.begin(), w);
        if (w->isWindow()) break;
    }
    for (QWidget* w : parents) {
        // Each parent alone (its other children are not beneath the panel), its
        // background where it is painted on the screen: the window's always.
        const QRect beneath(mapTo(w, QPoint(0, 0)), size());
        const QRect painted = beneath & w->rect();
        if (painted.isEmpty()) continue;
        const bool background = w->isWindow() || w->autoFillBackground() || w->testAttribute(Qt::WA_StyledBackground);
        w->render(&backdrop_, painted.topLeft() - beneath.topLeft(), QRegion(painted),
                  background ? QWidget::DrawWindowBackground : QWidget::RenderFlags());
    }
}

void BackdropPanel::paintEvent(QPaintEvent* event) {
    if (!kept_) return;
    const qreal ratio = devicePixelRatio();
    if (backdrop_.isNull() || backdrop_.size() != size() * ratio || backdrop_.devicePixelRatio() != ratio ||
        backdropPlacement_ != placement())
        makeBackdrop();
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : event->region())
        p.drawImage(r, backdrop_, QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
}

}  // namespace stavrex
