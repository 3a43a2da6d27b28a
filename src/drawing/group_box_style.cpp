#include "drawing/group_box_style.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>

namespace stavrex {

namespace {

// One piece of the base style's frame: a part of an image drawn into a rectangle.
struct FramePiece {
    QRectF target;  // in the painter's logical coordinates
    QPixmap pixmap;
    QRectF source;
};

// A paint engine that keeps the images the base style draws and notes anything
// else it draws (then the frame is left to the base style).
class PieceRecorder : public QPaintEngine {
public:
    PieceRecorder() : QPaintEngine(AllFeatures) {}
    std::vector<FramePiece> pieces;
    bool other = false;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    void updateState(const QPaintEngineState& state) override {
        const QPaintEngine::DirtyFlags flags = state.state();
        if (flags & DirtyTransform) transform_ = state.transform();
        if ((flags & DirtyOpacity) && state.opacity() != 1.0) other = true;
        if ((flags & DirtyCompositionMode) && state.compositionMode() != QPainter::CompositionMode_SourceOver)
            other = true;
        if ((flags & (DirtyClipRegion | DirtyClipPath)) || ((flags & DirtyClipEnabled) && state.isClipEnabled()))
            other = true;
    }
    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override {
        if (transform_.type() > QTransform::TxTranslate) other = true;
        pieces.push_back({transform_.mapRect(r), pm, sr});
    }
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override { other = true; }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { other = true; }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { other = true; }
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override { other = true; }
    void drawRects(const QRectF*, int) override { other = true; }
    void drawRects(const QRect*, int) override { other = true; }
    void drawLines(const QLineF*, int) override { other = true; }
    void drawLines(const QLine*, int) override { other = true; }
    void drawEllipse(const QRectF&) override { other = true; }
    void drawPath(const QPainterPath&) override { other = true; }
    void drawPoints(const QPointF*, int) override { other = true; }
    void drawTextItem(const QPointF&, const QTextItem&) override { other = true; }

private:
    QTransform transform_;
};

// A device as large as any window, whose engine records.
class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(const QPaintDevice& like) : like_(like) {}
    PieceRecorder recorder;
    QPaintEngine* paintEngine() const override { return const_cast<PieceRecorder*>(&recorder); }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth:
            case PdmHeight:
                return 1 << 20;
            case PdmWidthMM:
                return (1 << 20) * 254 / (10 * std::max(1, like_.logicalDpiX()));
            case PdmHeightMM:
                return (1 << 20) * 254 / (10 * std::max(1, like_.logicalDpiY()));
            case PdmNumColors:
                return like_.colorCount();
            case PdmDepth:
                return like_.depth();
            case PdmDpiX:
                return like_.logicalDpiX();
            case PdmDpiY:
                return like_.logicalDpiY();
            case PdmPhysicalDpiX:
                return like_.physicalDpiX();
            case PdmPhysicalDpiY:
                return like_.physicalDpiY();
            case PdmDevicePixelRatio:
                return like_.devicePixelRatio();
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(like_.devicePixelRatioF() * devicePixelRatioFScale());
        }
        return 0;
    }

private:
    const QPaintDevice& like_;
};

// The one premultiplied colour of a part of an image, if it has one that a solid
// fill gives back exactly.
bool findUniformColour(const QPixmap& pixmap, const QRect& part, QColor* colour) {
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (part.isEmpty() || !image.rect().contains(part)) return false;
    const QRgb first = image.pixel(part.topLeft());
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = part.left(); x <= part.right(); ++x)
            if (row[x] != first) return false;
    }
    // A fill premultiplies the colour it is given.
    const QColor unpremultiplied = QColor::fromRgba(qUnpremultiply(first));
    if (qPremultiply(unpremultiplied.rgba()) != first) return false;
    *colour = unpremultiplied;
    return true;
}

// The same, kept per image and part: the base style draws the same image for
// every frame (styles paint on the GUI thread only).
bool uniformColour(const QPixmap& pixmap, const QRect& part, QColor* colour) {
    struct Known {
        qint64 image;
        QRect part;
        bool uniform;
        QColor colour;
    };
    static std::vector<Known> known;
    for (const Known& k : known) {
        if (k.image == pixmap.cacheKey() && k.part == part) {
            *colour = k.colour;
            return k.uniform;
        }
    }
    Known k{pixmap.cacheKey(), part, false, QColor()};
    k.uniform = findUniformColour(pixmap, part, &k.colour);
    if (known.size() >= 64) known.erase(known.begin());
    known.push_back(k);
    *colour = k.colour;
    return k.uniform;
}

// The pixel rectangle a rectangle is, when its edges lie on whole pixels (as far
// as the painter's arithmetic of the pieces' centres and sizes goes).
bool wholePixels(const QRectF& r, QRect* whole) {
    const double edges[] = {r.left(), r.top(), r.right(), r.bottom()};
    int rounded[4];
    for (int i = 0; i < 4; ++i) {
        const double nearest = std::round(edges[i]);
        if (std::abs(edges[i] - nearest) > 1e-6) return false;
        rounded[i] = static_cast<int>(nearest);
    }
    *whole = QRect(QPoint(rounded[0], rounded[1]), QPoint(rounded[2] - 1, rounded[3] - 1));
    return true;
}

// A piece ready to paint: a colour to fill its device pixels with, or the image
// fragment the base style draws for it.
struct PaintPiece {
    QRect target;  // device pixels
    bool fill = false;
    QColor colour;
    QPixmap pixmap;
    QPainter::PixmapFragment fragment{};
};

// The base style's frame as pieces, or nothing when it draws anything but
// images into rectangles of whole pixels.
std::vector<PaintPiece> paintablePieces(const QProxyStyle& style, QStyle::PrimitiveElement element,
                                        const QStyleOption* option, const QPainter& painter, const QWidget* widget) {
    RecordingDevice device(*painter.device());
    {
        QPainter recording(&device);
        recording.setRenderHints(painter.renderHints());
        style.baseStyle()->drawPrimitive(element, option, &recording, widget);
    }
    const PieceRecorder& recorder = device.recorder;
    if (recorder.other || recorder.pieces.empty()) return {};
    const QTransform toDevice = painter.deviceTransform();
    std::vector<PaintPiece> pieces;
    pieces.reserve(recorder.pieces.size());
    for (const FramePiece& piece : recorder.pieces) {
        QRect logical;
        QRect source;
        if (!wholePixels(piece.target, &logical) || !wholePixels(piece.source, &source)) return {};
        if (logical.isEmpty() || source.isEmpty()) continue;
        PaintPiece p;
        p.target = toDevice.mapRect(logical);
        if (uniformColour(piece.pixmap, source, &p.colour)) {
            p.fill = true;
        } else {
            // The fragment as the base style's border drawing makes it: centred
            // between whole pixels, scaled from the source's size.
            p.pixmap = piece.pixmap;
            p.fragment = QPainter::PixmapFragment::create(
                QPointF(0.5 * (logical.left() + logical.left() + logical.width()),
                        0.5 * (logical.top() + logical.top() + logical.height())),
                QRectF(source), qreal(logical.width()) / source.width(), qreal(logical.height()) / source.height());
        }
        pieces.push_back(p);
    }
    return pieces;
}

}  // namespace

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
    std::vector<QRect> bands;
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
        bands.emplace_back(-kFar, y0, 2 * kFar, y1 - y0);
        y += rows;
    }

    const QTransform toLogical = toDevice.inverted();
    const std::vector<PaintPiece> frameParts =
        painter->opacity() == 1.0 && painter->compositionMode() == QPainter::CompositionMode_SourceOver
            ? paintablePieces(*this, element, option, *painter, widget)
            : std::vector<PaintPiece>{};
    if (frameParts.empty()) {
        for (const QRect& band : bands) {
            painter->save();
            painter->setClipRect(toLogical.mapRect(band), Qt::ReplaceClip);
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            painter->restore();
        }
        return;
    }
    // Band by band, each band's parts of the pieces in the order the base style
    // draws them: every pixel is painted by the same pieces in the same order. A
    // fragment is drawn whole, clipped to the band, so that it is sampled as the
    // base style samples it.
    for (const QRect& band : bands) {
        for (const PaintPiece& piece : frameParts) {
            const QRect part = piece.target & band;
            if (part.isEmpty()) continue;
            if (piece.fill) {
                painter->fillRect(toLogical.mapRect(part), piece.colour);
            } else {
                painter->save();
                painter->setClipRect(toLogical.mapRect(band), Qt::ReplaceClip);
                painter->drawPixmapFragments(&piece.fragment, 1, piece.pixmap);
                painter->restore();
            }
        }
    }
}

}  // namespace stavrex
