// The page surface draws text from layouts and widths it keeps between pages and
// reports; the PDF it writes must be the one that QPainter::drawText writes, to
// the last digit of every glyph position.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "calc/combinations.h"
#include "calc/load_cases.h"
#include "drawing/page_surface.h"
#include "report/print_report.h"
#include "report/report_job.h"
#include "report_fixture.h"

namespace stavrex {
namespace {

using test::fixedContext;
using test::shippedDefaultProject;
using TextCache = PageSurface::TextCache;

// The content streams of the pages of a PDF, decompressed, in page order.
QList<QByteArray> pageContents(const QByteArray& pdf) {
    QList<QByteArray> pages;
    const QRegularExpression contents(QStringLiteral("/Contents (\\d+) 0 R"));
    for (const QRegularExpressionMatch& m : contents.globalMatch(QString::fromLatin1(pdf))) {
        const QByteArray head = "\n" + m.captured(1).toLatin1() + " 0 obj\n";
        const qsizetype obj = pdf.indexOf(head);
        const qsizetype begin = pdf.indexOf("stream\n", obj) + 7;
        const qsizetype end = pdf.indexOf("\nendstream", begin);
        if (obj < 0 || begin < 7 || end < begin) return {};
        // qUncompress wants the zlib data behind a size hint; it grows past a short one.
        const QByteArray sized = QByteArray("\x00\x10\x00\x00", 4) + pdf.mid(begin, end - begin);
        pages.append(qUncompress(sized));
    }
    return pages;
}

// The pages of the report of s painted into a PDF in memory, as the export paints them.
QByteArray reportPdf(const DesignState& s, TextCache cache) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    SetUpReportPdf(writer);
    QPainter painter(&writer);
    EXPECT_TRUE(PaintReport(painter, s, fixedContext(), cache).ok);
    painter.end();
    return buffer.data();
}

// Norwegian, a circle in fire with two load cases (three pages, underlined
// headings, Greek letters), and header texts that are set smaller and cut.
DesignState threePages() {
    DesignState s = shippedDefaultProject("Nor");
    s.projectName = "Et prosjekt med et langt navn som går over cellen i toppen av siden, to ganger over";
    s.columnId = "Søyle med et langt navn som går over hele cellen og litt til, og enda mer tekst her";
    s.fileName = "/home/someone/a/rather/deep/folder/structure/with/many/levels/and/a/long/file name.stvx";
    s.sectionType = "Tube";
    s.d = 260;
    s.fire.fireOn = kTrue;
    s.fire.t_fire = 30;
    s.loadCases.count = 2;
    s.loadCases.rows[0] = makeLoadCase(ActionKind::Permanent, "G", 20, 0, 0);
    s.loadCases.rows[1] = makeLoadCase(ActionKind::Wind, "vind", 5, 0.5f, 0);
    SetUseLoadCases(s, true);
    recalculate(s);
    return s;
}

TEST(PageTextCache, KeptLayoutsWriteTheSamePdfAsDrawText) {
    DesignState english = shippedDefaultProject("Eng");
    english.My = 3.5f;  // other numbers than the first report's
    recalculate(english);
    for (const DesignState& s : {shippedDefaultProject("Eng"), threePages(), english}) {
        ASSERT_TRUE(s.lastRecalc.ok());
        const QList<QByteArray> fresh = pageContents(reportPdf(s, TextCache::Off));
        ASSERT_FALSE(fresh.isEmpty());
        for (const QByteArray& page : fresh) EXPECT_GT(page.count(" Tj\n"), 500);
        // The first painting lays the pieces out, the second draws them from the kept layouts.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            const QList<QByteArray> kept = pageContents(reportPdf(s, TextCache::Keep));
            ASSERT_EQ(kept.size(), fresh.size());
            for (qsizetype i = 0; i < fresh.size(); ++i) EXPECT_TRUE(kept[i] == fresh[i]) << "page " << i + 1;
        }
    }
}

// A page that draws the window's images where the report names its sketches.
class WindowImagePage : public PageSurface {
public:
    using PageSurface::PageSurface;
    void DrawImage(const ImageRef& image, double x, double y, double width, double height) override {
        std::string resource = image.resource;
        const std::string sketches = ":/page_sketches/";
        if (resource.rfind(sketches, 0) == 0) {
            resource.replace(0, sketches.size(), ":/images/");
            ++replaced;
        }
        PageSurface::DrawImage(ImageRef{resource}, x, y, width, height);
    }
    int replaced = 0;
};

// Page one of the report of s in a PDF in memory, its sketches the report's or the window's.
QByteArray pageOnePdf(const DesignState& s, bool windowImages, int* replaced = nullptr) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    SetUpReportPdf(writer);
    QPainter painter(&writer);
    if (windowImages) {
        WindowImagePage page(painter);
        PrintReport(s, page, fixedContext());
        if (replaced) *replaced = page.replaced;
    } else {
        PageSurface page(painter);
        PrintReport(s, page, fixedContext());
    }
    painter.end();
    return buffer.data();
}

// Page one as pdftoppm draws it in grey at 300 dpi; empty when it cannot.
QByteArray pagePixels(const QByteArray& pdf, const QString& folder, const QString& name) {
    QFile file(folder + "/" + name + ".pdf");
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) return {};
    file.close();
    QProcess p;
    p.start("pdftoppm", {"-r", "300", "-gray", "-singlefile", file.fileName(), folder + "/" + name});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    QFile pixels(folder + "/" + name + ".pgm");
    return pixels.open(QIODevice::ReadOnly) ? pixels.readAll() : QByteArray();
}

// The report's sketches are the window's images with their letters made outlines at build
// time: the page they give is the page the images give (the same glyphs, the same stroke,
// the weight of the painter's font where each is drawn), pixel for pixel.
TEST(PageSketches, DrawThePageThatTheWindowsImagesDraw) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    DesignState circle = shippedDefaultProject("Nor");
    circle.sectionType = "Tube";
    circle.d = 200;
    recalculate(circle);
    for (const DesignState& s : {shippedDefaultProject("Eng"), circle}) {
        ASSERT_TRUE(s.lastRecalc.ok());
        int replaced = 0;
        const QByteArray images = pagePixels(pageOnePdf(s, true, &replaced), folder.path(), "images");
        const QByteArray sketches = pagePixels(pageOnePdf(s, false), folder.path(), "sketches");
        EXPECT_EQ(replaced, 2) << s.sectionType.str();  // the section and the column
        ASSERT_FALSE(images.isEmpty());
        EXPECT_TRUE(images == sketches) << s.sectionType.str();
    }
}

}  // namespace
}  // namespace stavrex
