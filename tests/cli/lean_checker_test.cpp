// stavrex-check loads QtCore and not QtGui or the widgets for everything but the
// pictures and the report, which it hands to stavrex-check-render: what the two print
// and their exit statuses are the same for every command line.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

struct ProcessRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

QString env(const char* name) { return QString::fromLocal8Bit(std::getenv(name) ? std::getenv(name) : ""); }
QString leanChecker() { return env("STAVREX_BIN_DIR") + "/stavrex-check"; }
QString drawingChecker() { return env("STAVREX_BIN_DIR") + "/../libexec/stavrex/stavrex-check-render"; }

ProcessRun run(const QString& program, const QStringList& args, const QString& workDir,
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(environment);
    p.setWorkingDirectory(workDir);
    p.start(program, QStringList{"--data-folder", env("STAVREX_BUILD_SHARE")} + args);
    p.closeWriteChannel();
    ProcessRun r;
    if (!p.waitForFinished(60000)) return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The shared libraries the dynamic loader maps for a run (LD_DEBUG=files, which also
// names those opened later with dlopen, such as Qt's plugins).
QStringList mappedLibraries(const QString& program, const QStringList& args, const QString& workDir) {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("LD_DEBUG", "files");
    const ProcessRun r = run(program, args, workDir, e);
    QStringList libraries;
    const QRegularExpression file(QStringLiteral(
        "\\bfile=(\\S+)\\s+\\[\\d+\\];\\s+needed by|\\bfile=(\\S+)\\s+\\[\\d+\\];\\s+dynamically loaded"));
    for (const QString& line : QString::fromLocal8Bit(r.err).split('\n')) {
        const QRegularExpressionMatch m = file.match(line);
        if (m.hasMatch()) libraries << (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1));
    }
    return libraries;
}

bool maps(const QStringList& libraries, const char* name) {
    for (const QString& l : libraries)
        if (l.contains(QLatin1String(name))) return true;
    return false;
}

class LeanChecker : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        QFile table(dir_.filePath("columns.csv"));
        ASSERT_TRUE(table.open(QIODevice::WriteOnly));
        table.write("material;b;h;N;My\nC24;90;135;5;1\nGL30c;140;270;80;6\n");
    }
    QTemporaryDir dir_;
};

// Every run that draws nothing: the plain check, JSON, a section search, a batch, a save.
TEST_F(LeanChecker, RunsThatDrawNothingMapQtCoreButNotQtGuiNorTheWidgets) {
    const QList<QStringList> runs = {{},
                                     {"--json"},
                                     {"--size", "--N", "40", "--size-count", "2"},
                                     {"--batch", "columns.csv"},
                                     {"--b", "115", "--save", "column.stvx"}};
    for (const QStringList& args : runs) {
        const QStringList libraries = mappedLibraries(leanChecker(), args, dir_.path());
        const std::string what = args.join(' ').toStdString() + ": " + libraries.join(' ').toStdString();
        EXPECT_TRUE(maps(libraries, "libQt6Core.so")) << what;
        EXPECT_FALSE(maps(libraries, "libQt6Gui.so")) << what;
        EXPECT_FALSE(maps(libraries, "libQt6Widgets.so")) << what;
        EXPECT_FALSE(maps(libraries, "libQt6Svg.so")) << what;
        EXPECT_FALSE(maps(libraries, "libQt6PrintSupport.so")) << what;
    }
    // The report, through the drawing checker, does load them: the look above would see them.
    const QStringList drawn = mappedLibraries(leanChecker(), {"--pdf", "report.pdf"}, dir_.path());
    EXPECT_TRUE(maps(drawn, "libQt6Gui.so")) << drawn.join(' ').toStdString();
    EXPECT_TRUE(readAll(dir_.filePath("report.pdf")).startsWith("%PDF-"));
}

// The same standard output, standard error and exit status from both programs, and the
// same files: the hand-over is invisible, and so is a refusal before it.
TEST_F(LeanChecker, EveryCommandLineGivesWhatTheDrawingCheckerGives) {
    const QList<QStringList> runs = {
        {},
        {"--json", "--section", "circle", "--d", "200"},
        {"--b", "200", "--h", "100"},                  // refused by the recalculation: 3
        {"--N", "400"},                                // a check fails: 1
        {"--bogus"},                                   // usage: 2
        {"--pdf"},                                     // an option without its value
        {"--pdf", "r.pdf", "--batch", "columns.csv"},  // refused after the hand-over
        {"--pdf", "-", "--json"},
        {"--pictures", "-"},
        {"--pdf", "r.pdf", "a.stvx", "b.stvx"},
        {"--pdf", "missing/r.pdf"},                      // the file cannot be written: 4
        {"--pictures", "columns.csv"},                   // not a folder: 4
        {"--b", "200", "--h", "100", "--pdf", "r.pdf"},  // no report of an unchecked column: 3
        {"--help"},
        {"--version"},
        {"--size", "--N", "40", "--size-count", "3", "--json"},
        {"--batch", "columns.csv", "--jobs", "2"},
        {"--load-case", "G:20:0:0", "--load-case", "snow:5:1:0"},
        {"--save", "-", "--b", "115"},
    };
    for (const QStringList& args : runs) {
        const ProcessRun lean = run(leanChecker(), args, dir_.path());
        const ProcessRun drawing = run(drawingChecker(), args, dir_.path());
        const std::string what = args.join(' ').toStdString();
        EXPECT_NE(lean.exitCode, -1) << what;
        EXPECT_EQ(lean.exitCode, drawing.exitCode) << what;
        EXPECT_EQ(lean.out, drawing.out) << what;
        EXPECT_EQ(lean.err, drawing.err) << what;
    }
    // The pictures of the hand-over are those the drawing checker makes itself.
    ASSERT_EQ(run(leanChecker(), {"--Ly", "3", "--pictures", "lean"}, dir_.path()).exitCode, 0);
    ASSERT_EQ(run(drawingChecker(), {"--Ly", "3", "--pictures", "drawn"}, dir_.path()).exitCode, 0);
    const QStringList pictures = QDir(dir_.filePath("drawn")).entryList({"*.png"}, QDir::Files);
    EXPECT_EQ(pictures.size(), 5);
    EXPECT_EQ(QDir(dir_.filePath("lean")).entryList({"*.png"}, QDir::Files), pictures);
    for (const QString& name : pictures)
        EXPECT_EQ(readAll(dir_.filePath("lean/" + name)), readAll(dir_.filePath("drawn/" + name)))
            << name.toStdString();
}

// A checker whose drawing checker is not beside it checks as before and says, for the
// pictures or the report, which program is missing, with the status of an unwritten file.
TEST_F(LeanChecker, WithoutTheDrawingCheckerTheReportIsRefusedWithTheReason) {
    const QString bin = dir_.filePath("alone/bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    ASSERT_TRUE(QFile::copy(leanChecker(), bin + "/stavrex-check"));
    const ProcessRun plain = run(bin + "/stavrex-check", {"--json"}, dir_.path());
    EXPECT_EQ(plain.exitCode, 0) << plain.err.constData();
    EXPECT_EQ(plain.out, run(leanChecker(), {"--json"}, dir_.path()).out);

    for (const char* option : {"--pdf", "--pictures"}) {
        const ProcessRun r = run(bin + "/stavrex-check", {option, "out"}, dir_.path());
        EXPECT_EQ(r.exitCode, 4) << option;
        EXPECT_TRUE(r.out.isEmpty()) << option;
        const QString err = QString::fromLocal8Bit(r.err);
        EXPECT_TRUE(err.startsWith(QStringLiteral("stavrex-check: ") + option + ": ")) << err.toStdString();
        const QString expected =
            QDir::cleanPath(QDir(bin).canonicalPath() + "/../libexec/stavrex/stavrex-check-render");
        EXPECT_TRUE(err.contains(expected + ", which could not be started: ")) << err.toStdString();
        EXPECT_FALSE(QFile::exists(dir_.filePath("out"))) << option;
    }
}

}  // namespace
