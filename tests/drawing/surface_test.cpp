// The Qt surfaces: picture (display list, scaling, replay), page, fonts.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QGlyphRun>
#include <QRawFont>
#include <QRect>
#include <QTemporaryDir>
#include <QTextLayout>

#include "../calc/material_fixture.h"
#include "calc/pictures/code_check_picture.h"
#include "calc/pictures/stability_pictures.h"
#include "calc/recalculate.h"
#include "drawing/fonts.h"
#include "drawing/page_surface.h"
#include "drawing/picture_box.h"
#include "drawing/picture_surface.h"
#include "ui/main_layout.h"

namespace stavrex {
namespace {

// Bounding box of every pixel that is not the background (white).
QRect inkBox(const QImage& img, QRect within = QRect()) {
    // A null rectangle, the default, stands for the whole image.
    if (within.isNull()) within = img.rect();
    // Clipping keeps the loops inside the image, so callers may pass search areas that reach over
    // an edge.
    within &= img.rect();
    // The limits start inverted, so the first ink pixel sets all four. If none is found x1 stays
    // at -1 and a null rectangle is returned, which the tests use as the sign for an empty area.
    int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            // The mask drops the alpha byte. Any shade other than pure white counts as ink,
            // including the pale edge pixels of smoothed letters.
            if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        }
    }
    return x1 < 0 ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
}

// The predicate is a plain function pointer, so a lambda passed here must not capture anything.
int countPixels(const QImage& img, QRect within, bool (*pred)(QRgb)) {
    int n = 0;
    within &= img.rect();
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x) n += pred(img.pixel(x, y)) ? 1 : 0;
    return n;
}

TEST(Fonts, FacesAndSymbolLetters) {
    EXPECT_EQ(mappedFamily("Times New Roman"), "Liberation Serif");
    EXPECT_EQ(mappedFamily("arial"), "Liberation Sans");
    const QString tahoma = mappedFamily("Tahoma");
    // Tahoma may be absent on the machine, in which case DejaVu Sans is the accepted substitute.
    // The stricter checks below run only where the font file exists.
    EXPECT_TRUE(tahoma == "Tahoma" || tahoma == "DejaVu Sans");
    if (QFile::exists("/usr/share/wine/fonts/tahoma.ttf")) {
        EXPECT_TRUE(registerApplicationFonts());
        EXPECT_EQ(QFontInfo(qtFont(FontSpec{"Tahoma", 8, false, false, false})).family(), "Tahoma");
        EXPECT_EQ(QFontInfo(qtFont(FontSpec{"Tahoma", 8, true, false, false})).family(), "Tahoma");
    }
    EXPECT_EQ(QFontInfo(qtFont(FontSpec{"Times New Roman", 11, false, false, false})).family(), "Liberation Serif");
    FontSpec symbol{"Symbol", 12, false, false, false};
    EXPECT_EQ(displayText(symbol, "l"), QString::fromUtf8("λ"));
    EXPECT_EQ(displayText(symbol, "s"), QString::fromUtf8("σ"));
    EXPECT_EQ(displayText(symbol, "p"), QString::fromUtf8("π"));
    // The same "l" stays a Latin letter in any font spec that is not Symbol; the translation hangs
    // on the font name alone.
    EXPECT_EQ(displayText(FontSpec{}, "l"), "l");
    EXPECT_EQ(displayText(FontSpec{}, "bøye"), QString::fromUtf8("bøye"));
}

// The report's pages set the Liberation faces in their copies without hinting programs:
// each style resolves to its own page face (never a face made bold or slanted by Qt), with
// the advances of the Liberation face, so the pages are laid out as before.
TEST(Fonts, PageFacesAreTheLiberationFacesWithTheirAdvances) {
    // Mixes Latin, Norwegian and Greek letters with a relation sign, so the advances are compared
    // for the kinds of characters that a report line contains.
    const QString text = QString::fromUtf8("Søyle 1: σc,0,d = 1,09 ≤ kc,y·fc,0,d  Uf 0.42 λrel,m");
    for (const char* name : {"Times New Roman", "arial"}) {
        for (const bool bold : {false, true}) {
            for (const bool italic : {false, true}) {
                const FontSpec requested{name, 11, bold, italic, false};
                QFont page = pageFont(requested);
                QFont liberation = qtFont(requested);
                const QFontInfo info(page);
                const std::string what = std::string(name) + (bold ? " bold" : "") + (italic ? " italic" : "");
                EXPECT_EQ(info.family(), std::string(name) == "arial" ? "Stavrex Page Sans" : "Stavrex Page Serif")
                    << what;
                EXPECT_EQ(info.bold(), bold) << what;
                EXPECT_EQ(info.italic(), italic) << what;
                // Comparing the style name with that of the Liberation face shows that a real bold
                // or italic face was found, which the bold and italic flags alone would not prove.
                EXPECT_EQ(info.styleName(), QFontInfo(liberation).styleName()) << what;
                for (QFont* f : {&page, &liberation}) {
                    f->setPixelSize(2048);  // the em of the faces: advances in font units
                    // Without hinting the advances are not rounded to whole pixels, which is what
                    // allows the exact comparison below.
                    f->setHintingPreference(QFont::PreferNoHinting);
                }
                EXPECT_EQ(QFontMetricsF(page).horizontalAdvance(text),
                          QFontMetricsF(liberation).horizontalAdvance(text))
                    << what;
            }
        }
    }
    // A character that the page faces lack is drawn in DejaVu Sans, as on the screen.
    for (const char* name : {"Times New Roman", "arial"}) {
        // The snowman, U+2603, stands for a character that the page faces lack. The layout splits
        // the text into glyph runs by the font really used, so the substitute shows up as a run of
        // its own.
        QTextLayout layout(QString::fromUtf8("a\u2603"), pageFont(FontSpec{name, 11, false, false, false}));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        QStringList faces;
        for (const QGlyphRun& run : layout.glyphRuns()) faces << run.rawFont().familyName();
        EXPECT_TRUE(faces.contains(QStringLiteral("DejaVu Sans"))) << name << ": " << faces.join(',').toStdString();
    }
    // Faces that are not Liberation's are the screen's.
    EXPECT_EQ(pageFont(FontSpec{"Tahoma", 8, false, false, false}).families(),
              qtFont(FontSpec{"Tahoma", 8, false, false, false}).families());
}

TEST(PictureSurface, DrawTextAdvancesByTheFontsLineHeight) {
    PictureSurface g(QSize(200, 100));
    g.SetScale(0, 100, 100, 0);
    g.SetFont("Tahoma", 8);
    g.MoveTo(40, 90);
    g.DrawText("one");
    g.DrawText("two");
    // A one-pixel image serves only as a measuring device: 3780 dots per metre is about 96 per
    // inch, so the font metrics are those of a normal screen.
    QImage dev(1, 1, QImage::Format_RGB32);
    dev.setDotsPerMeterX(3780), dev.setDotsPerMeterY(3780);
    // 100 units over 100 px; Tahoma steps by its own line of 2472/2048 em (12.9 px at 8 points).
    const double lineUnits = verticalMetrics(g.font(), QFontMetricsF(qtFont(g.font()), &dev), 96).height;
    ASSERT_EQ(g.items().size(), 2u);
    EXPECT_EQ(g.items()[1].x1, 0);
    EXPECT_NEAR(g.items()[1].y1, 90 - lineUnits, 1e-9);
    // The expected height comes from the same metrics function that the surface may use, so these
    // fixed limits guard against both being wrong together.
    EXPECT_GT(lineUnits, 10);
    EXPECT_LT(lineUnits, 16);
    // TextWidth in user units: 100 units over 200 px.
    EXPECT_NEAR(g.TextWidth("Sigma"), QFontMetricsF(qtFont(g.font()), &dev).horizontalAdvance("Sigma") / 2, 1e-9);
}

TEST(PictureSurface, BoxMapsTopLeftAndCutsTextBelowTheBottom) {
    PictureSurface g(QSize(200, 100));
    g.SetScale(0, 100, 100, 0);
    g.SetFont("Tahoma", 8);
    g.TextAt(0, 100, "WWW");
    QImage img = g.renderImage(QSize(200, 100));
    const QRect ink = inkBox(img);
    // A text hangs down from its point. At (0, 100), the top left corner, a line of about 13
    // pixels has to lie within the first 16 rows.
    ASSERT_FALSE(ink.isNull());
    EXPECT_LE(ink.left(), 2);
    EXPECT_LE(ink.top(), 4);
    EXPECT_LT(ink.bottom(), 16);

    g.Clear();
    g.TextAt(50, 0, "WWW");  // the text box hangs below the bottom edge
    EXPECT_TRUE(inkBox(g.renderImage(QSize(200, 100))).isNull());

    // Positions follow the box over the painted size; fonts keep their size.
    g.Clear();
    g.TextAt(50, 50, "W");
    const QRect small = inkBox(g.renderImage(QSize(200, 100)));
    // The recorded items are replayed at twice the size without drawing again. The anchor at 50
    // percent moves from pixel 100 to pixel 200, while the letter itself stays as large as before.
    const QRect large = inkBox(g.renderImage(QSize(400, 200)));
    EXPECT_NEAR(small.left(), 100, 2);
    EXPECT_NEAR(large.left(), 200, 2);
    // The gap between the anchor and the top of the ink belongs to the font, so it has to be the
    // same at both sizes: the anchor row moves from 50 to 100 and the gap is added unchanged.
    EXPECT_NEAR(large.top(), 100 + (small.top() - 50), 1);
    EXPECT_EQ(small.size(), large.size());
}

TEST(PictureSurface, BackgroundLinesAndImages) {
    PictureSurface g(QSize(100, 100));
    g.SetBackgroundColour(kLightYellow);
    g.Clear();
    g.SetTextColour(kBlue);
    g.DrawLine(0, 50, 100, 50);        // current colour
    g.DrawLine(50, 0, 50, 100, kRed);  // given colour
    QImage img = g.renderImage(QSize(100, 100));
    EXPECT_EQ(img.pixel(10, 10) & 0xFFFFFF, 0xFFFFC0u);
    // The background has a blue part of C0, or 192, so 255 shows that the line was painted here.
    // In the same way the green part tells the red line from the background, whose red is already
    // full.
    EXPECT_EQ(qBlue(img.pixel(20, 50)), 255);
    EXPECT_EQ(qRed(img.pixel(50, 20)), 255);
    EXPECT_EQ(qGreen(img.pixel(50, 20)), 0);

    // An image hangs from its top-left corner: (10, 90) with 30 x 30 covers pixels 10..40 down to 40.
    g.Clear();
    // inkBox takes everything that is not white for ink, so the yellow background has to go before
    // the image is measured. The new colour is set after Clear and must still apply to the whole
    // rendered picture.
    g.SetBackgroundColour(kWhite);
    g.DrawImage(ImageRef{":/images/section_rect.svg"}, 10, 90, 30, 30);
    img = g.renderImage(QSize(100, 100));
    const QRect drawn = inkBox(img);
    ASSERT_FALSE(drawn.isNull());
    // The allowed area runs from pixel 9 to 41, one pixel wider on each side than the image, which
    // leaves room for smoothed edges.
    EXPECT_TRUE(QRect(9, 9, 33, 33).contains(drawn)) << drawn.x() << "," << drawn.y() << " " << drawn.width();
}

TEST(PictureBox, KeepsWhatWasDrawnAndRepaintsItAtItsSize) {
    PictureBox box;
    box.resize(516, 208);
    box.SetScale(0, 100, 100, 0);
    EXPECT_EQ(box.surface().backgroundColour(), kWhite);
    box.SetFont("Tahoma", 8);
    box.TextAt(50, 50, "W");
    box.MoveTo(10, 90);
    box.DrawText("a");
    box.DrawText("b");
    EXPECT_EQ(box.CurrentX(), 0);
    // One line of 13 pixels is about 6.25 units here, two are about 12.5, so the pen must have
    // come down by more than 10.
    EXPECT_LT(box.CurrentY(), 90 - 2 * 5);  // two lines of about 13 px over 208 px each

    const QImage grabbed = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage rendered = box.renderImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(grabbed.size(), QSize(516, 208));
    // The widget on screen and the separately rendered image have to show the same ink. Both are
    // converted to one format first so that their pixels can be compared.
    EXPECT_EQ(inkBox(grabbed), inkBox(rendered));
    // The search area holds the "W" but not the "a" and "b" near the top left. Its x of 50 percent
    // lies at pixel 258 of 516.
    EXPECT_NEAR(inkBox(grabbed, QRect(200, 80, 200, 80)).left(), 258, 2);

    // Nothing is drawn again after the resize: the box has to replay what it kept, and the 50
    // percent point moves to pixel 516 of 1032.
    box.resize(1032, 208);
    const QImage wider = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_NEAR(inkBox(wider, QRect(400, 80, 400, 80)).left(), 516, 2);
}

// At the size each picture has in the main window at its designed size, every
// piece of the default project ends inside the picture, measured with the faces
// the pictures are drawn in (the note beside the check box is the tightest).
TEST(PictureSurface, DefaultProjectPiecesFitTheirPictures) {
    const MainLayout layout = layoutMainWindow(kDesignedClientWidth, kDesignedClientHeight);
    for (const char* language : {"Eng", "Nor"}) {
        DesignState s = stavrex::testing::defaultProject(language);
        // The pictures need real results here, because the lengths of the numbers decide whether a
        // text fits.
        ASSERT_TRUE(recalculate(s).ok());
        // Lambdas without captures give the drawing functions one common signature, with the axis
        // and the decimal sign already filled in. Each name is also the key of the control in the
        // window layout.
        const std::pair<const char*, void (*)(const DesignState&, DrawingSurface&)> pictures[] = {
            {"Pic_kcy", [](const DesignState& st, DrawingSurface& g) { DrawBucklingPicture(st, g, Axis::Y, '.'); }},
            {"Pic_kcz", [](const DesignState& st, DrawingSurface& g) { DrawBucklingPicture(st, g, Axis::Z, '.'); }},
            {"Pic_vipping", [](const DesignState& st, DrawingSurface& g) { DrawLTBPicture(st, g, '.'); }},
            {"Pic_main_vip", [](const DesignState& st, DrawingSurface& g) { DrawLTBNote(st, g); }},
            {"Pic_codesjekk", [](const DesignState& st, DrawingSurface& g) { RunCodeChecks(st, g, '.'); }},
        };
        for (auto [control, draw] : pictures) {
            // The size in pixels decides the outcome: texts keep their font size, so the narrower
            // the control, the more of its 100 units each text takes up.
            const PixelRect r = toPixels(layout.rect(control), 96, 96);
            PictureSurface g(QSize(r.width, r.height));
            g.SetScale(0, 100, 100, 0);
            draw(s, g);
            ASSERT_FALSE(g.items().empty()) << control;
            // Works on a copy, because the loop goes on to change the font of the same surface in
            // order to measure.
            const std::vector<PictureSurface::Item> items = g.items();
            for (const PictureSurface::Item& it : items) {
                g.SetFontName(it.font.name);
                g.SetFontSize(it.font.size);
                g.SetFontBold(it.font.bold);
                EXPECT_LE(it.x1 + g.TextWidth(it.text), 100.0)
                    << language << " " << control << ": \"" << it.text << "\" at x " << it.x1;
            }
        }
    }
}

TEST(PictureBox, CodeCheckPictureShowsTextAndVerdictColours) {
    DesignState s;
    s.language = "Eng";
    s.lastRecalc = {RecalcOutcome::Completed, RecalcReason::None};
    s.memberGroup = MemberGroup::Eq623_624;
    s.u623_c = 0.13f, s.u623_my = 0.29f, s.Uf_623 = 0.42f;
    // The sum is set to 1.47 although its terms add up to 0.47. The colour has to follow the
    // stored result, and this gives one green and one red verdict in the same picture.
    s.u624_c = 0.27f, s.u624_my = 0.20f, s.Uf_624 = 1.47f;
    s.sigma_c0d = 0.41f, s.fc90d_top = s.fc90d_bunn = 1.42f, s.Uf_top = s.Uf_bunn = 0.29f;
    PictureBox box;
    box.resize(516, 208);
    box.SetScale(0, 100, 100, 0);
    RunCodeChecks(s, box, '.');
    const QImage img = box.renderImage().convertToFormat(QImage::Format_RGB32);
    // Converts picture units to pixels: 516 / 100 = 5.16 across and 208 / 100 = 2.08 down, with y
    // reversed. The point (77, 89) becomes pixel (397, 22).
    auto px = [](double x, double y) { return QPoint(static_cast<int>(x * 5.16), static_cast<int>((100 - y) * 2.08)); };
    // "EC5, Eq.6.23" at (87, 89): ink within the first line's box there.
    EXPECT_FALSE(inkBox(img, QRect(px(87, 89), QSize(60, 14))).isNull());
    // The limits accept strongly coloured pixels only. Black text fails on its low green or red
    // part, and edge pixels mixed with much white fail because their other parts rise.
    auto green = [](QRgb c) { return qGreen(c) > 80 && qRed(c) < 60 && qBlue(c) < 60; };
    auto red = [](QRgb c) { return qRed(c) > 120 && qGreen(c) < 60 && qBlue(c) < 60; };
    EXPECT_GT(countPixels(img, QRect(px(77, 89), QSize(40, 14)), green), 5);
    EXPECT_GT(countPixels(img, QRect(px(77, 69), QSize(40, 14)), red), 5);
    EXPECT_EQ(countPixels(img, QRect(px(77, 89), QSize(40, 14)), red), 0);
    // Nothing below the support group: no 6.35.
    EXPECT_TRUE(inkBox(img, QRect(0, px(0, 20).y(), 516, 208)).isNull());
}

TEST(PageSurface, MeasuresAndPaintsOnAPdfPage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("page.pdf");
    double width = 0;
    {
        // The writer and the painter live in an inner block: the painter is destroyed first, then
        // the writer, and the file is complete before the tools below open it. Keep this order of
        // declaration.
        QPdfWriter pdf(path);
        pdf.setResolution(600);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&pdf);
        PageSurface page(painter);
        EXPECT_EQ(page.box().top, 290);
        page.SetFont("Times New Roman", 11);
        width = page.TextWidth("Utilisation 0.42");
        const double px = QFontMetricsF(qtFont(page.font()), &pdf).horizontalAdvance("Utilisation 0.42");
        // The page is 200 units wide whatever the resolution, so a width in device pixels is
        // scaled by 200 over the page width. The exact match ties TextWidth to the font metrics of
        // the PDF device.
        EXPECT_NEAR(width, px * 200 / page.pageRect().width(), 1e-9);
        page.TextAt(150 - width, 200, "Utilisation 0.42");  // right-aligned at x 150
        page.SetFont("arial", 9);
        page.TextAt(20, 280, "Stavrex header");
        page.DrawLine(10, 10, 190, 10);
        page.DrawImage(ImageRef{":/images/section_rect.svg"}, 16, 233, 20, 20);
    }
    EXPECT_GT(width, 10);
    EXPECT_LT(width, 40);
    QProcess p;
    // Reads the page back with an external tool, which has to be installed. The "-" sends the text
    // to standard output; if the program cannot start, the wait returns false and the test stops.
    p.start("pdftotext", {"-layout", path, "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Utilisation 0.42")) << text.toStdString();
    EXPECT_TRUE(text.contains("Stavrex header"));

    // The sketch fills its 20 x 20 rectangle from (16, 233) downwards, not upwards.
    QProcess ppm;
    // With -singlefile the output gets no page number, so the name is exactly page.png. At 100
    // dots per inch the sketch is about 80 pixels wide.
    ppm.start("pdftoppm", {"-png", "-r", "100", "-singlefile", path, dir.filePath("page")});
    ASSERT_TRUE(ppm.waitForFinished(20000));
    const QImage png(dir.filePath("page.png"));
    ASSERT_FALSE(png.isNull());
    auto px = [&](double x, double y) {
        return QPoint(static_cast<int>(x / 200 * png.width()), static_cast<int>((290 - y) / 290 * png.height()));
    };
    // The sketch hangs from y 233 by its height of 20, so its lower right corner is (16 + 20, 233
    // - 20) = (36, 213).
    const QRect sketch(px(16, 233), px(36, 213));
    // The search area reaches 60 pixels above and below the sketch. An image painted upwards from
    // y 233 would leave ink there and fail the check on the top edge, while the header and the
    // other text lie outside.
    const QRect ink = inkBox(png, sketch.adjusted(-20, -60, 20, 60));
    ASSERT_FALSE(ink.isNull());
    // (The sketch's axis labels may reach a little past its own box.)
    EXPECT_GE(ink.top(), sketch.top() - 2) << ink.y();
    EXPECT_GE(ink.left(), sketch.left() - 2) << ink.x();
    EXPECT_TRUE(sketch.contains(ink.center()));
    // A sketch squashed or cut to a thin strip could still begin at the right corner, so it also
    // has to fill more than half of the height.
    EXPECT_GT(ink.height(), sketch.height() / 2);
}

}  // namespace
}  // namespace stavrex
