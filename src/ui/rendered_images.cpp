#include "ui/rendered_images.h"

#include <array>

#include <QCoreApplication>
#include <QFile>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

namespace stavrex {

namespace {

// The requests served from the build's images, in the order of helpIconRenderedSizes().
constexpr std::array<QSize, 4> kRenderedRequests = {kHelpIconSize, kHelpIconSize * 2, kClassesHelpIconSize,
                                                    kClassesHelpIconSize * 2};

QString helpIconRendering(QSize request) {
    return QStringLiteral(":/rendered/glasses_%1x%2.png").arg(request.width()).arg(request.height());
}

// The icon of the help buttons. Qt's SVG icon renders a pixmap of the drawing's
// own size fitted into the requested one, and gives every mode but the normal one
// as the style's generated look of that pixmap. Here the normal pixmaps of the
// requests the buttons make are the build's renderings of exactly that; every
// other request goes to the SVG icon, made when it is first needed (which loads
// Qt's SVG icon plugin).
class HelpIconEngine : public QIconEngine {
public:
    QIconEngine* clone() const override { return new HelpIconEngine(*this); }
    bool isNull() override { return false; }

    // As the SVG icon: the size of the pixmap it gives.
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return pixmap(size, mode, state).size();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // The size is in device pixels already; the state does not matter to an icon
        // of one image.
        if (mode == QIcon::Normal) {
            if (const QPixmap* rendered = rendering(size)) return *rendered;
        }
        return svg().pixmap(size, 1.0, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        QSize pixmapSize = rect.size();
        if (painter->device()) pixmapSize *= painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(pixmapSize, mode, state));
    }

private:
    // The build's image for a request, read when first asked for; null when the
    // request is not one of them (or its image cannot be read).
    const QPixmap* rendering(QSize request) {
        for (std::size_t i = 0; i < kRenderedRequests.size(); ++i) {
            if (kRenderedRequests[i] != request) continue;
            if (!tried_[i]) {
                tried_[i] = true;
                const QImage image = readPng(helpIconRendering(request));
                if (!image.isNull()) renderings_[i] = QPixmap::fromImage(image);
            }
            return renderings_[i].isNull() ? nullptr : &renderings_[i];
        }
        return nullptr;
    }
    const QIcon& svg() {
        if (svg_.isNull()) svg_ = QIcon(helpIconResource());
        return svg_;
    }

    std::array<QPixmap, kRenderedRequests.size()> renderings_;
    std::array<bool, kRenderedRequests.size()> tried_{};
    QIcon svg_;
};

}  // namespace

QImage readPng(const QString& path) {
    // Without the format's detection the reader would not open the file itself.
    QFile file(path);
    QImageReader reader(&file, "png");
    reader.setAutoDetectImageFormat(false);
    if (!file.open(QIODevice::ReadOnly)) return QImage();
    return reader.read();
}

QString helpIconResource() { return QStringLiteral(":/images/glasses.svg"); }

QList<QSize> helpIconRenderedSizes() { return QList<QSize>(kRenderedRequests.begin(), kRenderedRequests.end()); }

QIcon helpIcon() {
    // One engine for every help button, so that each image is read once. It is let go
    // with the application object, while the SVG icon's plugin is still loaded.
    static QIcon* icon = nullptr;
    if (!icon) {
        icon = new QIcon(new HelpIconEngine);
        qAddPostRoutine([] {
            delete icon;
            icon = nullptr;
        });
    }
    return *icon;
}

}  // namespace stavrex
