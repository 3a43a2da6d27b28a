// The main window on a screen smaller than its design (a netbook, or a scale factor
// of 2 on a 1600 x 1200 screen): it fits the screen, its controls keep their designed
// places in a form that scrolls, and the field that takes the focus is scrolled into
// view, as a screenshot of the window shows it. On the offscreen platform the screen
// is 800 x 600; ctest runs the same test once more under Xvfb at QT_SCALE_FACTOR=2.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "main_window_fixture.h"
#include "ui/dialog_context.h"
#include "ui/main_window.h"

namespace stavrex {
namespace {

class SmallScreenTest : public MainWindowFixture {
protected:
    // The share of a control's pixels on the screen that are in the focus colour.
    double litShare(QWidget* control, const QImage& shot) {
        const qreal ratio = shot.devicePixelRatio();
        const QPoint at = control->mapTo(&window(), QPoint(0, 0));
        const QRect r(QPoint(qRound(at.x() * ratio), qRound(at.y() * ratio)), control->size() * ratio);
        int lit = 0, all = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                if (!shot.rect().contains(x, y)) continue;
                ++all;
                if (shot.pixel(x, y) == qRgb(0, 0xFF, 0)) ++lit;
            }
        return all ? double(lit) / all : 0;
    }
    // Whether the control stands whole in the scroll area's viewport.
    bool inView(QWidget* control) {
        QWidget* viewport = window().clientScrollArea()->viewport();
        const QRect r(control->mapTo(viewport, QPoint(0, 0)), control->size());
        return viewport->rect().contains(r);
    }
};

TEST_F(SmallScreenTest, AtTheDesignedSizeNothingScrolls) {
    startAndShow();
    QScrollArea* area = window().clientScrollArea();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(window().size(), QSize(1024, 737));
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    EXPECT_EQ(area->viewport()->size(), window().clientForm()->size());
}

TEST_F(SmallScreenTest, TheWindowFitsAndTheFocusedFieldIsScrolledIntoView) {
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    QRect free = screen->availableGeometry();
    // A screen with room for the designed window stands in for a netbook's 1024 x 600.
    if (free.width() >= 1024 && free.height() >= 737) free = QRect(free.topLeft(), QSize(1024, 600));
    platform().setAvailableScreenGeometry(free);
    startAndShow();
    QApplication::processEvents();

    EXPECT_LE(window().frameGeometry().width(), free.width());
    EXPECT_LE(window().frameGeometry().height(), free.height());
    EXPECT_TRUE(free.contains(window().frameGeometry())) << "the window stands on the screen's free area";
    // The controls keep their designed sizes (nothing squeezed); the form scrolls.
    QScrollArea* area = window().clientScrollArea();
    EXPECT_GE(window().clientForm()->width(), 1024);
    EXPECT_GT(window().clientForm()->height(), area->viewport()->height());

    // Each step gives the focus as the user does; the field that has it is then in view
    // and lit in the focus colour on the screen.
    struct Step {
        const char* field;  // where the focus is put
        bool enter;         // then Enter: the field cycle moves on to `lit`
        const char* lit;
    };
    const Step steps[] = {
        {"Txt_kc_trykk_bunn", false, "Txt_kc_trykk_bunn"},  // far right and low (Tab)
        {"Txt_Lz", true, "Txt_N"},                          // the loads, by Enter from Lz
        {"Txt_Vz", true, "txtprosjekt"},                    // back to the top
        {"Txt_Mz", false, "Txt_Mz"},
    };
    const QString folder = QString::fromLocal8Bit(qgetenv("STAVREX_SCREENSHOTS"));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.lit);
        QLineEdit* start = field(step.field);
        ASSERT_NE(start, nullptr);
        start->setFocus(Qt::TabFocusReason);
        if (step.enter) QTest::keyClick(start, Qt::Key_Return);
        QApplication::processEvents();
        QLineEdit* lit = field(step.lit);
        ASSERT_TRUE(lit->hasFocus());
        EXPECT_TRUE(inView(lit));
        // The screenshot: the window's pixels as the screen shows them.
        const QImage shot = window().screen()->grabWindow(window().winId()).toImage();
        ASSERT_FALSE(shot.isNull());
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            shot.save(folder + QStringLiteral("/small_screen_%1.png").arg(QString::fromLatin1(step.lit)));
        }
        EXPECT_GT(litShare(lit, shot), 0.15);
    }

    // The dialogs keep the sizes they were laid out for (they are placed after the
    // designed window, not squeezed into the smaller one).
    const DialogContext context{state(), [] {}, &window()};
    EXPECT_EQ(context.mainGeometry().topLeft(), window().frameGeometry().topLeft());
    EXPECT_GE(context.mainGeometry().width(), 1024);
    EXPECT_GE(context.mainGeometry().height(), 737);

    // A picture, too, can be scrolled to whole: the code checks at the far corner.
    QWidget* checks = window().control<QWidget>(QStringLiteral("Pic_codesjekk"));
    ASSERT_NE(checks, nullptr);
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_TRUE(inView(checks));
}

}  // namespace
}  // namespace stavrex
