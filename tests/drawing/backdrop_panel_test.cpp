// A panel of fields that keeps what its group boxes paint beneath it: the window
// shows the pixels it shows with a plain panel, and a field's repaint repaints
// neither group box.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <functional>

#include "../support/event_loop.h"
#include "../support/paint_counter.h"
#include "drawing/backdrop_panel.h"
#include "drawing/group_box_style.h"

namespace stavrex {
namespace {

// A window with a tall group box, a group box in it, and in that a panel with two
// fields and a caption, as the main window's loads; the group boxes in the
// application's style.
struct Window {
    GroupBoxBandStyle style;
    QWidget window;
    QGroupBox* outer = new QGroupBox(QStringLiteral("Input"), &window);
    QGroupBox* inner = new QGroupBox(QStringLiteral("Loads"), outer);
    BackdropPanel* panel = new BackdropPanel(inner);
    QLineEdit* first = new QLineEdit(QStringLiteral("5.00"), panel);
    QLineEdit* second = new QLineEdit(QStringLiteral("0.00"), panel);
    QLabel* caption = new QLabel(QStringLiteral("N ="), panel);

    Window() {
        window.resize(320, 400);
        for (QGroupBox* box : {outer, inner}) box->setStyle(&style);
        outer->setGeometry(6, 4, 300, 380);
        inner->setGeometry(8, 200, 280, 110);
        panel->setGeometry(4, 26, 260, 70);
        caption->setGeometry(2, 4, 30, 18);
        first->setGeometry(36, 2, 60, 22);
        second->setGeometry(36, 34, 60, 22);
        window.show();
        settle();
    }
    QImage shown() {
        return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The window as painted whole through a plain panel.
    QImage plain() {
        panel->setBackdropKept(false);
        window.repaint();
        const QImage image = shown();
        panel->setBackdropKept(true);
        window.repaint();
        return image;
    }
};

TEST(BackdropPanel, ShowsWhatItsParentsPaintBeneathAndAFieldRepaintsNoGroupBox) {
    Window w;
    ASSERT_FALSE(w.panel->backdrop().isNull());
    const QImage first = w.shown();
    EXPECT_EQ(first, w.plain());

    PaintCounter outer(w.outer);
    PaintCounter inner(w.inner);
    PaintCounter window(&w.window);
    PaintCounter panel(w.panel);
    w.first->setText(QStringLiteral("12.50"));
    settle();
    EXPECT_EQ(outer.paints, 0);
    EXPECT_EQ(inner.paints, 0);
    EXPECT_EQ(window.paints, 0);
    EXPECT_EQ(panel.paints, 1);
    const QImage edited = w.shown();
    EXPECT_NE(edited, first);
    EXPECT_EQ(edited, w.plain());
}

// What lies beneath is made again when it changes: a group box moved or resized,
// the panel moved, the panel's palette or enabled state changed.
TEST(BackdropPanel, IsMadeAgainWhenWhatLiesBeneathChanges) {
    Window w;
    const std::function<void(Window&)> changes[] = {
        // The outer frame's left edge comes under the panel, then its bottom edge.
        [](Window& x) { x.inner->move(-6, x.inner->y() - 40); },
        [](Window& x) { x.outer->resize(x.outer->width(), 210); },
        [](Window& x) { x.panel->move(x.panel->x() + 5, x.panel->y() + 1); },
        [](Window& x) {
            QPalette p = x.outer->palette();
            p.setColor(QPalette::Window, QColor(0xE8, 0xD8, 0xC0));
            x.window.setPalette(p);
        },
        [](Window& x) { x.outer->setEnabled(false); },
    };
    int step = 0;
    for (const auto& change : changes) {
        change(w);
        settle();
        const QImage shown = w.shown();
        EXPECT_EQ(shown, w.plain()) << "change " << step;
        ++step;
    }
}

}  // namespace
}  // namespace stavrex
