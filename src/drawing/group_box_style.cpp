#include "drawing/group_box_style.h"

#include <algorithm>
#include <vector>

#include <QPaintEngine>
#include <QPainter>
#include <QStyleOption>

namespace stavrex {

void GroupBoxBandStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                      const QWidget* widget) const {
    QPaintEngine* engine = painter ? painter->paintEngine() : nullptr;
    // Only the frame of a group box, on an unclipped painter that at most moves.
    if (element != PE_FrameGroupBox || option == nullptr || engine == nullptr || painter->hasClipping() ||
        painter->deviceTransform().type() > QTransform::TxTranslate) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QTransform toDevice = painter->deviceTransform();
    const QRect frame = toDevice.mapRect(option->rect);
    const QRegion system = engine->systemClip();
    const QRegion paintable = system.isEmpty() ? QRegion(frame) : system & frame;
    if (paintable.isEmpty() || frame.height() <= kSpansPerBand) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The pieces the clip leaves of each row of the frame: a band of n rows whose
    // rows have at most m pieces hands at most n x m spans to one fill.
    const QRect bounds = paintable.boundingRect();
    std::vector<int> pieces(static_cast<std::size_t>(bounds.height() + 1), 0);
    for (const QRect& r : paintable) {
        pieces[static_cast<std::size_t>(r.top() - bounds.top())] += 1;
        pieces[static_cast<std::size_t>(r.bottom() + 1 - bounds.top())] -= 1;
    }
    for (std::size_t i = 1; i < pieces.size(); ++i) pieces[i] += pieces[i - 1];

    // The first band reaches up and the last down without end, and every band is
    // as wide as the device, so that whatever the base style draws outside the
    // frame is drawn once, as without bands.
    constexpr int kFar = 1 << 20;
    const QTransform toLogical = toDevice.inverted();
    for (int y = bounds.top(); y <= bounds.bottom();) {
        int rows = 0;
        int most = 1;
        while (y + rows <= bounds.bottom()) {
            const int m = std::max(most, pieces[static_cast<std::size_t>(y + rows - bounds.top())]);
            if ((rows + 1) * m > kSpansPerBand) break;
            most = m;
            ++rows;
        }
        rows = std::max(rows, 1);
        const int y0 = y == bounds.top() ? -kFar : y;
        const int y1 = y + rows > bounds.bottom() ? kFar : y + rows;
        painter->save();
        painter->setClipRect(toLogical.mapRect(QRect(-kFar, y0, 2 * kFar, y1 - y0)), Qt::ReplaceClip);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        painter->restore();
        y += rows;
    }
}

}  // namespace stavrex
