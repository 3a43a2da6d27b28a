// The habits of a desktop program: the question before unsaved changes are lost, New
// project, undo and redo, a project named from outside, the keys of the menus and
// the status line after a command.
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include "main_window_fixture.h"
#include "ui/main_window.h"

namespace stavrex {
namespace {

class UnsavedChanges : public MainWindowFixture {
protected:
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.path() + QLatin1Char('/') + QLatin1String(name); }

    // A project saved to column.stvx, then changed (N = 20): the title carries the mark.
    QString savedThenChanged() {
        startAndShow();
        const QString file = path("column.stvx");
        platform().queueSaveAnswer(file);
        EXPECT_TRUE(window().SaveCommand(true));
        EXPECT_FALSE(window().isModified());
        typeInto("Txt_N", "20");
        EXPECT_TRUE(window().isModified());
        EXPECT_EQ(window().windowTitle(), "Stavrex: " + file + " *");
        platform().clearRecords();
        return file;
    }
    qint64 fileSize(const QString& f) const { return QFileInfo(f).size(); }
};

TEST_F(UnsavedChanges, NoQuestionWithoutChanges) {
    startAndShow();
    EXPECT_FALSE(window().isModified());
    EXPECT_EQ(window().windowTitle(), "Stavrex:  New file");
    window().NewProject();
    window().FileCommand(1);  // the open dialog is cancelled
    window().close();
    EXPECT_EQ(platform().saveChangesAsked(), 0);
    EXPECT_FALSE(window().isVisible());
}

// Each of close, open and new, with each of the three answers.
TEST_F(UnsavedChanges, CloseOpenAndNewAskAndFollowTheAnswer) {
    enum class Command { Close, Open, New };
    struct Case {
        Command command;
        SaveChangesAnswer answer;
        bool goesOn;  // the command went on
        bool saved;   // the change reached the file
    };
    const Case cases[] = {
        {Command::Close, SaveChangesAnswer::Cancel, false, false},
        {Command::Close, SaveChangesAnswer::Discard, true, false},
        {Command::Close, SaveChangesAnswer::Save, true, true},
        {Command::Open, SaveChangesAnswer::Cancel, false, false},
        {Command::Open, SaveChangesAnswer::Discard, true, false},
        {Command::Open, SaveChangesAnswer::Save, true, true},
        {Command::New, SaveChangesAnswer::Cancel, false, false},
        {Command::New, SaveChangesAnswer::Discard, true, false},
        {Command::New, SaveChangesAnswer::Save, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << int(c.command) << ", answer " << int(c.answer));
        const QString file = savedThenChanged();
        platform().queueSaveChangesAnswer(c.answer);
        switch (c.command) {
        case Command::Close: window().close(); break;
        case Command::Open: window().FileCommand(1); break;  // its dialog is then cancelled
        case Command::New: window().NewProject(); break;
        }
        EXPECT_EQ(platform().saveChangesAsked(), 1);
        EXPECT_EQ(platform().lastSaveChangesQuestion().text, "Save changes to column.stvx?");
        bool wentOn = false;
        switch (c.command) {
        case Command::Close: wentOn = !window().isVisible(); break;
        case Command::Open:
            wentOn = std::any_of(platform().requests().begin(), platform().requests().end(),
                                 [](const RecordedRequest& r) { return r.kind == RequestKind::OpenFile; });
            break;
        case Command::New: wentOn = state().N == 5.0f; break;
        }
        EXPECT_EQ(wentOn, c.goesOn);
        // What the file holds: the saved N = 20 or still the N = 5 it was saved with.
        ProjectReadResult read = ReadProjectFile(file);
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(read.file.project.N, c.saved ? 20.0f : 5.0f);
        if (!c.goesOn) {
            EXPECT_EQ(state().N, 20.0f);
            EXPECT_TRUE(window().isModified());
        }
    }
}

TEST_F(UnsavedChanges, TheMarkFollowsUndoAndTheQuestionSpeaksNorwegian) {
    writeSetupLanguage("Nor");
    startAndShow();
    typeInto("Txt_b1", "80");
    EXPECT_EQ(window().windowTitle(), "Stavrex:  Ny fil *");
    platform().queueSaveChangesAnswer(SaveChangesAnswer::Cancel);
    window().NewProject();
    const SaveChangesQuestion& q = platform().lastSaveChangesQuestion();
    EXPECT_EQ(q.text, "Lagre endringene i Ny fil?");
    EXPECT_EQ(q.save, "Lagre");
    EXPECT_EQ(q.discard, "Ikke lagre");
    EXPECT_EQ(q.cancel, "Avbryt");
    // Back to what was opened: no mark, no question.
    window().Undo();
    EXPECT_EQ(state().b, 90.0f);
    EXPECT_FALSE(window().isModified());
    EXPECT_EQ(window().windowTitle(), "Stavrex:  Ny fil");
    // A project text is a change too, without a recalculation.
    typeInto("txtprosjekt", "Hall 2");
    EXPECT_TRUE(window().isModified());
}

// A value typed but not yet left counts: closing asks about it, and Save stores it.
TEST_F(UnsavedChanges, AValueBeingTypedIsAChange) {
    const QString file = savedThenChanged();
    QLineEdit* my = field("Txt_My");
    my->setFocus(Qt::TabFocusReason);
    my->selectAll();
    QTest::keyClicks(my, "7");
    platform().queueSaveChangesAnswer(SaveChangesAnswer::Save);
    window().close();
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(ReadProjectFile(file).file.project.My, 7.0f);
}

TEST_F(UnsavedChanges, NewProjectIsTheDefaultProjectWithAnEmptyHistory) {
    savedThenChanged();
    typeInto("Txt_Mz", "3");
    typeInto("txtid", "S9", "cboMatTop");
    platform().queueSaveChangesAnswer(SaveChangesAnswer::Discard);
    window().NewProject();
    EXPECT_EQ(state().N, 5.0f);
    EXPECT_EQ(state().Mz, 0.0f);
    EXPECT_EQ(state().fileName, "New File");
    EXPECT_EQ(field("Txt_N")->text(), "5.00");
    EXPECT_EQ(field("txtid")->text(), QString::fromUtf8("Søyle 1"));
    EXPECT_EQ(window().windowTitle(), "Stavrex:  New file");
    EXPECT_TRUE(state().lastRecalc.ok());
    EXPECT_FALSE(window().canUndo());
    EXPECT_FALSE(window().control<QAction>("mnuundo")->isEnabled());
}

TEST_F(UnsavedChanges, UndoAndRedoOfAFieldRecalculate) {
    startAndShow();
    const QString uf = text("Lbl_sigma_c0d_3");
    typeInto("Txt_N", "20");
    typeInto("Txt_b1", "80");
    ASSERT_TRUE(window().canUndo());
    const int runs = window().recalculationCount();
    window().Undo();
    EXPECT_EQ(state().b, 90.0f);
    EXPECT_EQ(field("Txt_b1")->text(), "90");
    EXPECT_GT(window().recalculationCount(), runs);
    window().Undo();
    EXPECT_EQ(state().N, 5.0f);
    EXPECT_EQ(field("Txt_N")->text(), "5.00");
    EXPECT_EQ(text("Lbl_sigma_c0d_3"), uf);
    EXPECT_FALSE(window().canUndo());
    window().Redo();
    EXPECT_EQ(state().N, 20.0f);
    EXPECT_EQ(field("Txt_N")->text(), "20.00");
    // A new change after an undo drops what could have been redone.
    typeInto("Txt_My", "2");
    EXPECT_FALSE(window().canRedo());
    window().Undo();
    EXPECT_EQ(state().My, 1.0f);
    EXPECT_EQ(state().N, 20.0f);
}

// A dialog is one step, however many choices it took.
TEST_F(UnsavedChanges, UndoOfADialogTakesBackAllItsChoices) {
    startAndShow();
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QPushButton*>("knekky3")->click();
        dialog->findChild<QPushButton*>("knekky1")->click();
        dialog->close();
    });
    window().Cmd_knekk_y_Click();
    EXPECT_EQ(state().bucklingCaseY, 1);
    window().Undo();
    EXPECT_EQ(state().bucklingCaseY, 2);
    EXPECT_EQ(state().beta_y, 1.0f);
    EXPECT_EQ(text("Lbl_ky"), "4.00 ");
    EXPECT_FALSE(window().canUndo());
    window().Redo();
    EXPECT_EQ(state().bucklingCaseY, 1);
    EXPECT_EQ(text("Lbl_ky"), "8.00 ");
}

// Ctrl+Z in a field undoes the typing while there is some, the project's change otherwise.
TEST_F(UnsavedChanges, UndoKeysInAField) {
    startAndShow();
    typeInto("Txt_N", "20");
    QLineEdit* my = field("Txt_My");
    my->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(my, "9");
    QTest::keyClick(my, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(state().N, 20.0f);  // the typing went, the project stays
    EXPECT_FALSE(my->isModified());
    QTest::keyClick(my, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(state().N, 5.0f);
    QTest::keyClick(my, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(state().N, 20.0f);
}

TEST_F(UnsavedChanges, AProjectNamedFromOutsideIsOpened) {
    startAndShow();
    const QString file = path("outside.stvx");
    typeInto("Txt_b1", "70");
    platform().queueSaveAnswer(file);
    ASSERT_TRUE(window().SaveCommand(true));
    platform().queueSaveChangesAnswer(SaveChangesAnswer::Discard);
    window().NewProject();

    window().OpenFromOutside(file);
    EXPECT_EQ(state().b, 70.0f);
    EXPECT_EQ(window().windowTitle(), "Stavrex: " + file);
    EXPECT_FALSE(window().isModified());

    // Missing: its message, and the project in force stays.
    window().NewProject();
    platform().clearRecords();
    window().OpenFromOutside(path("missing.stvx"));
    ASSERT_EQ(platform().messages().size(), 1u);
    EXPECT_TRUE(platform().messages()[0].text.endsWith(" " + path("missing.stvx")))
        << platform().messages()[0].text.toStdString();
    EXPECT_EQ(state().b, 90.0f);
    EXPECT_EQ(window().windowTitle(), "Stavrex:  New file");
}

TEST_F(UnsavedChanges, MenusShowTheirKeys) {
    startAndShow();
    const std::pair<const char*, const char*> keys[] = {
        {"mnunew", "Ctrl+N"},        {"mnufileitem_1", "Ctrl+O"},
        {"mnufileitem_2", "Ctrl+S"}, {"mnufileitem_3", "Ctrl+Shift+S"},
        {"mnuutskrift", "Ctrl+P"},   {"mnuExportPdf", "Ctrl+E"},
        {"mnuexit", "Ctrl+Q"},       {"mmuTheory", "F1"},
        {"mnuundo", "Ctrl+Z"},       {"mnuredo", "Ctrl+Shift+Z"},
    };
    for (const auto& [name, key] : keys) {
        QAction* a = window().control<QAction>(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        EXPECT_EQ(a->shortcut().toString(), QString::fromLatin1(key)) << name;
    }
    EXPECT_TRUE(window().control<QAction>("mnuredo")->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
    // Ctrl+N from a field starts a new project, asking first.
    typeInto("Txt_N", "20");
    field("Txt_My")->setFocus(Qt::TabFocusReason);
    platform().queueSaveChangesAnswer(SaveChangesAnswer::Discard);
    QTest::keyClick(field("Txt_My"), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(platform().saveChangesAsked(), 1);
    EXPECT_EQ(state().N, 5.0f);
}

// The status line says the last command in the language in force, an Open replaces
// "Saved to", and a long path is elided in its middle to the room beside the menus.
TEST_F(UnsavedChanges, TheStatusFollowsTheLanguageAndFitsBesideTheMenus) {
    startAndShow();
    const QString file = path("s.stvx");
    platform().queueSaveAnswer(file);
    ASSERT_TRUE(window().SaveCommand(true));
    state().language = "Nor";
    window().WriteCaptions();
    EXPECT_EQ(window().statusText(), "Lagret i " + file);
    state().language = "Eng";
    window().WriteCaptions();
    EXPECT_EQ(window().statusText(), "Saved to " + file);
    platform().queueOpenAnswer(file);
    window().FileCommand(1);
    EXPECT_EQ(window().statusText(), "Opened " + file);

    auto* label = window().control<QLabel>("Lbl_status");
    QMenuBar* bar = window().menuBar();
    const QString deep = "/" + QString(40, 'a') + "/" + QString(60, 'b') + "/" + QString(80, 'c') + "/long.stvx";
    for (const char* language : {"Eng", "Nor"}) {
        state().language = language;
        window().WriteCaptions();
        window().showStatus(MainWindow::StatusKind::Saved, deep);
        QApplication::processEvents();
        EXPECT_TRUE(label->text().contains(QChar(0x2026))) << label->text().toStdString();
        EXPECT_TRUE(label->text().endsWith("long.stvx")) << label->text().toStdString();
        EXPECT_EQ(label->toolTip(), window().statusText());
        int menusEnd = 0;
        for (QAction* a : bar->actions()) menusEnd = std::max(menusEnd, bar->actionGeometry(a).right());
        EXPECT_GT(label->geometry().left(), menusEnd) << language;
        EXPECT_LE(label->geometry().right(), bar->width()) << language;
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width()) << language;
    }
}

// After a command the window says what it did, or why it did not.
TEST_F(UnsavedChanges, CommandsSayWhatTheyDid) {
    startAndShow();
    const QString pdf = path("report.pdf");
    platform().queueSaveAnswer(pdf);
    window().ExportPdfCommand();
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(window().statusText(), "PDF written to " + pdf);
    EXPECT_TRUE(window().control<QLabel>("Lbl_status")->isVisible());

    const QString file = path("s.stvx");
    platform().queueSaveAnswer(file);
    window().SaveCommand(true);
    EXPECT_EQ(window().statusText(), "Saved to " + file);

    // A refused value in the field being typed: not saved, and said so.
    QLineEdit* b = field("Txt_b1");
    b->setFocus(Qt::TabFocusReason);
    b->selectAll();
    QTest::keyClicks(b, "-4");
    platform().clearRecords();
    EXPECT_FALSE(window().SaveCommand(false));
    ASSERT_FALSE(platform().messages().empty());
    EXPECT_TRUE(platform().messages().back().text.startsWith("The project was not saved"));
}

}  // namespace
}  // namespace stavrex
