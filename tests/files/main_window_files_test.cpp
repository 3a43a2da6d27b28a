// The file commands of the main window: open, save, save as and the recent files,
// with the dialogs answered by the scripted platform.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <sys/stat.h>

#include "../ui_main/main_window_fixture.h"
#include "files/project_file.h"
#include "files/recent_files.h"
#include "test_support.h"
#include "ui/main_window.h"

namespace stavrex {
namespace {

class FileCommands : public MainWindowFixture {
protected:
    QTemporaryDir files;
    QTemporaryDir settingsDir;

    FileCommands() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path()); }

    QString path(const char* name) const { return files.path() + "/" + name; }
    QAction* recent(int k) { return window().control<QAction>(QStringLiteral("mnurecentfile_%1").arg(k)); }
    QStringList stored() {
        SettingsRecentFileStore store;
        return RecentFileEntries(store);
    }
    QStringList messages() {
        QStringList out;
        for (const auto& m : platform().messages()) out << m.text;
        return out;
    }
    // Writes a project of the current state with some changes, outside the window.
    QString writeProject(const char* name, const std::function<void(DesignState&)>& change) {
        DesignState s = state();
        change(s);
        const QString p = path(name);
        EXPECT_TRUE(WriteProjectFile(s, p).ok);
        return p;
    }
};

TEST_F(FileCommands, SaveAsThenOpenRestoresTheColumnAndItsControls) {
    startAndShow();
    DesignState& s = state();
    s.sectionType = "Tube";
    s.d = 240;
    s.noLTB = kTrue;
    s.bucklingCaseY = 3, s.beta_y = 0.85f;
    s.bucklingCaseZ = 5, s.beta_z = 0;
    s.N = 42.5f, s.My = 3, s.Mz = 0, s.loadPoint = 1;
    s.columnId = "S\xC3\xB8yle 1";
    s.matCol = 30;
    window().Recalculate();
    ASSERT_TRUE(s.lastRecalc.ok());
    const float uf = s.Uf_623;

    const QString file = path("column.stvx");
    platform().queueSaveAnswer(file);
    window().FileCommand(3);
    EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
    EXPECT_EQ(s.fileName, file.toStdString());
    EXPECT_EQ(window().windowTitle(), "Stavrex: " + file);
    EXPECT_EQ(stored(), QStringList{file});
    EXPECT_EQ(recent(1)->text(), "1. " + file);
    EXPECT_TRUE(recent(1)->isVisible());
    const auto& req = platform().requests().back().file;
    EXPECT_EQ(req.filter, "*.stvx");
    EXPECT_EQ(req.defaultExtension, "stvx");
    EXPECT_TRUE(req.overwritePrompt);
    EXPECT_EQ(req.initialName, "New File");

    // Change the column, then open the saved file again.
    s.sectionType = "Firk", s.noLTB = kFalse, s.N = 1, s.matCol = 2, s.bucklingCaseY = 1, s.loadPoint = 0;
    window().Recalculate();
    // A cancelled open dialog says so and changes nothing (the changes are not to be saved).
    platform().clearRecords();
    platform().queueSaveChangesAnswer(SaveChangesAnswer::Discard);
    window().FileCommand(1);
    ASSERT_EQ(platform().messages().size(), 1u);
    EXPECT_EQ(platform().messages()[0].text, "Cancel was pressed");
    EXPECT_EQ(platform().messages()[0].icon, MessageIcon::None);
    EXPECT_EQ(s.N, 1.0f);
    ASSERT_EQ(platform().requests().front().kind, RequestKind::SaveChanges);
    const auto& open = platform().requests().at(1);
    EXPECT_EQ(open.kind, RequestKind::OpenFile);
    EXPECT_EQ(open.file.filter, "*.stvx");
    EXPECT_EQ(open.file.initialName, "*.stvx");
    EXPECT_TRUE(open.file.mustExist);

    platform().clearRecords();
    platform().queueSaveChangesAnswer(SaveChangesAnswer::Discard);
    platform().queueOpenAnswer(file);
    window().FileCommand(1);
    EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
    EXPECT_EQ(s.sectionType, "Tube");
    EXPECT_EQ(s.d, 240.0f);
    EXPECT_EQ(s.noLTB, kTrue);
    EXPECT_EQ(s.bucklingCaseY, 3);
    EXPECT_EQ(s.bucklingCaseZ, 5);
    EXPECT_EQ(s.beta_z, 0.0f);
    EXPECT_EQ(s.loadPoint, 1);
    EXPECT_EQ(s.N, 42.5f);
    EXPECT_EQ(s.matCol, 30);
    EXPECT_EQ(s.columnId, "S\xC3\xB8yle 1");
    EXPECT_EQ(s.Uf_623, uf);
    EXPECT_EQ(s.loadingFlag, kFalse);
    EXPECT_TRUE(window().control<QRadioButton>("Opt_circle")->isChecked());
    EXPECT_FALSE(window().control<QLineEdit>("Txt_b1")->isEnabled());
    EXPECT_TRUE(window().control<QLineEdit>("Txt_d")->isEnabled());
    EXPECT_EQ(window().control<QLineEdit>("Txt_d")->text(), "240");
    EXPECT_EQ(window().control<QLineEdit>("Txt_N")->text(), "42.50");
    EXPECT_FALSE(window().control<QCheckBox>("Check_vipping")->isChecked());
    EXPECT_EQ(window().control<QComboBox>("cboMat")->currentIndex(), 30);
    EXPECT_EQ(window().control<QLineEdit>("txtid")->text(), QString::fromUtf8("S\xC3\xB8yle 1"));
    EXPECT_EQ(stored(), QStringList{file});  // raised: it was already on top
}

TEST_F(FileCommands, SaveOnANeverSavedProjectAsksForAFileThenSavesInPlace) {
    startAndShow();
    ASSERT_EQ(state().fileName, "New File");
    window().FileCommand(2);  // no answer queued: the dialog is cancelled
    ASSERT_EQ(platform().requests().size(), 1u);  // the dialog, and no message
    EXPECT_EQ(platform().requests()[0].kind, RequestKind::SaveFile);
    EXPECT_TRUE(messages().isEmpty()) << "a cancelled save dialog says nothing, as Export PDF's";
    EXPECT_EQ(state().fileName, "New File");

    const QString file = path("first.stvx");
    platform().queueSaveAnswer(file);
    window().FileCommand(2);
    EXPECT_EQ(state().fileName, file.toStdString());
    ASSERT_TRUE(QFileInfo::exists(file));

    // From now on Save writes in place, without a dialog, and leaves the list alone.
    platform().clearRecords();
    state().N = 77;
    window().FileCommand(2);
    EXPECT_TRUE(platform().requests().empty());
    const ProjectReadResult r = ReadProjectFile(file);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.file.project.N, 77.0f);
    EXPECT_EQ(stored(), QStringList{file});
}

TEST_F(FileCommands, AFailedOpenChangesNothing) {
    startAndShow();
    const QString good = writeProject("good.stvx", [](DesignState& s) { s.N = 12; });
    platform().queueOpenAnswer(good);
    window().FileCommand(1);
    ASSERT_EQ(state().N, 12.0f);

    std::string bytes = test::readBytes(good);
    const QString damaged = path("damaged.stvx");
    test::writeBytes(damaged, bytes.substr(0, bytes.size() / 2));
    const QString missingFolder = path("gone/x.stvx");
    const QString missingFile = path("x.stvx");

    // The message names the file and the reason, in the window's language.
    const bool nor = state().language == "Nor";
    struct Case {
        QString file;
        QString message;
    };
    const Case cases[] = {
        {damaged, (nor ? "Stavrex kan ikke åpne prosjektfilen " : "Stavrex cannot open the project file ") + damaged +
                      ":\nthe file ends early in a material value (at byte " + QString::number(bytes.size() / 2) +
                      ")."},
        {missingFile, (nor ? "Finner ikke filen " : "Can't find file ") + missingFile},
        {missingFolder, (nor ? "Finner ikke mappen til " : "Path not found: ") + missingFolder},
    };
    for (const Case& c : cases) {
        const DesignState before = state();
        const QString title = window().windowTitle();
        const QStringList list = stored();
        platform().clearRecords();
        platform().queueOpenAnswer(c.file);
        window().FileCommand(1);
        ASSERT_EQ(platform().messages().size(), 1u);
        EXPECT_EQ(platform().messages()[0].text, c.message);
        EXPECT_EQ(platform().messages()[0].icon, MessageIcon::Warning);
        EXPECT_EQ(state().fileName, before.fileName);
        EXPECT_EQ(state().N, before.N);
        EXPECT_EQ(state().matLast, before.matLast);
        EXPECT_EQ(state().materials[0].Id, before.materials[0].Id);
        EXPECT_EQ(state().language, before.language);
        EXPECT_EQ(state().loadingFlag, kFalse);
        EXPECT_EQ(window().windowTitle(), title);
        EXPECT_EQ(stored(), list);
    }
}

TEST_F(FileCommands, AFailedSaveAsAdoptsNothingAndSaysWhy) {
    startAndShow();
    const QString bad = path("no/such/folder/p.stvx");
    platform().queueSaveAnswer(bad);
    window().FileCommand(3);
    ASSERT_EQ(platform().messages().size(), 1u);
    EXPECT_TRUE(platform().messages()[0].text.contains(bad));
    EXPECT_EQ(platform().messages()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(state().fileName, "New File");
    EXPECT_EQ(window().windowTitle(), "Stavrex:  New file");
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_FALSE(recent(1)->isVisible());
}

// Save as and Export PDF aimed at a FIFO: refused with the path named, the FIFO stays
// one (a save used to rename a new regular file over it and report success).
TEST_F(FileCommands, SavesNeverReplaceWhatIsNotARegularFile) {
    startAndShow();
    const auto isFifo = [](const QString& p) {
        struct stat st {};
        return ::lstat(QFile::encodeName(p).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
    };
    for (const char* name : {"pipe.stvx", "pipe.pdf"}) {
        SCOPED_TRACE(name);
        const QString fifo = path(name);
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
        platform().clearRecords();
        platform().queueSaveAnswer(fifo);
        if (fifo.endsWith(".stvx"))
            window().FileCommand(3);
        else
            window().ExportPdfCommand();
        ASSERT_EQ(platform().messages().size(), 1u);
        EXPECT_TRUE(platform().messages()[0].text.contains(fifo)) << platform().messages()[0].text.toStdString();
        EXPECT_TRUE(platform().messages()[0].text.contains("not a regular file"))
            << platform().messages()[0].text.toStdString();
        EXPECT_TRUE(isFifo(fifo));
    }
    EXPECT_EQ(state().fileName, "New File");
}

TEST_F(FileCommands, AnEnglishFileOpensInEnglishInANorwegianWindow) {
    writeSetupLanguage("Nor");
    startAndShow();
    ASSERT_EQ(state().language, "Nor");
    const QString file = writeProject("eng.stvx", [](DesignState& s) {
        s.language = "Eng";
        s.gam_lam = 1.15f;
        s.materials[0].Id = "C14 stored";
        s.matCol = 0;
    });
    platform().queueOpenAnswer(file);
    window().FileCommand(1);
    EXPECT_EQ(state().language, "Eng");
    EXPECT_EQ(state().gam_lam, 1.15f);
    EXPECT_EQ(window().control<QAction>("mnufileitem_1")->text(), "&Open");
    EXPECT_EQ(window().control<QComboBox>("cboMat")->itemText(0), "C14 stored");
    EXPECT_EQ(window().control<QComboBox>("cboMat")->currentIndex(), 0);
}

TEST_F(FileCommands, AProjectWithBWiderThanHOpensAndShowsTheRefusal) {
    startAndShow();
    const QString file = writeProject("wide.stvx", [](DesignState& s) {
        s.b = 200, s.h = 135, s.d = 150;
        s.projectName = "Wide hall", s.columnId = "S9";
    });
    platform().queueOpenAnswer(file);
    window().FileCommand(1);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(state().b, 200.0f);
    EXPECT_EQ(state().lastRecalc.outcome, RecalcOutcome::Refused);
    EXPECT_TRUE(window().resultsStale());
    EXPECT_EQ(state().loadingFlag, kFalse);  // the lists and options work again
    EXPECT_EQ(window().windowTitle(), "Stavrex: " + file);
    // The refused recalculation wrote no field: the open did, so none shows the last project.
    EXPECT_EQ(window().control<QLineEdit>("txtprosjekt")->text(), "Wide hall");
    EXPECT_EQ(window().control<QLineEdit>("txtid")->text(), "S9");
    EXPECT_EQ(window().control<QLineEdit>("Txt_b1")->text(), "200");
    EXPECT_EQ(window().control<QLineEdit>("Txt_d")->text(), "150");  // disabled, yet the file's
    EXPECT_FALSE(window().control<QLineEdit>("Txt_d")->isEnabled());
}

// A circle saved with the lateral torsional buckling check on opens with the box cleared
// and disabled (a circle is never checked for it); the choice is the rectangle's, which a
// switch to the rectangle gives back.
TEST_F(FileCommands, ACircleSavedWithLateralTorsionalBucklingOnKeepsItForTheRectangle) {
    startAndShow();
    const QString file = writeProject("tube_ltb.stvx", [](DesignState& s) {
        s.sectionType = "Tube";
        s.noLTB = kFalse;
    });
    platform().queueOpenAnswer(file);
    window().FileCommand(1);
    EXPECT_EQ(state().noLTB, kFalse);
    EXPECT_FALSE(state().ltbCheckComputed);
    auto* box = window().control<QCheckBox>("Check_vipping");
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(box->isEnabled());
    for (const char* name : {"Cmd_input_vipp", "Lbl_leff_1", "Lbl_leff_2", "Pic_main_vip"})
        EXPECT_FALSE(window().control<QWidget>(name)->isVisible()) << name;
    window().control<QRadioButton>("Opt_rect")->click();
    EXPECT_TRUE(box->isEnabled());
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(state().noLTB, kFalse);
    EXPECT_TRUE(state().ltbCheckComputed);
}

TEST_F(FileCommands, CharactersOutsideWindows1252AreReportedOnce) {
    startAndShow();
    state().projectName = "\xCE\xB1-hall";  // alpha
    state().columnId =
        "\xE2\x88\x9A"
        "1";  // square root sign
    platform().queueSaveAnswer(path("greek.stvx"));
    window().FileCommand(3);
    ASSERT_EQ(platform().messages().size(), 1u);
    EXPECT_EQ(platform().messages()[0].text,
              "Some characters cannot be stored in a project file and were saved as \"?\": project, column id.");
    EXPECT_EQ(state().fileName, path("greek.stvx").toStdString());
}

TEST_F(FileCommands, RecentEntriesFillTheMenuAndOpen) {
    startAndShow();
    QStringList paths;
    for (const char* n : {"a.stvx", "b.stvx", "c.stvx", "d.stvx", "e&f.stvx"})
        paths << writeProject(n, [n](DesignState& s) { s.projectName = n; });
    for (const QString& p : paths) {
        platform().queueOpenAnswer(p);
        window().FileCommand(1);
    }
    EXPECT_EQ(stored(), (QStringList{paths[4], paths[3], paths[2], paths[1]}));
    EXPECT_FALSE(recent(4)->isSeparator());
    EXPECT_EQ(recent(4)->text(), "4. " + paths[1]);
    EXPECT_EQ(recent(1)->text(), "1. " + QString(paths[4]).replace("&", "&&"));

    window().OpenRecent(4);
    EXPECT_EQ(state().projectName, "b.stvx");
    EXPECT_EQ(stored(), (QStringList{paths[1], paths[4], paths[3], paths[2]}));
    window().OpenRecent(2);  // the path with '&' in it
    EXPECT_EQ(state().projectName, "e&f.stvx");

    // A listed file that is gone: the question names it; No keeps the list, Yes takes the
    // entry off it and the menu shows one entry fewer, the project in the window staying.
    QFile::remove(paths[3]);
    const QStringList before = stored();
    platform().clearRecords();
    platform().queueQuestionAnswer(false);
    window().OpenRecent(3);
    ASSERT_EQ(platform().messages().size(), 1u);
    EXPECT_TRUE(platform().messages()[0].text.contains(paths[3])) << platform().messages()[0].text.toStdString();
    EXPECT_EQ(stored(), before);
    platform().queueQuestionAnswer(true);
    window().OpenRecent(3);
    EXPECT_EQ(stored(), (QStringList{paths[4], paths[1], paths[2]}));
    EXPECT_EQ(state().projectName, "e&f.stvx");
    EXPECT_EQ(recent(3)->text(), "3. " + paths[2]);
    EXPECT_TRUE(recent(4)->isSeparator());
}

TEST_F(FileCommands, FirstRunShowsNoEntries) {
    startAndShow();
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(recent(k)->isVisible()) << k;
    // Both separators are plain lines: a separator's text would be drawn in the menu.
    for (int k : {0, 4}) {
        EXPECT_TRUE(recent(k)->isSeparator()) << k;
        EXPECT_TRUE(recent(k)->isVisible()) << k;
        EXPECT_TRUE(recent(k)->text().isEmpty()) << k;
    }
    window().OpenRecent(1);  // a hidden entry does nothing
    EXPECT_TRUE(platform().messages().empty());
}

// Pictures of the File menu on the first run and with four entries, and of an opened
// project, for looking at them:
// written only when STAVREX_SCREENSHOTS names a folder.
TEST_F(FileCommands, FileMenuAndOpenedProjectPictures) {
    const QString folder = QString::fromLocal8Bit(qgetenv("STAVREX_SCREENSHOTS"));
    if (folder.isEmpty()) GTEST_SKIP() << "set STAVREX_SCREENSHOTS to a folder to write the pictures";
    QDir().mkpath(folder);
    startAndShow();
    auto* menu = window().findChild<QMenu*>(QStringLiteral("mnufile"));
    ASSERT_NE(menu, nullptr);
    auto grabMenu = [&](const QString& name) {
        menu->popup(window().mapToGlobal(QPoint(0, 0)));
        QApplication::processEvents();
        EXPECT_TRUE(menu->grab().save(folder + QLatin1Char('/') + name));
        menu->hide();
    };
    grabMenu(QStringLiteral("mnufile_first_run.png"));
    for (const char* n : {"a.stvx", "b.stvx", "c.stvx", "d.stvx"}) {
        platform().queueOpenAnswer(writeProject(n, [](DesignState&) {}));
        window().FileCommand(1);
    }
    grabMenu(QStringLiteral("mnufile_four.png"));
    // The window after opening a circular column without lateral torsional buckling.
    platform().queueOpenAnswer(writeProject("tube.stvx", [](DesignState& s) {
        s.sectionType = "Tube", s.d = 240, s.noLTB = kTrue, s.projectName = "Tube hall";
    }));
    window().FileCommand(1);
    QApplication::processEvents();
    EXPECT_TRUE(window().grab().save(folder + QStringLiteral("/frmMain_opened_tube.png")));
}

}  // namespace
}  // namespace stavrex
