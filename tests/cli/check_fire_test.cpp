// stavrex-check with fire design (EN 1995-1-2), run as a process.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdlib>

#include "../support/json_schema.h"

namespace {

struct FireRun {
    int exitCode = -1;
    QByteArray out, err;
};

QString env(const char* name) { return QString::fromLocal8Bit(std::getenv(name) ? std::getenv(name) : ""); }

FireRun check(const QStringList& args) {
    QProcess p;
    p.start(env("STAVREX_BIN_DIR") + "/stavrex-check", QStringList{"--data-folder", env("STAVREX_BUILD_SHARE")} + args);
    FireRun r;
    if (!p.waitForFinished(30000)) return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

QJsonObject json(const FireRun& r) { return stavrex::test::checkerJson(r.out).object(); }

QStringList fireEquations(const QJsonObject& o) {
    QStringList e;
    for (const QJsonValue& v : o["checks"].toArray())
        if (v.toObject()["equation"].toString().endsWith(" fire")) e << v.toObject()["equation"].toString();
    return e;
}

// GL30C 140 x 270 mm, 3 m, N 100 kN, My 5 kNm, the bearing made strong enough to pass.
const QStringList kGlulam = {"--material", "GL30C", "--b", "140",  "--h", "270",        "--Ly", "3",           "--Lz",
                             "3",          "--N",   "100", "--My", "5",   "--kc90-top", "2",    "--kc90-base", "2"};

// At 30 min: d_ef = 0.7 x 30 + 7 = 28, residual 84 x 214 mm; k_fi 1.15, fc0d,fi =
// 1.15 x 24.5 = 28.175 MPa, fm,d,fi = 34.5 MPa, N_fi = 60 kN: sigma_c = 60000/17976 = 3.338.
TEST(CheckFire, JsonHoldsTheFireObjectAndTheFireChecks) {
    const FireRun r = check(kGlulam + QStringList{"--fire", "30", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    const QJsonObject o = json(r);
    const QJsonObject fire = o["fire"].toObject();
    EXPECT_EQ(fire.keys(), (QStringList{"inputs", "reason", "resistance_minutes", "results"}));
    const QJsonObject res = fire["results"].toObject();
    const QStringList keys = {"d_char",
                              "d_ef",
                              "b_fi",
                              "h_fi",
                              "d_fi",
                              "A_fi",
                              "k_fi",
                              "fc0d_fi",
                              "fmd_y_fi",
                              "fmd_z_fi",
                              "E_fi",
                              "e_y_fi",
                              "e_z_fi",
                              "My_e_fi",
                              "Mz_e_fi",
                              "sigma_c0d_fi",
                              "sigma_myd_fi",
                              "sigma_mzd_fi",
                              "lambda_rel_y_fi",
                              "lambda_rel_z_fi",
                              "kc_y_fi",
                              "kc_z_fi",
                              "kcrit_fi",
                              "Uf_619_fi",
                              "Uf_620_fi",
                              "Uf_623_fi",
                              "Uf_624_fi",
                              "Uf_635_fi",
                              "ft0d_fi",
                              "sigma_t0d_fi",
                              "Uf_617_fi",
                              "Uf_618_fi",
                              "Uf_611_fi",
                              "Uf_612_fi",
                              "Uf_633_fi",
                              "fvd_fi",
                              "tau_y_fi",
                              "Uf_613_y_fi",
                              "tau_z_fi",
                              "Uf_613_z_fi"};

    QStringList sorted = keys;
    sorted.sort();
    EXPECT_EQ(res.keys(), sorted);
    EXPECT_EQ(res["d_char"].toDouble(), 21);
    EXPECT_EQ(res["d_ef"].toDouble(), 28);
    EXPECT_EQ(res["b_fi"].toDouble(), 84);
    EXPECT_EQ(res["h_fi"].toDouble(), 214);
    EXPECT_TRUE(res["d_fi"].isNull());
    EXPECT_NEAR(res["fc0d_fi"].toDouble(), 28.175, 1e-4);
    EXPECT_NEAR(res["sigma_c0d_fi"].toDouble(), 3.3378, 1e-3);
    EXPECT_LE(res["kc_y_fi"].toDouble(), 1.0);
    EXPECT_TRUE(res["Uf_619_fi"].isNull());
    EXPECT_GT(res["Uf_624_fi"].toDouble(), res["Uf_623_fi"].toDouble());
    EXPECT_EQ(fireEquations(o), (QStringList{"6.23 fire", "6.24 fire", "6.35 fire"}));
    EXPECT_EQ(fire["resistance_minutes"].toInt(), 41);
    EXPECT_EQ(fire["inputs"].toObject()["t_fire"].toDouble(), 30);
    EXPECT_TRUE(fire["inputs"].toObject()["beta_n"].isNull());  // from Table 3.1

    // Without --fire the object is null and no fire check is listed.
    const QJsonObject off = json(check(kGlulam + QStringList{"--json"}));
    EXPECT_TRUE(off["fire"].isNull());
    EXPECT_TRUE(fireEquations(off).isEmpty());
}

TEST(CheckFire, ExitStatusCountsTheFireChecks) {
    struct Case {
        const char* name;
        QStringList args;
        int exitCode;
        QStringList fireChecks;
    };
    const Case cases[] = {
        // 42 min is past the resistance of 41: 6.24 in fire exceeds 1.0.
        {"fails in fire", kGlulam + QStringList{"--fire", "42"}, 1, {"6.23 fire", "6.24 fire", "6.35 fire"}},
        // The default column, 90 x 135 mm, burns through before 60 min: both checks fail.
        {"burnt through", {"--fire", "60"}, 1, {"6.23 fire", "6.24 fire"}},
        // EN 1995-1-2 gives no charring rate for K-bjelke: not proven in fire.
        {"K-bjelke", {"--material", "K-bjelke", "--b", "200", "--h", "300", "--fire", "30"}, 3, {}},
        {"short and stocky",
         kGlulam + QStringList{"--Ly", "0.5", "--Lz", "0.5", "--fire", "15"},
         0,
         {"6.19 fire", "6.20 fire", "6.35 fire"}},
    };
    for (const Case& c : cases) {
        const FireRun r = check(c.args + QStringList{"--json"});
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name << r.err.constData();
        const QJsonObject o = json(r);
        EXPECT_EQ(fireEquations(o), c.fireChecks) << c.name;
        for (const QJsonValue& v : o["checks"].toArray())
            if (v.toObject()["Uf"].isNull()) {
                EXPECT_FALSE(v.toObject()["ok"].toBool()) << c.name;
            }
    }
    const QJsonObject burnt = json(check({"--fire", "60", "--json"}));
    EXPECT_EQ(burnt["fire"].toObject()["results"].toObject()["b_fi"].toDouble(), -20);
    EXPECT_TRUE(burnt["fire"].toObject()["results"].toObject()["A_fi"].isNull());
    const FireRun kb = check({"--material", "K-bjelke", "--b", "200", "--h", "300", "--fire", "30", "--json"});
    EXPECT_TRUE(kb.err.contains("K-bjelke is not covered by EN 1995-1-2")) << kb.err.constData();
    EXPECT_TRUE(json(kb)["fire"].toObject()["resistance_minutes"].isNull());
}

TEST(CheckFire, OptionsAndTheirRules) {
    // Typed N_fi alone: the moments in fire stay eta_fi x the moments (0.6 x 5 = 3 kNm).
    const QJsonObject typed = json(check(kGlulam + QStringList{"--fire", "30", "--N-fi", "40", "--json"}));
    const QJsonObject in = typed["fire"].toObject()["inputs"].toObject();
    EXPECT_EQ(in["N_fi"].toDouble(), 40);
    EXPECT_EQ(in["My_fi"].toDouble(), 3);
    EXPECT_TRUE(in["eta_fi"].isNull());
    // One face across b, none across h: b_fi = 140 - 28, h_fi = 270.
    const QJsonObject faces =
        json(check(kGlulam + QStringList{"--fire", "30", "--fire-exposed-b", "1", "--fire-exposed-h", "0", "--json"}));
    EXPECT_EQ(faces["fire"].toObject()["results"].toObject()["b_fi"].toDouble(), 112);
    EXPECT_EQ(faces["fire"].toObject()["results"].toObject()["h_fi"].toDouble(), 270);

    const QStringList refused[] = {
        {"--fire", "0"},
        {"--fire", "241"},
        {"--fire", "30", "--eta-fi", "0"},
        {"--fire", "30", "--fire-exposed-b", "3"},
        {"--fire", "30", "--gamma-fire", "0.9"},
        {"--fire", "30", "--beta-n", "-1"},
        {"--fire", "30", "--N-fi", "0"},
        {"--eta-fi", "0.7"},  // fire design is off
    };
    for (const QStringList& args : refused) {
        const FireRun r = check(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(args[args.size() - 2].toUtf8())) << r.err.constData();
    }
}

TEST(CheckFire, TextBlockAndTheSavedBlock) {
    QTemporaryDir dir;
    const QString file = dir.filePath("fire.stvx");
    const FireRun r = check(kGlulam + QStringList{"--fire", "30", "--beta-n", "0.65", "--save", file});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    const QString text = QString::fromUtf8(r.out);
    EXPECT_TRUE(text.contains("Fire design (EN 1995-1-2, reduced cross-section method)")) << text.toStdString();
    EXPECT_TRUE(text.contains("beta_n 0.65 mm/min (typed; Table 3.1: 0.70)"));
    EXPECT_TRUE(text.contains("Eq. 6.24 fire")) << text.toStdString();
    EXPECT_TRUE(text.contains("R achieved: ")) << text.toStdString();
    // The saved project brings its fire inputs back.
    const QJsonObject back = json(check({"--json", file}));
    const QJsonObject fire = back["fire"].toObject();
    EXPECT_FLOAT_EQ(static_cast<float>(fire["inputs"].toObject()["beta_n"].toDouble()), 0.65f);
    EXPECT_EQ(fire["inputs"].toObject()["t_fire"].toDouble(), 30);
    EXPECT_FLOAT_EQ(static_cast<float>(fire["results"].toObject()["d_ef"].toDouble()), 0.65f * 30 + 7);
}

}  // namespace
