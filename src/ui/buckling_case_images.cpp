// A plain drawn picture for each end-condition case: the column as a vertical line,
// its supports at base and top, and the buckling-length factor beside it.
#include "ui/buckling_case_images.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace stavrex {

namespace {

constexpr int kW = 40;
constexpr int kH = 33;

void hatch(QPainter& p, int y, bool below) {
    p.drawLine(8, y, 22, y);
    for (int x = 9; x <= 22; x += 3) p.drawLine(x, y, x - 3, below ? y + 3 : y - 3);
}

void pin(QPainter& p, int y) {
    QPainterPath tri;
    tri.moveTo(15, y);
    tri.lineTo(11, y + 5);
    tri.lineTo(19, y + 5);
    tri.closeSubpath();
    p.drawPath(tri);
}

void flag(QPainter& p, int y) {
    // A small roller at the top: the column is held laterally.
    p.drawLine(15, y, 21, y);
    p.drawLine(21, y - 2, 21, y + 2);
}

QPixmap casePixmap(int caseNo) {
    QPixmap pm(kW, kH);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    const int top = 4;
    const int base = kH - 6;
    QFont f = p.font();
    f.setPixelSize(9);
    p.setFont(f);
    const char* factor = "";
    switch (caseNo) {
        case 1:
            p.drawLine(15, top, 15, base);
            hatch(p, base, true);
            factor = "2.0";
            break;
        case 2:
            p.drawLine(15, top, 15, base);
            pin(p, base);
            flag(p, top);
            factor = "1.0";
            break;
        case 3:
            p.drawLine(15, top, 15, base);
            hatch(p, base, true);
            flag(p, top);
            factor = "0.85";
            break;
        case 4:
            p.drawLine(15, top, 15, base);
            hatch(p, base, true);
            hatch(p, top, false);
            factor = "0.7";
            break;
        case 5: {
            p.setPen(QPen(Qt::red, 2));
            p.drawLine(8, 6, 22, 20);
            p.drawLine(22, 6, 8, 20);
            p.setPen(QPen(Qt::black, 3));
            p.drawLine(6, base, 24, base);
            factor = "0";
            break;
        }
        default:
            return QPixmap();
    }
    p.setPen(Qt::black);
    p.drawText(QRect(23, 10, kW - 23, 12), Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(factor));
    return pm;
}

}  // namespace

QIcon bucklingCaseIcon(BucklingAxis, int caseNo) {
    if (caseNo < 1 || caseNo > 5) return QIcon();
    return QIcon(casePixmap(caseNo));
}

}  // namespace stavrex
