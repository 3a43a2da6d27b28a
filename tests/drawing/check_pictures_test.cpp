// stavrex-check --pictures: five PNGs at the pictures' sizes in the main window.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "ui/main_layout.h"

namespace stavrex {
namespace {

// Runs the checker program as a child process and judges it from outside, by its exit code, its
// error output and the PNG files it leaves. The runner blocks until the child ends, so a test can
// load the pictures straight after it returns. Colours are judged by counting pixels that satisfy
// a predicate, which leaves room for small differences in how text is drawn. STAVREX_BIN_DIR and
// STAVREX_BUILD_SHARE must be set in the environment.
struct CheckerRun {
    int exitCode = -1;
    QString err;
};

CheckerRun runChecker(const QStringList& args) {
    QProcess p;
    p.start(qEnvironmentVariable("STAVREX_BIN_DIR") + "/stavrex-check", args);
    CheckerRun r;
    // After a timeout or a failed start the result keeps exitCode -1, which equals none of the
    // codes the tests expect (0, 1, 3, 4).
    if (!p.waitForFinished(60000)) return r;
    r.exitCode = p.exitCode();
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

int pixelsOf(const QImage& img, bool (*pred)(QRgb)) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += pred(img.pixel(x, y)) ? 1 : 0;
    return n;
}
// The mask drops alpha, so only the colour decides; even a faint grey edge pixel counts as ink.
bool ink(QRgb c) { return (c & 0xFFFFFF) != 0xFFFFFF; }
// Blended edge pixels drop out: (0, 128, 0) counts, but mixed half with white it is about (127,
// 191, 127) and fails the red and blue limits.
bool green(QRgb c) { return qGreen(c) > 80 && qRed(c) < 60 && qBlue(c) < 60; }
bool red(QRgb c) { return qRed(c) > 120 && qGreen(c) < 60 && qBlue(c) < 60; }

TEST(CheckPictures, WritesTheFivePicturesAtTheirWindowSize) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath("pictures/new");  // made by the checker
    const CheckerRun r = runChecker({"--data-folder", qEnvironmentVariable("STAVREX_BUILD_SHARE"), "--pictures", out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

    const MainLayout layout = layoutMainWindow(kDesignedClientWidth, kDesignedClientHeight);
    const std::pair<const char*, const char*> files[] = {{"kcy.png", "Pic_kcy"},
                                                         {"kcz.png", "Pic_kcz"},
                                                         {"vipping.png", "Pic_vipping"},
                                                         {"main_vip.png", "Pic_main_vip"},
                                                         {"codesjekk.png", "Pic_codesjekk"}};
    for (auto [file, control] : files) {
        const QImage img(QDir(out).filePath(file));
        ASSERT_FALSE(img.isNull()) << file;
        const PixelRect want = toPixels(layout.rect(control), 96, 96);
        EXPECT_EQ(img.width(), want.width) << file;
        EXPECT_EQ(img.height(), want.height) << file;
        // The right size alone would also fit a blank picture.
        EXPECT_GT(pixelsOf(img, ink), 100) << file;
    }
    const QImage code(QDir(out).filePath("codesjekk.png"));
    EXPECT_GT(pixelsOf(code, green), 20);
    EXPECT_EQ(pixelsOf(code, red), 0);
}

TEST(CheckPictures, OverloadedAndRefusedColumns) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString data = qEnvironmentVariable("STAVREX_BUILD_SHARE");
    CheckerRun r = runChecker({"--data-folder", data, "--N", "60", "--pictures", dir.filePath("red")});
    // Status 1 reports the overload, yet the pictures must still have been written.
    ASSERT_EQ(r.exitCode, 1) << r.err.toStdString();
    const QImage overloaded(QDir(dir.filePath("red")).filePath("codesjekk.png"));
    EXPECT_GT(pixelsOf(overloaded, red), 20);

    // b > h is refused: the code-check picture names the reason, without verdict colours.
    r = runChecker({"--data-folder", data, "--b", "200", "--pictures", dir.filePath("stale")});
    EXPECT_EQ(r.exitCode, 3);
    const QImage stale(QDir(dir.filePath("stale")).filePath("codesjekk.png"));
    // A null image has no pixels, so the zero counts of red and green would pass without a
    // picture.
    ASSERT_FALSE(stale.isNull());
    EXPECT_GT(pixelsOf(stale, ink), 20);
    EXPECT_EQ(pixelsOf(stale, red), 0);
    EXPECT_EQ(pixelsOf(stale, green), 0);
    EXPECT_EQ(pixelsOf(QImage(QDir(dir.filePath("stale")).filePath("kcy.png")), ink), 0);

    // A folder that cannot be made: a failed write, status 4 like a failed --save.
    QFile blocker(dir.filePath("file"));
    // An empty file takes the place of the parent folder, so "file/sub" cannot be created whatever
    // the user's permissions.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    r = runChecker({"--data-folder", data, "--pictures", dir.filePath("file/sub")});
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_TRUE(r.err.contains("--pictures")) << r.err.toStdString();
}

}  // namespace
}  // namespace stavrex
