/*
 * Paints SVG pictures and captions that shrink to fit, and builds the framed labels that show
 * values. A picture can have its SVG rendered to an image ahead of painting, once it is shown; the
 * paint event uses that image if it gets one and otherwise renders on the spot. A caption leaves
 * painting to QLabel unless its text is wider than its room.
 */
#include "ui/main_window_widgets.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>
#include <QSvgRenderer>

#include "drawing/sketch_painting.h"
#include "drawing/render_ahead.h"

namespace stavrex {

SvgPicture::SvgPicture(const QString& resource, QWidget* parent) : QWidget(parent), resource_(resource) {}

// Snapshot of what the rendered image depends on. It is taken when the rendering starts and again
// when painting, so that the two can be compared.
SvgPicture::Look SvgPicture::look() const {
    return Look{size(), devicePixelRatio(), font().toString(), logicalDpiX(), logicalDpiY()};
}

void SvgPicture::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (ahead_.painted() || ahead_.started() || !renderAheadSuits(*this)) return;
    // The lambda holds copies of the resource name and the look and never touches the widget,
    // which belongs to the GUI thread.
    ahead_.start(look(), [resource = resource_, look = look()] {
        QImage image(look.size, QImage::Format_ARGB32_Premultiplied);
        // Point sizes turn into pixels through the image's resolution, so it must match the
        // widget's: 96 dpi gives 96 / 0.0254, rounded to 3780 dots per metre.
        image.setDotsPerMeterX(qRound(look.dpiX / 0.0254));
        image.setDotsPerMeterY(qRound(look.dpiY / 0.0254));
        QPainter painter(&image);
        QFont font;  // a font of this thread's own, as the widget's
        font.fromString(look.font);
        painter.setFont(font);
        QSvgRenderer renderer(resource);
        paintSketch(painter, renderer, look.size);
        return image;
    });
}

void SvgPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QImage ahead = ahead_.takeForPaint(look());
    if (!ahead.isNull()) {
        painter.drawImage(0, 0, ahead);
        return;
    }
    // Created at the first paint that has no image, then kept for later ones; the widget owns it
    // as parent.
    if (!renderer_) renderer_ = new QSvgRenderer(resource_, this);
    paintSketch(painter, *renderer_, size());
}

CaptionLabel::CaptionLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

namespace {
// A caption is never drawn below this share of its font's size.
constexpr double kSmallestShare = 0.7;
}  // namespace

// Scales the size by room over needed width. At 10 points with 80 pixels of room, a text of 100
// pixels gives 8; one of 200 would give 4 and is held at 7. Wrapped and rich text keep the full
// size.
double CaptionLabel::drawnPointSize() const {
    const double size = font().pointSizeF();
    if (wordWrap() || textFormat() == Qt::RichText) return size;
    const int room = contentsRect().width();
    const int needed = fontMetrics().horizontalAdvance(text());
    if (needed <= room || needed <= 0 || room <= 0) return size;
    return std::max(size * kSmallestShare, size * room / needed);
}

void CaptionLabel::paintEvent(QPaintEvent* event) {
    const double size = drawnPointSize();
    if (size >= font().pointSizeF()) {
        QLabel::paintEvent(event);
        return;
    }
    // Step the size down until the advance fits: hinting does not scale linearly.
    QFont f = font();
    f.setPointSizeF(size);
    const int room = contentsRect().width();
    while (QFontMetrics(f).horizontalAdvance(text()) > room && f.pointSizeF() > font().pointSizeF() * kSmallestShare)
        f.setPointSizeF(f.pointSizeF() - 0.1);
    QPainter painter(this);
    painter.setFont(f);
    // QLabel's own painting is bypassed here, so the disabled colour has to be picked by hand.
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    painter.drawText(contentsRect(), static_cast<int>(alignment()) | Qt::TextSingleLine, text());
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
    // Disabling the label, as MainWindow::setStale does, greys the number while the background
    // stays the same.
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x90, 0x90, 0x90));
    label->setPalette(pal);
    label->setAlignment(align | Qt::AlignVCenter);
    // No indent: a framed QLabel would otherwise keep half an 'x' free at each side.
    label->setIndent(0);
    label->setMargin(0);
    return label;
}

}  // namespace stavrex
