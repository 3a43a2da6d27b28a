// The load-cases dialog against a started main window: rows added, their kinds with
// the recommended psi values and classes, the field cycle of the loads and psi values
// (accepted, refused with the message of the language), the combinations table that
// follows every change while the project stays as it was, OK as one step of the
// history and Cancel that changes nothing.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "calc/load_cases.h"
#include "calc/recalculate.h"
#include "dialog_helpers.h"
#include "main_window_fixture.h"
#include "ui/frm_load_cases.h"
#include "ui/main_window.h"

namespace stavrex {
namespace {

class LoadCasesDialogTest : public MainWindowFixture {
protected:
    DialogContext context() {
        return DialogContext{state(), [this] { window().Recalculate(); }, &window()};
    }

    // The number of the combination whose expression is `text` (0 when none is).
    static int combinationNumbered(FrmLoadCases& d, const QString& text) {
        for (int r = 0; r < d.combinationRows(); ++r)
            if (d.combinationCell(r, 1) == text) return r + 1;
        return 0;
    }
    static void chooseKind(FrmLoadCases& d, int row, ActionKind kind) {
        child<QComboBox>(d, QStringLiteral("Cbo_lc_kind_%1").arg(row).toUtf8().constData())
            ->setCurrentIndex(static_cast<int>(kind));
        d.Cbo_kind_Click(row);
    }
};

TEST_F(LoadCasesDialogTest, RowsKindsAndTheTableFollowEachChangeWhileTheProjectWaitsForOk) {
    startAndShow();  // English, the default 90 x 135 C20 with N = 5 kN typed
    FrmLoadCases dialog(context(), &window());
    showActive(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Load cases"));
    EXPECT_EQ(child<QLabel>(dialog, "Lbl_governing")->text(), QStringLiteral("No load case is entered"));
    EXPECT_EQ(dialog.combinationRows(), 0);

    // The first row is the self-weight; 20 kN gives 1.35 G and 1.0 G.
    QTest::mouseClick(child<QPushButton>(dialog, "Cmd_lc_add"), Qt::LeftButton);
    EXPECT_EQ(child<QLineEdit>(dialog, "Txt_lc_name_0")->text(), QStringLiteral("G"));
    EXPECT_FALSE(child<QLineEdit>(dialog, "Txt_lc_psi0_0")->isEnabled());
    typeIn(dialog, "Txt_lc_N_0", QStringLiteral("20"), "Txt_lc_My_0");
    EXPECT_EQ(child<QLineEdit>(dialog, "Txt_lc_N_0")->text(), QStringLiteral("20.00"));
    ASSERT_EQ(dialog.combinationRows(), 2);
    EXPECT_EQ(dialog.combinationCell(0, 1), QStringLiteral("1.35 G"));
    EXPECT_EQ(dialog.combinationCell(0, 3), QStringLiteral("27.00"));
    EXPECT_EQ(dialog.combinationCell(0, 8), QStringLiteral("Permanent"));
    EXPECT_EQ(dialog.combinationCell(0, 9), QStringLiteral("0.60"));
    EXPECT_EQ(dialog.combinationCell(1, 1), QStringLiteral("1 G"));

    // A second row chosen as wind: psi 0.6 / 0.2 / 0, short-term.
    QTest::mouseClick(child<QPushButton>(dialog, "Cmd_lc_add"), Qt::LeftButton);
    chooseKind(dialog, 1, ActionKind::Wind);
    EXPECT_EQ(child<QLineEdit>(dialog, "Txt_lc_name_1")->text(), QStringLiteral("wind"));
    EXPECT_EQ(child<QLineEdit>(dialog, "Txt_lc_psi0_1")->text(), QStringLiteral("0.60"));
    EXPECT_EQ(child<QLineEdit>(dialog, "Txt_lc_psi1_1")->text(), QStringLiteral("0.20"));
    EXPECT_EQ(child<QComboBox>(dialog, "Cbo_lc_class_1")->currentText(), QStringLiteral("Short term"));
    // Enter goes across a row (the shear forces beside the moments) and on to the next; the
    // permanent row's psi fields are passed.
    child<QLineEdit>(dialog, "Txt_lc_Mz_0")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(child<QLineEdit>(dialog, "Txt_lc_Mz_0"), Qt::Key_Return);
    EXPECT_TRUE(child<QLineEdit>(dialog, "Txt_lc_Vy_0")->hasFocus());
    QTest::keyClick(child<QLineEdit>(dialog, "Txt_lc_Vy_0"), Qt::Key_Return);
    QTest::keyClick(child<QLineEdit>(dialog, "Txt_lc_Vz_0"), Qt::Key_Return);
    EXPECT_TRUE(child<QLineEdit>(dialog, "Txt_lc_N_1")->hasFocus());
    typeIn(dialog, "Txt_lc_N_1", QStringLiteral("5"), "Txt_lc_My_1");
    // 1.35 x 20 = 27 kN at kmod 0.6 governs over 27 + 1.5 x 5 = 34.5 kN at kmod 0.9.
    const int windy = combinationNumbered(dialog, QStringLiteral("1.35 G + 1.5 wind"));
    ASSERT_GT(windy, 0);
    EXPECT_EQ(dialog.combinationCell(windy - 1, 3), QStringLiteral("34.50"));
    EXPECT_EQ(dialog.combinationCell(windy - 1, 9), QStringLiteral("0.90"));
    const int governing = combinationNumbered(dialog, QStringLiteral("1.35 G"));
    EXPECT_TRUE(dialog.combinationCell(governing - 1, 0).endsWith(QStringLiteral("\u25B6")));
    EXPECT_FALSE(dialog.combinationCell(windy - 1, 0).endsWith(QStringLiteral("\u25B6")));
    EXPECT_TRUE(child<QLabel>(dialog, "Lbl_governing")
                    ->text()
                    .contains(QStringLiteral("governing is combination %1: 1.35 G (Uf = ").arg(governing)));

    // A psi above 1 is refused with its message; the row keeps 0.6.
    const std::size_t before = platform().messages().size();
    typeIn(dialog, "Txt_lc_psi0_1", QStringLiteral("1.5"), "Txt_lc_My_1");
    ASSERT_EQ(platform().messages().size(), before + 1);
    EXPECT_EQ(platform().messages().back().text, QStringLiteral("Combination factor: 0 <= psi <= 1 "));
    EXPECT_EQ(dialog.working().loadCases.rows[1].psi0, 0.6f);
    EXPECT_TRUE(child<QLineEdit>(dialog, "Txt_lc_psi0_1")->hasFocus());
    typeIn(dialog, "Txt_lc_psi0_1", QStringLiteral("0.6"), "Txt_lc_My_1");

    EXPECT_EQ(child<QLabel>(dialog, "Lbl_fire_combination")->text(), QString());  // fire design off

    // Nothing has reached the project yet.
    EXPECT_EQ(state().loadCases.count, 0);
    EXPECT_EQ(state().loadCases.useLoadCases, kFalse);
    EXPECT_EQ(field("Txt_N")->text(), QStringLiteral("5.00"));

    // A row removed goes from the table at once.
    QTest::mouseClick(child<QPushButton>(dialog, "Cmd_lc_remove_1"), Qt::LeftButton);
    EXPECT_EQ(dialog.combinationRows(), 2);
    EXPECT_FALSE(child<QLineEdit>(dialog, "Txt_lc_N_1")->isVisible());
    QTest::mouseClick(child<QPushButton>(dialog, "Cmd_lc_add"), Qt::LeftButton);
    chooseKind(dialog, 1, ActionKind::Wind);
    typeIn(dialog, "Txt_lc_N_1", QStringLiteral("5"), "Txt_lc_My_1");

    // OK puts the rows into the project and uses them.
    QTest::mouseClick(child<QPushButton>(dialog, "Cmd_ok"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(state().loadCases.count, 2);
    EXPECT_EQ(state().loadCases.useLoadCases, kTrue);
    EXPECT_EQ(field("Txt_N")->text(), QStringLiteral("27.00"));
    EXPECT_EQ(label("Lbl_load_case_note")->toolTip(), QStringLiteral("from combination %1: 1.35 G").arg(governing));
}

// Rows of one kind get names of their own (B, B2, B3), so that the combinations made
// of them can be told apart; a name given by hand stays, and a row whose kind changes
// takes the new kind's first free name.
TEST_F(LoadCasesDialogTest, RowsOfOneKindAreNumbered) {
    startAndShow();
    FrmLoadCases dialog(context(), &window());
    showActive(dialog);
    for (int k = 0; k < 4; ++k) QTest::mouseClick(child<QPushButton>(dialog, "Cmd_lc_add"), Qt::LeftButton);
    auto name = [&](int row) {
        return child<QLineEdit>(dialog, QStringLiteral("Txt_lc_name_%1").arg(row).toUtf8().constData())->text();
    };
    EXPECT_EQ((QStringList{name(0), name(1), name(2), name(3)}), (QStringList{"G", "B", "B2", "B3"}));
    chooseKind(dialog, 2, ActionKind::Snow);
    chooseKind(dialog, 3, ActionKind::Snow);
    EXPECT_EQ(name(2), QStringLiteral("snow"));
    EXPECT_EQ(name(3), QStringLiteral("snow2"));
    chooseKind(dialog, 3, ActionKind::ImposedB);
    EXPECT_EQ(name(3), QStringLiteral("B2"));
    typeIn(dialog, "Txt_lc_name_1", QStringLiteral("office"), "Txt_lc_N_1");
    chooseKind(dialog, 1, ActionKind::Wind);
    EXPECT_EQ(name(1), QStringLiteral("office"));
}

TEST_F(LoadCasesDialogTest, OkIsOneStepOfTheHistoryAndCancelChangesNothing) {
    startAndShow();
    // Through the loads frame's button: two rows, then OK.
    whileModal([this] { window().control<QPushButton>(QStringLiteral("Cmd_load_cases"))->click(); },
               [](QWidget* modal) {
                   auto* d = qobject_cast<FrmLoadCases*>(modal);
                   ASSERT_NE(d, nullptr);
                   showActive(*d);
                   d->Cmd_add_Click();
                   typeIn(*d, "Txt_lc_N_0", QStringLiteral("20"), "Txt_lc_My_0");
                   d->Cmd_add_Click();
                   typeIn(*d, "Txt_lc_N_1", QStringLiteral("8"), "Txt_lc_My_1");
                   d->Cmd_ok_Click();
               });
    ASSERT_EQ(state().loadCases.count, 2);
    EXPECT_EQ(state().loadCases.useLoadCases, kTrue);
    EXPECT_EQ(field("Txt_N")->text(), QStringLiteral("39.00"));  // 1.35 x 20 + 1.5 x 8
    ASSERT_TRUE(window().canUndo());

    // With fire design the dialog names the accidental combination that governs.
    // (On a copy of the project, so that the history stays as it is.)
    {
        DesignState copy = state();
        copy.fire.fireOn = kTrue;
        copy.fire.t_fire = 15;
        recalculate(copy);
        FrmLoadCases fire(DialogContext{copy, {}, &window()}, &window());
        const QString line = child<QLabel>(fire, "Lbl_fire_combination")->text();
        EXPECT_TRUE(line.startsWith(QStringLiteral("Fire, EN 1990 6.11b: accidental combination ")))
            << line.toStdString();
        EXPECT_TRUE(line.contains(QStringLiteral(" governs: 1 G"))) << line.toStdString();
    }

    // Cancel after removing a row and changing the other: the project as it was.
    whileModal([this] { window().mnuloadcases_Click(); },
               [](QWidget* modal) {
                   auto* d = qobject_cast<FrmLoadCases*>(modal);
                   ASSERT_NE(d, nullptr);
                   showActive(*d);
                   d->Cmd_remove_Click(1);
                   typeIn(*d, "Txt_lc_N_0", QStringLiteral("50"), "Txt_lc_My_0");
                   d->Cmd_cancel_Click();
               });
    EXPECT_EQ(state().loadCases.count, 2);
    EXPECT_EQ(state().loadCases.rows[0].N, 20.0f);
    EXPECT_EQ(field("Txt_N")->text(), QStringLiteral("39.00"));

    // One undo takes back the whole dialog: no rows, the design loads as typed.
    window().Undo();
    EXPECT_EQ(state().loadCases.count, 0);
    EXPECT_EQ(state().loadCases.useLoadCases, kFalse);
    EXPECT_EQ(field("Txt_N")->text(), QStringLiteral("5.00"));
    EXPECT_FALSE(window().canUndo());
    window().Redo();
    EXPECT_EQ(state().loadCases.count, 2);
    EXPECT_EQ(field("Txt_N")->text(), QStringLiteral("39.00"));
}

TEST_F(LoadCasesDialogTest, NorwegianCaptionsKindsAndMessages) {
    writeSetupLanguage(QStringLiteral("Nor"));
    startAndShow();
    FrmLoadCases dialog(context(), &window());
    showActive(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Lasttilfeller"));
    EXPECT_EQ(child<QPushButton>(dialog, "Cmd_cancel")->text(), QStringLiteral("Avbryt"));
    dialog.Cmd_add_Click();
    dialog.Cmd_add_Click();
    chooseKind(dialog, 1, ActionKind::Snow);
    EXPECT_EQ(child<QComboBox>(dialog, "Cbo_lc_kind_1")->currentText(),
              QString::fromUtf8("Snø, Norden el. > 1000 moh."));
    EXPECT_EQ(child<QComboBox>(dialog, "Cbo_lc_class_1")->currentText(), QString::fromUtf8("Halvårslast"));
    EXPECT_EQ(child<QLineEdit>(dialog, "Txt_lc_psi2_1")->text(), QStringLiteral("0.20"));
    typeIn(dialog, "Txt_lc_N_1", QStringLiteral("2E7"), "Txt_lc_My_1");
    ASSERT_FALSE(platform().messages().empty());
    EXPECT_EQ(platform().messages().back().text,
              QStringLiteral("Aksialkraft i et lasttilfelle: -1000000 <= N <= 1000000 kN "));
    EXPECT_EQ(dialog.working().loadCases.rows[1].N, 0.0f);
    EXPECT_TRUE(
        child<QLabel>(dialog, "Lbl_governing")->text().contains(QStringLiteral("dimensjonerende er kombinasjon")));

    // A name by the rule the checker and the file hold it to: a control character is
    // refused with the message of the language and the name in force stays; blanks
    // around a name are dropped; a blank name is the kind's (in Norwegian, snø for snow).
    auto* name = child<QLineEdit>(dialog, "Txt_lc_name_1");
    name->setText(QStringLiteral("tak\tvest"));
    platform().clearRecords();
    EXPECT_FALSE(dialog.Txt_name_LostFocus(1));
    ASSERT_EQ(platform().messages().size(), 1u);
    EXPECT_EQ(platform().messages()[0].text,
              QString::fromUtf8("Navnet på et lasttilfelle kan ikke inneholde tabulator, linjeskift eller andre "
                                "kontrolltegn "));
    EXPECT_EQ(name->text(), QString::fromUtf8("snø"));
    EXPECT_EQ(dialog.working().loadCases.rows[1].name, "snø" + std::string(17, ' '));  // 20 characters
    name->setText(QString::fromUtf8("  ÆØÅæøåÆØÅæø  "));
    EXPECT_TRUE(dialog.Txt_name_LostFocus(1));
    EXPECT_EQ(name->text(), QString::fromUtf8("ÆØÅæøåÆØÅæø"));
    name->setText(QStringLiteral("   "));
    EXPECT_TRUE(dialog.Txt_name_LostFocus(1));
    EXPECT_EQ(name->text(), QString::fromUtf8("snø"));
}

// A kind chosen for a row takes the psi values and class of the code set in force.
TEST_F(LoadCasesDialogTest, AKindTakesThePsiValuesAndClassOfTheCodeSet) {
    startAndShow();
    CodeSet set = recommendedCodeSet();
    set.name = "snow short term";
    set.kinds[static_cast<int>(ActionKind::Snow)] = {0.6f, 0.4f, 0.1f, 4};
    applyCodeSet(state(), set);
    FrmLoadCases dialog(context(), &window());
    showActive(dialog);
    dialog.Cmd_add_Click();
    dialog.Cmd_add_Click();
    chooseKind(dialog, 1, ActionKind::Snow);
    EXPECT_EQ(child<QComboBox>(dialog, "Cbo_lc_class_1")->currentText(), QStringLiteral("Short term"));
    EXPECT_EQ(child<QLineEdit>(dialog, "Txt_lc_psi0_1")->text(), QStringLiteral("0.60"));
    EXPECT_EQ(child<QLineEdit>(dialog, "Txt_lc_psi2_1")->text(), QStringLiteral("0.10"));
    EXPECT_EQ(dialog.working().loadCases.rows[1].loadDurationClass, 4);
}

}  // namespace
}  // namespace stavrex
