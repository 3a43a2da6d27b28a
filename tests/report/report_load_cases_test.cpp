// The report's load-cases page: exported to PDF and read back with pdftotext, in both
// languages, with and without fire design (then three pages, the fire design last as
// section 8), and a table too long for the page that keeps the governing combination.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "calc/load_cases.h"
#include "report/report_job.h"
#include "report_fixture.h"

namespace stavrex {
namespace {

using test::fixedContext;
using test::pdfText;
using test::runProgram;
using test::shippedDefaultProject;

// The pages of the report of s as pdftotext reads them (whitespace simplified).
QStringList exportedPages(const DesignState& s, const QString& name) {
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(name + ".pdf");
    const ReportOutcome out = ExportReportPdf(pdf, s, fixedContext());
    EXPECT_TRUE(out.ok) << out.error;
    const QString keep = QString::fromLocal8Bit(qgetenv("STAVREX_SCREENSHOTS"));
    if (!keep.isEmpty()) {
        QDir().mkpath(keep);
        QFile::remove(keep + "/" + QFileInfo(pdf).fileName());
        QFile::copy(pdf, keep + "/" + QFileInfo(pdf).fileName());
    }
    QStringList pages = pdfText(pdf).split(QChar('\f'));
    for (QString& p : pages) p = p.simplified();
    while (!pages.isEmpty() && pages.back().isEmpty()) pages.removeLast();
    return pages;
}

// 20 kN permanent and 5 kN wind on the default 90 x 135 mm C20 (kN, kNm): 1.35 G = 27 kN
// with kmod 0.6 governs over 1.35 G + 1.5 wind = 34.5 kN with kmod 0.9.
DesignState permanentAndWind(const char* language) {
    DesignState s = shippedDefaultProject(language);
    LoadCaseInputs& lc = s.loadCases;
    lc.count = 2;
    lc.rows[0] = makeLoadCase(ActionKind::Permanent, "G", 20, 0, 0);
    lc.rows[1] = makeLoadCase(ActionKind::Wind, "wind", 5, 0.5f, 0);
    SetUseLoadCases(s, true);
    recalculate(s);
    EXPECT_TRUE(s.lastRecalc.ok());
    return s;
}

TEST(LoadCasesReportPage, ListsTheCasesAndEveryCombinationWithTheGoverningOneMarked) {
    const DesignState s = permanentAndWind("Eng");
    ASSERT_NE(governingCombination(s), nullptr);
    const int governing = s.combinations->governing + 1;
    const QStringList pages = exportedPages(s, "load_cases_eng");
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QRegularExpression("1\\s*/\\s*2")));
    const QString two = pages[1];
    EXPECT_TRUE(two.contains(QRegularExpression("2\\s*/\\s*2"))) << two.left(300).toStdString();
    // Page 1 shows the governing combination's loads and class, and says whose they are.
    EXPECT_TRUE(pages[0].contains("27.00")) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("of combination %1 (7.0)").arg(governing))) << pages[0].toStdString();
    EXPECT_TRUE(two.contains(
        QStringLiteral("Governing combination %1 of %2: 1.35 G").arg(governing).arg(s.combinations->list.size())))
        << two.toStdString();
    for (const char* expected :
         {"7.0 Load cases and load combinations, EN 1990", "1 G permanent (G) 20.00 0.00 0.00 - - - Permanent",
          "2 wind wind 5.00 0.50 0.00 0.60 0.20 0.00 Short term",
          "gamma G,sup = 1.35, gamma G,inf = 1.00, gamma Q = 1.50, xi = 0.85", "Expression: 6.10",
          "Load combinations (EN 1990 6.4.3.2)", "1.35 G + 1.5 wind 6.10 34.50 0.75 0.00 Short term 0.90",
          "* the governing combination"})
        EXPECT_TRUE(two.contains(QString::fromUtf8(expected))) << expected << "\n" << two.toStdString();
    EXPECT_TRUE(two.contains(
        QRegularExpression(QStringLiteral("\\* ?%1 1.35 G 6.10 27.00 0.00 0.00 Permanent 0.60").arg(governing))))
        << two.toStdString();
    EXPECT_FALSE(two.contains("not listed"));
}

TEST(LoadCasesReportPage, NorwegianWithFireDesignOnThreePages) {
    DesignState s = permanentAndWind("Nor");
    s.fire.fireOn = kTrue;
    s.fire.t_fire = 15;
    recalculate(s);
    ASSERT_TRUE(s.lastRecalc.ok());
    const QStringList pages = exportedPages(s, "load_cases_fire_nor");
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[1].contains(QRegularExpression("2\\s*/\\s*3")));
    EXPECT_TRUE(pages[2].contains(QRegularExpression("3\\s*/\\s*3")));
    for (const char* expected :
         {"7.0 Lasttilfeller og lastkombinasjoner, EN 1990", "Korttidslast",
          "Brann (EN 1990 6.11b, dominerende last med psi2): ulykkeskombinasjon", "* dimensjonerende kombinasjon"})
        EXPECT_TRUE(pages[1].contains(QString::fromUtf8(expected))) << expected << "\n" << pages[1].toStdString();
    EXPECT_TRUE(pages[2].contains("8.0 Brannteknisk dimensjonering")) << pages[2].left(400).toStdString();
    EXPECT_TRUE(pages[2].contains("Laster i brann: ulykkeskombinasjon")) << pages[2].toStdString();
    EXPECT_FALSE(pages[2].contains("eta fi ="));
}

TEST(LoadCasesReportPage, ATableLongerThanThePageKeepsTheLargestUtilisations) {
    DesignState s = shippedDefaultProject("Eng");
    LoadCaseInputs& lc = s.loadCases;
    const ActionKind kinds[8] = {ActionKind::Permanent, ActionKind::ImposedA, ActionKind::ImposedC,
                                 ActionKind::ImposedE,  ActionKind::ImposedH, ActionKind::Snow,
                                 ActionKind::Wind,      ActionKind::Permanent};
    lc.count = 8;
    for (int i = 0; i < 8; ++i)
        lc.rows[static_cast<std::size_t>(i)] =
            makeLoadCase(kinds[i], "Q" + std::to_string(i + 1), 2.0f + i, 0.1f * i, 0);
    SetUseLoadCases(s, true);
    recalculate(s);
    ASSERT_TRUE(s.lastRecalc.ok());
    const int n = static_cast<int>(s.combinations->list.size());
    ASSERT_GT(n, 60);
    const QStringList pages = exportedPages(s, "load_cases_many");
    ASSERT_EQ(pages.size(), 2);
    const QRegularExpression left("; (\\d+) further combinations with smaller utilisations are not listed");
    const QRegularExpressionMatch m = left.match(pages[1]);
    ASSERT_TRUE(m.hasMatch()) << pages[1].toStdString();
    EXPECT_GT(m.captured(1).toInt(), 0);
    EXPECT_LT(m.captured(1).toInt(), n);
    EXPECT_TRUE(pages[1].contains(QRegularExpression(QStringLiteral("\\* ?%1 ").arg(s.combinations->governing + 1))));
    // The governing combination named once in full, though the table cuts long ones.
    const std::string full = describeCombination(*governingCombination(s), s.loadCases.rows.data(), s.loadCases.count);
    EXPECT_TRUE(pages[1].contains(QString::fromStdString(full))) << full << "\n" << pages[1].toStdString();
}

// Every text of the load-cases page stays within the page's frame (x 15 to 185 mm) in
// both languages, the longest kinds, classes and checks included.
TEST(LoadCasesReportPage, EveryColumnStaysWithinTheFrameInBothLanguages) {
    for (const char* language : {"Eng", "Nor"}) {
        DesignState s = shippedDefaultProject(language);
        LoadCaseInputs& lc = s.loadCases;
        lc.count = 5;
        lc.rows[0] = makeLoadCase(ActionKind::Permanent, "self-weight-of-roof", 20, 0.5f, 0);
        lc.rows[1] = makeLoadCase(ActionKind::Snow, "snow-on-long-roof", 10, 0, 0);
        lc.rows[2] = makeLoadCase(ActionKind::ImposedC, "congregation-hall", 8, 0.2f, 0);
        lc.rows[3] = makeLoadCase(ActionKind::ImposedE, "storage-in-the-loft", 4, 0.2f, 0);
        lc.rows[3].loadDurationClass = 5;  // the longest class name
        lc.rows[4] = makeLoadCase(ActionKind::Wind, "wind-from-the-west", 2, 1.5f, 0.3f);
        SetUseLoadCases(s, true);
        recalculate(s);
        ASSERT_TRUE(s.lastRecalc.ok());
        // The words as the PDF places them (pdftotext -bbox, in points); the frame's right
        // edge is 11 mm right of the start of the page cell's label ("Page:", "Side:"),
        // which stands 1 mm into the last 12 mm of the frame.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString pdf = dir.filePath("frame.pdf");
        ASSERT_TRUE(ExportReportPdf(pdf, s, fixedContext()).ok);
        QProcess bbox;
        bbox.start("pdftotext", {"-f", "2", "-l", "2", "-bbox", pdf, "-"});
        ASSERT_TRUE(bbox.waitForFinished(30000));
        const QString xml = QString::fromUtf8(bbox.readAllStandardOutput());
        const QRegularExpression word(
            "<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>");
        double frameRight = -1;
        std::vector<std::pair<double, QString>> words;
        for (auto it = word.globalMatch(xml); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (frameRight < 0 && (m.captured(3) == "Page:" || m.captured(3) == "Side:"))
                frameRight = m.captured(1).toDouble() + 11 * 72 / 25.4;
            words.emplace_back(m.captured(2).toDouble(), m.captured(3));
        }
        ASSERT_GT(frameRight, 0) << xml.left(600).toStdString();
        int texts = 0;
        for (const auto& [right, text] : words) {
            ++texts;
            EXPECT_LE(right, frameRight) << language << ": \"" << text.toStdString() << "\"";
        }
        EXPECT_GT(texts, 100) << language;
    }
}

}  // namespace
}  // namespace stavrex

namespace stavrex {
namespace {

// The code set on the report: named on page 1 (with "(modified)" once a value differs,
// and gamma 3 where it is not 1), gamma d on the load-cases page where it is not 1.
TEST(CodeSetReport, PageOneNamesTheSetAndTheLoadCasesPageGivesGammaD) {
    DesignState en = permanentAndWind("Eng");
    QStringList pages = exportedPages(en, "code-set-en");
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("Factors: EN (recommended values)")) << pages[0].toStdString();
    EXPECT_FALSE(pages[0].contains("(modified)"));
    EXPECT_FALSE(pages[1].contains("gamma d"));

    for (const char* language : {"Eng", "Nor"}) {
        DesignState s = shippedDefaultProject(language);
        CodeSet set = recommendedCodeSet();
        set.name = "NS-EN 1990/1995 NA, own set";
        set.gamma_d = 0.91f;
        set.gamma_3 = 1.05f;
        applyCodeSet(s, set);
        s.gam_lam = 1.2f;  // by hand
        LoadCaseInputs& lc = s.loadCases;
        lc.count = 2;
        lc.rows[0] = makeLoadCase(chosenCodeSet(s), ActionKind::Permanent, "G", 20, 0, 0);
        lc.rows[1] = makeLoadCase(chosenCodeSet(s), ActionKind::Wind, "wind", 5, 0.5f, 0);
        SetUseLoadCases(s, true);
        recalculate(s);
        ASSERT_TRUE(s.lastRecalc.ok());
        pages = exportedPages(s, QString("code-set-") + language);
        ASSERT_EQ(pages.size(), 2);
        const bool nor = std::string(language) == "Nor";
        EXPECT_TRUE(
            pages[0].contains(nor ? "Faktorer: NS-EN 1990/1995 NA, own set (endret); gm inkluderer gamma 3 = 1.05"
                                  : "Factors: NS-EN 1990/1995 NA, own set (modified); gm includes gamma 3 = 1.05"))
            << pages[0].toStdString();
        EXPECT_TRUE(pages[1].contains(nor ? "Faktor på alle dimensjonerende laster (kodesett): gamma d = 0.91"
                                          : "Factor on every design action (code set): gamma d = 0.91"))
            << pages[1].toStdString();
        EXPECT_TRUE(pages[1].contains("1.229 G")) << pages[1].toStdString();
    }
}

}  // namespace
}  // namespace stavrex
