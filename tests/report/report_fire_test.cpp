// Report page 2, the fire design: exported to PDF and read back with pdftotext, in
// both languages, for a column that stands its time, one that burns through and
// one whose material the fire rules do not cover.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QDir>
#include <QFileInfo>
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

enum class Column { StandsR60, BurnsThrough, KBjelke, Circle };

// 190 x 290 mm C20 with its top face protected (R60 holds); the default 90 x 135
// (d_ef = 55 mm at 60 minutes burns it through); or a K-bjelke, not covered.
DesignState fireColumn(const char* language, Column column) {
    DesignState s = shippedDefaultProject(language);
    s.fire.fireOn = kTrue;
    s.fire.t_fire = 60;
    if (column == Column::StandsR60) {
        s.b = 190;
        s.h = 290;
        s.N = 60;
        s.My = 8;
        s.fire.exposedTop = kFalse;
    }
    if (column == Column::Circle) {
        s.sectionType = "Tube";
        s.d = 260;
        s.N = 60;
    }
    if (column == Column::KBjelke) {
        const int k = [&] {
            for (int i = 0; i <= s.matLast; ++i)
                if (s.materials[static_cast<std::size_t>(i)].Type == "K") return i;
            return -1;
        }();
        EXPECT_GE(k, 0) << "the shipped materials hold a K-bjelke";
        s.matCol = static_cast<int16_t>(k);
    }
    recalculate(s);
    EXPECT_TRUE(s.lastRecalc.ok());
    return s;
}

struct Case {
    const char* name;
    const char* language;
    Column column;
    std::vector<const char*> page2;  // texts of page 2 (whitespace simplified)
};

// The case's name in the test's name and in its parameter, the same on every run.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class FireReportPage : public ::testing::TestWithParam<Case> {};

TEST_P(FireReportPage, PrintsPageTwoOfTwoWithTheFireDesign) {
    const Case& c = GetParam();
    const DesignState s = fireColumn(c.language, c.column);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QString::fromLatin1(c.name) + ".pdf");
    const ReportOutcome out = ExportReportPdf(pdf, s, fixedContext());
    ASSERT_TRUE(out.ok) << out.error;
    // For looking at the page: STAVREX_SCREENSHOTS names a folder.
    const QString keep = QString::fromLocal8Bit(qgetenv("STAVREX_SCREENSHOTS"));
    if (!keep.isEmpty()) {
        QDir().mkpath(keep);
        QFile::remove(keep + "/" + QFileInfo(pdf).fileName());
        QFile::copy(pdf, keep + "/" + QFileInfo(pdf).fileName());
    }

    EXPECT_TRUE(runProgram("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+2\\n")));
    const QStringList pages = pdfText(pdf).split(QChar('\f'));
    ASSERT_GE(pages.size(), 2);
    const QString one = pages[0].simplified();
    const QString two = pages[1].simplified();
    // The same header on both pages, numbered 1 / 2 and 2 / 2.
    EXPECT_TRUE(one.contains(QRegularExpression("1\\s*/\\s*2"))) << one.left(400).toStdString();
    EXPECT_TRUE(two.contains(QRegularExpression("2\\s*/\\s*2"))) << two.left(400).toStdString();
    for (const QString& page : {one, two}) {
        EXPECT_TRUE(page.contains("Stavrex"));
        EXPECT_TRUE(page.contains("31.12.2026"));
    }
    EXPECT_FALSE(one.contains("7.0"));
    for (const char* expected : c.page2)
        EXPECT_TRUE(two.contains(QString::fromUtf8(expected))) << expected << "\n" << two.toStdString();
}

// Worked by hand: C20 is softwood of 330 kg/m3, beta_n = 0.8 mm/min; at 60 minutes
// d_char,n = 48 mm, k0 = 1, d_ef = 48 + 7 = 55 mm; 190 - 2 x 55 = 80, 290 - 1 x 55 = 235.
// k_fi = 1.25: f_c,0,d,fi = 1.25 x 19 = 23.75 MPa, E_fi = 1.25 x 6400 = 8000 MPa.
const std::vector<const char*> kStandsEng = {
    "7.0 Fire design", "d char,n = beta n x t = 0.80 x 60.0 = 48.0 mm",
    "d ef = d char,n + k0 x d0 = 48.0 + 1.00 x 7 = 55.0 mm", "b fi = b - n b x d ef = 190 - 2 x 55.0 = 80.0 mm",
    "h fi = h - n h x d ef = 290 - 1 x 55.0 = 235.0 mm", "= 23.75", "= 8000", "Exposed faces: bottom, left, right",
    "Column stability in fire:", "EC5, Eq.6.23", "EC5, Eq.6.24", "EC5, Eq.6.35", "Fire resistance R60: OK",
    "R achieved:",
    // The top face is protected: the centroid moves by 55 / 2 = 27.5 mm
    // in h, N d,fi = 0.6 x 60 = 36 kN carries 36 x 0.0275 = 0.99 kNm,
    // My d,fi = 0.6 x 8 + 0.99 = 5.79 kNm.
    "e y,fi = 27.5 mm, e z,fi = 0.0 mm", "N d,fi x e y,fi = 0.99 kNm", "My d,fi = 5.79 kNm"};
const std::vector<const char*> kStandsNor = {"7.0 Brannteknisk dimensjonering",
                                             "d ef = d char,n + k0 x d0 = 48.0 + 1.00 x 7 = 55.0 mm",
                                             "Brannpåkjente sider: bunn, venstre, høyre",
                                             "Knekking i brann:",
                                             "Brannmotstand R60: OK",
                                             "R oppnådd:",
                                             "Forskyvning av tyngdepunktet ved ensidig innbrenning: e y,fi = 27.5 mm",
                                             "(med i My d,fi og Mz d,fi)"};

INSTANTIATE_TEST_SUITE_P(
    Cases, FireReportPage,
    ::testing::Values(
        Case{"stands_eng", "Eng", Column::StandsR60, kStandsEng},
        Case{"stands_nor", "Nor", Column::StandsR60, kStandsNor},
        Case{"burnt_eng",
             "Eng",
             Column::BurnsThrough,
             {"b fi = b - n b x d ef = 90 - 2 x 55.0 = -20.0 mm",
              "The section has burnt through: every fire check fails.", "Fire resistance R60: NOT OK"}},
        Case{"burnt_nor", "Nor", Column::BurnsThrough, {"Tverrsnittet er gjennombrent", "Brannmotstand R60: IKKE OK"}},
        // d_fi = 260 - 2 x 55 = 150 mm; no lateral torsional buckling for a circle.
        Case{"circle_eng",
             "Eng",
             Column::Circle,
             {"d fi = d - 2 x d ef = 260 - 2 x 55.0 = 150.0 mm", "Exposed faces: all round",
              "No lateral torsional buckling in fire", "Fire resistance R60:"}},
        Case{"kbjelke_eng",
             "Eng",
             Column::KBjelke,
             {"The fire check was not made: K-bjelke is not covered by EN 1995-1-2", "R60: not checked"}},
        Case{"kbjelke_nor",
             "Nor",
             Column::KBjelke,
             {"Kontrollen i brann ble ikke utført: K-bjelke er ikke dekket av EN 1995-1-2", "R60: ikke kontrollert"}}),
    [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

TEST(FireReportPageCount, FireDesignOffKeepsOnePage) {
    DesignState s = shippedDefaultProject();
    EXPECT_EQ(ReportPageCount(s), 1);
    s.fire.fireOn = kTrue;
    EXPECT_EQ(ReportPageCount(s), 2);
}

}  // namespace
}  // namespace stavrex
