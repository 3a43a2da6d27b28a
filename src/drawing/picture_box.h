#pragma once
// A picture inside a window: a widget that is itself a drawing surface. What is
// drawn on it is kept (PictureSurface) and replayed on every paint, scaled to the
// widget's current size; fonts keep their point size.
//
// A picture is redrawn whole (Clear, then every piece), mostly with the same
// pieces as before. The box therefore does not ask for a repaint on every piece:
// once the drawing is done (when the event loop comes round), it compares the new
// display list with the one it last asked to show and repaints only where they
// differ (the pixels of the pieces that changed). It keeps the picture as painted
// in an image, in which a paint draws the changed pieces again before it shows the
// image, so that the text that stays the same is not drawn again. It paints its
// whole rectangle opaquely, so nothing under it is repainted.
//
// Its first paint (the window's first frame) is drawn ahead: once the drawing is
// done, it is rendered into an image (renderAhead), which the first paint shows
// when the box still has that drawing and size (the same pixels: the picture is
// painted by the same code on an image of the screen's resolution; on a screen
// of more device pixels than logical ones the box paints itself).
#include <QImage>
#include <QRegion>
#include <QWidget>

#include "drawing/picture_surface.h"
#include "drawing/render_ahead.h"

namespace stavrex {

class PictureBox : public QWidget, public DrawingSurface {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    PictureSurface& surface() { return surface_; }
    const PictureSurface& surface() const { return surface_; }

    // The picture at the given size (the widget's own size when empty), as painted.
    QImage renderImage(QSize size = QSize()) const;
    // Whether the first paint showed the drawing rendered ahead.
    bool firstPaintRenderedAhead() const { return ahead_.shown(); }

    // DrawingSurface
    void SetScale(double x1, double y1, double x2, double y2) override;
    void Clear() override;
    void MoveTo(double x, double y) override { surface_.MoveTo(x, y); }
    void SetFontName(std::string_view name) override { surface_.SetFontName(name); }
    void SetFontSize(double points) override { surface_.SetFontSize(points); }
    void SetFontBold(bool on) override { surface_.SetFontBold(on); }
    void SetFontItalic(bool on) override { surface_.SetFontItalic(on); }
    void SetFontUnderline(bool on) override { surface_.SetFontUnderline(on); }
    void SetTextColour(ColourValue colour) override { surface_.SetTextColour(colour); }
    void SetBackgroundColour(ColourValue colour) override;
    void DrawText(std::string_view text) override;
    double TextWidth(std::string_view text) override;
    void DrawLine(double x1, double y1, double x2, double y2) override;
    void DrawLine(double x1, double y1, double x2, double y2, ColourValue colour) override;
    void SetLineWidth(int pixels) override { surface_.SetLineWidth(pixels); }
    void DrawImage(const ImageRef& image, double x, double y, double width, double height) override;
    double CurrentX() const override { return surface_.CurrentX(); }
    double CurrentY() const override { return surface_.CurrentY(); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void syncMetrics();
    // The image of the picture as painted no longer holds (size, scale, background).
    void dropPainted();
    // Brings the image of the picture as painted up to the drawing.
    void updatePainted();
    // The display list changed: look at it once the drawing is done.
    void drawingChanged();
    PictureSurface surface_;
    std::vector<PictureSurface::Item> shown_;  // the display list last asked to be shown
    bool comparePosted_ = false;
    // What the first paint rendered ahead is drawn for: the size, the device pixel
    // ratio and the count of changes to what a paint shows.
    struct AheadKey {
        QSize size;
        qreal pixelRatio = 0;
        unsigned changes = 0;
        bool operator==(const AheadKey& o) const {
            return size == o.size && pixelRatio == o.pixelRatio && changes == o.changes;
        }
    };
    AheadKey aheadKey() const { return AheadKey{size(), devicePixelRatio(), changes_}; }
    FirstPaintAhead<AheadKey> ahead_;
    unsigned changes_ = 0;  // counts every change to what a paint shows
    // The picture as painted, at the box's size and device pixel ratio, and the
    // part of it that is older than the drawing (to be painted again before it is
    // shown). A null image is painted whole on the next paint.
    QImage painted_;
    QRegion stale_;
    bool dpiKnown_ = false;  // the resolution was looked up since the last Clear
};

}  // namespace stavrex
