// Runs the built stavrex-check as a process and reads what it prints.
#include <gtest/gtest.h>

#include <QByteArray>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdlib>

#include "../support/json_schema.h"

namespace {

struct ProcessRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    QJsonObject json() const { return stavrex::test::checkerJson(out).object(); }
};

QString env(const char* name) { return QString::fromLocal8Bit(std::getenv(name) ? std::getenv(name) : ""); }

// Every run reads the shipped data unless a test gives its own folder.
ProcessRun check(QStringList args, const QString& dataFolder = env("STAVREX_BUILD_SHARE"),
                 const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    if (!dataFolder.isEmpty()) args = QStringList{"--data-folder", dataFolder} + args;
    QProcess p;
    p.setProcessEnvironment(environment);
    p.start(env("STAVREX_BIN_DIR") + "/stavrex-check", args);
    ProcessRun r;
    if (!p.waitForFinished(30000)) return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    // Whatever JSON the checker prints must fit the documented schema.
    if (args.contains("--json") && !r.out.isEmpty()) stavrex::test::checkerJson(r.out);
    if (args.contains("--jsonl"))
        for (const QByteArray& line : r.out.split('\n'))
            if (!line.isEmpty()) stavrex::test::checkerJson(line);
    return r;
}

// The lines of a --jsonl output, each parsed (and held to the schema by check()).
QList<QJsonObject> jsonLines(const QByteArray& out) {
    QList<QJsonObject> objects;
    EXPECT_TRUE(out.isEmpty() || out.endsWith('\n'));
    for (const QByteArray& line : out.split('\n')) {
        if (line.isEmpty()) continue;
        EXPECT_TRUE(line.startsWith('{') && line.endsWith('}')) << line.left(40).constData();
        objects << QJsonDocument::fromJson(line).object();
    }
    return objects;
}

QStringList equations(const QJsonObject& o) {
    QStringList e;
    for (const QJsonValue& v : o["checks"].toArray()) e << v.toObject()["equation"].toString();
    return e;
}

TEST(StavrexCheck, DefaultProjectAsJson) {
    const ProcessRun r = check({"--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    const QJsonObject o = r.json();
    EXPECT_EQ(o["status"].toString(), "ok");
    EXPECT_EQ(o["reason"].toString(), "");
    const QJsonObject in = o["inputs"].toObject();
    EXPECT_EQ(in["material"].toString(), "C20");
    EXPECT_EQ(in["b"].toDouble(), 90);
    const QJsonObject res = o["results"].toObject();
    EXPECT_NEAR(res["Uf_623"].toDouble(), 0.417, 0.0005);
    EXPECT_NEAR(res["Uf_624"].toDouble(), 0.474, 0.0005);
    EXPECT_NEAR(res["Uf_top"].toDouble(), 0.291, 0.0005);
    EXPECT_NEAR(res["Uf_635"].toDouble(), 0.355, 0.0005);
    EXPECT_EQ(res["A"].toDouble(), 12150);
    EXPECT_EQ(res["kmod"].toDouble(), 0.8);
    EXPECT_EQ(res["loadDurationText"].toString(), "Medium term");
    EXPECT_TRUE(res["Uf_619"].isNull());  // not selected for this column
    EXPECT_EQ(equations(o), (QStringList{"6.23", "6.24", "6.3 top", "6.3 base", "6.35"}));
    for (const QJsonValue& c : o["checks"].toArray()) EXPECT_TRUE(c.toObject()["ok"].toBool());
}

TEST(StavrexCheck, DefaultProjectAsTable) {
    const ProcessRun r = check({});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    const QString text = QString::fromUtf8(r.out);
    EXPECT_TRUE(text.contains(QRegularExpression("Eq\\. 6\\.23 .*Uf = 0\\.42  OK"))) << r.out.constData();
    EXPECT_TRUE(text.contains(QRegularExpression("Eq\\. 6\\.24 .*Uf = 0\\.47  OK")));
    EXPECT_TRUE(text.contains(QRegularExpression("Eq\\. 6\\.3 top .*Uf = 0\\.29  OK")));
    EXPECT_TRUE(text.contains(QRegularExpression("Eq\\. 6\\.3 base .*Uf = 0\\.29  OK")));
    EXPECT_TRUE(text.contains(QRegularExpression("Eq\\. 6\\.35 .*Uf = 0\\.36  OK")));
}

TEST(StavrexCheck, RefusedByTheGuardHNotBelowB) {
    const ProcessRun r = check({"--json", "--b", "200"});
    EXPECT_EQ(r.exitCode, 3);
    const QJsonObject o = r.json();
    EXPECT_EQ(o["status"].toString(), "refused");
    EXPECT_EQ(o["reason"].toString(), "guard 2: h >= b");
    EXPECT_TRUE(o["results"].toObject()["Uf_623"].isNull());
    EXPECT_TRUE(o["results"].toObject()["A"].isNull());
    EXPECT_TRUE(o["checks"].toArray().isEmpty());
    EXPECT_TRUE(r.err.contains("h >= b"));
    // The table names it too.
    const ProcessRun t = check({"--b", "200"});
    EXPECT_EQ(t.exitCode, 3);
    EXPECT_TRUE(t.out.contains("Not checked: refused by guard 2: h >= b"));
}

TEST(StavrexCheck, FaultNamesTheStep) {
    const ProcessRun r = check({"--json", "--lef-factor", "0", "--load-side", "tension"});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.json()["status"].toString(), "fault");
    EXPECT_EQ(r.json()["reason"].toString(), "step: kcrit");
}

TEST(StavrexCheck, SelectedChecksFollowTheColumn) {
    // Circle: no lateral torsional buckling, kcrit not computed.
    ProcessRun r = check({"--json", "--section", "circle"});
    ASSERT_EQ(r.exitCode, 0);
    QJsonObject res = r.json()["results"].toObject();
    EXPECT_EQ(res["A"].toDouble(), 11304);
    EXPECT_TRUE(res["kcrit"].isNull());
    EXPECT_TRUE(res["Uf_635"].isNull());
    EXPECT_EQ(equations(r.json()), (QStringList{"6.23", "6.24", "6.3 top", "6.3 base"}));

    // A short column: 6.19 and 6.20.
    r = check({"--json", "--Ly", "0.4", "--Lz=0,4"});
    ASSERT_EQ(r.exitCode, 0);
    res = r.json()["results"].toObject();
    EXPECT_TRUE(res["Uf_623"].isNull());
    EXPECT_FALSE(res["Uf_619"].isNull());
    EXPECT_EQ(equations(r.json()).mid(0, 2), (QStringList{"6.19", "6.20"}));

    // Lateral torsional buckling switched off: kcrit and 6.35 are null.
    r = check({"--json", "--ltb", "off"});
    res = r.json()["results"].toObject();
    EXPECT_TRUE(res["kcrit"].isNull());
    EXPECT_FALSE(equations(r.json()).contains("6.35"));
}

TEST(StavrexCheck, OptionsSetTheirInputs) {
    const ProcessRun r = check({"--json",  "--material",
                                "GL30C",   "--material-top",
                                "D70",     "--material-base",
                                "CE L40c", "--h",
                                "270",     "--b",
                                "115",     "--My",
                                "-3",      "--Mz",
                                "2",       "--case-y",
                                "3",       "--case-z",
                                "5",       "--Ly",
                                "3",       "--l-ltb",
                                "2.5",     "--load-duration",
                                "2",       "--service-class",
                                "3",       "--ksys",
                                "1.1",     "--gamma-glulam",
                                "1.15",    "--language",
                                "Nor",     "--kc90-top",
                                "1.5"});
    ASSERT_LE(r.exitCode, 1) << r.err.constData();
    const QJsonObject in = r.json()["inputs"].toObject();
    const QJsonObject res = r.json()["results"].toObject();
    EXPECT_EQ(in["material"].toString(), "GL30C");
    EXPECT_EQ(in["materialTop"].toString(), "D70");
    EXPECT_EQ(in["materialBase"].toString(), "CE L40c");
    EXPECT_EQ(in["My"].toDouble(), 3);
    EXPECT_EQ(in["Mz"].toDouble(), 2);  // case 5 about z leaves Mz as given
    EXPECT_EQ(in["bucklingCaseZ"].toInt(), 5);
    EXPECT_EQ(in["beta_z"].toDouble(), 0);
    EXPECT_NEAR(in["beta_y"].toDouble(), 0.85, 1e-6);
    EXPECT_EQ(in["L_vipp"].toDouble(), 2.5);
    EXPECT_EQ(check({"--json", "--material", "gl30c"}).json()["inputs"].toObject()["material"].toString(),
              "GL30C");  // given after Ly, whatever the order
    EXPECT_EQ(in["language"].toString(), "Nor");
    EXPECT_EQ(in["projectName"].toString(), "Prosjekt 1");
    EXPECT_NEAR(res["gammaM"].toDouble(), 1.15, 1e-6);
    EXPECT_NEAR(res["kmod"].toDouble(), 0.55, 1e-6);
    EXPECT_EQ(res["loadDurationText"].toString(), "Langtidslast");
    EXPECT_EQ(res["fc90k_top"].toDouble(), 12.0);  // EN 338:2016 Table 3
    // D70 above bears with the partial factor of solid timber (1.3), not the column's.
    EXPECT_NEAR(res["fc90d_top"].toDouble(), 1.5 * 12.0 * 0.55 * 1.1 / 1.3, 1e-4);
}

// A system length given over a project's 0 brings buckling back, as in the window: the
// project saved with Ly 0 is in case 5; --Ly 3 on it gives case 2 again (beta 1.0), and
// the length between lateral supports follows Ly.
TEST(StavrexCheck, ALengthGivenOverAZeroBringsBucklingBack) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("ly0.stvx");
    ASSERT_LE(check({"--Ly", "0", "--save", file}).exitCode, 1);
    QJsonObject in = check({"--json", file}).json()["inputs"].toObject();
    EXPECT_EQ(in["bucklingCaseY"].toInt(), 5);
    in = check({"--json", file, "--Ly", "3"}).json()["inputs"].toObject();
    EXPECT_EQ(in["bucklingCaseY"].toInt(), 2);
    EXPECT_EQ(in["beta_y"].toDouble(), 1.0);
    EXPECT_EQ(in["L_vipp"].toDouble(), 3.0);
}

TEST(StavrexCheck, ExitOneWhenACheckExceedsOne) {
    const ProcessRun r = check({"--json", "--N", "60"});
    EXPECT_EQ(r.exitCode, 1);
    bool anyFailed = false;
    for (const QJsonValue& c : r.json()["checks"].toArray()) {
        const QJsonObject o = c.toObject();
        EXPECT_EQ(o["ok"].toBool(), o["Uf"].toDouble() <= 1.0);
        anyFailed |= !o["ok"].toBool();
    }
    EXPECT_TRUE(anyFailed);
    EXPECT_TRUE(check({"--N", "60"}).out.contains("NOT OK"));
}

TEST(StavrexCheck, UsageErrorsNameTheOptionAndWhatItAccepts) {
    struct Case {
        QStringList args;
        const char* message;
    };
    const Case cases[] = {
        {{"--b", "0"}, "--b 0: refused, the rule is b > 0"},
        {{"--h", "-5"}, "h > 0"},
        {{"--d", "0"}, "d > 0"},
        {{"--N", "2000000"}, "-1000000 <= N <= 1000000"},
        {{"--Ly", "-1"}, "Ly >= 0"},
        {{"--l-ltb", "-1"}, "l >= 0"},
        {{"--lef-factor", "-0.1"}, "lef/l >= 0"},
        {{"--ksys", "1.25"}, "1 <= ksys <= 1.2"},
        {{"--ksys", "0.99"}, "1 <= ksys <= 1.2"},
        {{"--kc90-base", "0"}, "kc90 > 0"},
        {{"--gamma-timber", "0.1"}, "gamma M > 0.1"},
        {{"--b", "12abc"}, "--b 12abc: not a number"},
        {{"--b", "1E39"}, "too large"},
        {{"--case-y", "6"}, "accepted values are 1..5"},
        {{"--service-class", "0"}, "accepted values are 1..3"},
        {{"--section", "square"}, "accepted values are rect, circle"},
        {{"--load-side", "top"}, "compression, tension"},
        {{"--language", "Deu"}, "Eng, Nor"},
        {{"--material", "C99"}, "known materials: C14, C16"},
        {{"--material-top", "C2"}, "unknown material"},
        {{"--N"}, "--N: a value is needed"},
        {{"--width", "3"}, "--width: unknown option"},
        {{"--json=yes"}, "takes no value"},
        {{"-b", "90"}, "-b: unknown option"},
        {{"--pdf", "-", "--json"}, "--pdf -"},
        {{"project.stvx", "--batch", "columns.csv"}, "project files do not go with --batch"},
    };
    for (const Case& c : cases) {
        const ProcessRun r = check(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.message)) << c.args.join(' ').toStdString() << ": " << r.err.constData();
        EXPECT_TRUE(r.out.isEmpty());
    }
    // The edges of the rules are accepted.
    EXPECT_EQ(check({"--ksys", "1.2"}).exitCode, 0);
    EXPECT_EQ(check({"--ksys", "1"}).exitCode, 0);
    EXPECT_EQ(check({"--Ly", "0", "--lef-factor", "0"}).exitCode, 0);
}

TEST(StavrexCheck, HelpListsTheOptionsWithUnitsWithin80Columns) {
    const ProcessRun r = check({"--help"}, QString());
    EXPECT_EQ(r.exitCode, 0);
    for (const char* s :
         {"--material ID", "--b MM", "--Ly M", "--N KN", "--My KNM", "--case-y 1..5", "--ksys F", "--gamma-kbjelke F",
          "--json", "--version", "(mm)", "(kN)", "(kNm)", "Exit status", "gamma M > 0.1", "1 <= ksys <= 1.2"})
        EXPECT_TRUE(r.out.contains(s)) << s;
    for (const QByteArray& line : r.out.split('\n')) EXPECT_LE(QString::fromUtf8(line).size(), 80) << line.constData();
    EXPECT_EQ(check({"-h"}, QString()).out, r.out);
}

TEST(StavrexCheck, VersionAndTheEndOfTheOptions) {
    const ProcessRun v = check({"--version"}, QString());
    EXPECT_EQ(v.exitCode, 0);
    EXPECT_EQ(v.out, "stavrex-check 1.3.0\n");
    EXPECT_TRUE(v.err.isEmpty());

    // After "--" a name that looks like an option is a project file.
    const ProcessRun r = check({"--json", "--", "--b", "-h"});
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_TRUE(r.err.contains("Can't find file --b")) << r.err.constData();
    EXPECT_TRUE(r.err.contains("Can't find file -h")) << r.err.constData();
}

// Every object names the layout first; a file that cannot be read keeps its place in
// the array with its path and its error.
TEST(StavrexCheck, JsonNamesItsSchemaAndUnreadableFilesKeepTheirPlace) {
    ProcessRun r = check({"--json"});
    EXPECT_TRUE(r.out.startsWith("{\n  \"schema\": \"stavrex-check/1\",")) << r.out.left(40).constData();

    QTemporaryDir dir;
    const QString missing = dir.filePath("missing.stvx");
    r = check({"--json", missing, missing});
    EXPECT_EQ(r.exitCode, 4);
    const QJsonArray all = stavrex::test::checkerJson(r.out).array();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[1].toObject()["status"].toString(), "unreadable");
    EXPECT_EQ(all[1].toObject()["path"].toString(), missing);
    EXPECT_EQ(all[1].toObject()["error"].toString(), "Can't find file " + missing);
    // One file alone gives its entry as the whole output.
    EXPECT_EQ(check({"--json", missing}).json()["path"].toString(), missing);
}

// --jsonl: one object a line, each the object of --json: one per project file (an
// unreadable one keeps its place), and with --batch one per row with the line it came
// from, in input order for any --jobs; a row that cannot be checked is its status and reason.
TEST(StavrexCheck, JsonLinesOnePerFileAndOnePerBatchRow) {
    QTemporaryDir dir;
    const QString project = dir.filePath("a.stvx"), missing = dir.filePath("missing.stvx");
    ASSERT_LE(check({"--b", "115", "--h", "225", "--N", "40", "--save", project}).exitCode, 1);
    ProcessRun r = check({"--jsonl", project, missing});
    EXPECT_EQ(r.exitCode, 4);
    QList<QJsonObject> lines = jsonLines(r.out);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], check({"--json", project}).json());
    EXPECT_EQ(lines[1]["status"].toString(), "unreadable");
    EXPECT_EQ(jsonLines(check({"--jsonl"}).out), QList<QJsonObject>{check({"--json"}).json()});
    EXPECT_EQ(check({"--json", "--jsonl"}).exitCode, 2);

    const QList<QStringList> rows = {{"C24", "90", "135", "5", "1", ""},   {"C99", "90", "135", "5", "1", ""},
                                     {"C24", "300", "135", "5", "1", ""},  {"GL24H", "115", "225", "40", "2", "30"},
                                     {"C18", "48", "98", "300", "20", ""}, {"", "", "", "", "", ""}};
    const QStringList names = {"material", "b", "h", "N", "My", "fire"};
    QByteArray csv = names.join(';').toUtf8() + "\n";
    for (int k = 0; k < 400; ++k) csv += rows[k % rows.size()].join(';').toUtf8() + "\n";
    const QString table = dir.filePath("study.csv");
    {
        QFile f(table);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(csv);
    }
    r = check({"--batch", table, "--jsonl", "--jobs", "1"});
    EXPECT_EQ(r.exitCode, 3) << r.err.constData();  // the worst row: refused by h >= b
    EXPECT_EQ(check({"--batch", table, "--jsonl", "--jobs", "4"}).out, r.out);
    lines = jsonLines(r.out);
    ASSERT_EQ(lines.size(), 400);
    for (int k = 0; k < static_cast<int>(rows.size()); ++k) {
        QJsonObject row = lines[k];
        EXPECT_EQ(row["line"].toInt(), k + 2);
        if (k == 1 || k == 5) {
            EXPECT_EQ(row["status"].toString(), "error");
            EXPECT_TRUE(row["reason"].toString().contains(k == 1 ? "unknown material" : "no values"))
                << row["reason"].toString().toStdString();
            continue;
        }
        QStringList args{"--json"};
        for (int i = 0; i < names.size(); ++i)
            if (!rows[k][i].isEmpty()) args << "--" + names[i] << rows[k][i];
        row.remove("line");
        EXPECT_EQ(row, check(args).json()) << "row " << k;
    }
    EXPECT_EQ(
        lines[3]["fire"].toObject()["resistance_minutes"],
        check({"--material", "GL24H", "--b", "115", "--h", "225", "--N", "40", "--My", "2", "--fire", "30", "--json"})
            .json()["fire"]
            .toObject()["resistance_minutes"]);
}

TEST(StavrexCheck, DataFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // No material file: the column cannot be checked.
    ProcessRun r = check({"--json"}, dir.path());
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_TRUE(r.err.contains("EC5Material.csv"));

    // A material file and a setup file of our own.
    const QString share = env("STAVREX_BUILD_SHARE");
    ASSERT_TRUE(QFile::copy(share + "/EC5Material.csv", dir.filePath("EC5Material.csv")));
    QFile setup(dir.filePath("Stavrexsetup.csv"));
    ASSERT_TRUE(setup.open(QIODevice::WriteOnly));
    setup.write(
        "Stavrex setup\r\nLanguage;Nor\r\n0;1;2;3\r\ngam_timb;gam_lam;gam_kerto;gam_kbjelke\r\n"
        "1,5;1.25;1.2;1.25;\r\n");
    setup.close();
    r = check({"--json"}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_NEAR(r.json()["results"].toObject()["gammaM"].toDouble(), 1.5, 1e-6);
    EXPECT_EQ(r.json()["inputs"].toObject()["language"].toString(), "Nor");

    // Without --data-folder: the per-user data folder, else the shipped files.
    QTemporaryDir home;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("XDG_DATA_HOME", home.path());
    e.insert("HOME", home.path());
    r = check({"--json"}, QString(), e);
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_TRUE(r.json()["files"].toObject()["materials"].toString().startsWith(QDir::cleanPath(share)));
}

// A material row with values that cannot be timber is refused with its reason (exit 3),
// never checked to a negative Uf that passes.
TEST(StavrexCheck, AMaterialWithAValueNotAbove0IsRefused) {
    QFile shipped(env("STAVREX_BUILD_SHARE") + "/EC5Material.csv");
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray text = shipped.readAll();
    struct Case {
        QByteArray row;
        QStringList args;
        const char* reason;
    };
    const Case cases[] = {
        {"C20;T;S ;-20;-19;2.3;3.6;9500;6400;590;330;0", {}, "column material"},
        {"C20;T;S ;20;19;2.3;3.6;9500;0;590;330;0", {}, "column material"},
        {"C20;T;S ;20;19;0;3.6;9500;6400;590;330;0", {"--material", "C24"}, "material at top"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QByteArray damaged = text;
        damaged.replace("C20;T;S ;20;19;2.3;3.6;9500;6400;590;330;0", c.row);
        ASSERT_NE(damaged, text);
        QFile f(dir.filePath("EC5Material.csv"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(damaged);
        f.close();
        QStringList args{"--json"};
        args += c.args;
        if (!c.args.isEmpty()) args += QStringList{"--material-top", "C20"};
        const ProcessRun r = check(args, dir.path());
        EXPECT_EQ(r.exitCode, 3) << c.row.constData() << r.err.constData();
        const QJsonObject o = r.json();
        EXPECT_EQ(o["status"].toString(), "refused") << c.row.constData();
        EXPECT_TRUE(o["reason"].toString().startsWith(c.reason)) << o["reason"].toString().toStdString();
        EXPECT_TRUE(o["checks"].toArray().isEmpty());
    }
}

// Material and setup files that hold less than they should: what is said, and what is
// used instead, as the window does it.
TEST(StavrexCheck, DataFilesThatCannotBeReadInFullAreSaidSo) {
    QFile shipped(env("STAVREX_BUILD_SHARE") + "/EC5Material.csv");
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = shipped.readAll().split('\n');
    // The header, then the data rows without the comment rows that name their sources.
    lines.erase(std::remove_if(lines.begin() + 7, lines.end(), [](const QByteArray& l) { return l.startsWith('#'); }),
                lines.end());
    QByteArray header;
    for (int i = 0; i < 7; ++i) header += lines[i] + '\n';
    QByteArray utf16 = QByteArray("\xFF\xFE", 2);
    for (const QChar c : QString::fromLatin1(header + lines[7] + '\n')) {
        utf16 += char(c.unicode() & 0xFF);
        utf16 += char(c.unicode() >> 8);
    }
    QTemporaryDir dir;
    const auto withMaterials = [&](const QByteArray& bytes) {
        QFile f(dir.filePath("EC5Material.csv"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    for (const QByteArray& bytes : {QByteArray(), QByteArray("\x00\x01\x89PNG\r\n\x1a\n\x00\xff", 12), utf16, header}) {
        withMaterials(bytes);
        const ProcessRun r = check({}, dir.path());
        EXPECT_EQ(r.exitCode, 3) << bytes.toHex().left(40).constData();
        EXPECT_EQ(r.err, "stavrex-check: the material file " + dir.filePath("EC5Material.csv").toUtf8() +
                             " holds no material that can be read\n");
    }

    // Two rows (C14, C16) and a row cut short: the default column is of the last row,
    // as the window's lists select it, and the skipped row is named.
    withMaterials(header + lines[7] + '\n' + "C15;T;S ;15;16\r\n" + lines[8] + '\n');
    ProcessRun r = check({"--json"}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_EQ(r.json()["inputs"].toObject()["material"].toString(), "C16");
    EXPECT_TRUE(r.err.contains("EC5Material.csv line 9: 5 fields, a material row needs 12; the row was skipped\n"))
        << r.err.constData();
    EXPECT_TRUE(r.err.contains("2 materials, fewer than the four of the default project")) << r.err.constData();

    // A setup file whose factor and language cannot be read: the shipped ones, said.
    withMaterials(header + lines.mid(7).join('\n'));
    QFile setup(dir.filePath("Stavrexsetup.csv"));
    ASSERT_TRUE(setup.open(QIODevice::WriteOnly));
    setup.write("Stavrex setup\r\nLanguage;\r\n0;1;2;3\r\nnames\r\n1.4;0,1;abc\r\n");
    setup.close();
    r = check({"--json"}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_EQ(r.json()["inputs"].toObject()["gam_lam"].toDouble(), 1.25);
    const QString path = dir.filePath("Stavrexsetup.csv");
    for (const QString& said : {path + ": gam_lam: \"0,1\" is not a partial factor above 0.1; 1.25 is used instead",
                                path + ": gam_kerto: \"abc\" is not a partial factor above 0.1; 1.2 is used instead",
                                path + ": gam_kbjelke: not given; 1.25 is used instead",
                                path + ": language: not given; English (Eng) is used"}) {
        EXPECT_TRUE(r.err.contains(("stavrex-check: warning: " + said + "\n").toUtf8())) << r.err.constData();
    }
    EXPECT_FALSE(r.err.contains("gam_timb")) << r.err.constData();
}

// Results that cannot be written are a failure, not the status of the check: status 4
// with one message, whichever output standard output carried.
TEST(StavrexCheck, OutputThatCannotBeWrittenIsAFailure) {
    if (!QFile::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    for (const QStringList& args : {QStringList{}, QStringList{"--json"}, QStringList{"--help"},
                                    QStringList{"--pdf", "-"}, QStringList{"--save", "-"}}) {
        QProcess p;
        p.setStandardOutputFile("/dev/full");
        p.start(env("STAVREX_BIN_DIR") + "/stavrex-check",
                QStringList{"--data-folder", env("STAVREX_BUILD_SHARE")} + args);
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 4) << args.join(' ').toStdString();
        const QByteArray err = p.readAllStandardError();
        EXPECT_TRUE(err.contains("could not be written")) << args.join(' ').toStdString();
        EXPECT_EQ(err.count('\n'), 1) << args.join(' ').toStdString() << ": " << err.constData();
    }
}

// "-" is standard input as a project file and standard output for --save, as for --pdf
// and --batch; --pictures, which writes several files, refuses it.
TEST(StavrexCheck, DashIsStandardInputOrOutput) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString bin = env("STAVREX_BIN_DIR") + "/stavrex-check";
    const QStringList data{"--data-folder", env("STAVREX_BUILD_SHARE")};
    auto run = [&](const QStringList& args, const QByteArray& input = {}) {
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(bin, data + args);
        p.write(input);
        p.closeWriteChannel();
        ProcessRun r;
        if (!p.waitForFinished(30000)) return r;
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
        return r;
    };
    // --save - writes the same bytes as --save FILE, and nothing else on standard output.
    const ProcessRun saved = run({"--b", "115", "--save", "-"});
    ASSERT_EQ(saved.exitCode, 0) << saved.err.constData();
    ASSERT_EQ(run({"--b", "115", "--save", "file.stvx"}).exitCode, 0);
    QFile file(dir.filePath("file.stvx"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.out, file.readAll());
    EXPECT_FALSE(QFile::exists(dir.filePath("-")));

    // The project read from standard input is checked as the file is, and goes on in a pipe.
    const ProcessRun fromFile = run({"--json", "file.stvx"});
    const ProcessRun fromInput = run({"--json", "-"}, saved.out);
    ASSERT_EQ(fromInput.exitCode, 0) << fromInput.err.constData();
    EXPECT_EQ(fromInput.json()["inputs"].toObject()["b"].toDouble(), 115);
    EXPECT_EQ(fromInput.json()["results"], fromFile.json()["results"]);
    const ProcessRun piped = run({"-", "--h", "200", "--save", "-"}, saved.out);
    ASSERT_EQ(piped.exitCode, 0) << piped.err.constData();
    const QJsonObject again = run({"--json", "-"}, piped.out).json()["inputs"].toObject();
    EXPECT_EQ(again["b"].toDouble(), 115);
    EXPECT_EQ(again["h"].toDouble(), 200);

    struct Refused {
        QStringList args;
        int status;
        const char* said;
    };
    const Refused refused[] = {
        {{"-"}, 4, "-: "},  // an empty standard input is no project
        {{"-", "-"}, 2, "standard input holds one project file"},
        {{"--pictures", "-"}, 2, "--pictures -: the pictures are several files and need a folder"},
        {{"--save", "-", "--json"}, 2, "--save -: the project file goes to standard output"},
        {{"--save", "-", "--pdf", "-"}, 2, "--save -: the report of --pdf - already goes to standard output"},
    };
    for (const Refused& c : refused) {
        const ProcessRun r = run(c.args);
        EXPECT_EQ(r.exitCode, c.status) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.said)) << c.args.join(' ').toStdString() << ": " << r.err.constData();
        EXPECT_TRUE(r.out.isEmpty()) << c.args.join(' ').toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("-")));
}

// A file name whose bytes are not UTF-8 cannot be opened or written under its own name:
// it is refused, and nothing is written under another name.
TEST(StavrexCheck, FileNamesThatAreNotUtf8AreRefused) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The name "s\346v.stvx" is Latin-1; only a shell can hand those bytes over.
    for (const char* option : {"--save", "--pdf", ""}) {
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start("/bin/sh", {"-c", QString("\"$0\" --data-folder \"$1\" %1 \"$(printf 's\\346v.stvx')\"").arg(option),
                            env("STAVREX_BIN_DIR") + "/stavrex-check", env("STAVREX_BUILD_SHARE")});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 2) << option;
        EXPECT_TRUE(p.readAllStandardError().contains("not UTF-8")) << option;
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty()) << option;
    }
}

}  // namespace
