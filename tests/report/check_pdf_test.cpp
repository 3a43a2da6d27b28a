// stavrex-check --pdf: the same report page from the command line.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "report_fixture.h"

namespace {

struct CheckerRun {
    int exitCode = -1;
    QString out, err;
};

CheckerRun checker(const QStringList& args) {
    QProcess p;
    const QString bin = QString::fromLocal8Bit(qgetenv("STAVREX_BIN_DIR")) + "/stavrex-check";
    QStringList all = {"--data-folder", QString::fromLocal8Bit(qgetenv("STAVREX_BUILD_SHARE"))};
    all += args;
    // As in a session without a runtime folder (a cron job, a container), where Qt
    // would note that XDG_RUNTIME_DIR is not set.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("XDG_RUNTIME_DIR");
    p.setProcessEnvironment(env);
    p.start(bin, all);
    CheckerRun r;
    if (!p.waitForFinished(60000)) return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

using stavrex::test::pdfText;

TEST(CheckPdf, WritesTheReportOfTheDefaultColumn) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("check.pdf");
    const CheckerRun r = checker({"--pdf", pdf, "--pictures", dir.filePath("pictures")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Nothing on standard error that is not the checker's own (Qt's notes included).
    EXPECT_EQ(r.err, "");
    const QString text = pdfText(pdf);
    EXPECT_EQ(text.count(QChar('\f')), 1);
    for (const char* expected :
         {"Calculation of columns according to EC5", "Version 1.3.0", "EC5, Eq.6.23", "0.42", "0.47"}) {
        EXPECT_TRUE(text.simplified().contains(expected)) << expected;
    }
}

TEST(CheckPdf, ARefusedColumnGetsNoReport) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("refused.pdf");
    const CheckerRun r = checker({"--b", "300", "--pdf", pdf});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_TRUE(r.err.contains("b > h")) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

// "-" is standard output: the PDF alone goes there, whole, and no file named "-" appears.
TEST(CheckPdf, DashWritesThePdfToStandardOutput) {
    QTemporaryDir dir;
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(QString::fromLocal8Bit(qgetenv("STAVREX_BIN_DIR")) + "/stavrex-check",
            {"--data-folder", QString::fromLocal8Bit(qgetenv("STAVREX_BUILD_SHARE")), "--pdf", "-"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    const QByteArray pdf = p.readAllStandardOutput();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("-")));
    QFile file(dir.filePath("out.pdf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    file.close();
    EXPECT_TRUE(pdfText(file.fileName()).simplified().contains("EC5, Eq.6.23"));

    // A refused column writes nothing there, and JSON cannot share it.
    CheckerRun r = checker({"--b", "300", "--pdf", "-"});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_TRUE(r.out.isEmpty());
    r = checker({"--json", "--pdf", "-"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.isEmpty());
}

}  // namespace
