#pragma once
// The application's style with one change: the frame of a group box is painted in
// bands. Qt's raster engine splits a fill of 96 spans or more across its GUI
// thread pool and waits for it; the translucent frame of a tall group box, clipped
// around the box's opaque children, is such a fill, and at start the pool's
// threads were started for the window's frames, which cost more than painting them
// on the calling thread.
//
// The base style draws the frame as pieces of one translucent image (corners,
// edges stretched along the box, the middle stretched over it). The pieces are
// taken from the base style as it draws them; a piece whose part of the image is
// one colour is filled with that colour, which gives the same pixels as
// stretching it and costs a fraction, and every piece is painted band by band.
// A frame the base style draws otherwise is drawn by it, band by band, each band
// clipped to its rows.
#include <QProxyStyle>

namespace stavrex {

class GroupBoxBandStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Wraps the style the application would use (the -style option and
    // QT_STYLE_OVERRIDE are honoured).
    GroupBoxBandStyle() = default;

    // The spans a band may hand to one fill: half of the 95 below Qt's split, as a
    // row of a scaled image may come as two spans.
    static constexpr int kSpansPerBand = 47;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace stavrex
