// Installs the build tree into a temporary prefix (cmake --install) and checks what a
// user gets: the files in their places, a valid desktop entry and MIME type, usable
// icons, and a command-line checker that works from the prefix and after the whole
// prefix has been moved elsewhere.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

#include "process_runner.h"

namespace stavrex::test {
namespace {

const QString kBuildDir = QStringLiteral(STAVREX_TEST_BUILD_DIR);
const QString kCMake = QStringLiteral(STAVREX_TEST_CMAKE);
constexpr bool kHasWindowProgram = STAVREX_TEST_HAS_WINDOW_PROGRAM;
constexpr bool kSanitized = STAVREX_TEST_SANITIZED;

QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// The text of a gzip-compressed file, as zcat gives it.
QString gunzipped(const QString& path) {
    return runProcess(QStringLiteral("gzip"), {QStringLiteral("-dc"), path}, QProcessEnvironment::systemEnvironment())
        .out;
}

class InstallTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dir_->isValid());
        prefix_ = dir_->filePath(QStringLiteral("prefix"));
        installResult_ =
            runProcess(kCMake, {QStringLiteral("--install"), kBuildDir, QStringLiteral("--prefix"), prefix_},
                       QProcessEnvironment::systemEnvironment());
    }
    static void TearDownTestSuite() { dir_.reset(); }

    void SetUp() override {
        ASSERT_TRUE(installResult_.started) << "cmake could not be started";
        ASSERT_EQ(installResult_.exitCode, 0) << installResult_.out.toStdString() << installResult_.err.toStdString();
    }

    static QString home() { return dir_->filePath(QStringLiteral("home")); }

    // Runs the checker of an installed tree from an unrelated working folder.
    static ProcessResult runChecker(const QString& root, const QStringList& args) {
        const QString work = dir_->filePath(QStringLiteral("work"));
        QDir().mkpath(work);
        return runProcess(root + QStringLiteral("/bin/stavrex-check"), args, isolatedEnvironment(home()), work);
    }

    static std::unique_ptr<QTemporaryDir> dir_;
    static QString prefix_;
    static ProcessResult installResult_;
};

std::unique_ptr<QTemporaryDir> InstallTest::dir_;
QString InstallTest::prefix_;
ProcessResult InstallTest::installResult_;

TEST_F(InstallTest, EveryFileIsInItsPlace) {
    QStringList expected = {
        "bin/stavrex-check",
        "libexec/stavrex/stavrex-check-render",
        "share/stavrex/EC5Material.csv",
        "share/stavrex/Stavrexsetup.csv",
        "share/stavrex/Stavrexactions.csv",
        "share/stavrex/EC5Sections.csv",
        "share/stavrex/EN.stvcode",
        "share/stavrex/Stavrex User & Theory Manual.pdf",
        "share/stavrex/Stavrex Update Information.pdf",
        "share/applications/stavrex.desktop",
        "share/mime/packages/stavrex.xml",
        "share/icons/hicolor/scalable/apps/stavrex.svg",
        "share/icons/hicolor/scalable/mimetypes/application-x-stavrex.svg",
        "share/man/man1/stavrex-check.1.gz",
        "share/man/man1/stavrex.1.gz",
        "share/doc/stavrex/copyright",
        "share/doc/stavrex/changelog.gz",
        "share/doc/stavrex/stavrex-check.schema.json",
        "share/metainfo/org.example.stavrex.metainfo.xml",
        "share/bash-completion/completions/stavrex-check",
    };
    if (kHasWindowProgram) expected << "bin/stavrex";
    for (const QString& rel : expected) {
        const QFileInfo fi(prefix_ + '/' + rel);
        EXPECT_TRUE(fi.isFile() && fi.size() > 0) << rel.toStdString();
    }
    for (const QString& rel : {QStringLiteral("bin/stavrex-check"),
                               QStringLiteral("libexec/stavrex/stavrex-check-render"), QStringLiteral("bin/stavrex")}) {
        const QFileInfo fi(prefix_ + '/' + rel);
        if (fi.exists()) {
            EXPECT_TRUE(fi.isExecutable()) << rel.toStdString();
        }
    }
    // The shipped data files are installed exactly as they are in the source tree.
    for (const QString& name : {QStringLiteral("EC5Material.csv"), QStringLiteral("Stavrexsetup.csv"),
                                QStringLiteral("EC5Sections.csv"), QStringLiteral("Stavrexactions.csv")}) {
        EXPECT_EQ(readAll(prefix_ + "/share/stavrex/" + name),
                  readAll(QStringLiteral(STAVREX_TEST_SOURCE_DIR "/data/") + name))
            << name.toStdString();
    }
}

TEST_F(InstallTest, DesktopEntryOpensProjectFiles) {
    const QString path = prefix_ + "/share/applications/stavrex.desktop";
    const QString text = QString::fromUtf8(readAll(path));
    ASSERT_FALSE(text.isEmpty());
    const QStringList lines = text.split('\n');
    EXPECT_TRUE(lines.contains("Exec=stavrex %f"));
    EXPECT_TRUE(lines.contains("TryExec=stavrex")) << "TryExec names the program, without arguments";
    EXPECT_TRUE(lines.contains("Icon=stavrex"));
    EXPECT_TRUE(lines.contains("Type=Application"));
    EXPECT_TRUE(lines.contains("Name=Stavrex"));
    EXPECT_TRUE(lines.contains("Name[nb]=Stavrex"));
    EXPECT_TRUE(text.contains("\nComment=") && text.contains("\nComment[nb]="));
    // The window program opens the project a file manager hands it.
    EXPECT_TRUE(lines.contains("MimeType=application/x-stavrex;"));
    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    if (!validator.isEmpty()) {
        const ProcessResult v = runProcess(validator, {path}, QProcessEnvironment::systemEnvironment());
        EXPECT_EQ(v.exitCode, 0) << v.out.toStdString() << v.err.toStdString();
        EXPECT_TRUE(v.out.trimmed().isEmpty()) << v.out.toStdString();
    }
}

// GLib, which GNOME, Xfce, Cinnamon and their file managers read menu entries with, shows
// the entry and offers it for project files. desktop-file-validate passes entries that
// GLib drops (a TryExec that names no program), so this asks GLib itself (python3-gi),
// with the entry and the MIME type in a data folder of their own and the installed
// programs on PATH.
TEST_F(InstallTest, GlibShowsTheEntryAndOffersItForProjectFiles) {
    if (!kHasWindowProgram) GTEST_SKIP() << "built without the window program";
    // Debian's Python, which python3-gi is installed for (not one of another PATH entry).
    const QString python = QStandardPaths::findExecutable("python3", {QStringLiteral("/usr/bin")});
    const QString desktopDatabase = QStandardPaths::findExecutable("update-desktop-database");
    const QString mimeDatabase = QStandardPaths::findExecutable("update-mime-database");
    if (python.isEmpty() || desktopDatabase.isEmpty() || mimeDatabase.isEmpty())
        GTEST_SKIP() << "python3, update-desktop-database or update-mime-database is not installed";
    const QString data = dir_->filePath("glib/share");
    QDir().mkpath(data + "/applications");
    QDir().mkpath(data + "/mime/packages");
    ASSERT_TRUE(QFile::copy(prefix_ + "/share/applications/stavrex.desktop", data + "/applications/stavrex.desktop"));
    ASSERT_TRUE(QFile::copy(prefix_ + "/share/mime/packages/stavrex.xml", data + "/mime/packages/stavrex.xml"));
    const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
    ASSERT_EQ(runProcess(desktopDatabase, {data + "/applications"}, system).exitCode, 0);
    ASSERT_EQ(runProcess(mimeDatabase, {data + "/mime"}, system).exitCode, 0);

    QProcessEnvironment env = isolatedEnvironment(dir_->filePath("glib/home"));
    env.insert("PATH", prefix_ + "/bin:/usr/bin:/bin");
    env.insert("XDG_DATA_DIRS", data + ":/usr/share");
    env.insert("XDG_CONFIG_DIRS", dir_->filePath("glib/config"));
    const ProcessResult r =
        runProcess(python, {QStringLiteral(STAVREX_TEST_SOURCE_DIR "/tests/install/glib_desktop_entry.py"), data}, env);
    ASSERT_TRUE(r.started);
    if (r.exitCode != 0 && r.err.contains("No module named 'gi'")) GTEST_SKIP() << "python3-gi is not installed";
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
}

// The AppStream metadata, by which software centres list the program: valid to
// appstreamcli (without the network), naming the menu entry it launches and the version.
TEST_F(InstallTest, AppStreamMetadataIsValid) {
    const QString path = prefix_ + "/share/metainfo/org.example.stavrex.metainfo.xml";
    const QString text = QString::fromUtf8(readAll(path));
    EXPECT_TRUE(text.contains("<launchable type=\"desktop-id\">stavrex.desktop</launchable>"));
    EXPECT_TRUE(text.contains("<mediatype>application/x-stavrex</mediatype>"));
    EXPECT_TRUE(text.contains(QRegularExpression("<release version=\"\\d+\\.\\d+\\.\\d+\"")));
    const QString validator = QStandardPaths::findExecutable("appstreamcli");
    if (validator.isEmpty()) GTEST_SKIP() << "appstreamcli is not installed";
    for (const QStringList& args :
         {QStringList{"validate", "--no-net", "--pedantic", path}, QStringList{"validate-tree", "--no-net", prefix_}}) {
        const ProcessResult v = runProcess(validator, args, QProcessEnvironment::systemEnvironment());
        EXPECT_EQ(v.exitCode, 0) << v.out.toStdString() << v.err.toStdString();
        EXPECT_FALSE(v.out.contains(QRegularExpression("^[EWIP]: ", QRegularExpression::MultilineOption)))
            << v.out.toStdString();
    }
}

TEST_F(InstallTest, MimeTypeNamesProjectFilesInBothLanguages) {
    const QString text = QString::fromUtf8(readAll(prefix_ + "/share/mime/packages/stavrex.xml"));
    EXPECT_TRUE(text.contains("<glob pattern=\"*.stvx\"/>"));
    EXPECT_TRUE(text.contains("<comment>Stavrex project</comment>"));
    EXPECT_TRUE(text.contains("<comment xml:lang=\"nb\">Stavrex-prosjekt</comment>"));
    EXPECT_TRUE(text.contains("<icon name=\"application-x-stavrex\"/>"));

    // The shared-mime-info compiler accepts the package and maps the extension.
    const QString updater = QStandardPaths::findExecutable("update-mime-database");
    if (updater.isEmpty()) GTEST_SKIP() << "update-mime-database is not installed";
    const QString mimeDir = dir_->filePath("mime");
    QDir().mkpath(mimeDir + "/packages");
    ASSERT_TRUE(QFile::copy(prefix_ + "/share/mime/packages/stavrex.xml", mimeDir + "/packages/stavrex.xml"));
    const ProcessResult u = runProcess(updater, {mimeDir}, QProcessEnvironment::systemEnvironment());
    ASSERT_EQ(u.exitCode, 0) << u.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(readAll(mimeDir + "/globs2")).contains("application/x-stavrex:*.stvx"));
    EXPECT_TRUE(QString::fromUtf8(readAll(mimeDir + "/icons")).contains("application/x-stavrex:application-x-stavrex"));
    EXPECT_TRUE(QString::fromUtf8(readAll(mimeDir + "/application/x-stavrex.xml")).contains("Stavrex-prosjekt"));
}

TEST_F(InstallTest, IconsAreImagesOfTheirSize) {
    for (const QString& context : {QStringLiteral("apps/stavrex"), QStringLiteral("mimetypes/application-x-stavrex")}) {
        for (int size : {16, 24, 32, 48, 64, 128, 256}) {
            const QString path =
                QStringLiteral("%1/share/icons/hicolor/%2x%2/%3.png").arg(prefix_).arg(size).arg(context);
            QImage image(path);
            ASSERT_FALSE(image.isNull()) << path.toStdString();
            EXPECT_EQ(image.size(), QSize(size, size)) << path.toStdString();
            // Drawn, not blank: the centre pixel is opaque.
            EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255) << path.toStdString();
        }
        const QString svg = QStringLiteral("%1/share/icons/hicolor/scalable/%2.svg").arg(prefix_, context);
        EXPECT_TRUE(readAll(svg).contains("<svg")) << svg.toStdString();
    }
}

// The default project's checks as the checker prints them.
void expectDefaultProject(const ProcessResult& r, const std::string& where) {
    ASSERT_TRUE(r.started) << where;
    EXPECT_FALSE(r.crashed) << where;
    EXPECT_EQ(r.exitCode, 0) << where << "\n" << r.out.toStdString() << r.err.toStdString();
    for (const char* line : {"Eq. 6.23", "Eq. 6.24", "Eq. 6.3 top", "Eq. 6.3 base", "Eq. 6.35"})
        EXPECT_TRUE(r.out.contains(QLatin1String(line))) << where << ": " << line;
    for (const char* uf : {"Uf = 0.42", "Uf = 0.47", "Uf = 0.29", "Uf = 0.36"})
        EXPECT_TRUE(r.out.contains(QLatin1String(uf))) << where << ": " << uf;
}

TEST_F(InstallTest, InstalledCheckerWorksFromItsPrefixAndAfterTheMove) {
    expectDefaultProject(runChecker(prefix_, {}), "installed");

    // Move the whole prefix: the checker finds its data beside itself, not where it was
    // built or first installed.
    const QString moved = dir_->filePath(QStringLiteral("elsewhere/moved"));
    QDir().mkpath(dir_->filePath(QStringLiteral("elsewhere")));
    ASSERT_TRUE(QDir().rename(prefix_, moved));
    struct MoveBack {
        QString from, to;
        ~MoveBack() { QDir().rename(from, to); }
    } moveBack{moved, prefix_};
    expectDefaultProject(runChecker(moved, {}), "moved");
    const ProcessResult batch = runChecker(moved, {QStringLiteral("--batch"), QStringLiteral("-")});
    EXPECT_EQ(batch.exitCode, 2) << "an empty table from standard input";
    // The pictures and the report are drawn by the stavrex-check-render of the same prefix.
    const QString work = dir_->filePath(QStringLiteral("work"));
    const ProcessResult drawn = runChecker(moved, {"--pictures", "pictures", "--pdf", "report.pdf"});
    EXPECT_EQ(drawn.exitCode, 0) << drawn.err.toStdString();
    EXPECT_TRUE(readAll(work + "/report.pdf").startsWith("%PDF-"));
    EXPECT_TRUE(readAll(work + "/pictures/codesjekk.png").startsWith("\x89PNG"));

    // Without the shipped material file of the moved prefix it has nothing to check with.
    const QString material = moved + QStringLiteral("/share/stavrex/EC5Material.csv");
    const QString hidden = material + QStringLiteral(".hidden");
    ASSERT_TRUE(QFile::rename(material, hidden));
    const ProcessResult without = runChecker(moved, {});
    QFile::rename(hidden, material);
    EXPECT_EQ(without.exitCode, 3);
    EXPECT_TRUE(without.err.contains(QStringLiteral("EC5Material.csv"))) << without.err.toStdString();
    EXPECT_TRUE(without.err.contains(moved + QStringLiteral("/share/stavrex"))) << without.err.toStdString();
}

// The window program reads its command line before it looks for a display: help and
// version print and exit on a machine without one; what it refuses ends with the usage
// and status 2, never with Qt's abort.
TEST_F(InstallTest, WindowProgramAnswersItsOptionsWithoutADisplay) {
    if (!kHasWindowProgram) GTEST_SKIP() << "built without the window program";
    QProcessEnvironment env = isolatedEnvironment(home());
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QLatin1String(name));
    const QString checkerVersion = runChecker(prefix_, {QStringLiteral("--version")}).out.section(' ', 1).trimmed();
    struct Case {
        QStringList args;
        int status;
        const char* out;  // what standard output begins with; nullptr: nothing
        const char* err;  // what standard error holds; nullptr: nothing
    };
    const Case cases[] = {
        {{"--help"}, 0, "Usage: stavrex [OPTION]... [--] [FILE.stvx]\n", nullptr},
        {{"-h"}, 0, "Usage: stavrex", nullptr},
        {{"--version"}, 0, "stavrex ", nullptr},
        {{"-platform", "offscreen", "--version"}, 0, "stavrex ", nullptr},
        {{"--versoin"}, 2, nullptr, "stavrex: --versoin: unknown option"},
        {{"-x"}, 2, nullptr, "Try 'stavrex --help'"},
        {{"a.stvx", "b.stvx"}, 2, nullptr, "b.stvx: one project file at a time"},
        {{"-style"}, 2, nullptr, "-style: a value is needed"},
        // After --, "--help" is the name of a project file: the window would open it.
        {{"--", "--help"}, 1, nullptr, "stavrex: no display"},
        {{}, 1, nullptr, "stavrex: no display"},
    };
    for (const Case& c : cases) {
        const std::string where = c.args.join(' ').toStdString();
        const ProcessResult r = runProcess(prefix_ + "/bin/stavrex", c.args, env, home(), 20000);
        ASSERT_TRUE(r.started) << where;
        EXPECT_FALSE(r.crashed) << where << ": " << r.err.toStdString();
        EXPECT_EQ(r.exitCode, c.status) << where << ": " << r.err.toStdString();
        const QString expectedOut = c.out ? QString::fromUtf8(c.out) : QString();
        EXPECT_TRUE(c.out ? r.out.startsWith(expectedOut) : r.out.isEmpty()) << where << ": " << r.out.toStdString();
        const QString expectedErr = c.err ? QString::fromUtf8(c.err) : QString();
        EXPECT_TRUE(c.err ? r.err.contains(expectedErr) : r.err.isEmpty()) << where << ": " << r.err.toStdString();
        EXPECT_TRUE(c.status != 2 || r.err.contains("Usage: stavrex")) << where;
        if (c.args == QStringList{"--version"}) {
            EXPECT_EQ(r.out, "stavrex " + checkerVersion + "\n");
        }
    }
}

// The bash completion of the checker, made from its table of options: every option of
// --help, the values of an option by its kind, and files of the kind it names.
TEST_F(InstallTest, BashCompletesTheCheckersOptionsAndTheirValues) {
    const QString bash = QStandardPaths::findExecutable("bash");
    if (bash.isEmpty()) GTEST_SKIP() << "bash is not installed";
    const QString script = prefix_ + "/share/bash-completion/completions/stavrex-check";
    ASSERT_TRUE(QFileInfo(script).isFile());
    const QString work = dir_->filePath("completion");
    QDir().mkpath(work + "/sub");
    for (const char* name : {"a.stvx", "b.csv", "c.pdf"}) {
        QFile f(work + '/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QProcessEnvironment env = isolatedEnvironment(dir_->filePath("completion-home"));
    env.insert("PATH", prefix_ + "/bin:/usr/bin:/bin");
    // The words of the command line, the last one being completed; what is offered.
    auto complete = [&](const QString& words) {
        const QString program = "source \"$1\"; COMP_WORDS=(stavrex-check " + words +
                                "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _stavrex_check; "
                                "printf '%s\\n' \"${COMPREPLY[@]}\" | sort";
        const ProcessResult r = runProcess(bash, {"-c", program, "bash", script}, env, work);
        EXPECT_TRUE(r.err.isEmpty()) << words.toStdString() << ": " << r.err.toStdString();
        return r.out.split('\n', Qt::SkipEmptyParts);
    };
    const std::pair<const char*, QStringList> cases[] = {
        {"--mat", {"--material", "--material-base", "--material-top"}},
        {"--material GL30", {"GL30C", "GL30H"}},  // the shipped table's Ids
        {"--section ''", {"circle", "rect"}},
        {"--load-duration ''", {"1", "2", "3", "4", "5"}},
        {"--b ''", {}},  // a number
        {"--save ''", {"a.stvx", "sub"}},
        {"--batch ''", {"b.csv", "sub"}},
        {"--pictures ''", {"sub"}},
        {"''", {"a.stvx", "sub"}},
        {"-- --", {}},  // after --, project files only
    };
    for (const auto& [words, offered] : cases) EXPECT_EQ(complete(words), offered) << words;

    const ProcessResult help = runChecker(prefix_, {QStringLiteral("--help")});
    const QStringList options = complete("--");
    const QRegularExpression optionRow(QStringLiteral("^  (--[A-Za-z0-9-]+)"), QRegularExpression::MultilineOption);
    int count = 0;
    for (auto it = optionRow.globalMatch(help.out); it.hasNext(); ++count) {
        const QString option = it.next().captured(1);
        EXPECT_TRUE(options.contains(option)) << option.toStdString();
    }
    EXPECT_EQ(options.size(), count);
}

// The manuals are made the same, byte for byte, by two builds that give the same
// SOURCE_DATE_EPOCH: the fonts in the same order, that time as the creation date.
TEST_F(InstallTest, ManualsAreReproducibleWithSourceDateEpoch) {
    const QString tool = kBuildDir + "/tools/stavrex_render_manual";
    if (!QFileInfo(tool).isExecutable()) GTEST_SKIP() << "no manual renderer in the build";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("SOURCE_DATE_EPOCH", "1767182400");  // 2025-12-31 12:00:00 UTC
    const QString source = QStringLiteral(STAVREX_TEST_SOURCE_DIR "/docs/user_theory_manual.md");
    QByteArray made[2];
    for (int k = 0; k < 2; ++k) {
        const QString out = dir_->filePath(QStringLiteral("manual%1.pdf").arg(k));
        const ProcessResult r = runProcess(
            tool,
            {source, out, "Stavrex User & Theory Manual", QStringLiteral(STAVREX_TEST_SOURCE_DIR "/docs/images"),
             QStringLiteral(STAVREX_TEST_SOURCE_DIR "/resources/images")},
            env);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        made[k] = readAll(out);
    }
    ASSERT_FALSE(made[0].isEmpty());
    EXPECT_TRUE(made[0] == made[1]) << "two runs gave different bytes";
    EXPECT_TRUE(made[0].contains("/CreationDate (D:20251231120000Z)"));
    env.insert("SOURCE_DATE_EPOCH", "yesterday");
    const ProcessResult refused = runProcess(tool, {source, dir_->filePath("refused.pdf"), "Manual"}, env);
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_FALSE(QFileInfo::exists(dir_->filePath("refused.pdf")));
}

// No data folder of the build or source tree is compiled into the installed programs
// (sanitizer builds keep source file names for their messages; those do not count).
TEST_F(InstallTest, InstalledProgramsNameNoFolderOfTheBuild) {
    for (const QString& program :
         {QStringLiteral("bin/stavrex-check"), QStringLiteral("libexec/stavrex/stavrex-check-render"),
          QStringLiteral("bin/stavrex")}) {
        const QByteArray bytes = readAll(prefix_ + '/' + program);
        if (bytes.isEmpty() && program == QStringLiteral("bin/stavrex") && !kHasWindowProgram) continue;
        ASSERT_FALSE(bytes.isEmpty()) << program.toStdString();
        EXPECT_FALSE(bytes.contains((kBuildDir + QStringLiteral("/share")).toUtf8())) << program.toStdString();
        EXPECT_FALSE(bytes.contains(QByteArray(STAVREX_TEST_SOURCE_DIR "/data"))) << program.toStdString();
    }
}

// The Debian package: computed library dependencies plus the fonts, and the programs
// and data in /usr.
TEST_F(InstallTest, DebianPackageDependsOnItsLibrariesAndFonts) {
    const QString dpkgDeb = QStandardPaths::findExecutable("dpkg-deb");
    if (dpkgDeb.isEmpty() || QStandardPaths::findExecutable("dpkg-shlibdeps").isEmpty())
        GTEST_SKIP() << "dpkg-deb or dpkg-shlibdeps is not installed";
    const QString out = dir_->filePath("deb");
    const ProcessResult pack = runProcess(QStringLiteral(STAVREX_TEST_CPACK),
                                          {"-G", "DEB", "-B", out, "--config", kBuildDir + "/CPackConfig.cmake"},
                                          QProcessEnvironment::systemEnvironment(), dir_->path(), 300000);
    ASSERT_EQ(pack.exitCode, 0) << pack.out.toStdString() << pack.err.toStdString();
    const QStringList debs = QDir(out).entryList({"stavrex_*.deb"}, QDir::Files);
    ASSERT_EQ(debs.size(), 1);
    const QString deb = out + '/' + debs.front();
    const ProcessResult depends = runProcess(dpkgDeb, {"-f", deb, "Depends"}, QProcessEnvironment::systemEnvironment());
    for (const char* package :
         {"fonts-liberation2", "fonts-wine", "fonts-dejavu-core", "libqt6core6", "libc6", "python3-numpy"})
        EXPECT_TRUE(depends.out.contains(QLatin1String(package))) << package << ": " << depends.out.toStdString();
    const ProcessResult contents = runProcess(dpkgDeb, {"-c", deb}, QProcessEnvironment::systemEnvironment());
    for (const char* path :
         {"./usr/bin/stavrex-check", "./usr/libexec/stavrex/stavrex-check-render",
          "./usr/share/stavrex/EC5Material.csv", "./usr/share/applications/stavrex.desktop",
          "./usr/share/mime/packages/stavrex.xml", "./usr/share/man/man1/stavrex-check.1.gz",
          "./usr/share/doc/stavrex/copyright", "./usr/lib/python3/dist-packages/stavrex/__init__.py"})
        EXPECT_TRUE(contents.out.contains(QLatin1String(path))) << path;

    // Debian's own check of the package: no error, and binaries built with the usual
    // hardening (the sanitizer build, which is not shipped, leaves out _FORTIFY_SOURCE).
    const QString lintian = QStandardPaths::findExecutable("lintian");
    if (lintian.isEmpty()) GTEST_SKIP() << "lintian is not installed";
    const ProcessResult lint = runProcess(lintian, {"--display-info", "--tag-display-limit", "0", deb},
                                          QProcessEnvironment::systemEnvironment(), dir_->path(), 300000);
    ASSERT_TRUE(lint.started);
    QStringList errors;
    for (const QString& line : lint.out.split('\n'))
        if (line.startsWith(QLatin1String("E: "))) errors << line;
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_FALSE(lint.out.contains("extended-description-line-too-long")) << lint.out.toStdString();
    EXPECT_FALSE(lint.out.contains("no-manual-page")) << lint.out.toStdString();
    if (!kSanitized) {
        EXPECT_FALSE(lint.out.contains("hardening-")) << lint.out.toStdString();
    }
}

TEST_F(InstallTest, ManPageDescribesEveryOptionOfTheHelpAndEveryExitStatus) {
    const QString text = gunzipped(prefix_ + "/share/man/man1/stavrex-check.1.gz");
    EXPECT_TRUE(text.startsWith(".TH STAVREX-CHECK 1"));
    EXPECT_TRUE(text.contains(".SH EXIT STATUS"));
    EXPECT_TRUE(text.contains("FILE.stvx")) << "project-file arguments";
    // Every option that --help lists, in the page's own spelling (\-\-name).
    const ProcessResult help = runChecker(prefix_, {QStringLiteral("--help")});
    ASSERT_EQ(help.exitCode, 0) << help.err.toStdString();
    QStringList options;
    const QRegularExpression optionRow(QStringLiteral("^  (--[A-Za-z0-9-]+)"), QRegularExpression::MultilineOption);
    for (auto it = optionRow.globalMatch(help.out); it.hasNext();) options << it.next().captured(1);
    EXPECT_GE(options.size(), 30) << help.out.toStdString();
    for (const QString& option : options) {
        QString escaped = option;
        escaped.replace(QLatin1String("-"), QLatin1String("\\-"));
        EXPECT_TRUE(text.contains(escaped)) << option.toStdString();
    }
    for (int status = 0; status <= 4; ++status)
        EXPECT_TRUE(text.contains(QStringLiteral("\n.B %1\n").arg(status))) << "exit status " << status;

    // One table of exit statuses: each row of --help, word for word in the man page and
    // in the README.
    auto words = [](QString t) { return t.replace(QLatin1String("\\-"), QLatin1String("-")).simplified(); };
    QString page;
    for (const QString& line : text.split('\n'))
        if (!line.startsWith('.')) page += line + ' ';
    page = words(page);
    const QString readme = words(QString::fromUtf8(readAll(QStringLiteral(STAVREX_TEST_SOURCE_DIR "/README.md"))));
    const QString table = help.out.section(QStringLiteral("\nExit status:\n"), 1);
    const QRegularExpression row(QStringLiteral("^  (\\d)  (.*(?:\n     .*)*)"), QRegularExpression::MultilineOption);
    int rows = 0;
    for (auto it = row.globalMatch(table); it.hasNext(); ++rows) {
        const QRegularExpressionMatch m = it.next();
        const QString meaning = words(m.captured(2));
        EXPECT_TRUE(page.contains(meaning + '.')) << "man page, status " << m.captured(1).toStdString();
        EXPECT_TRUE(readme.contains("| " + m.captured(1) + " | " + meaning + " |"))
            << "README, status " << m.captured(1).toStdString();
    }
    EXPECT_EQ(rows, 5) << table.toStdString();
}

}  // namespace
}  // namespace stavrex::test
