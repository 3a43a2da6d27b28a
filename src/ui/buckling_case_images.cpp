#include "ui/buckling_case_images.h"

#include <array>
#include <future>

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include "drawing/render_ahead.h"

namespace stavrex {

namespace {

// The designed size of the pictures; the icon also carries sharper copies (2x and
// 4x) for high-density screens.
constexpr QSize kDesignSize(64, 52);
constexpr std::array<int, 3> kScales = {1, 2, 4};

int area(QSize s) { return s.width() * s.height(); }

// Which rendering serves a request: the smallest whose area is at least the
// requested one, else the largest.
std::size_t renderingFor(QSize requested) {
    for (std::size_t i = 0; i < kScales.size(); ++i)
        if (area(kDesignSize * kScales[i]) >= area(requested)) return i;
    return kScales.size() - 1;
}

// Per case, the rendering that the screen's pixel ratio asks for, made ahead
// (renderAhead) when the case's icon is made, and which rendering it is.
struct Ahead {
    std::future<QImage> image;
    std::size_t rendering = 0;
    bool taken = false;  // an icon showed it
};
std::array<Ahead, 5>& aheadImages() {
    static std::array<Ahead, 5> ahead;
    return ahead;
}

void renderCaseAhead(int caseNo) {
    if (!renderAheadRunsBeside() || qApp == nullptr) return;
    Ahead& ahead = aheadImages()[static_cast<std::size_t>(caseNo - 1)];
    ahead.rendering = renderingFor((QSizeF(kDesignSize) * qApp->devicePixelRatio()).toSize());
    const QSize size = kDesignSize * kScales[ahead.rendering];
    ahead.image = renderAhead([caseNo, size] { return bucklingCaseImage(caseNo, size); });
}

// The icon of one case. It behaves as an icon of the three renderings (1x, 2x, 4x)
// does, but renders each only when it is first asked for: a window at one scale
// needs one of them. Which rendering serves a request follows Qt's icon of pixmaps
// (the smallest whose area is at least the requested one, else the largest); the
// scaling to the requested size, the disabled look and the pixmap cache are that
// icon's own, as each rendering is kept in an icon of that one pixmap.
class BucklingCaseIconEngine : public QIconEngine {
public:
    explicit BucklingCaseIconEngine(int caseNo) : caseNo_(caseNo) {}

    QIconEngine* clone() const override { return new BucklingCaseIconEngine(caseNo_); }
    bool isNull() override { return false; }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return rendering(size).actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // The size is in device pixels already.
        return rendering(size).pixmap(size, 1.0, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const QPaintDevice* device = painter->device();
        const qreal dpr = device ? device->devicePixelRatioF() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(rect.size() * dpr, mode, state));
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        if (mode != QIcon::Normal || state != QIcon::Off) return {};
        QList<QSize> sizes;
        for (int scale : kScales) sizes << kDesignSize * scale;
        return sizes;
    }

private:
    // The icon of the one rendering that serves a request of the given size.
    const QIcon& rendering(QSize requested) {
        const std::size_t chosen = renderingFor(requested);
        QIcon& icon = renderings_[chosen];
        if (icon.isNull()) {
            QImage image;
            Ahead& ahead = aheadImages()[static_cast<std::size_t>(caseNo_ - 1)];
            if (ahead.image.valid() && ahead.rendering == chosen) {
                image = ahead.image.get();
                ahead.taken = true;
            }
            if (image.isNull()) image = bucklingCaseImage(caseNo_, kDesignSize * kScales[chosen]);
            if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
        }
        return icon;
    }

    int caseNo_;
    std::array<QIcon, kScales.size()> renderings_;
};

}  // namespace

QString bucklingCaseResource(int caseNo) {
    if (caseNo < 1 || caseNo > 5) return QString();
    return QStringLiteral(":/images/knekk_case%1.svg").arg(caseNo);
}

QImage bucklingCaseImage(int caseNo, QSize size) {
    const QString resource = bucklingCaseResource(caseNo);
    if (resource.isEmpty() || size.isEmpty()) return QImage();
    QSvgRenderer renderer(resource);
    if (!renderer.isValid()) return QImage();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return image;
}

QIcon bucklingCaseIcon(BucklingAxis, int caseNo) {
    if (caseNo < 1 || caseNo > 5) return QIcon();
    // One icon per case; both axes share the set.
    static std::array<QIcon, 5> icons;
    QIcon& icon = icons[static_cast<std::size_t>(caseNo - 1)];
    if (icon.isNull()) {
        icon = QIcon(new BucklingCaseIconEngine(caseNo));
        renderCaseAhead(caseNo);
    }
    return icon;
}

bool bucklingCaseIconRenderedAhead(int caseNo) {
    return caseNo >= 1 && caseNo <= 5 && aheadImages()[static_cast<std::size_t>(caseNo - 1)].taken;
}

}  // namespace stavrex
