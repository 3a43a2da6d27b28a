// Start-up: folders and data files, the language's captions, the title, the
// window's size, loadingFlag while the controls are filled, a missing or short
// material file.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <ostream>
#include <string>

#include "main_window_fixture.h"
#include "ui/main_window.h"
#include "ui/startup.h"

namespace stavrex {
namespace {

using StartupTest = MainWindowFixture;

// The window icon's images are the application icon's SVG as Qt's SVG icon renders
// it at the sizes sent to the window system.
TEST(WindowIcon, IsTheApplicationIconAtTheSizesOfTheWindowSystem) {
    const QIcon svg(QStringLiteral(":/images/app_icon.svg"));
    const QIcon icon = windowIcon();
    ASSERT_EQ(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(64, 64), QSize(128, 128)}));
    for (const QSize& size : icon.availableSizes()) {
        const QImage expected = svg.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32), expected) << size.width();
    }
}

TEST_F(StartupTest, SeedsTheDataFilesIntoAnEmptyDataFolder) {
    ASSERT_FALSE(QFileInfo::exists(folders().dataFolder));
    ASSERT_TRUE(start());
    EXPECT_TRUE(QFileInfo::exists(folders().dataFolder + "EC5Material.csv"));
    EXPECT_TRUE(QFileInfo::exists(folders().dataFolder + "Stavrexsetup.csv"));
    EXPECT_EQ(state().matLast, 36);  // the 37 shipped strength classes
}

TEST_F(StartupTest, KeepsTheUsersSetupFile) {
    writeSetupLanguage("Nor");
    ASSERT_TRUE(start());
    EXPECT_EQ(state().language, "Nor");
}

struct LanguageCase {
    const char* setupLanguage;
    bool norwegian;
    const char* projectName;  // the default project's name; a code that is neither
                              // "Nor" nor "Eng" leaves the names as they were
    const char* columnId;
};

// The setup file's language code names the case ("empty" for none).
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << (*c.setupLanguage ? c.setupLanguage : "empty"); }

class StartupLanguageTest : public MainWindowFixture, public ::testing::WithParamInterface<LanguageCase> {};

// The setup file's language decides the captions: exactly "Nor" (also the first
// three letters of a longer field) gives Norwegian, anything else English.
TEST_P(StartupLanguageTest, CaptionsTitleAndDefaultNames) {
    writeSetupLanguage(QString::fromLatin1(GetParam().setupLanguage));
    ASSERT_TRUE(start());
    const bool nor = GetParam().norwegian;
    auto title = [&](const char* frame) { return window().control<QGroupBox>(frame)->title(); };
    EXPECT_EQ(window().windowTitle(), nor ? "Stavrex:  Ny fil" : "Stavrex:  New file");
    EXPECT_EQ(title("Fra_codesjekk"), nor ? "Spennings- og stabilitetskontroll" : "Stress and stability control");
    EXPECT_EQ(title("Fra_material"), nor ? "Trekvalitet (MPa)" : "Timber Quality (MPa)");
    EXPECT_EQ(window().control<QMenu>("mnuHjelp")->title(), nor ? "O&m" : "&About");
    EXPECT_EQ(window().control<QAction>("mnuabout")->text(), "&Stavrex");
    EXPECT_EQ(window().control<QAction>("mnufileitem_3")->text(), nor ? "Lagre &som" : "Save &as");
    EXPECT_EQ(window().control<QLabel>("Lbl_novipping")->text(), nor ? "Ingen vipping" : "NA");
    EXPECT_EQ(window().control<QCheckBox>("Check_vipping")->text(), nor ? "Ja" : "Yes");
    // The menus that start-up once set in one language only follow it too.
    EXPECT_EQ(window().control<QMenu>("mnufile")->title(), nor ? "&Fil" : "&File");
    EXPECT_EQ(window().control<QAction>("mnuexit")->text(), nor ? "&Avslutt" : "E&xit");
    EXPECT_EQ(window().control<QAction>("mnusetup")->text(), nor ? "&Oppsett" : "&Setup");
    EXPECT_EQ(state().reportTitle, nor ? "Beregning av søyler ifølge EC5" : "Calculation of columns according to EC5");
    EXPECT_EQ(state().versionText, nor ? "Versjon  1.3.0" : "Version  1.3.0");
    // Qt's own buttons and dialogs follow too, where Qt's translation is installed.
    const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (QFileInfo::exists(translations + "/qtbase_nb.qm") || QFileInfo::exists(translations + "/qtbase_nn.qm")) {
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), nor ? "Avbryt" : "Cancel");
    }
    EXPECT_EQ(window().control<QLineEdit>("txtprosjekt")->text(), GetParam().projectName);
    EXPECT_EQ(window().control<QLineEdit>("txtid")->text(), GetParam().columnId);
    EXPECT_EQ(window().control<QLabel>("Lbl_lastvar_2")->text(), nor ? "Halvårslast    " : "Medium term    ");
}

INSTANTIATE_TEST_SUITE_P(Languages, StartupLanguageTest,
                         ::testing::Values(LanguageCase{"Nor", true, "Prosjekt 1", "Søyle 1"},
                                           LanguageCase{"Norsk", true, "Prosjekt 1", "Søyle 1"},
                                           LanguageCase{"Eng", false, "Project 1", "Søyle 1"},
                                           LanguageCase{"NOR", false, "", ""},
                                           LanguageCase{"", false, "Project 1", "Søyle 1"}),
                         [](const ::testing::TestParamInfo<LanguageCase>& i) {
                             // "NOR" and "Nor" differ only in case: the index keeps the names apart.
                             const std::string code = *i.param.setupLanguage ? i.param.setupLanguage : "empty";
                             return std::to_string(i.index) + "_" + code;
                         });

// While start-up fills the controls, the handlers that test loadingFlag do nothing:
// the one recalculation is start-up's own, and it leaves the flag cleared.
TEST_F(StartupTest, FillsTheControlsWithoutRunningTheirHandlers) {
    ASSERT_TRUE(start());
    EXPECT_EQ(window().recalculationCount(), 1);
    EXPECT_EQ(state().loadingFlag, kFalse);
    EXPECT_EQ(state().lastRecalc.outcome, RecalcOutcome::Completed);
    EXPECT_TRUE(window().control<QCheckBox>("Check_vipping")->isChecked());
    EXPECT_EQ(state().noLTB, kFalse);
    EXPECT_EQ(state().matCol, 3);
    EXPECT_EQ(state().matTop, 3);
    EXPECT_EQ(state().matBottom, 3);
    EXPECT_TRUE(window().isVisible());
}

TEST_F(StartupTest, WindowSizeFollowsTheScreenResolution) {
    ASSERT_TRUE(start());
    EXPECT_EQ(window().size(), QSize(1024, 737));
}

TEST_F(StartupTest, WindowSizeAt120DotsPerInch) {
    platform().setDpi(120, 120);
    ASSERT_TRUE(start());
    EXPECT_EQ(window().size(), QSize(1280, 922));  // 1024 x 737.28, times 1.25
}

TEST_F(StartupTest, AMaximisedWindowKeepsItsSize) {
    ASSERT_TRUE(start([](MainWindow& w) { w.setWindowState(Qt::WindowMaximized); }));
    EXPECT_TRUE(window().windowState() & Qt::WindowMaximized);
    EXPECT_NE(window().size(), QSize(1024, 737));
}

TEST_F(StartupTest, ShortMaterialTableSelectsItsLastRow) {
    writeMaterialRows(3);
    ASSERT_TRUE(start());
    for (const char* list : {"cboMat", "cboMatTop", "cboMatBottom"}) {
        auto* combo = window().control<QComboBox>(list);
        EXPECT_EQ(combo->count(), 3) << list;
        EXPECT_EQ(combo->currentIndex(), 2) << list;
    }
    EXPECT_EQ(state().matCol, 2);
    EXPECT_EQ(state().lastRecalc.outcome, RecalcOutcome::Completed);
    EXPECT_FALSE(window().resultsStale());
}

// A setup file whose factors or language cannot be read: the shipped values are in
// force, and one message at start-up says which and what is used, in the language
// in force (English when the language itself fell back).
TEST_F(StartupTest, SetupFieldsThatCannotBeReadAreSaidOnce) {
    struct Case {
        const char* file;
        char separator;
        std::vector<QString> said;
    };
    const Case cases[] = {
        {"x\r\nLanguage;\r\n0\r\nn\r\n1.3;abc;1.2;0.05;\r\n",
         '.',
         {"gam_lam: \"abc\" is not a partial factor above 0.1; 1.25 is used instead",
          "gam_kbjelke: \"0.05\" is not a partial factor above 0.1; 1.25 is used instead",
          "language: not given; English (Eng) is used"}},
        {"x\r\nLanguage;Nor\r\n0\r\nn\r\n1,3;1,25\r\n",
         ',',
         {"gam_kerto: ikke oppgitt; 1,2 brukes i stedet", "gam_kbjelke: ikke oppgitt; 1,25 brukes i stedet"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(QDir().mkpath(folders().dataFolder));
        QFile f(folders().dataFolder + "Stavrexsetup.csv");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.file);
        f.close();
        platform().clearRecords();
        platform().setDecimalSeparator(c.separator);
        ASSERT_TRUE(start());
        ASSERT_EQ(platform().messages().size(), 1u);
        const QString text = platform().messages()[0].text;
        EXPECT_TRUE(text.contains(folders().dataFolder + "Stavrexsetup.csv")) << text.toStdString();
        for (const QString& line : c.said) EXPECT_TRUE(text.contains(line)) << text.toStdString();
        EXPECT_EQ(platform().messages()[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(state().gam_kbjelke, 1.25f);
        EXPECT_EQ(state().gam_timb, 1.3f);
    }
}

TEST_F(StartupTest, NoMaterialFileStopsWithAMessageNamingTheFolders) {
    QTemporaryDir emptyShare;
    folders().shareFolder = emptyShare.path() + "/";
    EXPECT_FALSE(start());
    ASSERT_EQ(platform().messages().size(), 1u);
    const QString message = platform().messages().front().text;
    EXPECT_TRUE(message.contains("EC5Material.csv"));
    EXPECT_TRUE(message.contains(QDir::cleanPath(folders().dataFolder)));
    EXPECT_TRUE(message.contains(QDir::cleanPath(folders().shareFolder)));
    EXPECT_EQ(platform().messages().front().icon, MessageIcon::Warning);
    EXPECT_FALSE(window().isVisible());
}

TEST_F(StartupTest, AMaterialFileWithoutRowsStopsWithAMessageNamingIt) {
    writeMaterialRows(0);
    EXPECT_FALSE(start());
    ASSERT_EQ(platform().messages().size(), 1u);
    EXPECT_TRUE(platform().messages().front().text.contains(folders().dataFolder + "EC5Material.csv"));
    EXPECT_FALSE(window().isVisible());
}

}  // namespace
}  // namespace stavrex
