// The report on paper: refusal of stale results, the PDF export read back with
// pdftotext, and failures reported rather than hidden.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "report/report_job.h"
#include "report_fixture.h"

namespace stavrex {
namespace {

using test::fixedContext;
using test::pdfText;
using test::runProgram;
using test::shippedDefaultProject;

TEST(ReportRefusal, StaleResultsAreRefusedWithTheFaultInTheCurrentLanguage) {
    DesignState s = shippedDefaultProject();
    EXPECT_FALSE(ReportRefusalText(s).has_value());

    s.b = 200;  // b > h
    recalculate(s);
    ASSERT_FALSE(s.lastRecalc.ok());
    const auto eng = ReportRefusalText(s);
    ASSERT_TRUE(eng.has_value());
    EXPECT_NE(eng->find(RecalcNoticeText(s.lastRecalc, false)), std::string::npos) << *eng;
    EXPECT_NE(eng->find("corrected first"), std::string::npos) << *eng;

    s.language = "Nor";
    const auto nor = ReportRefusalText(s);
    ASSERT_TRUE(nor.has_value());
    EXPECT_NE(nor->find(RecalcNoticeText(s.lastRecalc, true)), std::string::npos) << *nor;
    EXPECT_NE(nor->find("Rett inndataene først"), std::string::npos) << *nor;

    DesignState never;  // no recalculation yet
    EXPECT_TRUE(ReportRefusalText(never).has_value());
}

TEST(ReportContextTest, TimeIsOnA24HourClock) {
    const ReportContext ctx = MakeReportContext(QDateTime(QDate(2026, 12, 31), QTime(16, 5, 9)), ',', "notice");
    EXPECT_EQ(ctx.timeText, "16:05:09");
    EXPECT_FALSE(ctx.dateText.empty());
    EXPECT_EQ(ctx.decimalSeparator, ',');
    EXPECT_EQ(ctx.noticeLine, "notice");
}

TEST(ReportPdf, DefaultProjectExportsToOnePageWithAllSections) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("report.pdf");
    const DesignState s = shippedDefaultProject();
    const ReportOutcome out = ExportReportPdf(pdf, s, fixedContext());
    ASSERT_TRUE(out.ok) << out.error;

    const QString info = runProgram("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains("A4")) << info.toStdString();

    const QString text = pdfText(pdf);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_EQ(text.count(QChar('\f')), 1) << "one page";
    for (const char* expected :
         {"1.0 General data", "2.0 Profile", "3.0 Loadings and design stresses", "4.0 Column data",
          "5.0 Support pressure perpendicular against grain", "6.0 Stress and stability control", "EC5, Eq.6.23",
          "EC5, Eq.6.24", "EC5, Eq.6.3", "EC5, Eq.6.35", "Stavrex", "New File", "31.12.2026", "04:35:02"}) {
        EXPECT_TRUE(text.simplified().contains(QString::fromUtf8(expected))) << expected;
    }
    // The utilisations of the default project.
    EXPECT_TRUE(text.contains("0.42")) << text.toStdString();
    EXPECT_TRUE(text.contains("0.47")) << text.toStdString();
}

TEST(ReportPdf, NorwegianReportKeepsItsLetters) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("rapport.pdf");
    ASSERT_TRUE(ExportReportPdf(pdf, shippedDefaultProject("Nor"), fixedContext()).ok);
    const QString text = pdfText(pdf).simplified();
    for (const char* expected : {"4.0 Søyledata", "Beregning av søyler ifølge EC5", "Spennings- og stabilitetskontroll",
                                 "Ved bunnen av søylen"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }
}

TEST(ReportPdf, AFailedExportSaysWhyAndLeavesAnExistingFileAlone) {
    QTemporaryDir dir;
    // A folder that does not exist.
    const ReportOutcome missing =
        ExportReportPdf(dir.filePath("no/such/folder/r.pdf"), shippedDefaultProject(), fixedContext());
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.empty());

    // A drawing failure (material index outside the table) keeps the old file.
    const QString pdf = dir.filePath("old.pdf");
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    DesignState s = shippedDefaultProject();
    s.matTop = 500;
    const ReportOutcome bad = ExportReportPdf(pdf, s, fixedContext());
    EXPECT_FALSE(bad.ok);
    EXPECT_NE(bad.error.find("material index"), std::string::npos) << bad.error;
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old"));
}

TEST(ReportPdf, DefaultNameFollowsTheProjectFile) {
    DesignState s = shippedDefaultProject();
    EXPECT_EQ(DefaultPdfName(s), "New File.pdf");
    s.fileName = "/home/eng/jobs/Hall A.stvx";
    EXPECT_EQ(DefaultPdfName(s), "/home/eng/jobs/Hall A.pdf");
}

}  // namespace
}  // namespace stavrex
