#include "ui/buckling_case_images.h"

#include <array>

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace stavrex {

namespace {

// The designed size of the pictures; the icon also carries a sharper copy for
// high-density screens.
constexpr QSize kDesignSize(64, 52);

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
    // Rendered once per case; both axes share the set.
    static std::array<QIcon, 5> icons;
    QIcon& icon = icons[static_cast<std::size_t>(caseNo - 1)];
    if (icon.isNull()) {
        for (int scale : {1, 2, 4}) {
            const QImage image = bucklingCaseImage(caseNo, kDesignSize * scale);
            if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
        }
    }
    return icon;
}

}  // namespace stavrex
