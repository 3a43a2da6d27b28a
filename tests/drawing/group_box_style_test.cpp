// The group-box frame drawn in bands: the same pixels as the base style, and no
// fill handed to Qt's GUI thread pool (whose threads are started the first time a
// fill is split and then kept for 30 s).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <memory>

#include "drawing/group_box_style.h"

namespace stavrex {
namespace {

// The threads of this process.
int threadCount() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("Threads:")) return line.mid(8).trimmed().toInt();
    return -1;
}

// A tall group box with opaque children, shown and painted as the main window's
// frames are: the region it paints has holes, so its frame is clipped to many
// rectangles.
struct Fixture {
    QWidget window;
    QGroupBox* box;
    explicit Fixture(QStyle* style) : box(new QGroupBox(QStringLiteral("Results"), &window)) {
        window.resize(480, 700);
        box->setGeometry(8, 8, 460, 680);
        box->setStyle(style);
        for (int i = 0; i < 40; ++i) {
            auto* hole = new QLabel(QStringLiteral("%1").arg(i), box);
            hole->setAutoFillBackground(true);
            hole->setAttribute(Qt::WA_OpaquePaintEvent);
            hole->setGeometry(20 + 100 * (i % 4) + 7 * (i / 4), 40 + 60 * (i / 4), 50, 22);
        }
    }
    // What the window shows once painted.
    QImage paint() {
        window.show();
        QCoreApplication::processEvents();
        window.repaint();
        return window.screen()->grabWindow(window.winId()).toImage();
    }
};

TEST(GroupBoxBandStyle, PaintsTheFramesOfTheBaseStyleWithoutTheGuiThreadPool) {
    // Under CTest the test runs in a process of its own, before any split fill. The
    // windows are made first, so that only painting can start a thread after
    // `before` (a platform may start its own threads for a new window).
    GroupBoxBandStyle banded;
    std::unique_ptr<QStyle> plain(QStyleFactory::create(QApplication::style()->name()));
    Fixture withBands(&banded);
    Fixture without(plain.get());
    withBands.window.winId();
    without.window.winId();
    const int before = threadCount();
    ASSERT_GT(before, 0);
    const QImage bands = withBands.paint();
    EXPECT_EQ(threadCount(), before);

    const QImage reference = without.paint();
    EXPECT_GT(threadCount(), before) << "the fixture no longer makes Qt split a fill; the test shows nothing";
    EXPECT_EQ(bands, reference);
}

TEST(GroupBoxBandStyle, LeavesOtherElementsAndClippedPaintersToTheBaseStyle) {
    GroupBoxBandStyle banded;
    std::unique_ptr<QStyle> plain(QStyleFactory::create(QApplication::style()->name()));
    QStyleOptionFrame option;
    option.rect = QRect(4, 4, 200, 300);
    option.palette = QApplication::palette();
    for (QStyle::PrimitiveElement element : {QStyle::PE_FrameGroupBox, QStyle::PE_Frame, QStyle::PE_PanelLineEdit}) {
        for (bool clipped : {false, true}) {
            auto draw = [&](const QStyle& style) {
                QImage image(220, 320, QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::transparent);
                QPainter p(&image);
                if (clipped) p.setClipRect(QRect(0, 50, 220, 200));
                style.drawPrimitive(element, &option, &p);
                return image;
            };
            EXPECT_EQ(draw(banded), draw(*plain)) << "element " << element << (clipped ? ", clipped" : "");
        }
    }
}

}  // namespace
}  // namespace stavrex
