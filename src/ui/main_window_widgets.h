#pragma once
// Small widgets of the main window that Qt does not offer as they are needed.
#include <QLabel>
#include <QImage>
#include <QString>
#include <QWidget>

#include "drawing/render_ahead.h"

class QSvgRenderer;

namespace stavrex {

// A fixed picture of the window (the section sketches): a vector image from the
// resources drawn into the widget's rectangle on a white ground, its proportions
// kept and centred. The vector image is read when first drawn. When the widget is
// first shown the sketch is rendered ahead (renderAhead) at its size, font and
// resolution, and the first paint shows that image if they still hold.
class SvgPicture : public QWidget {
    Q_OBJECT
public:
    SvgPicture(const QString& resource, QWidget* parent = nullptr);

    // Whether the first paint showed the sketch rendered ahead.
    bool firstPaintRenderedAhead() const { return ahead_.shown(); }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What the sketch rendered ahead is drawn for.
    struct Look {
        QSize size;
        qreal pixelRatio = 0;
        QString font;
        int dpiX = 0;
        int dpiY = 0;
        bool operator==(const Look& o) const {
            return size == o.size && pixelRatio == o.pixelRatio && font == o.font && dpiX == o.dpiX && dpiY == o.dpiY;
        }
    };
    Look look() const;

    QString resource_;
    QSvgRenderer* renderer_ = nullptr;
    FirstPaintAhead<Look> ahead_;
};

// A caption label of the window. A caption that is wider than its designed box
// (a font with wider letters than Tahoma's) is drawn in a slightly smaller size,
// so that it is never cut off; word-wrapped captions are drawn as usual.
class CaptionLabel : public QLabel {
    Q_OBJECT
public:
    CaptionLabel(const QString& text, QWidget* parent = nullptr);
    // The point size the caption is drawn in at its current width.
    double drawnPointSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A value label: light yellow (&H00C0FFFF), a single border, right- or
// centre-aligned text. Disabled, it shows its text greyed.
QLabel* makeValueLabel(QWidget* parent, const QString& objectName, Qt::Alignment align = Qt::AlignRight);

// The colour value of the value labels' background, as a QColor.
QColor valueLabelColour();

}  // namespace stavrex
