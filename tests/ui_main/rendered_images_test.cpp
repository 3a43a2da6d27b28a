// The images made ahead for the start of the window give exactly the pixels that
// are painted otherwise: the help buttons' icon (rendered by the build) those of
// Qt's SVG icon, the section sketches (rendered ahead on a thread of their own) those
// of the direct rendering of their SVG images, at the start's sizes and at others.
// So do the images the window keeps for an edit: what lies beneath the panels of
// fields, and the pictures as painted.
#include <gtest/gtest.h>

#include <QIcon>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QCoreApplication>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>
#include <ostream>

#include "../support/event_loop.h"
#include "../support/paint_counter.h"
#include "drawing/backdrop_panel.h"
#include "drawing/picture_box.h"
#include "drawing/picture_surface.h"
#include "drawing/render_ahead.h"
#include "main_window_fixture.h"
#include "ui/field_cycle.h"
#include "ui/main_window.h"
#include "ui/main_window_widgets.h"
#include "ui/rendered_images.h"

namespace stavrex {
namespace {

QImage comparable(const QPixmap& pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_ARGB32); }

struct IconRequest {
    QSize size;
    qreal dpr;
};

void PrintTo(const IconRequest& r, std::ostream* os) {
    *os << r.size.width() << "x" << r.size.height() << " at " << r.dpr;
}

class HelpIconTest : public ::testing::TestWithParam<IconRequest> {};

// Every mode and state of a request: the pixmap (its pixels and its device pixel
// ratio) and the actual size are those of Qt's SVG icon of the same image.
TEST_P(HelpIconTest, GivesWhatTheSvgIconGives) {
    const QIcon svg(helpIconResource());
    const QIcon icon = helpIcon();
    const IconRequest r = GetParam();
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
        for (QIcon::State state : {QIcon::Off, QIcon::On}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", state " << state);
            const QPixmap expected = svg.pixmap(r.size, r.dpr, mode, state);
            const QPixmap got = icon.pixmap(r.size, r.dpr, mode, state);
            ASSERT_FALSE(expected.isNull());
            EXPECT_EQ(got.size(), expected.size());
            EXPECT_EQ(got.devicePixelRatio(), expected.devicePixelRatio());
            EXPECT_EQ(comparable(got), comparable(expected));
            EXPECT_EQ(icon.actualSize(r.size, mode, state), svg.actualSize(r.size, mode, state));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(RenderedAndOtherSizes, HelpIconTest,
                         ::testing::Values(IconRequest{kHelpIconSize, 1.0}, IconRequest{kHelpIconSize, 2.0},
                                           IconRequest{kClassesHelpIconSize, 1.0},
                                           IconRequest{kClassesHelpIconSize, 2.0},
                                           // not rendered: the SVG icon's own
                                           IconRequest{QSize(16, 16), 1.0}, IconRequest{QSize(27, 14), 1.0},
                                           IconRequest{kHelpIconSize, 1.5}, IconRequest{QSize(104, 56), 1.0}));

// Each rendered request has its image in the resources, so that the buttons are
// painted without the SVG icon.
TEST(HelpIcon, EveryRenderedSizeHasItsImage) {
    const QIcon svg(helpIconResource());
    for (const QSize& size : helpIconRenderedSizes()) {
        const QImage image =
            readPng(QStringLiteral(":/rendered/glasses_%1x%2.png").arg(size.width()).arg(size.height()));
        ASSERT_FALSE(image.isNull()) << size.width() << "x" << size.height();
        EXPECT_EQ(image.convertToFormat(QImage::Format_ARGB32), comparable(svg.pixmap(size, 1.0)));
    }
}

// Painting the icon into a rectangle is the SVG icon's painting.
TEST(HelpIcon, PaintsAsTheSvgIcon) {
    auto painted = [](const QIcon& icon) {
        QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        icon.paint(&painter, QRect(3, 4, 26, 14));
        icon.paint(&painter, QRect(2, 18, 30, 11), Qt::AlignCenter, QIcon::Disabled);
        return image;
    };
    EXPECT_EQ(painted(helpIcon()), painted(QIcon(helpIconResource())));
}

// The sketch as the SVG image draws it straight into a widget of the given size and
// font: a white ground, the drawing's proportions kept and centred.
QImage directSketch(const QString& resource, QSize size, const QFont& font) {
    QSvgRenderer renderer(resource);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    const QSizeF fitted = renderer.defaultSize().toSizeF().scaled(QSizeF(size), Qt::KeepAspectRatio);
    renderer.render(
        &painter, QRectF(QPointF((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2), fitted));
    return image;
}

QImage grabbed(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

const char* const kSketches[] = {":/images/section_rect.svg", ":/images/section_circle.svg"};

// Drawn in a widget (no first paint rendered ahead), at the window's size and others.
TEST(SvgPicture, DrawsTheSketchAsTheSvgImageDrawsIt) {
    for (const char* name : kSketches) {
        const QString resource = QString::fromLatin1(name);
        for (const QSize size : {QSize(65, 79), QSize(66, 79), QSize(120, 90), QSize(40, 200)}) {
            SCOPED_TRACE(testing::Message() << name << " at " << size.width() << "x" << size.height());
            SvgPicture picture(resource);
            picture.resize(size);
            EXPECT_EQ(grabbed(picture), directSketch(resource, size, picture.font()));
            EXPECT_FALSE(picture.firstPaintRenderedAhead());
        }
    }
}

// Shown in a window, the first paint shows the sketch rendered ahead with the same
// pixels; a font set after it was rendered ahead is painted as it is now.
TEST(SvgPicture, FirstPaintRenderedAheadIsTheSketchAsDrawn) {
    for (const char* name : kSketches) {
        const QString resource = QString::fromLatin1(name);
        for (bool fontChanged : {false, true}) {
            SCOPED_TRACE(testing::Message() << name << (fontChanged ? ", font changed after" : ""));
            QWidget window;
            window.resize(100, 110);
            auto* picture = new SvgPicture(resource, &window);
            picture->setGeometry(10, 12, 65, 79);
            window.show();  // shows the picture: rendered ahead
            if (fontChanged) picture->setFont(QFont(QStringLiteral("DejaVu Serif"), 11));
            settle();
            EXPECT_EQ(picture->firstPaintRenderedAhead(), !fontChanged && renderAheadRunsBeside());
            const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
            ASSERT_FALSE(shown.isNull());
            EXPECT_EQ(shown.copy(picture->geometry()).convertToFormat(QImage::Format_RGB32),
                      directSketch(resource, picture->size(), picture->font()));
        }
    }
}

using RenderedImagesStartTest = MainWindowFixture;

// The window as it starts shows the sketch of a rectangle rendered ahead, in the
// window's font, and has help buttons asking for the rendered icon size.
TEST_F(RenderedImagesStartTest, TheStartedWindowShowsTheRenderings) {
    ASSERT_TRUE(start());
    settle();
    auto* rect = window().findChild<SvgPicture*>(QStringLiteral("Pic_prof_firk"));
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->firstPaintRenderedAhead(), renderAheadRunsBeside());
    EXPECT_EQ(grabbed(*rect), directSketch(QString::fromLatin1(kSketches[0]), rect->size(), rect->font()));
    for (const char* name : {"Cmd_knekk_text", "Cmd_txt_vipping"}) {
        auto* button = window().findChild<QPushButton*>(QString::fromUtf8(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->iconSize(), kHelpIconSize);
        EXPECT_TRUE(helpIconRenderedSizes().contains(button->iconSize()));
    }
}

using KeptImagesTest = MainWindowFixture;

// An edit of N repaints the fields and the pieces of the pictures that changed:
// neither group box under the loads' panel, nor the window under the new verdict,
// and only a part of the code-check picture. The window then shows what it shows
// painted whole through plain panels, and each picture what a fresh paint of its
// drawing gives.
TEST_F(KeptImagesTest, AnEditRepaintsNoGroupBoxAndShowsTheWindowAsPaintedWhole) {
    startAndShow();
    settle();
    auto* codeCheck = window().findChild<PictureBox*>(QStringLiteral("Pic_codesjekk"));
    ASSERT_NE(codeCheck, nullptr);
    PaintCounter input(window().findChild<QGroupBox*>(QStringLiteral("Fra_input")));
    PaintCounter loads(window().findChild<QGroupBox*>(QStringLiteral("Fra_laster")));
    PaintCounter picture(codeCheck);
    auto* client = window().findChild<QWidget*>(QStringLiteral("frmMain_client"));
    ASSERT_NE(client, nullptr);
    PaintCounter behind(client);
    auto* verdict = window().findChild<QLabel*>(QStringLiteral("Lbl_verdict"));
    ASSERT_NE(verdict, nullptr);
    const QString verdictBefore = verdict->text();
    QLineEdit* n = field("Txt_N");
    n->setText(QStringLiteral("48"));
    window().fieldCycle().commit(n);
    settle();
    EXPECT_EQ(input.paints, 0);
    EXPECT_EQ(loads.paints, 0);
    EXPECT_NE(verdict->text(), verdictBefore);
    EXPECT_EQ(behind.paints, 0);
    EXPECT_GE(picture.paints, 1);
    EXPECT_LT(picture.painted.boundingRect().height(), codeCheck->height());

    const QImage shown = window().screen()->grabWindow(window().winId()).toImage();
    ASSERT_FALSE(shown.isNull());
    // (Pic_vipping has its help button over its right end.)
    for (const char* name : {"Pic_codesjekk", "Pic_kcy", "Pic_kcz"}) {
        PictureBox* p = window().findChild<PictureBox*>(QString::fromLatin1(name));
        ASSERT_NE(p, nullptr) << name;
        const QRect at(p->mapTo(&window(), QPoint(0, 0)), p->size());
        EXPECT_EQ(
            shown.copy(at).convertToFormat(QImage::Format_RGB32),
            p->surface().renderImage(p->size(), PictureSurface::TextCache::Off).convertToFormat(QImage::Format_RGB32))
            << name;
    }
    const QList<BackdropPanel*> panels = window().findChildren<BackdropPanel*>();
    EXPECT_EQ(panels.size(), 4);
    for (BackdropPanel* panel : panels) panel->setBackdropKept(false);
    window().repaint();
    const QImage whole = window().screen()->grabWindow(window().winId()).toImage();
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), whole.convertToFormat(QImage::Format_RGB32));
}

}  // namespace
}  // namespace stavrex
