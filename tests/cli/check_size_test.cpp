// stavrex-check --size: the search of the section table, run as a process over the
// small table of tests/fixtures/sizing (its answers are worked in
// tests/files/section_file_test.cpp).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdlib>

#include "../support/json_schema.h"

namespace {

QString env(const char* name) { return QString::fromLocal8Bit(std::getenv(name) ? std::getenv(name) : ""); }

struct SizeRun {
    int exitCode = -1;
    QString out, err;
    QByteArray bytes;
    QJsonObject json() const { return stavrex::test::checkerJson(bytes).object(); }
};

// The shipped materials and setup with the fixture's table of sections.
class CheckSize : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        for (const char* name : {"EC5Material.csv", "Stavrexsetup.csv"})
            ASSERT_TRUE(QFile::copy(env("STAVREX_BUILD_SHARE") + "/" + name, dir.filePath(name)));
        ASSERT_TRUE(QFile::copy(env("STAVREX_FIXTURES") + "/sizing/sections.csv", dir.filePath("EC5Sections.csv")));
    }
    SizeRun run(const QStringList& args) {
        QProcess p;
        p.start(env("STAVREX_BIN_DIR") + "/stavrex-check", QStringList{"--data-folder", dir.path()} + args);
        SizeRun r;
        if (!p.waitForFinished(30000)) return r;
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.bytes = p.readAllStandardOutput();
        r.out = QString::fromUtf8(r.bytes);
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }
    QTemporaryDir dir;
};

// C20, 3 m, N 30 kN as in the fixture test; My 0.
const QStringList kColumn = {"--size", "--Ly", "3", "--Lz", "3", "--N", "30", "--My", "0"};

QStringList sectionsOf(const QJsonArray& sizes) {
    QStringList t;
    for (const QJsonValue& v : sizes) {
        const QJsonObject o = v.toObject();
        t << o["material"].toString() + " " +
                 (o["section"].toString() == "circle"
                      ? "d" + QString::number(o["d"].toDouble())
                      : QString::number(o["b"].toDouble()) + "x" + QString::number(o["h"].toDouble()));
    }
    return t;
}

TEST_F(CheckSize, ListsTheLightestPassingSectionsAsTextAndJson) {
    const SizeRun text = run(kColumn);
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    EXPECT_TRUE(text.out.contains(QRegularExpression("1  C20 +130 x 180 +7\\.722   6\\.3 top +0\\.906")))
        << text.out.toStdString();
    EXPECT_TRUE(text.out.contains("(5 of 5)"));
    EXPECT_TRUE(text.out.contains("Result: OK, the lightest section that passes is C20 130 x 180"));
    // The two lines of the fixture that are not sections are warned of, not fatal.
    EXPECT_TRUE(text.err.contains("line 12: not a section")) << text.err.toStdString();

    const SizeRun j = run(kColumn + QStringList{"--json", "--size-count", "4"});
    ASSERT_EQ(j.exitCode, 0) << j.err.toStdString();
    const QJsonObject o = j.json();
    const QJsonArray sizes = o["sizes"].toArray();
    EXPECT_EQ(sectionsOf(sizes), (QStringList{"C20 130x180", "C20 120x195", "C20 145x170", "C20 d180"}));
    const QJsonObject first = sizes[0].toObject();
    EXPECT_NEAR(first["mass_per_m"].toDouble(), 7.722, 1e-4);
    EXPECT_EQ(first["governing"].toString(), "6.3 top");
    EXPECT_NEAR(first["Uf"].toDouble(), 0.906, 5e-4);
    EXPECT_TRUE(first["d"].isNull());
    EXPECT_TRUE(first["resistance_minutes"].isNull());
    EXPECT_TRUE(sizes[3].toObject()["b"].isNull());
    const QJsonObject search = o["size_search"].toObject();
    EXPECT_EQ(search["candidates"].toInt(), 8);  // 220 x 95 (b > h) and the glulam row are not
    EXPECT_EQ(search["passing"].toInt(), 5);
    EXPECT_TRUE(search["best_failing"].isNull());
    // The column as given is the one reported beside the list.
    EXPECT_EQ(o["inputs"].toObject()["b"].toDouble(), 90);
}

// The banner names the checks the search made: no bearing for a column in tension, shear
// where a shear force is given, lateral torsional buckling unless switched off.
TEST_F(CheckSize, TheBannerNamesOnlyTheChecksMade) {
    const SizeRun tension = run(kColumn + QStringList{"--N", "-20", "--Vz", "3"});
    ASSERT_EQ(tension.exitCode, 0) << tension.err.toStdString();
    EXPECT_TRUE(tension.out.contains("each for member, lateral torsional buckling of rectangles, shear\n"))
        << tension.out.toStdString();
    const SizeRun plain = run(kColumn + QStringList{"--ltb", "off"});
    EXPECT_TRUE(plain.out.contains("each for member, bearing at top and base\n")) << plain.out.toStdString();
}

// N 25 kN: 95 x 195 and 145 x 145 now pass the bearing (0.954, 0.840); GL30C 90 x 225
// (390 kg/m3: 7.898 kg/m) bears on the C20 top and base: 25000 / 20250 / 1.415 = 0.872.
TEST_F(CheckSize, MoreMaterialsWidenTheSearch) {
    const SizeRun r = run(
        {"--size", "--Ly", "3", "--Lz", "3", "--N", "25", "--My", "0", "--size-materials", " gl30c ,C20", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject o = r.json();
    EXPECT_EQ(sectionsOf(o["sizes"].toArray()),
              (QStringList{"C20 95x195", "C20 145x145", "C20 130x180", "C20 120x195", "GL30C 90x225", "C20 145x170",
                           "C20 d180", "C20 170x170"}));
    EXPECT_NEAR(o["sizes"].toArray()[4].toObject()["Uf"].toDouble(), 0.872, 5e-4);
    EXPECT_EQ(o["size_search"].toObject()["materials"].toArray(), (QJsonArray{"C20", "GL30C"}));
}

// R35: the two sizes of 7.722 kg/m fail only in fire; 145 x 170 is the lightest that
// passes, with a fire resistance of 40 minutes.
TEST_F(CheckSize, FireCountsAndGivesTheResistance) {
    const SizeRun r = run(kColumn + QStringList{"--fire", "35", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonArray sizes = r.json()["sizes"].toArray();
    EXPECT_EQ(sectionsOf(sizes), (QStringList{"C20 145x170", "C20 d180", "C20 170x170"}));
    EXPECT_EQ(sizes[0].toObject()["resistance_minutes"].toInt(), 40);
    const SizeRun text = run(kColumn + QStringList{"--fire", "35"});
    EXPECT_TRUE(text.out.contains(QRegularExpression("145 x 170 .* 0\\.860  R40"))) << text.out.toStdString();
}

// Ten times the load: nothing passes (status 1), the best failing section is shown.
TEST_F(CheckSize, NothingPassesShowsTheBestFailing) {
    const SizeRun r = run({"--size", "--Ly", "3", "--Lz", "3", "--N", "300", "--My", "0", "--json"});
    EXPECT_EQ(r.exitCode, 1);
    const QJsonObject o = r.json();
    EXPECT_TRUE(o["sizes"].toArray().isEmpty());
    const QJsonObject best = o["size_search"].toObject()["best_failing"].toObject();
    EXPECT_EQ(best["b"].toDouble(), 170);
    EXPECT_NEAR(best["Uf"].toDouble(), 7.334, 2e-3);
    const SizeRun text = run({"--size", "--Ly", "3", "--Lz", "3", "--N", "300", "--My", "0"});
    EXPECT_EQ(text.exitCode, 1);
    EXPECT_TRUE(
        text.out.contains("No section of the table passes. The best failing one:\n  C20 170 x 170, 9.537 kg/m, "
                          "governing 6.3 top Uf = 7.334"))
        << text.out.toStdString();
    EXPECT_TRUE(text.out.contains("Result: NOT OK, no section passes"));
}

TEST_F(CheckSize, RefusesWhatItCannotDo) {
    struct Case {
        QStringList args;
        int status;
        const char* message;
    } cases[] = {
        {{"--size", "--size-materials", "C24,GL99"},
         2,
         "--size-materials GL99: unknown material; known materials: C14"},
        {{"--size", "--size-count", "0"}, 2, "--size-count 0: accepted values are 1..1000"},
        {{"--size", "--size-count", "ten"}, 2, "--size-count ten: accepted values are 1..1000"},
        {{"--size-count", "3"}, 2, "--size-count: only with --size"},
        {{"--size-materials", "C24"}, 2, "--size-materials: only with --size"},
        {{"--size", "--pdf", "x.pdf"}, 2, "--pdf: not with --size"},
        {{"--size", "a.stvx", "b.stvx"}, 2, "--size: searches for one column"},
        // The table holds no K-bjelke section: nothing could be checked.
        {{"--size", "--material", "K-bjelke"}, 3, "--size: no section of the table could be checked"},
    };
    for (const Case& c : cases) {
        const SizeRun r = run(c.args);
        EXPECT_EQ(r.exitCode, c.status) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.message)) << c.args.join(' ').toStdString() << ": " << r.err.toStdString();
    }
    // A data folder without a table of sections falls back on the shipped one.
    QFile::remove(dir.filePath("EC5Sections.csv"));
    const SizeRun shipped = run({"--size", "--json"});
    EXPECT_EQ(shipped.exitCode, 0) << shipped.err.toStdString();
    EXPECT_TRUE(shipped.json()["size_search"].toObject()["sections"].toString().startsWith(env("STAVREX_BUILD_SHARE")));
}

}  // namespace
