#pragma once
// What every input dialog needs from the program: the design state it writes, the
// main window's recalculation (pure recalculation and publishing), and the main
// window itself, after which the dialogs place themselves and whose fields some of
// them write (Txt_Mz).
#include <functional>

#include <QWidget>

#include "calc/design_state.h"
#include "drawing/fonts.h"

namespace stavrex {

// The main window's size at start-up: 1024 x 737 pixels at 96 dots per inch, in
// proportion at other resolutions (platform().dpiX(), dpiY()).
QSize DesignedWindowSize();

struct DialogContext {
    DesignState& state;
    std::function<void()> recalculate;
    QWidget* mainWindow = nullptr;

    void Recalculate() const {
        if (recalculate) recalculate();
    }
    // The main window's frame geometry, never smaller than the designed window (the
    // dialogs keep their designed sizes where the main window fits a small screen); a
    // 1024 x 737 window at the origin without one.
    QRect mainGeometry() const {
        if (!mainWindow) return QRect(0, 0, 1024, 737);
        const QRect frame = mainWindow->frameGeometry();
        return QRect(frame.topLeft(), frame.size().expandedTo(DesignedWindowSize()));
    }
};

// The font of the controls of every window: Tahoma at 8 points (or the face that
// stands in for it).
inline QFont formFont() { return qtFont(FontSpec{}); }

// A dialog's place as it loads: the given shares of the main window's width and height,
// centred across the main window, its top the given share of the main window's height
// below the main window's top (each cut to whole pixels).
inline QRect centredOver(const QRect& main, double widthShare, double heightShare, double topShare) {
    const int w = static_cast<int>(widthShare * main.width());
    const int h = static_cast<int>(heightShare * main.height());
    const int top = main.top() + static_cast<int>(topShare * main.height());
    const int left = main.left() + main.width() / 2 - w / 2;
    return QRect(left, top, w, h);
}

// Twips (1/1440 inch) to logical pixels (96 per inch).
inline int twips(double t) { return static_cast<int>(t / 15.0 + 0.5); }

// Places a control at a rectangle computed in pixels; each value is cut to whole
// pixels, as a form's proportional layout does.
inline void placeAt(QWidget* w, double left, double top, double width, double height) {
    w->setGeometry(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width), static_cast<int>(height));
}

}  // namespace stavrex
