// The pictures of the main window keep their laid-out text between paints and
// repaint only when their drawing changed; neither may change a pixel.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QWidget>

#include "../support/event_loop.h"
#include "../support/paint_counter.h"
#include "../calc/material_fixture.h"
#include "calc/pictures/code_check_picture.h"
#include "calc/pictures/stability_pictures.h"
#include "calc/recalculate.h"
#include "drawing/picture_box.h"
#include "drawing/picture_surface.h"
#include "drawing/render_ahead.h"
#include "ui/main_layout.h"

namespace stavrex {
namespace {

using Draw = void (*)(const DesignState&, DrawingSurface&);
struct Picture {
    const char* control;
    Draw draw;
};
const Picture kPictures[] = {
    {"Pic_kcy", [](const DesignState& s, DrawingSurface& g) { DrawBucklingPicture(s, g, Axis::Y, '.'); }},
    {"Pic_kcz", [](const DesignState& s, DrawingSurface& g) { DrawBucklingPicture(s, g, Axis::Z, ','); }},
    {"Pic_vipping", [](const DesignState& s, DrawingSurface& g) { DrawLTBPicture(s, g, '.'); }},
    {"Pic_main_vip", [](const DesignState& s, DrawingSurface& g) { DrawLTBNote(s, g); }},
    {"Pic_codesjekk", [](const DesignState& s, DrawingSurface& g) { RunCodeChecks(s, g, '.'); }},
};

// The default project, and the same column in Norwegian with a load that fails
// it (new numbers, red verdicts, the other note).
std::vector<DesignState> columns() {
    DesignState first = stavrex::testing::defaultProject("Eng");
    DesignState second = stavrex::testing::defaultProject("Nor");
    second.N = 480;
    second.My = 31.5f;
    EXPECT_TRUE(recalculate(first).ok());
    EXPECT_TRUE(recalculate(second).ok());
    return {first, first, second, first};
}

QSize designedSize(const char* control) {
    const MainLayout layout = layoutMainWindow(kDesignedClientWidth, kDesignedClientHeight);
    const PixelRect r = toPixels(layout.rect(control), 96, 96);
    return QSize(r.width, r.height);
}

// Each picture is redrawn on one surface for a run of columns, as the window does
// (so that the laid-out pieces pass from one drawing to the next), and painted
// twice with the kept layout; both paints equal a fresh layout pixel for pixel,
// also at another size and another resolution.
TEST(PictureTextCache, KeptLayoutPaintsTheSamePixelsAsAFreshOne) {
    for (const Picture& pic : kPictures) {
        const QSize size = designedSize(pic.control);
        PictureSurface g(size);
        g.SetScale(0, 100, 100, 0);
        int step = 0;
        for (const DesignState& s : columns()) {
            g.Clear();
            pic.draw(s, g);
            for (const QSize at : {size, size * 2}) {
                for (double dpi : {96.0, 144.0, 96.0}) {
                    g.setDotsPerInch(dpi);
                    const QImage fresh = g.renderImage(at, PictureSurface::TextCache::Off);
                    EXPECT_EQ(g.renderImage(at), fresh) << pic.control << " drawing " << step << " dpi " << dpi;
                    EXPECT_EQ(g.renderImage(at), fresh) << pic.control << " drawing " << step << " dpi " << dpi;
                }
            }
            ++step;
        }
    }
}

// The columns of the partial repaints: also one in tension, whose code-check
// picture has other pieces and another number of them.
std::vector<DesignState> editedColumns() {
    std::vector<DesignState> out = columns();
    DesignState tension = stavrex::testing::defaultProject("Eng");
    tension.N = -50;
    tension.My = 4;
    EXPECT_TRUE(recalculate(tension).ok());
    out.insert(out.begin() + 2, tension);
    return out;
}

// An image of garbage: any pixel that a paint leaves alone shows.
QImage garbage(QSize size) {
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(255, 0, 255));
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    return img;
}

// Painted tile by tile, each tile alone (only the pieces that may touch it), a
// picture is the picture painted whole: no piece inks outside what it says it may
// touch, and a part is painted as the whole paints it. A drawing painted over an
// earlier one in the pixels where the two may differ is the new drawing.
TEST(PictureTextCache, PaintingThePartsThatChangedGivesTheWholeNewPicture) {
    for (const Picture& pic : kPictures) {
        const QSize size = designedSize(pic.control);
        for (const QSize at : {size, size * 2}) {
            PictureSurface g(at);
            g.SetScale(0, 100, 100, 0);
            std::vector<PictureSurface::Item> before;
            QImage shown;
            int step = 0;
            for (const DesignState& s : editedColumns()) {
                const std::string what = std::string(pic.control) + " drawing " + std::to_string(step++) + " at " +
                                         std::to_string(at.width());
                g.Clear();
                pic.draw(s, g);
                const QImage whole = g.renderImage(at, PictureSurface::TextCache::Off);

                QImage tiles = garbage(at);
                {
                    QPainter p(&tiles);
                    for (int y = 0; y < at.height(); y += 17)
                        for (int x = 0; x < at.width(); x += 23) g.paintPart(p, at, QRegion(x, y, 23, 17));
                }
                EXPECT_EQ(tiles, whole) << what << ", tile by tile";

                if (!shown.isNull()) {
                    const QRegion changed = g.changedRegion(before, at);
                    EXPECT_LT(changed.boundingRect().width() * changed.boundingRect().height(),
                              at.width() * at.height())
                        << what;
                    QPainter p(&shown);
                    g.paintPart(p, at, changed);
                    p.end();
                    EXPECT_EQ(shown, whole) << what << ", the changed parts over the drawing before";
                }
                shown = whole;
                before = g.items();
            }
        }
    }
}

// On the screen a picture redrawn with new numbers repaints only the pixels of the
// changed pieces, and shows what a fresh paint of the new drawing shows, enabled or
// veiled.
TEST(PictureBox, RepaintsTheChangedPiecesToThePixelsOfAFreshPaint) {
    const std::vector<DesignState> states = editedColumns();
    for (const Picture& pic : kPictures) {
        for (bool enabled : {true, false}) {
            QWidget window;
            window.resize(designedSize(pic.control) + QSize(20, 20));
            auto* box = new PictureBox(&window);
            box->setGeometry(QRect(QPoint(10, 10), designedSize(pic.control)));
            box->SetScale(0, 100, 100, 0);
            box->setEnabled(enabled);
            pic.draw(states[0], *box);
            window.show();
            settle();
            PaintCounter counter(box);
            for (std::size_t column = 1; column < states.size(); ++column) {
                const std::string what =
                    std::string(pic.control) + (enabled ? "" : ", disabled") + ", column " + std::to_string(column);
                counter.painted = QRegion();
                box->Clear();
                pic.draw(states[column], *box);
                settle();
                const QSize size = box->size();
                const QRect bounds = counter.painted.boundingRect();
                EXPECT_LT(bounds.width() * bounds.height(), size.width() * size.height()) << what;
                const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
                ASSERT_FALSE(shown.isNull()) << what;
                QImage fresh(size, QImage::Format_RGB32);
                {
                    // The box's own paint of the drawing, without the image it keeps.
                    PictureBox alone;
                    alone.resize(size);
                    alone.setEnabled(enabled);
                    alone.SetScale(0, 100, 100, 0);
                    pic.draw(states[column], alone);
                    alone.render(&fresh);
                }
                EXPECT_EQ(shown.copy(box->geometry()).convertToFormat(QImage::Format_RGB32), fresh) << what;
                if (enabled) {
                    EXPECT_EQ(fresh, box->surface()
                                         .renderImage(size, PictureSurface::TextCache::Off)
                                         .convertToFormat(QImage::Format_RGB32))
                        << what;
                }
            }
        }
    }
}

TEST(PictureBox, RepaintsOnlyWhenItsDrawingChanged) {
    DesignState s = stavrex::testing::defaultProject("Eng");
    ASSERT_TRUE(recalculate(s).ok());
    PictureBox box;
    box.resize(designedSize("Pic_codesjekk"));
    box.SetScale(0, 100, 100, 0);
    RunCodeChecks(s, box, '.');
    box.show();
    settle();
    PaintCounter counter(&box);

    // Cleared and drawn again the same: nothing to paint.
    box.Clear();
    RunCodeChecks(s, box, '.');
    settle();
    EXPECT_EQ(counter.paints, 0);

    // One number changes: painted once, showing the new drawing.
    s.N = 480;
    ASSERT_TRUE(recalculate(s).ok());
    box.Clear();
    RunCodeChecks(s, box, '.');
    settle();
    EXPECT_EQ(counter.paints, 1);
    EXPECT_EQ(
        box.grab().toImage().convertToFormat(QImage::Format_RGB32),
        box.surface().renderImage(box.size(), PictureSurface::TextCache::Off).convertToFormat(QImage::Format_RGB32));

    // Cleared and left empty: painted blank.
    const int afterGrab = counter.paints;
    box.Clear();
    settle();
    EXPECT_EQ(counter.paints, afterGrab + 1);
}

// The first paint of a picture shows the drawing rendered ahead on another
// thread: the window then holds the same pixels as painting it there. A change
// after the rendering started (here the background) is painted as it is now.
TEST(PictureBox, FirstPaintRenderedAheadIsThePictureAsPainted) {
    const std::vector<DesignState> states = columns();
    for (const Picture& pic : kPictures) {
        for (bool changedAfter : {false, true}) {
            for (std::size_t column : {std::size_t{0}, std::size_t{2}}) {
                const std::string what = std::string(pic.control) + (changedAfter ? ", changed after" : "") +
                                         ", column " + std::to_string(column);
                QWidget window;
                window.resize(designedSize(pic.control) + QSize(20, 20));
                auto* box = new PictureBox(&window);
                box->setGeometry(QRect(QPoint(10, 10), designedSize(pic.control)));
                box->SetScale(0, 100, 100, 0);
                pic.draw(states[column], *box);
                QCoreApplication::sendPostedEvents(box);  // the drawing is done: rendered ahead
                if (changedAfter) box->SetBackgroundColour(0xE0E0E0);
                window.show();
                settle();
                EXPECT_EQ(box->firstPaintRenderedAhead(), !changedAfter && renderAheadRunsBeside()) << what;
                const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
                ASSERT_FALSE(shown.isNull()) << what;
                EXPECT_EQ(shown.copy(box->geometry()).convertToFormat(QImage::Format_RGB32),
                          box->surface().renderImage(box->size()).convertToFormat(QImage::Format_RGB32))
                    << what;
            }
        }
    }
}

// On a screen of two device pixels per logical one an image rendered ahead at the
// logical size would be shown scaled up: there the box paints itself, and its first
// frame is as sharp as any later one. Qt reads the scale factor when the
// application object is made, so the check runs in a second run of this program.
TEST(PictureBox, OnAScaledScreenTheFirstPaintIsTheBoxsOwn) {
    if (qEnvironmentVariableIsEmpty("STAVREX_SCALED_RUN")) {
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_SCALE_FACTOR", "2");
        env.insert("STAVREX_SCALED_RUN", "1");
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(),
                  {"--gtest_filter=PictureBox.OnAScaledScreenTheFirstPaintIsTheBoxsOwn"});
        ASSERT_TRUE(run.waitForFinished(60000));
        const QString out = QString::fromUtf8(run.readAll());
        EXPECT_EQ(run.exitCode(), 0) << out.toStdString();
        EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
        return;
    }
    const DesignState s = columns()[0];
    for (const Picture& pic : kPictures) {
        QWidget window;
        window.resize(designedSize(pic.control) + QSize(20, 20));
        auto* box = new PictureBox(&window);
        box->setGeometry(QRect(QPoint(10, 10), designedSize(pic.control)));
        box->SetScale(0, 100, 100, 0);
        pic.draw(s, *box);
        QCoreApplication::sendPostedEvents(box);
        window.show();
        settle();
        ASSERT_EQ(box->devicePixelRatio(), 2.0) << pic.control;
        EXPECT_FALSE(box->firstPaintRenderedAhead()) << pic.control;
        const QImage first = window.screen()->grabWindow(window.winId()).toImage();
        box->repaint();
        const QImage later = window.screen()->grabWindow(window.winId()).toImage();
        ASSERT_FALSE(first.isNull()) << pic.control;
        EXPECT_EQ(first.convertToFormat(QImage::Format_RGB32), later.convertToFormat(QImage::Format_RGB32))
            << pic.control;
    }
}

}  // namespace
}  // namespace stavrex
