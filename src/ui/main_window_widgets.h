#pragma once
// Small widgets of the main window that Qt does not offer as they are needed.
#include <QLabel>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QSvgRenderer;

namespace stavrex {

// A fixed picture of the window (the section sketches): a vector image from the
// resources drawn into the widget's rectangle on a white ground, its proportions
// kept and centred. At the size the build rendered it at (one device pixel per
// pixel) the rendering is shown; at any other size the vector image, read when
// first needed, is drawn.
class SvgPicture : public QWidget {
    Q_OBJECT
public:
    // rendering: the build's PNG image of the picture (none: always the vector image).
    SvgPicture(const QString& resource, const QString& rendering = QString(), QWidget* parent = nullptr);

    // Whether a paint now shows the build's rendering.
    bool showsRendering() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString resource_;
    QString rendering_;
    mutable QSize renderedSize_;  // read from the image's header when first asked
    mutable bool renderedSizeRead_ = false;
    QPixmap rendered_;
    QSvgRenderer* renderer_ = nullptr;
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
