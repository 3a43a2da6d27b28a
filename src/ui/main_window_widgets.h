#pragma once
// Small widgets of the main window that Qt does not offer as they are needed.
#include <QLabel>
#include <QString>
#include <QWidget>

class QSvgRenderer;

namespace stavrex {

// A fixed picture of the window (the section sketches): a vector image from the
// resources, read once and drawn into the widget's rectangle on every paint.
class SvgPicture : public QWidget {
    Q_OBJECT
public:
    SvgPicture(const QString& resource, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer* renderer_;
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
