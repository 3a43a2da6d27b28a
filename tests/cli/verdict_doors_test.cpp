// One column through every door of the checker (typed design loads, a load case, a
// project file, a batch row, a sizing proposal) gives the same checks and the same one
// verdict; a check that is not proven (fire included) never gives OK.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdlib>
#include <map>

#include "../support/json_schema.h"

namespace {

struct CheckRun {
    int exitCode = -1;
    QByteArray out, err;
};

QString env(const char* name) { return QString::fromLocal8Bit(std::getenv(name) ? std::getenv(name) : ""); }

CheckRun check(const QStringList& args, const QByteArray& input = {}) {
    QProcess p;
    p.start(env("STAVREX_BIN_DIR") + "/stavrex-check", QStringList{"--data-folder", env("STAVREX_BUILD_SHARE")} + args);
    if (!input.isEmpty()) p.write(input);
    p.closeWriteChannel();
    CheckRun r;
    if (!p.waitForFinished(30000)) return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

QJsonObject json(const CheckRun& r) { return stavrex::test::checkerJson(r.out).object(); }

// The text of a PDF's first page.
QByteArray firstPageText(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", "-f", "1", "-l", "1", pdf, "-"});
    return p.waitForFinished(30000) ? p.readAllStandardOutput() : QByteArray();
}

// The utilisation of each check of a --json answer, by its equation.
std::map<QString, double> checksOf(const QJsonObject& o) {
    std::map<QString, double> m;
    for (const auto& c : o["checks"].toArray()) m[c.toObject()["equation"].toString()] = c.toObject()["Uf"].toDouble();
    return m;
}

void expectSameChecks(const std::map<QString, double>& a, const std::map<QString, double>& b, const char* door) {
    ASSERT_EQ(a.size(), b.size()) << door;
    for (const auto& [eq, uf] : a) {
        ASSERT_TRUE(b.count(eq)) << door << " " << eq.toStdString();
        EXPECT_NEAR(b.at(eq), uf, 1e-6 * (1 + uf)) << door << " " << eq.toStdString();
    }
}

// C24 140 x 140 mm, 3 m, the bearing far from governing. With G = 50 kN and My = -1.7 kNm
// the governing combination 1.35 G gives N 67.5 kN and |My| 2.295 kNm: 6.23 = 1.15.
const QStringList kColumn = {"--material", "C24",  "--b", "140",        "--h", "140",         "--Ly",
                             "3",          "--Lz", "3",   "--kc90-top", "100", "--kc90-base", "100"};

TEST(VerdictDoors, TheSameColumnGivesTheSameChecksAndVerdictThroughEveryDoor) {
    const CheckRun typed =
        check(kColumn + QStringList{"--N", "67.5", "--My", "2.295", "--load-duration", "1", "--json"});
    ASSERT_EQ(typed.exitCode, 1) << typed.err.constData();
    const QJsonObject t = json(typed);
    EXPECT_EQ(t["verdict"].toString(), "NOT OK");
    const auto checks = checksOf(t);
    EXPECT_GT(checks.at("6.23"), 1.0);
    EXPECT_TRUE(checks.count("6.35"));

    // A typed moment of either sign.
    const CheckRun negative =
        check(kColumn + QStringList{"--N", "67.5", "--My", "-2.295", "--load-duration", "1", "--json"});
    EXPECT_EQ(negative.exitCode, 1);
    expectSameChecks(checks, checksOf(json(negative)), "typed negative");

    // One load case of either sign: the governing combination 1.35 G is the same column.
    for (const char* lc : {"G:50:-1.7:0", "G:50:1.7:0"}) {
        const CheckRun r = check(kColumn + QStringList{"--load-case", lc, "--json"});
        EXPECT_EQ(r.exitCode, 1) << lc;
        const QJsonObject o = json(r);
        EXPECT_EQ(o["verdict"].toString(), "NOT OK") << lc;
        expectSameChecks(checks, checksOf(o), lc);
        for (const auto& c : o["combinations"].toArray()) EXPECT_GE(c.toObject()["Uf_max"].toDouble(), 0.0) << lc;
    }

    // A project file saved from the typed column.
    QTemporaryDir dir;
    const QString file = dir.filePath("column.stvx");
    check(kColumn + QStringList{"--N", "67.5", "--My", "2.295", "--load-duration", "1", "--save", file});
    const CheckRun opened = check({file, "--json"});
    EXPECT_EQ(opened.exitCode, 1);
    EXPECT_EQ(json(opened)["verdict"].toString(), "NOT OK");
    expectSameChecks(checks, checksOf(json(opened)), "project file");

    // A batch row: its Uf columns and its verdict.
    const CheckRun batch = check({"--batch", "-"},
                                 "material;b;h;Ly;Lz;kc90-top;kc90-base;N;My;load-duration\n"
                                 "C24;140;140;3;3;100;100;67.5;-2.295;1\n");
    EXPECT_EQ(batch.exitCode, 1) << batch.err.constData();
    const QList<QByteArray> lines = batch.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2);
    const QList<QByteArray> head = lines[0].split(';'), row = lines[1].split(';');
    ASSERT_EQ(head.size(), row.size());
    std::map<QString, QString> cell;
    for (int i = 0; i < head.size(); ++i) cell[QString::fromUtf8(head[i])] = QString::fromUtf8(row[i]);
    EXPECT_EQ(cell["verdict"], "NOT OK");
    EXPECT_NEAR(cell["Uf_623"].toDouble(), checks.at("6.23"), 1e-6);
    EXPECT_NEAR(cell["Uf_635"].toDouble(), checks.at("6.35"), 1e-6);
}

// Sizing started from a circle checks every rectangle it offers with 6.35: each proposal
// passes when checked alone with the same governing Uf.
TEST(VerdictDoors, SizingFromACircleOffersOnlyRectanglesThatPassLateralTorsionalBuckling) {
    const QStringList column = {"--material", "GL24H", "--section", "circle", "--d", "300",  "--Ly",
                                "6",          "--Lz",  "6",         "--N",    "5",   "--My", "40"};
    const CheckRun sized = check(column + QStringList{"--size", "--json"});
    ASSERT_EQ(sized.exitCode, 0) << sized.err.constData();
    const QJsonArray sizes = json(sized)["sizes"].toArray();
    ASSERT_FALSE(sizes.isEmpty());
    int rectangles = 0;
    for (const auto& v : sizes) {
        const QJsonObject p = v.toObject();
        if (p["section"].toString() != "rect") continue;
        ++rectangles;
        const CheckRun alone =
            check(column + QStringList{"--section", "rect", "--b", QString::number(p["b"].toDouble()), "--h",
                                       QString::number(p["h"].toDouble()), "--json"});
        EXPECT_EQ(alone.exitCode, 0) << p["b"].toDouble() << " x " << p["h"].toDouble();
        const QJsonObject o = json(alone);
        EXPECT_EQ(o["verdict"].toString(), "OK");
        EXPECT_TRUE(checksOf(o).count("6.35"));
    }
    EXPECT_GT(rectangles, 0);
}

// The fire check that fails or was not made is never OK, in the exit status, the JSON,
// the text and page 1 of the report.
TEST(VerdictDoors, AFireCheckThatFailsOrWasNotMadeIsNeverOk) {
    const QStringList failing = {"--material", "GL24H", "--b",        "200",  "--h",         "200",  "--Ly",
                                 "3",          "--Lz",  "3",          "--N",  "60",          "--My", "2",
                                 "--fire",     "90",    "--kc90-top", "1.75", "--kc90-base", "1.75"};
    const CheckRun text = check(failing);
    EXPECT_EQ(text.exitCode, 1);
    EXPECT_TRUE(text.out.contains("Result: NOT OK, fire, EC5 Eq. 6.35 fire, Uf = 4.32 > 1.00")) << text.out.constData();
    const QJsonObject o = json(check(failing + QStringList{"--json"}));
    EXPECT_EQ(o["status"].toString(), "ok");
    EXPECT_EQ(o["verdict"].toString(), "NOT OK");

    QTemporaryDir dir;
    const QString pdf = dir.filePath("report.pdf");
    ASSERT_EQ(check(failing + QStringList{"--pdf", pdf}).exitCode, 1);
    const QByteArray page1 = firstPageText(pdf);
    EXPECT_FALSE(page1.contains("OK: every check has Uf")) << page1.constData();
    EXPECT_TRUE(page1.contains("NOT OK: fire, EC5 Eq. 6.35 fire, Uf = 4.32 > 1.00")) << page1.constData();

    // K-bjelke is not covered by EN 1995-1-2: not checked, with its reason in the JSON.
    const CheckRun k = check({"--material", "K-bjelke", "--fire", "30", "--json"});
    EXPECT_EQ(k.exitCode, 3);
    const QJsonObject ko = json(k);
    EXPECT_EQ(ko["verdict"].toString(), "not checked");
    EXPECT_NE(ko["reason"].toString().indexOf("K-bjelke"), -1);
    EXPECT_NE(ko["fire"].toObject()["reason"].toString().indexOf("K-bjelke"), -1);
    const QString kpdf = dir.filePath("k.pdf");
    check({"--material", "K-bjelke", "--fire", "30", "--pdf", kpdf});
    const QByteArray kpage1 = firstPageText(kpdf);
    EXPECT_FALSE(kpage1.contains("OK: every check")) << kpage1.constData();
    EXPECT_TRUE(kpage1.contains("NOT CHECKED")) << kpage1.constData();
}

// A combination in tension is checked by 6.17/6.18, never by the compression formulas.
// The combination 1 G + 1.5 wind, N = 20 - 45 = -25 kN, short term (kmod 0.9): sigma_t =
// 25000 / 19600 = 1.27551 MPa; C24 f_t,0,k 14.5 (EN 338:2016), kh_t = (150/140)^0.2 = 1.01389;
// ft0d = 0.9 x 14.5 x 1.01389 / 1.3 = 10.1779; 6.17 = 0.12532.
TEST(VerdictDoors, ACombinationInTensionIsCheckedInTension) {
    const CheckRun r = check(kColumn + QStringList{"--load-case", "G:20:0:0", "--load-case", "wind:-30:0:0", "--json"});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    const QJsonObject o = json(r);
    EXPECT_EQ(o["verdict"].toString(), "OK");
    int tension = 0;
    for (const auto& v : o["combinations"].toArray()) {
        const QJsonObject c = v.toObject();
        EXPECT_GE(c["Uf_max"].toDouble(), 0.0);
        if (c["N"].toDouble() >= 0) continue;
        ++tension;
        EXPECT_TRUE(c["equation"].toString() == "6.17" || c["equation"].toString() == "6.18");
        if (c["N"].toDouble() == -25) {
            EXPECT_NEAR(c["Uf_max"].toDouble(), 0.12532, 5e-5);
        }
    }
    EXPECT_EQ(tension, 2);
    // Typed as design loads, with the same class: the same 6.17.
    const QJsonObject typed =
        json(check(kColumn + QStringList{"--N", "-25", "--My", "0", "--load-duration", "4", "--json"}));
    EXPECT_NEAR(checksOf(typed).at("6.17"), 0.12532, 5e-5);
    EXPECT_EQ(checksOf(typed).count("6.3 top"), 0u);
}

// The manual's worked example of tension with bending (section 9.9): the default column,
// N = -20 kN, My = 1 kNm; C20 ft,0,k 11.5 MPa (EN 338:2016).
TEST(VerdictDoors, TheManualsTensionExample) {
    const CheckRun r = check({"--N", "-20", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    const QJsonObject o = json(r);
    const QJsonObject res = o["results"].toObject();
    EXPECT_NEAR(res["kh_t"].toDouble(), 1.0213, 1e-4);
    EXPECT_NEAR(res["ft0d"].toDouble(), 7.228, 1e-3);
    EXPECT_NEAR(res["sigma_t0d"].toDouble(), 1.646, 1e-3);
    EXPECT_NEAR(res["Uf_617"].toDouble(), 0.519, 1e-3);
    EXPECT_NEAR(res["Uf_618"].toDouble(), 0.431, 1e-3);
    EXPECT_NEAR(res["Uf_633"].toDouble(), 0.291, 1e-3);
    EXPECT_TRUE(res["Uf_top"].isNull());
    const auto checks = checksOf(o);
    EXPECT_EQ(checks.size(), 3u);  // 6.17, 6.18, 6.33
}

}  // namespace
