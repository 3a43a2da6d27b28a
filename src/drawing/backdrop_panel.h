#pragma once
// A panel of controls inside group boxes that paints what lies beneath it from an
// image it keeps, so that a control of the panel that is repainted (a field whose
// text changed, its rounded frame drawn over what is beneath) repaints the panel's
// image in its rectangle, and neither the group boxes under the panel nor the
// window behind them.
//
// The image is what the panel's parents paint in its rectangle: the window's
// background and each parent's own painting (a group box's frame), without their
// other children. It is made on the first paint and made again when a paint finds
// the panel elsewhere in one of its parents or a parent of another size, and after
// a change of palette, style, font, enabled state, layout direction or activation
// (which reach the panel too). The pixels are those that the parents paint under
// a plain widget.
#include <QImage>
#include <QRect>
#include <QWidget>
#include <vector>

namespace stavrex {

class BackdropPanel : public QWidget {
    Q_OBJECT
public:
    explicit BackdropPanel(QWidget* parent = nullptr);

    // With the image kept (the default) the panel paints opaquely; without, it is a
    // plain widget through which its parents are painted.
    void setBackdropKept(bool kept);
    // The image of what lies beneath as kept now (null when it is to be made).
    const QImage& backdrop() const { return backdrop_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the panel lies in each parent up to the window, and the parent's size.
    std::vector<QRect> placement() const;
    void makeBackdrop();
    bool kept_ = true;
    QImage backdrop_;
    std::vector<QRect> backdropPlacement_;  // what the image was made for
};

}  // namespace stavrex
