#include "ui/main_window_widgets.h"

#include <QPainter>
#include <QSvgRenderer>

namespace stavrex {

SvgPicture::SvgPicture(const QString& resource, QWidget* parent) : QWidget(parent), resource_(resource) {}

void SvgPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    QSvgRenderer renderer(resource_);
    if (!renderer.isValid()) return;
    // Keep the drawing's proportions inside the widget, centred.
    QSizeF natural = renderer.defaultSize();
    QRectF target = rect();
    if (natural.width() > 0 && natural.height() > 0) {
        QSizeF fitted = natural.scaled(target.size(), Qt::KeepAspectRatio);
        target = QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    }
    renderer.render(&painter, target);
}

QColor valueLabelColour() {
    // &H00C0FFFF: red FF, green FF, blue C0.
    return QColor(0xFF, 0xFF, 0xC0);
}

QLabel* makeValueLabel(QWidget* parent, const QString& objectName, Qt::Alignment align) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setFrameShape(QFrame::Box);
    label->setFrameShadow(QFrame::Plain);
    label->setLineWidth(1);
    label->setAutoFillBackground(true);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, valueLabelColour());
    pal.setColor(QPalette::Disabled, QPalette::Window, valueLabelColour());
    pal.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
    pal.setColor(QPalette::Inactive, QPalette::WindowText, Qt::black);
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x90, 0x90, 0x90));
    label->setPalette(pal);
    label->setAlignment(align | Qt::AlignVCenter);
    // No indent: a framed QLabel would otherwise keep half an 'x' free at each side.
    label->setIndent(0);
    label->setMargin(0);
    return label;
}

}  // namespace stavrex
