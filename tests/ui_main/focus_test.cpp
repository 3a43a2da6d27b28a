// Focus and highlight as a new user meets them, as one table of steps: each row is
// what the user does, then which field is lit (green), which is marked as refused,
// what a dialog opened from the menu computed with, and how many messages came.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "files/project_file.h"
#include "main_window_fixture.h"
#include "ui/field_cycle.h"
#include "ui/main_window.h"

namespace stavrex {
namespace {

class FocusSteps : public MainWindowFixture {
protected:
    // The numeric and text fields of the window in the given colour.
    std::set<std::string> fieldsIn(ColourValue colour) {
        std::set<std::string> out;
        for (QLineEdit* e : window().findChildren<QLineEdit*>())
            if (window().fieldCycle().isAttached(e) && fieldColour(e) == colour)
                out.insert(e->objectName().toStdString());
        return out;
    }

    // Runs a command that may open a modal window; while it is up, `look` sees it, then
    // it is closed. Afterwards the main window is the active window again. True when a
    // modal window was shown.
    bool runModal(const std::function<void()>& command, const std::function<void(QWidget*)>& look = {}) {
        bool shown = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || shown) return;
            shown = true;
            if (look) look(modal);
            if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
        });
        poll.start(0);
        command();
        poll.stop();
        QApplication::setActiveWindow(&window());
        window().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window()));
        QApplication::processEvents();
        return shown;
    }

    bool fromMenu(const char* actionName, const std::function<void(QWidget*)>& look = {}) {
        auto* action = window().control<QAction>(QString::fromLatin1(actionName));
        EXPECT_NE(action, nullptr) << actionName;
        return runModal([action] { action->trigger(); }, look);
    }

    // Types into a field without leaving it.
    void typeOnly(const char* name, const QString& typed) {
        QLineEdit* e = field(name);
        QTest::mouseClick(e, Qt::LeftButton);
        e->selectAll();
        QTest::keyClicks(e, typed);
    }
};

struct Step {
    const char* action;
    std::function<void()> run;
    std::set<std::string> lit;     // the fields lit green afterwards
    std::set<std::string> marked;  // the fields marked as refused
    int messages;                  // messages this step showed
    std::function<void()> more;    // further checks
};

TEST_F(FocusSteps, FocusAndHighlightAsTheUserMeetsThem) {
    startAndShow();
    float lyInDialog = -1;
    QString kyInDialog;
    bool dialogShown = false;
    QString lastMessage;
    QString savedFile = QDir::tempPath() + QStringLiteral("/stavrex-focus-test.stvx");
    QFile::remove(savedFile);

    const Step steps[] = {
        {"click Txt_N, open the classes dialog from the menu, close it",
         [&] {
             QTest::mouseClick(field("Txt_N"), Qt::LeftButton);
             dialogShown = fromMenu("mnuklasse");
         },
         {"txtprosjekt"},
         {},
         0,
         [&] { EXPECT_TRUE(dialogShown); }},

        {"type 6 into Txt_Ly without leaving, open the classes dialog from the menu",
         [&] {
             typeOnly("Txt_Ly", "6");
             dialogShown = fromMenu("mnuklasse", [&](QWidget*) {
                 lyInDialog = state().Ly;
                 kyInDialog = text("Lbl_ky");
             });
         },
         {"txtprosjekt"},
         {},
         0,
         [&] {
             EXPECT_TRUE(dialogShown);
             EXPECT_EQ(lyInDialog, 6.0f);  // the dialog computed with the Ly typed
             EXPECT_EQ(kyInDialog, "6.00 ");
             EXPECT_EQ(field("Txt_Ly")->text(), "6.00");
         }},

        {"type 80 into Txt_h1 (b = 90), then click Txt_b1 to mend it from the side of b",
         [&] {
             typeOnly("Txt_h1", "80");
             QTest::mouseClick(field("Txt_b1"), Qt::LeftButton);
         },
         {"Txt_b1"},
         {"Txt_h1"},
         1,
         [&] {
             EXPECT_EQ(lastMessage, " b > h ");
             EXPECT_TRUE(field("Txt_b1")->hasFocus());
             EXPECT_EQ(field("Txt_h1")->text(), "80");
             EXPECT_EQ(state().h, 135.0f);
             EXPECT_TRUE(window().resultsStale());
         }},

        {"click an option (lateral torsional buckling off)",
         [&] { QTest::mouseClick(window().control<QCheckBox>("Check_vipping"), Qt::LeftButton); },
         {},
         {"Txt_h1"},
         0,
         [&] {
             EXPECT_EQ(state().noLTB, kTrue);       // the option is taken,
             EXPECT_TRUE(window().resultsStale());  // the recalculation waits for h
         }},

        {"open the classes dialog from the menu: refused, the focus on the field to mend",
         [&] { dialogShown = fromMenu("mnuklasse"); },
         {"Txt_h1"},
         {},
         1,
         [&] {
             EXPECT_FALSE(dialogShown);
             EXPECT_EQ(lastMessage, "A field holds a value that is refused (b > h). Correct it first.");
             EXPECT_TRUE(field("Txt_h1")->hasFocus());
         }},

        {"click Txt_N, open About from the menu, close it: no message again",
         [&] {
             QTest::mouseClick(field("Txt_N"), Qt::LeftButton);
             dialogShown = fromMenu("mnuabout");
         },
         {"txtprosjekt"},
         {"Txt_h1"},
         0,
         [&] { EXPECT_TRUE(dialogShown); }},

        {"Save: refused, and said so",
         [&] {
             platform().queueSaveAnswer(savedFile);
             window().SaveCommand(true);
         },
         {"txtprosjekt"},
         {"Txt_h1"},
         1,
         [&] {
             EXPECT_TRUE(lastMessage.startsWith("The project was not saved"));
             EXPECT_FALSE(QFile::exists(savedFile));
         }},

        {"close the window: the refused text is what the user typed, so it asks first",
         [&] {
             platform().queueSaveChangesAnswer(SaveChangesAnswer::Cancel);
             window().close();
         },
         {"txtprosjekt"},
         {"Txt_h1"},
         0,
         [&] {
             EXPECT_EQ(platform().saveChangesAsked(), 1);
             EXPECT_TRUE(window().isVisible());
         }},

        {"type 70 into Txt_b1 and leave: h is taken as well, the results are current",
         [&] { typeInto("Txt_b1", "70", "cboMatTop"); },
         {},
         {},
         0,
         [&] {
             EXPECT_EQ(state().b, 70.0f);
             EXPECT_EQ(state().h, 80.0f);
             EXPECT_EQ(field("Txt_h1")->text(), "80");
             EXPECT_FALSE(window().resultsStale());
             EXPECT_EQ(text("Lbl_area"), "5600.00");
         }},

        {"open the y buckling dialog with case 2 in force: case 2 selected, with the focus",
         [&] {
             dialogShown = runModal([&] { window().control<QPushButton>("Cmd_knekk_y")->click(); },
                                    [&](QWidget* dialog) {
                                        QApplication::setActiveWindow(dialog);
                                        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
                                        for (int k = 1; k <= 5; ++k) {
                                            auto* b =
                                                dialog->findChild<QPushButton*>(QStringLiteral("knekky%1").arg(k));
                                            ASSERT_NE(b, nullptr);
                                            EXPECT_EQ(b->isChecked(), k == 2) << k;
                                            EXPECT_EQ(b->hasFocus(), k == 2) << k;
                                        }
                                    });
         },
         {"txtprosjekt"},
         {},
         0,
         [&] { EXPECT_TRUE(dialogShown); }},

        {"Tab from Txt_Ly goes to its case button, then on to Txt_Lz",
         [&] {
             field("Txt_Ly")->setFocus(Qt::TabFocusReason);
             QTest::keyClick(field("Txt_Ly"), Qt::Key_Tab);
         },
         {},
         {},
         0,
         [&] {
             EXPECT_TRUE(window().control<QPushButton>("Cmd_knekk_y")->hasFocus());
             QTest::keyClick(window().control<QPushButton>("Cmd_knekk_y"), Qt::Key_Tab);
             EXPECT_TRUE(field("Txt_Lz")->hasFocus());
         }},
    };

    for (const Step& step : steps) {
        SCOPED_TRACE(step.action);
        const std::size_t before = platform().messages().size();
        step.run();
        QApplication::processEvents();
        const std::size_t after = platform().messages().size();
        lastMessage = after > 0 ? platform().messages().back().text : QString();
        std::string said;
        for (std::size_t k = before; k < after; ++k) said += "\"" + platform().messages()[k].text.toStdString() + "\" ";
        EXPECT_EQ(after - before, static_cast<std::size_t>(step.messages)) << said;
        EXPECT_EQ(fieldsIn(kFocusGreen), step.lit);
        EXPECT_EQ(fieldsIn(kRefusedFieldColour), step.marked);
        if (step.more) step.more();
    }
}

}  // namespace
}  // namespace stavrex
