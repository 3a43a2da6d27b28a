// stavrex-check with project files: checking files, several at once, options over a
// file's inputs, --save, and the exit status of files that cannot be read.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>

#include "calc/recalculate.h"
#include "files/material_file.h"
#include "files/project_file.h"
#include "files/setup_file.h"
#include "test_support.h"
#include "../support/json_schema.h"

#include <iostream>

namespace stavrex {
namespace {

struct CheckRun {
    int exitCode = -1;
    QByteArray out, err;
};

QString env(const char* name) { return QString::fromLocal8Bit(qgetenv(name)); }

// fileSizeLimit > 0 runs the checker as on a full disk: no file it writes may grow
// beyond that many bytes (the write fails short instead, as with ENOSPC).
CheckRun check(const QStringList& args, rlim_t fileSizeLimit = 0) {
    QProcess p;
    if (fileSizeLimit > 0) {
        p.setChildProcessModifier([fileSizeLimit] {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = fileSizeLimit;
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    p.start(env("STAVREX_BIN_DIR") + "/stavrex-check", QStringList{"--data-folder", env("STAVREX_BUILD_SHARE")} + args);
    CheckRun r;
    if (!p.waitForFinished(30000)) return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    // Whatever JSON the checker prints must fit the documented schema.
    if (args.contains("--json") && !r.out.isEmpty()) test::checkerJson(r.out);
    return r;
}

class CheckFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.path() + "/" + name; }

    // A project file of the default project with changes, written by the program's writer.
    QString project(const char* name, const std::function<void(DesignState&)>& change) {
        DesignState s;
        ReadMaterialFile(s, test::shippedFile(kMaterialFileName));
        ReadSetupFile(s, test::shippedFile(kSetupFileName));
        ApplySetup(s);
        SetDefaultProjectState(s);
        change(s);
        recalculate(s);
        EXPECT_TRUE(WriteProjectFile(s, path(name)).ok);
        return path(name);
    }
};

TEST_F(CheckFiles, SaveWritesTheCheckedColumnAndItChecksTheSame) {
    const QString saved = path("saved.stvx");
    const CheckRun first = check({"--json", "--b", "115", "--h", "315", "--case-z", "5", "--save", saved});
    ASSERT_EQ(first.exitCode, 0) << first.err.constData();
    ASSERT_TRUE(QFileInfo::exists(saved));
    const CheckRun again = check({"--json", saved});
    ASSERT_EQ(again.exitCode, 0) << again.err.constData();
    const QJsonObject a = test::checkerJson(first.out).object();
    const QJsonObject b = test::checkerJson(again.out).object();
    EXPECT_EQ(b["inputs"].toObject()["b"].toDouble(), 115);
    EXPECT_EQ(b["inputs"].toObject()["bucklingCaseZ"].toDouble(), 5);
    EXPECT_EQ(b["results"].toObject()["Uf_623"], a["results"].toObject()["Uf_623"]);
    EXPECT_EQ(b["checks"], a["checks"]);
}

TEST_F(CheckFiles, OptionsOverrideTheFilesInputs) {
    const QString file = project("p.stvx", [](DesignState& s) {
        s.N = 20;
        s.gam_timb = 1.4f;
    });
    const CheckRun r = check({"--json", "--N", "10", file});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    const QJsonObject o = test::checkerJson(r.out).object();
    EXPECT_EQ(o["inputs"].toObject()["N"].toDouble(), 10);
    EXPECT_NEAR(o["results"].toObject()["gammaM"].toDouble(), 1.4, 1e-6);  // the file's factor
}

TEST_F(CheckFiles, SeveralFilesGiveAnArrayAndTheWorstStatus) {
    const QString good = project("good.stvx", [](DesignState&) {});
    const QString heavy = project("heavy.stvx", [](DesignState& s) { s.N = 400; });
    const QString wide = project("wide.stvx", [](DesignState& s) { s.b = 200; });
    const QString damaged = path("damaged.stvx");
    test::writeBytes(damaged, test::readBytes(good).substr(0, 3000));

    CheckRun r = check({"--json", good, heavy});
    EXPECT_EQ(r.exitCode, 1);
    const QJsonArray all = test::checkerJson(r.out).array();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].toObject()["status"].toString(), "ok");
    EXPECT_EQ(all[1].toObject()["inputs"].toObject()["N"].toDouble(), 400);

    // The table and the setup of each project are its file's, not the data folder's.
    EXPECT_EQ(all[1].toObject()["files"].toObject()["materials"].toString(), heavy);
    EXPECT_EQ(all[1].toObject()["files"].toObject()["setup"].toString(), heavy);

    r = check({good, wide});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_TRUE(r.out.contains("Project file: " + wide.toUtf8()));
    EXPECT_TRUE(r.out.contains("Materials: " + wide.toUtf8() + "\n")) << r.out.constData();
    EXPECT_FALSE(r.out.contains("EC5Material.csv")) << r.out.constData();

    r = check({"--json", good, path("missing.stvx"), damaged, wide});
    EXPECT_EQ(r.exitCode, 4);
    const QJsonArray four = test::checkerJson(r.out).array();
    ASSERT_EQ(four.size(), 4);
    EXPECT_EQ(four[2].toObject()["path"].toString(), damaged);
    // The file's name and the reason, on standard error and in the JSON.
    const QString refused =
        "Stavrex cannot open the project file " + damaged + ": the file ends early in a material value (at byte 3000).";
    EXPECT_EQ(four[2].toObject()["error"].toString(), refused);
    EXPECT_EQ(four[3].toObject()["status"].toString(), "refused");
    EXPECT_TRUE(r.err.contains("stavrex-check: Can't find file " + path("missing.stvx").toUtf8() + "\n"))
        << r.err.constData();
    EXPECT_TRUE(r.err.contains("stavrex-check: " + refused.toUtf8() + "\n")) << r.err.constData();
    EXPECT_EQ(check({path("no/folder.stvx")}).exitCode, 4);
}

TEST_F(CheckFiles, AMaterialTheStoredTableLacksIsAUsageErrorAndTheArrayStaysWhole) {
    const QString good = project("good.stvx", [](DesignState&) {});
    const QString own = project("own.stvx", [](DesignState& s) { s.materials[3].Id = "C20 own"; });
    const CheckRun r = check({"--json", "--material", "C20", good, own});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("C20")) << r.err.constData();
    EXPECT_EQ(test::checkerJson(r.out).array().size(), 1);
}

TEST_F(CheckFiles, SaveNeedsOneColumnAndAWritableFolder) {
    const QString good = project("good.stvx", [](DesignState&) {});
    CheckRun r = check({"--save", path("x.stvx"), good, good});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("--save"));
    r = check({"--save", path("no/such/x.stvx")});
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_TRUE(r.err.contains("no/such/x.stvx"));
    // A file given and saved again: the copy holds the same column.
    r = check({"--save", path("copy.stvx"), good});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_TRUE(test::readBytes(path("copy.stvx")) == test::readBytes(good));
}

// --save, --pdf and --pictures aimed at what must not be replaced, or on a full disk:
// status 4, a message naming the path, and everything there left as it was.
TEST_F(CheckFiles, FailedWritesLeaveEveryTargetAsItWas) {
    const char* pictures[] = {"kcy.png", "kcz.png", "vipping.png", "main_vip.png", "codesjekk.png"};
    enum class Kind { Fifo, Device, Folder, FullDisk };
    struct Case {
        const char* name;
        Kind kind;
    };
    const Case cases[] = {
        {"fifo", Kind::Fifo}, {"device", Kind::Device}, {"folder", Kind::Folder}, {"full disk", Kind::FullDisk}};
    const auto typeOf = [](const QString& p) {
        struct stat st {};
        return ::lstat(QFile::encodeName(p).constData(), &st) == 0 ? st.st_mode & S_IFMT : 0u;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // What stands at the target; false when this machine cannot make it.
        const auto make = [&](const QString& p) {
            switch (c.kind) {
            case Kind::Fifo: return ::mkfifo(QFile::encodeName(p).constData(), 0644) == 0;
            case Kind::Device:  // the numbers of /dev/null
                return ::mknod(QFile::encodeName(p).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
            case Kind::Folder: return QDir().mkpath(p);
            case Kind::FullDisk: test::writeBytes(p, "old"); return true;
            }
            return false;
        };
        const QString folder = path(c.name);
        ASSERT_TRUE(QDir().mkpath(folder + "/pictures"));
        for (const char* name : pictures) test::writeBytes(folder + "/pictures/" + name, "old");
        const QString picture = folder + "/pictures/kcz.png";
        ASSERT_TRUE(QFile::remove(picture));
        const QString target = folder + "/target";
        if (!make(target) || !make(picture)) {
            std::cout << "skipped: cannot make the " << c.name << " here (mknod needs root)\n";
            continue;
        }
        const auto before = typeOf(target);
        const rlim_t limit = c.kind == Kind::FullDisk ? 5000 : 0;  // less than the file, the PDF, codesjekk.png
        for (const char* option : {"--save", "--pdf", "--pictures"}) {
            SCOPED_TRACE(option);
            const bool toFolder = std::string(option) == "--pictures";
            const QString named = toFolder ? folder + "/pictures" : target;
            const CheckRun r = check({option, named}, limit);
            EXPECT_EQ(r.exitCode, 4) << r.err.constData();
            // The file that failed: on a full disk the first picture that did not fit.
            const QString failed = !toFolder ? target : c.kind == Kind::FullDisk ? folder + "/pictures/" : picture;
            EXPECT_TRUE(r.err.startsWith("stavrex-check: " + QByteArray(option) + ": ")) << r.err.constData();
            EXPECT_TRUE(r.err.contains(failed.toUtf8())) << r.err.constData();
            if (c.kind != Kind::FullDisk) {
                EXPECT_TRUE(r.err.contains("not a regular file")) << r.err.constData();
            }
            EXPECT_EQ(typeOf(target), before);
            EXPECT_EQ(typeOf(picture), before);
            if (c.kind == Kind::FullDisk) {
                EXPECT_EQ(test::readBytes(target), "old");
            }
            // Not one picture replaced, no temporary file left behind.
            for (const char* name : pictures) {
                if (folder + "/pictures/" + name != picture) {
                    EXPECT_EQ(test::readBytes(folder + "/pictures/" + name), "old") << name;
                }
            }
            EXPECT_EQ(
                QDir(folder + "/pictures").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(), 5);
            EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(), 2);
        }
    }
}

// Pictures into folders that do not exist yet, on a full disk: the folders made for
// them go again, so the failed run leaves nothing behind.
TEST_F(CheckFiles, PicturesThatFailLeaveNoNewFolder) {
    const CheckRun r = check({"--pictures", path("new/sub")}, 5000);
    EXPECT_EQ(r.exitCode, 4) << r.err.constData();
    EXPECT_FALSE(QFileInfo::exists(path("new"))) << r.err.constData();
    EXPECT_EQ(check({"--pictures", path("new/sub")}).exitCode, 0);
    EXPECT_EQ(QDir(path("new/sub")).entryList(QDir::Files).size(), 5);
}

TEST_F(CheckFiles, AProjectNeedsNoMaterialFileInTheDataFolder) {
    const QString file = project("glulam.stvx", [](DesignState& s) {
        s.matCol = 30;  // GL30C of the stored table
        s.b = 140;
        s.h = 270;
    });
    const QString emptyFolder = path("no-data");
    ASSERT_TRUE(QDir().mkpath(emptyFolder));
    const CheckRun withData = check({"--json", file});
    ASSERT_EQ(withData.exitCode, 0) << withData.err.constData();
    const CheckRun without = check({"--data-folder", emptyFolder, "--json", file});
    ASSERT_EQ(without.exitCode, 0) << without.err.constData();
    EXPECT_EQ(test::checkerJson(without.out)["inputs"]["material"].toString(), "GL30C");
    EXPECT_EQ(test::checkerJson(without.out)["checks"], test::checkerJson(withData.out)["checks"]);
    // Without a project file the column needs the material file.
    EXPECT_EQ(check({"--data-folder", emptyFolder}).exitCode, 3);
}

}  // namespace
}  // namespace stavrex
