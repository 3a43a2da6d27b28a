#pragma once
// The surface of a picture inside a window: it keeps what was drawn since the
// last Clear as a display list in user coordinates and replays it on every
// paint. Positions follow the coordinate box over the size the picture has when
// painted; fonts keep their point size. Line advance and TextWidth are measured
// with the real font metrics at the picture's current pixel size.
//
// Each piece of text keeps its laid-out glyphs (QStaticText) from one paint to the
// next, and a piece drawn again after Clear with the same text and font takes them
// over from the drawing before, so a picture that is redrawn with a few new numbers
// lays out only those numbers. The glyphs land on the same pixels as a fresh layout.
//
// A picture redrawn with a few new numbers also needs only those pixels painted
// again: changedRegion() says where two drawings may differ (the pixels that the
// pieces of one and not the other may touch), and paintPart() paints the picture
// there alone, each pixel as paint() paints it.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <QFontMetricsF>
#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QSize>
#include <QStaticText>

#include "drawing/basic_surface.h"
#include "drawing/fonts.h"

class QPainter;
class QPaintDevice;

namespace stavrex {

class PictureSurface : public BasicSurface {
public:
    struct Item {
        enum class Kind { Text, Line, Image } kind = Kind::Text;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // text: (x1, y1); line: both ends; image: x, y, width, height
        FontSpec font;
        ColourValue colour = kBlack;
        int width = 1;
        std::string text;  // text, or the image's resource path
        // Text: the laid-out piece (prepared on its first paint) and the device
        // resolution it was laid out for.
        mutable QStaticText glyphs;
        mutable double glyphsDpi = 0;
        // Text: the pixels its ink may cover, from the top-left corner of its text
        // box, at the resolution `extentDpi` (measured when first asked for).
        mutable QRectF extent;
        mutable double extentDpi = 0;
        bool laidOutBefore = false;  // its layout came from the drawing before

        // Same piece, drawn the same way (the laid-out glyphs aside).
        bool sameAs(const Item& o) const {
            return kind == o.kind && x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2 && font == o.font &&
                   colour == o.colour && width == o.width && text == o.text;
        }
    };

    explicit PictureSurface(QSize pixelSize = QSize(100, 100));

    // The size in device pixels that line advances are measured against; the
    // picture widget keeps it equal to its own size.
    void setPixelSize(QSize size) { size_ = size; }
    QSize pixelSize() const { return size_; }
    // Dots per inch used to turn points into pixels when measuring (96 unless set).
    void setDotsPerInch(double dpi) { dpi_ = dpi > 0 ? dpi : 96; }
    double dotsPerInch() const { return dpi_; }

    using BasicSurface::DrawLine;
    void Clear() override;
    void DrawLine(double x1, double y1, double x2, double y2, ColourValue colour) override;
    void DrawImage(const ImageRef& image, double x, double y, double width, double height) override;

    const std::vector<Item>& items() const { return items_; }
    // True when the display list holds the same pieces as `other`.
    bool sameDrawing(const std::vector<Item>& other) const;

    // Fills with the background colour and replays the display list on a target
    // of the given pixel size.
    void paint(QPainter& painter, QSize target, TextCache cache = TextCache::Keep) const;
    // Paints only `part` of a target of the given size, which must be of dotsPerInch():
    // the pixels inside it become those that paint() gives, the others stay as they
    // are. Only the pieces that may touch `part` are drawn.
    void paintPart(QPainter& painter, QSize target, const QRegion& part) const;
    // The pixels of a target of the given size (at dotsPerInch()) where this drawing
    // and `before` (a display list of this surface's scale and background) may
    // differ: those that a piece of one and not of the other may touch, and those of
    // the pieces that the two draw in another order.
    QRegion changedRegion(const std::vector<Item>& before, QSize target) const;
    // The device pixels that a piece may touch when painted on a target of the
    // given size at dotsPerInch(): its ink and a margin for antialiasing.
    QRect pieceBounds(const Item& item, QSize target) const;
    // The picture rendered into a new image of the given size (at dotsPerInch()).
    QImage renderImage(QSize size, TextCache cache = TextCache::Keep) const;
    // A surface holding the same picture (scale, settings and display list), to be
    // painted by another thread with TextCache::Off: it shares no laid-out piece
    // that a paint would change.
    PictureSurface paintingCopy() const;

protected:
    void drawTextPiece(std::string_view text) override;
    double lineHeightPixels() override;
    double textWidthPixels(std::string_view text) override;
    double pixelWidth() const override { return size_.width(); }
    double pixelHeight() const override { return size_.height(); }

private:
    // Metrics and line height of the current font, kept while font and resolution
    // stay the same.
    const QFontMetricsF& metrics();
    void paintItems(QPainter& painter, QSize target, TextCache cache, const QRegion* part) const;

    QSize size_;
    double dpi_ = 96;
    std::vector<Item> items_;
    // The display list before the last Clear, whose laid-out pieces are taken over
    // by the pieces drawn again.
    std::vector<Item> before_;
    // The fonts measured with and painted in, at their resolution (the pictures
    // switch between a few fonts from piece to piece).
    struct MeasuredFont {
        FontSpec font;
        double dpi;
        QFont qfont;
        QFontMetricsF metrics;
        VerticalMetrics vertical;  // from the top of the text box to the baseline, and a line
        // Advances measured in this font, by text: the pictures measure the same
        // texts again at each redraw.
        mutable std::unordered_map<std::string, double> widths;
    };
    // The font at a resolution; `device` (of that resolution) measures it the first time.
    const MeasuredFont& measuredFont(const FontSpec& font, double dpi, QPaintDevice* device) const;
    mutable std::vector<MeasuredFont> fonts_;
    mutable const MeasuredFont* current_ = nullptr;  // the current font, as measured last

    // Laid-out pieces of text by font and text, for a piece that the drawing before
    // does not have at the same place (a number shown again, a piece moved along).
    struct Layout {
        QStaticText glyphs;
        double glyphsDpi = 0;
        QRectF extent;
        double extentDpi = 0;
    };
    static std::string layoutKey(const FontSpec& font, const std::string& text);
    std::unordered_map<std::string, Layout> layouts_;
};

// Draws a stored image (a vector picture by its .svg name, else a bitmap) stretched
// into `rect`; an image that cannot be read draws nothing.
void drawImageResource(QPainter& painter, const QString& resource, const QRectF& rect);

// A vector picture of the resources rendered to fit `box`, keeping its proportions
// (a null pixmap when it cannot be read).
QPixmap svgPixmap(const QString& resource, QSize box);

// Colour value (red in the low byte) to a Qt colour, and back.
QColor qtColour(ColourValue c);
ColourValue colourValue(const QColor& c);

}  // namespace stavrex
