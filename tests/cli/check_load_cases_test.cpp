// stavrex-check with load cases and their EN 1990 combinations, run as a process.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdlib>

#include "../support/json_schema.h"

namespace {

struct CaseRun {
    int exitCode = -1;
    QByteArray out, err;
};

QString env(const char* name) { return QString::fromLocal8Bit(std::getenv(name) ? std::getenv(name) : ""); }

CaseRun check(const QStringList& args) {
    QProcess p;
    p.start(env("STAVREX_BIN_DIR") + "/stavrex-check", QStringList{"--data-folder", env("STAVREX_BUILD_SHARE")} + args);
    CaseRun r;
    if (!p.waitForFinished(30000)) return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

QJsonObject json(const CaseRun& r) { return stavrex::test::checkerJson(r.out).object(); }

// C24 140 x 140 mm, 3 m about both axes, standing on C24 sills with kc,90 = 1.5.
const QStringList kColumn = {
    "--material", "C24", "--material-top", "C24", "--material-base", "C24", "--b",         "140", "--h", "140",
    "--Ly",       "3",   "--Lz",           "3",   "--kc90-top",      "1.5", "--kc90-base", "1.5"};
const QStringList kTwoCases = {"--load-case", "G:20:0:0", "--load-case", "snow:5:0:0"};

// Permanent load alone governs through kmod 0.6, though it is not the largest load.
// Service class 1, C24: fc0k 21, fc90k 2.5 MPa, gamma_M 1.3; A = 19600 mm2.
//   1  1.35 G            N = 27.0 kN, permanent, kmod 0.6:  sigma = 1.37755 MPa,
//      fc90d = 0.6 x 2.5 / 1.3 = 1.15385, 6.3: 1.37755 / (1.5 x 1.15385) = 0.79592
//   3  1.35 G + 1.5 snow N = 34.5 kN, medium term, kmod 0.8: sigma = 1.76020 MPa,
//      fc90d = 1.53846, 6.3: 1.76020 / (1.5 x 1.53846) = 0.76276
// Buckling in combination 1 (the program takes pi as 3.14): lambda = 3000 / 40.415 = 74.23,
// lambda_rel = 74.23 / 3.14 x sqrt(21 / 7400) = 1.2593, k = 1.38894, kc = 0.50640,
// fc0d = 0.6 x 21 / 1.3 = 9.6923, 6.23 = 1.37755 / (0.50640 x 9.6923) = 0.28066.
TEST(CheckLoadCases, PermanentLoadAloneGovernsThroughKmod06) {
    const CaseRun r = check(kColumn + kTwoCases + QStringList{"--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    const QJsonObject o = json(r);
    const QJsonArray c = o["combinations"].toArray();
    ASSERT_EQ(c.size(), 4);
    struct Expected {
        const char* expression;
        double N;
        int loadClass;
        double kmod;
    };
    const Expected expected[] = {{"1.35 G", 27, 1, 0.6},
                                 {"1 G", 20, 1, 0.6},
                                 {"1.35 G + 1.5 snow", 34.5, 3, 0.8},
                                 {"1 G + 1.5 snow", 27.5, 3, 0.8}};
    for (int i = 0; i < 4; ++i) {
        const QJsonObject k = c[i].toObject();
        EXPECT_EQ(k["expression"].toString(), expected[i].expression) << i;
        EXPECT_EQ(k["rule"].toString(), "6.10") << i;
        EXPECT_FLOAT_EQ(static_cast<float>(k["N"].toDouble()), static_cast<float>(expected[i].N)) << i;
        EXPECT_EQ(k["loadDurationClass"].toInt(), expected[i].loadClass) << i;
        EXPECT_FLOAT_EQ(static_cast<float>(k["kmod"].toDouble()), static_cast<float>(expected[i].kmod)) << i;
        EXPECT_EQ(k["status"].toString(), "ok") << i;
        EXPECT_EQ(k["equation"].toString(), "6.3 top") << i;
    }
    EXPECT_NEAR(c[0].toObject()["Uf_max"].toDouble(), 0.79592, 5e-5);
    EXPECT_NEAR(c[2].toObject()["Uf_max"].toDouble(), 0.76276, 5e-5);
    EXPECT_EQ(o["governing"].toInt(), 0);
    // inputs and results are those of the governing combination.
    const QJsonObject in = o["inputs"].toObject();
    EXPECT_FLOAT_EQ(static_cast<float>(in["N"].toDouble()), 27.0f);
    EXPECT_EQ(in["loadDurationClass"].toInt(), 1);
    EXPECT_FLOAT_EQ(static_cast<float>(o["results"].toObject()["kmod"].toDouble()), 0.6f);
    EXPECT_NEAR(o["results"].toObject()["Uf_623"].toDouble(), 0.28066, 5e-5);
    EXPECT_NEAR(o["results"].toObject()["Uf_top"].toDouble(), 0.79592, 5e-5);
    // The load cases as checked.
    const QJsonObject lc = o["loadCases"].toObject();
    EXPECT_EQ(lc["combination"].toString(), "6.10");
    EXPECT_EQ(lc["gammaGsup"].toDouble(), 1.35);
    const QJsonArray rows = lc["rows"].toArray();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].toObject()["kind"].toString(), "snow");
    EXPECT_FLOAT_EQ(static_cast<float>(rows[1].toObject()["psi0"].toDouble()), 0.7f);
    EXPECT_EQ(rows[1].toObject()["loadDurationClass"].toInt(), 3);
    EXPECT_FALSE(o.contains("fireCombinations"));  // fire design is off

    // Without load cases the JSON has none of their keys.
    const QJsonObject plain = json(check(kColumn + QStringList{"--json"}));
    EXPECT_FALSE(plain.contains("combinations"));
    EXPECT_FALSE(plain.contains("governing"));
}

TEST(CheckLoadCases, ExitStatusIsTheGoverningCombinations) {
    // 1.5 times the loads: combination 1 gives 6.3 = 1.194, combination 3 1.144.
    const CaseRun r = check(kColumn + QStringList{"--load-case", "G:30:0:0", "--load-case", "snow:7.5:0:0", "--json"});
    EXPECT_EQ(r.exitCode, 1) << r.err.constData();
    const QJsonObject o = json(r);
    EXPECT_EQ(o["governing"].toInt(), 0);
    EXPECT_NEAR(o["combinations"].toArray()[0].toObject()["Uf_max"].toDouble(), 1.19388, 5e-5);
}

// 6.10a/6.10b, the accidental combinations in fire with psi2 or psi1, a class and a name
// of a row's own, and the decimal comma.
TEST(CheckLoadCases, PairOfExpressionsFireAndRowsOfTheirOwn) {
    const CaseRun r = check(kColumn + QStringList{"--load-case", "G:20:0:0", "--load-case", "snow:5:0:0:2:Sn\xC3\xB8",
                                                  "--combination", "6.10ab", "--fire", "30", "--json"});
    ASSERT_GE(r.exitCode, 0) << r.err.constData();
    const QJsonObject o = json(r);
    QStringList expressions;
    for (const QJsonValue& v : o["combinations"].toArray())
        expressions << v.toObject()["rule"].toString() + " " + v.toObject()["expression"].toString();
    // 1 G in 6.10b is the same as in 6.10a and is checked once; xi x 1.35 = 1.1475.
    EXPECT_EQ(expressions,
              (QStringList{"6.10a 1.35 G", "6.10a 1 G", "6.10a 1.35 G + 1.05 Sn\xC3\xB8", "6.10a 1 G + 1.05 Sn\xC3\xB8",
                           "6.10b 1.148 G", "6.10b 1.148 G + 1.5 Sn\xC3\xB8", "6.10b 1 G + 1.5 Sn\xC3\xB8"}));
    // The class of the row (long term) holds in every combination it is in.
    EXPECT_EQ(o["combinations"].toArray()[2].toObject()["loadDurationClass"].toInt(), 2);
    EXPECT_FLOAT_EQ(static_cast<float>(o["combinations"].toArray()[2].toObject()["kmod"].toDouble()), 0.7f);
    // In fire: G alone, and G + psi2 x snow (0.2 x 5 = 1 kN).
    QJsonArray fire = o["fireCombinations"].toArray();
    ASSERT_EQ(fire.size(), 2);
    EXPECT_EQ(fire[1].toObject()["expression"].toString(), "1 G + 0.2 Sn\xC3\xB8");
    EXPECT_FLOAT_EQ(static_cast<float>(fire[1].toObject()["N"].toDouble()), 21.0f);
    EXPECT_EQ(o["fireGoverning"].toInt(), 1);
    // psi1 for the leading action: 0.5 x 5 = 2.5 kN; a decimal comma in the loads.
    const QJsonObject psi1 = json(check(kColumn + QStringList{"--load-case", "G:20,0:0:0", "--load-case", "snow:5:0:0",
                                                              "--fire", "30", "--psi1-fire", "--json"}));
    fire = psi1["fireCombinations"].toArray();
    ASSERT_EQ(fire.size(), 2);
    EXPECT_EQ(fire[1].toObject()["expression"].toString(), "1 G + 0.5 snow");
    EXPECT_FLOAT_EQ(static_cast<float>(fire[1].toObject()["N"].toDouble()), 22.5f);
    EXPECT_TRUE(psi1["loadCases"].toObject()["psi1Fire"].toBool());
}

TEST(CheckLoadCases, TextTableAndTheSavedProject) {
    QTemporaryDir dir;
    const QString file = dir.filePath("cases.stvx");
    const CaseRun r = check(kColumn + kTwoCases + QStringList{"--combination", "6.10ab", "--save", file});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    const QString text = QString::fromUtf8(r.out);
    EXPECT_TRUE(text.contains("Load combinations (EN 1990 6.4.3.2), * governing")) << text.toStdString();
    EXPECT_TRUE(text.contains("  *  1  6.10a  1.35 G ")) << text.toStdString();
    EXPECT_TRUE(text.contains("of the governing combination 1")) << text.toStdString();
    EXPECT_TRUE(text.contains("snow (snow): N = 5.00 kN")) << text.toStdString();
    // The combination factors of the variable action, none of the permanent one.
    EXPECT_TRUE(text.contains("kNm, psi 0.70/0.50/0.20, class 3")) << text.toStdString();
    EXPECT_TRUE(text.contains("kNm, psi -, class 1")) << text.toStdString();
    EXPECT_FALSE(text.contains("0.0#")) << text.toStdString();
    // The project saved keeps its load cases: checked again, the same combinations.
    const QJsonObject back = json(check({"--json", file}));
    EXPECT_EQ(back["loadCases"].toObject()["combination"].toString(), "6.10ab");
    EXPECT_EQ(back["combinations"].toArray().size(), 7);
    EXPECT_EQ(back["governing"].toInt(), 0);
    // Options given with the project act on its load cases.
    const QJsonObject only610 = json(check({"--combination", "6.10", "--json", file}));
    EXPECT_EQ(only610["combinations"].toArray().size(), 4);
}

// The factors on actions come from the second setup file of the data folder; a field of
// it that cannot be read falls back to the shipped value, said on standard error.
TEST(CheckLoadCases, FactorsOnActionsComeFromTheSecondSetupFile) {
    QTemporaryDir dir;
    for (const char* name : {"EC5Material.csv", "Stavrexsetup.csv"})
        ASSERT_TRUE(QFile::copy(env("STAVREX_BUILD_SHARE") + "/" + name, dir.filePath(name)));
    QFile actions(dir.filePath("Stavrexactions.csv"));
    ASSERT_TRUE(actions.open(QIODevice::WriteOnly));
    actions.write("FileName:;Stavrexactions;;\r\ngam_Gsup;gam_Ginf;gam_Q;xi;combination;\r\n1,2;1;1.5;9;6.10ab;\r\n");
    actions.close();
    const CaseRun r = check(kColumn + kTwoCases + QStringList{"--data-folder", dir.path(), "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_TRUE(r.err.contains(
        "Stavrexactions.csv: line 3: xi: \"9\" is not a reduction factor from 0.5 to 1; 0.85 is used instead"))
        << r.err.constData();
    const QJsonObject lc = json(r)["loadCases"].toObject();
    EXPECT_FLOAT_EQ(static_cast<float>(lc["gammaGsup"].toDouble()), 1.2f);
    EXPECT_FLOAT_EQ(static_cast<float>(lc["xi"].toDouble()), 0.85f);
    EXPECT_EQ(lc["combination"].toString(), "6.10ab");
    EXPECT_EQ(json(r)["combinations"].toArray()[0].toObject()["expression"].toString(), "1.2 G");
}

// Cases of one kind without a NAME are numbered (B, B2, B3) as the window numbers them;
// a NAME given stays, also a repeated one.
TEST(CheckLoadCases, CasesOfOneKindAreNumbered) {
    const CaseRun r = check(kColumn + QStringList{"--json", "--load-case", "G:20:0:0", "--load-case", "B:5:0:0",
                                                  "--load-case", "B:3:0:0", "--load-case", "B:1:0:0:3:roof",
                                                  "--load-case", "B:1:0:0::roof", "--load-case", "B:1:0:0:3: "});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    QStringList names;
    for (const QJsonValue& row : json(r)["loadCases"].toObject()["rows"].toArray())
        names << row.toObject()["name"].toString();
    EXPECT_EQ(names, (QStringList{"G", "B", "B2", "roof", "roof", "B3"}));
    QStringList expressions;
    for (const QJsonValue& c : json(r)["combinations"].toArray()) expressions << c.toObject()["expression"].toString();
    EXPECT_FALSE(expressions.filter("1.5 B2").isEmpty()) << expressions.join(" | ").toStdString();
    EXPECT_EQ(expressions.removeDuplicates(), 0) << "combinations that read alike";
}

// Long names widen the table's combination column: the columns after it stay aligned.
TEST(CheckLoadCases, LongNamesKeepTheTableAligned) {
    const CaseRun r = check(kColumn + QStringList{"--load-case", "G:20:0.5:0:1:self-weight-of-roof", "--load-case",
                                                  "B:8:0.2:0:3:offices-floor-two", "--load-case",
                                                  "wind:2:1.5:0.3:4:wind-from-the-west"});
    const QStringList lines = QString::fromUtf8(r.out).split('\n');
    const qsizetype header = lines.indexOf(QRegularExpression("^\\s+#\\s+Eq\\.\\s+Combination.*"));
    ASSERT_GE(header, 0) << r.out.constData();
    const qsizetype column = lines[header].indexOf("N kN") + 4;  // where the N column ends
    int rows = 0;
    for (qsizetype i = header + 1; i < lines.size() && !lines[i].trimmed().isEmpty(); ++i, ++rows) {
        const QRegularExpressionMatch m =
            QRegularExpression("\\d+\\.\\d\\d(?=\\s+\\d+\\.\\d\\d\\s+\\d+\\.\\d\\d\\s+\\d\\s)").match(lines[i]);
        ASSERT_TRUE(m.hasMatch()) << lines[i].toStdString();
        EXPECT_EQ(m.capturedEnd(), column) << lines[i].toStdString();
    }
    EXPECT_EQ(rows, 10);
}

// Shear, EN 1995-1-1 6.1.7 (6.13), through every door of the checker: the options, the JSON,
// a batch column, load cases by named fields and the project file. C24 90 x 135 (the
// default column), kmod 0.8: f_v,d = 0.8 x 4.0 / 1.3 = 2.4615 MPa; Vz 10 kN: tau = 1.5 x
// 10000 / (0.67 x 90 x 135) = 1.8426 MPa, Uf = 0.7486.
TEST(CheckLoadCases, ShearByOptionBatchNamedLoadCaseAndProjectFile) {
    QTemporaryDir dir;
    const CaseRun r = check({"--material", "C24", "--Vz", "10", "--Vy", "-2", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    const QJsonObject o = json(r);
    EXPECT_FLOAT_EQ(static_cast<float>(o["inputs"].toObject()["Vy"].toDouble()), 2.0f);  // by its size
    const QJsonObject res = o["results"].toObject();
    EXPECT_NEAR(res["fvd"].toDouble(), 2.461538, 1e-5);
    EXPECT_NEAR(res["kcr"].toDouble(), 0.67, 1e-6);
    EXPECT_NEAR(res["Uf_613_z"].toDouble(), 0.748572, 1e-5);
    EXPECT_NEAR(res["Uf_613_y"].toDouble(), 0.149714, 1e-5);  // 1.5 x 2000 / (0.67 x 135 x 90) / 2.4615
    QStringList equations;
    for (const auto& c : o["checks"].toArray()) equations << c.toObject()["equation"].toString();
    EXPECT_TRUE(equations.contains("6.13 z") && equations.contains("6.13 y")) << equations.join(',').toStdString();
    // Without shear: no shear check and the values null, as before.
    const QJsonObject none = json(check({"--material", "C24", "--json"}));
    EXPECT_TRUE(none["results"].toObject()["Uf_613_z"].isNull());
    for (const auto& c : none["checks"].toArray()) EXPECT_FALSE(c.toObject()["equation"].toString().startsWith("6.13"));

    // The batch: a column of the option's name, the Uf columns of the rows; empty without shear.
    const QString table = dir.filePath("shear.csv");
    {
        QFile t(table);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("material;Vz\nC24;10\nC24;\n");
    }
    const CaseRun batch = check({"--batch", table});
    const QList<QByteArray> lines = batch.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3) << batch.out.constData();
    const QList<QByteArray> head = lines[0].split(';');
    const int uf = static_cast<int>(head.indexOf("Uf_613_z"));
    ASSERT_GE(uf, 0) << lines[0].constData();
    EXPECT_NEAR(lines[1].split(';')[uf].toDouble(), 0.748572, 1e-5);
    EXPECT_TRUE(lines[2].split(';')[uf].isEmpty());

    // Load cases by named fields beside the positional form; V combined like the moments: the
    // combination 1.35 G + 1.5 roof gives Vz = 1.35 x 3 + 1.5 x 4 = 10.05 kN.
    const QString file = dir.filePath("shear.stvx");
    const QStringList cases = {"--load-case", "G:N=20:Vz=3", "--load-case", "snow:N=5:My=1,5:Vz=4:name=roof: north",
                               "--load-case", "wind:0:0:0"};
    const CaseRun lc = check(QStringList{"--material", "C24", "--json", "--save", file} + cases);
    ASSERT_TRUE(lc.exitCode == 0 || lc.exitCode == 1) << lc.err.constData();
    const QJsonObject l = json(lc);
    const QJsonArray rows = l["loadCases"].toObject()["rows"].toArray();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].toObject()["Vz"].toDouble(), 3);
    EXPECT_EQ(rows[1].toObject()["name"].toString(), "roof: north");
    EXPECT_EQ(rows[1].toObject()["My"].toDouble(), 1.5);
    EXPECT_EQ(rows[2].toObject()["Vz"].toDouble(), 0);
    bool found = false;
    for (const auto& c : l["combinations"].toArray()) {
        const QJsonObject k = c.toObject();
        if (k["expression"].toString() == "1.35 G + 1.5 roof: north") {
            found = true;
            EXPECT_FLOAT_EQ(static_cast<float>(k["Vz"].toDouble()), 10.05f);
        }
    }
    EXPECT_TRUE(found);
    // The project file keeps the shear forces of the load cases (its shear section).
    const QJsonObject back = json(check({"--json", file}));
    EXPECT_EQ(back["loadCases"].toObject()["rows"].toArray()[1].toObject()["Vz"].toDouble(), 4);
    EXPECT_EQ(back["combinations"], l["combinations"]);

    // And the design shear forces; a project without them is written as before (no section).
    const QString plain = dir.filePath("plain.stvx"), zero = dir.filePath("zero.stvx"),
                  sheared = dir.filePath("v.stvx");
    ASSERT_EQ(check({"--save", plain}).exitCode, 0);
    ASSERT_EQ(check({"--Vz", "0", "--save", zero}).exitCode, 0);
    ASSERT_EQ(check({"--Vz", "2.5", "--Vy", "1", "--save", sheared}).exitCode, 0);
    QFile a(plain), b(zero), c(sheared);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) && c.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
    EXPECT_EQ(c.size(), a.size() + 8 + 10);  // the section's head and Vy, Vz, count
    const QJsonObject v = json(check({"--json", sheared}));
    EXPECT_EQ(v["inputs"].toObject()["Vz"].toDouble(), 2.5);
    EXPECT_EQ(v["inputs"].toObject()["Vy"].toDouble(), 1);
    EXPECT_FALSE(v["results"].toObject()["Uf_613_z"].isNull());
}

TEST(CheckLoadCases, BadValuesAreRefusedNamingTheOption) {
    QTemporaryDir dir;
    const QString table = dir.filePath("t.csv");
    const QString header = dir.filePath("h.csv");
    {
        QFile t(table);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("b;h\n90;135\n");
        QFile h(header);
        ASSERT_TRUE(h.open(QIODevice::WriteOnly));
        h.write("b;load-case\n90;G:1:0:0\n");
    }
    QStringList nine;
    for (int i = 0; i < 9; ++i)
        nine << "--load-case"
             << "B:1:0:0";
    struct Case {
        QStringList args;
        const char* says;
    };
    const Case cases[] = {
        {{"--load-case", "X:1:0:0"}, "--load-case X:1:0:0: the kind \"X\" is not one of G, A, B"},
        {{"--load-case", "G:a:0:0"}, "--load-case G:a:0:0: N must be a number"},
        {{"--load-case", "G:1:0"}, "--load-case G:1:0: expected KIND:N:My:Mz[:CLASS][:NAME]"},
        {{"--load-case", "G:1:0:0:6"}, "CLASS must be a load-duration class 1..5"},
        {{"--load-case", "G:1:0:0:3:twenty-one-characters"}, "NAME must have 1 to 20 characters"},
        {{"--load-case", "G:1:0:2e6"}, "--load-case G:1:0:2e6: Mz is outside -1000000 to 1000000"},
        {{"--load-case", "G:N=1:Q=2"}, "the field \"Q\" is not one of N, My, Mz, Vy, Vz, class, name"},
        {{"--load-case", "G:N=1:N=2"}, "--load-case G:N=1:N=2: N is given twice"},
        {{"--load-case", "G:Vz=2e6"}, "--load-case G:Vz=2e6: Vz is outside -1000000 to 1000000"},
        {{"--load-case", "G:N=1:class=7"}, "class must be a load-duration class 1..5"},
        {{"--load-case", "G:1:0:0", "--Vz", "5"}, "--Vz 5: with load cases the design loads"},
        {nine, "--load-case B:1:0:0: at most 8 load cases"},
        {{"--load-case", "G:1:0:0", "--combination", "6.11"}, "--combination 6.11: accepted values are 6.10, 6.10ab"},
        {{"--combination", "6.10ab"}, "--combination 6.10ab: only with load cases"},
        {{"--psi1-fire"}, "--psi1-fire: only with load cases"},
        {{"--load-case", "G:1:0:0", "--psi1-fire"}, "--psi1-fire: fire design is off"},
        {{"--load-case", "G:1:0:0", "--N", "5"}, "--N 5: with load cases the design loads"},
        {{"--load-case", "G:1:0:0", "--load-duration", "2"}, "--load-duration 2: with load cases"},
        {{"--load-case", "G:1:0:0", "--fire", "30", "--eta-fi", "0.7"},
         "--eta-fi 0.7: with load cases the loads in fire"},
        {{"--batch", table, "--load-case", "G:1:0:0"}, "--load-case G:1:0:0: not with --batch"},
        {{"--batch", header}, "column \"load-case\": load cases are not part of a batch table"},
    };
    for (const Case& c : cases) {
        const CaseRun r = check(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.says)) << c.args.join(' ').toStdString() << ": " << r.err.constData();
        EXPECT_TRUE(r.out.isEmpty()) << c.args.join(' ').toStdString();
    }
}

}  // namespace

namespace {

// A copy of the shipped set under another name, with gamma_d 0.91 and snow as short term
// (test values, not an annex's), written into folder/codes/ or at path.
void writeOwnSet(const QString& path, const char* name) {
    QFile en(env("STAVREX_BUILD_SHARE") + "/EN.stvcode");
    ASSERT_TRUE(en.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(en.readAll());
    text.replace("name;EN (recommended values)", QString("name;") + name);
    text.replace("\ngamma_d;1\n", "\ngamma_d;0.91\n");
    text.replace("\nclass_snow;3\n", "\nclass_snow;4\n");
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text.toUtf8());
}

// The combinations of kTwoCases (G 20, snow 5 kN) with gamma_d = 0.91: 1.2285 G + 1.365 snow,
// snow short term from the set, unless --load-case gives the class itself.
TEST(CheckCodeSet, ASetByNameOrFileGivesItsFactorsAndIsNamedInTheJson) {
    QTemporaryDir dir;
    for (const char* name : {"EC5Material.csv", "Stavrexsetup.csv", "Stavrexactions.csv"})
        ASSERT_TRUE(QFile::copy(env("STAVREX_BUILD_SHARE") + "/" + name, dir.filePath(name)));
    ASSERT_TRUE(QDir(dir.path()).mkpath("codes"));
    writeOwnSet(dir.filePath("codes/own.stvcode"), "Own set");
    const QString file = dir.filePath("elsewhere.stvcode");
    writeOwnSet(file, "Set from a file");

    for (const QString& set : {QString("Own set"), file}) {
        const CaseRun r =
            check(kColumn + kTwoCases + QStringList{"--data-folder", dir.path(), "--code-set", set, "--json"});
        ASSERT_EQ(r.exitCode, 0) << r.err.constData();
        const QJsonObject j = json(r);
        const QJsonObject codeSet = j["inputs"].toObject()["codeSet"].toObject();
        EXPECT_EQ(codeSet["name"].toString(), set == file ? "Set from a file" : "Own set");
        EXPECT_FALSE(codeSet["modified"].toBool());
        EXPECT_FLOAT_EQ(static_cast<float>(codeSet["values"].toObject()["gamma_d"].toDouble()), 0.91f);
        const QJsonArray combinations = j["combinations"].toArray();
        ASSERT_EQ(combinations.size(), 4);
        EXPECT_EQ(combinations[2].toObject()["expression"].toString(), "1.229 G + 1.365 snow");
        EXPECT_EQ(combinations[2].toObject()["loadDurationClass"].toInt(), 4);
    }
    // A class given with the load case holds over the set's; a --gamma option makes it modified.
    const CaseRun r =
        check(kColumn + QStringList{"--load-case", "G:20:0:0", "--load-case", "snow:5:0:0:3", "--data-folder",
                                    dir.path(), "--code-set", "Own set", "--gamma-timber", "1.25", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_EQ(json(r)["combinations"].toArray()[2].toObject()["loadDurationClass"].toInt(), 3);
    EXPECT_TRUE(json(r)["inputs"].toObject()["codeSet"].toObject()["modified"].toBool());

    const CaseRun text =
        check(kColumn + kTwoCases +
              QStringList{"--data-folder", dir.path(), "--code-set", "Own set", "--gamma-timber", "1.25"});
    EXPECT_TRUE(text.out.contains("  Code set            Own set (modified), gamma_d 0.91\n")) << text.out.constData();

    const CaseRun unknown = check(kColumn + QStringList{"--data-folder", dir.path(), "--code-set", "NS-EN"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(
        unknown.err.contains("--code-set NS-EN: no code set has this name and no such file exists (sets: "
                             "\"EN (recommended values)\", \"Own set\")"))
        << unknown.err.constData();
    QFile bad(dir.filePath("bad.stvcode"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("name;x\n");
    bad.close();
    const CaseRun refused = check(kColumn + QStringList{"--code-set", dir.filePath("bad.stvcode")});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.err.contains("bad.stvcode: the key note is missing")) << refused.err.constData();
}

// A project saved with a set keeps it; checked where the set is missing, it says so and
// keeps the values it stored.
TEST(CheckCodeSet, AProjectCheckedWhereItsSetIsMissingSaysSo) {
    QTemporaryDir dir;
    for (const char* name : {"EC5Material.csv", "Stavrexsetup.csv", "Stavrexactions.csv"})
        ASSERT_TRUE(QFile::copy(env("STAVREX_BUILD_SHARE") + "/" + name, dir.filePath(name)));
    ASSERT_TRUE(QDir(dir.path()).mkpath("codes"));
    writeOwnSet(dir.filePath("codes/own.stvcode"), "Own set");
    const QString project = dir.filePath("column.stvx");
    CaseRun r = check(kColumn + kTwoCases +
                      QStringList{"--data-folder", dir.path(), "--code-set", "Own set", "--save", project, "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    const QJsonValue saved = json(r)["combinations"].toArray()[2].toObject()["N"];
    r = check({"--data-folder", dir.path(), project, "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_FALSE(r.err.contains("code set"));
    ASSERT_TRUE(QFile::remove(dir.filePath("codes/own.stvcode")));
    r = check({"--data-folder", dir.path(), project, "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_TRUE(
        r.err.contains("The code set \"Own set\" of this project is not among the code sets here; the values "
                       "stored in the project are in force."))
        << r.err.constData();
    EXPECT_EQ(json(r)["inputs"].toObject()["codeSet"].toObject()["name"].toString(), "Own set");
    EXPECT_EQ(json(r)["combinations"].toArray()[2].toObject()["N"], saved);
}

TEST(CheckCodeSet, ABatchColumnGivesEachRowItsSet) {
    QTemporaryDir dir;
    writeOwnSet(dir.filePath("own.stvcode"), "Own set");
    QFile table(dir.filePath("t.csv"));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    const QByteArray own = dir.filePath("own.stvcode").toUtf8();
    table.write("code-set;gamma-timber;N\n" + own + ";;20\nEN (recommended values);;20\n" + own + ";1.0;20\n");
    table.close();
    const CaseRun r = check({"--batch", dir.filePath("t.csv"), "--jobs", "1"});
    ASSERT_EQ(r.exitCode, 1) << r.err.constData() << r.out.constData();  // 20 kN is too much for the default column
    const QList<QByteArray> lines = r.out.split('\n');
    ASSERT_GE(lines.size(), 4);
    // Design loads as typed carry their factors already: gamma_d does not change them, and
    // the own set (with the recommended gamma_M) gives the same utilisation as EN.
    EXPECT_EQ(lines[1].split(';').mid(3), lines[2].split(';').mid(3)) << r.out.constData();
    EXPECT_NE(lines[3].split(';').mid(3), lines[1].split(';').mid(3)) << r.out.constData();
}

}  // namespace
