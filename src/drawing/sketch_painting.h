#pragma once
// A fixed vector sketch drawn into a box: white behind it, the drawing's own
// proportions kept and centred. The section pictures of the window draw with this
// one function, on the widget and when rendered ahead, so that both give the same
// pixels.
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QSvgRenderer>

namespace stavrex {

inline void paintSketch(QPainter& painter, QSvgRenderer& renderer, QSize box) {
    painter.fillRect(QRect(QPoint(0, 0), box), Qt::white);
    if (!renderer.isValid()) return;
    const QSizeF natural = renderer.defaultSize();
    QRectF target(QPointF(0, 0), QSizeF(box));
    if (natural.width() > 0 && natural.height() > 0) {
        const QSizeF fitted = natural.scaled(target.size(), Qt::KeepAspectRatio);
        target = QRectF(QPointF((box.width() - fitted.width()) / 2, (box.height() - fitted.height()) / 2), fitted);
    }
    renderer.render(&painter, target);
}

}  // namespace stavrex
