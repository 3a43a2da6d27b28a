// The loads frame with load cases: the choice between the typed design loads and the
// load cases, the governing combination's loads and class in read-only fields with the
// note that names it, the way back to the loads as typed, and the switch as one step
// of the history.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "calc/load_cases.h"
#include "calc/number_format.h"
#include "main_window_fixture.h"
#include "ui/frm_class.h"
#include "ui/frm_fire.h"
#include "ui/main_window.h"

namespace stavrex {
namespace {

class LoadCasesWindow : public MainWindowFixture {
protected:
    // 20 kN permanent and 5 kN wind on the default 90 x 135 mm C20: 1.35 G = 27 kN
    // with kmod 0.6 (27 / 0.6 = 45) governs over 1.35 G + 1.5 W = 34.5 kN with kmod 0.9
    // (34.5 / 0.9 = 38.3), EN 1995-1-1 3.1.3(2).
    void enterPermanentAndWind() {
        LoadCaseInputs& lc = state().loadCases;
        lc.count = 2;
        lc.rows[0] = makeLoadCase(ActionKind::Permanent, "G", 20, 0, 0);
        lc.rows[1] = makeLoadCase(ActionKind::Wind, "W", 5, 0, 0);
    }
    QRadioButton* option(int i) { return window().control<QRadioButton>(QStringLiteral("Opt_loads_%1").arg(i)); }
    QString note() { return label("Lbl_load_case_note")->toolTip(); }
};

TEST_F(LoadCasesWindow, TheGoverningCombinationFillsTheLoadFieldsUntilDesignLoadsComeBack) {
    startAndShow();
    typeInto("Txt_N", "12");
    ASSERT_EQ(state().N, 12.0f);
    EXPECT_TRUE(option(0)->isChecked());
    EXPECT_EQ(note(), QString());
    enterPermanentAndWind();

    QTest::mouseClick(option(1), Qt::LeftButton);
    ASSERT_EQ(state().loadCases.useLoadCases, kTrue);
    const Combination* g = governingCombination(state());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(field("Txt_N")->text(), QStringLiteral("27.00"));
    EXPECT_EQ(text("Lbl_kmod_2"), QStringLiteral("0.60"));
    EXPECT_EQ(text("Lbl_lastvar_2"), QStringLiteral("Permanent      "));
    EXPECT_EQ(note(), QStringLiteral("from combination %1: 1.35 G").arg(state().combinations->governing + 1));
    EXPECT_EQ(label("Lbl_load_case_note")->text(), note());  // it fits
    for (const char* name : {"Txt_N", "Txt_My", "Txt_Mz"}) {
        EXPECT_TRUE(field(name)->isReadOnly()) << name;
        EXPECT_EQ(field(name)->focusPolicy(), Qt::NoFocus) << name;
    }
    // A click on one takes the focus from the field being edited, whose selected text
    // the next typing would otherwise replace; the read-only field takes none of it.
    QLineEdit* id = field("txtid");
    const QString idText = id->text();
    id->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(id->hasFocus());
    ASSERT_EQ(id->selectedText(), idText);
    QTest::mouseClick(field("Txt_My"), Qt::LeftButton);
    EXPECT_TRUE(field("Txt_My")->hasFocus());
    QTest::keyClicks(window().focusWidget(), "99");  // where the keys go
    EXPECT_EQ(id->text(), idText);
    EXPECT_EQ(field("Txt_My")->text(), QStringLiteral("0.00"));
    QTest::mouseClick(option(1), Qt::LeftButton);  // the focus goes on; nothing is taken from the field
    EXPECT_EQ(field("Txt_My")->text(), QStringLiteral("0.00"));
    EXPECT_EQ(state().columnId, idText.toStdString());
    // The classes dialog shows the combination's class without letting it be chosen.
    {
        FrmClass classes(DialogContext{state(), [this] { window().Recalculate(); }, &window()}, &window());
        classes.show();
        auto* permanent = classes.findChild<QRadioButton*>(QStringLiteral("Opt_Lastvarighet_0"));
        ASSERT_NE(permanent, nullptr);
        EXPECT_TRUE(permanent->isChecked());
        EXPECT_FALSE(permanent->isEnabled());
        classes.Opt_Lastvarighet_Click(2);
        EXPECT_EQ(text("Lbl_kmod_2"), QStringLiteral("0.60"));
        classes.close();
    }
    // The fire dialog takes its loads from the accidental combinations.
    {
        state().fire.fireOn = kTrue;
        window().Recalculate();
        FrmFire fire(DialogContext{state(), [this] { window().Recalculate(); }, &window()}, &window());
        fire.show();
        auto* loads = fire.findChild<QGroupBox*>(QStringLiteral("Fra_fire_loads"));
        ASSERT_NE(loads, nullptr);
        // Its choices and fields are not in force; a note in their place says why.
        for (const char* name : {"Opt_fire_load_0", "Opt_fire_load_1", "Txt_eta_fi", "Txt_N_fi", "Txt_Mz_fi"})
            EXPECT_FALSE(loads->findChild<QWidget*>(QString::fromLatin1(name))->isEnabled()) << name;
        auto* why = loads->findChild<QLabel*>(QStringLiteral("Lbl_fire_loads_note"));
        ASSERT_NE(why, nullptr);
        EXPECT_TRUE(why->isVisible());
        EXPECT_TRUE(why->text().startsWith(QStringLiteral("Loads in fire: from the accidental combinations")));
        fire.close();
        state().fire.fireOn = kFalse;
        window().Recalculate();
    }
    // Enter in Lz passes over the three load fields.
    field("Txt_Lz")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field("Txt_Lz"), Qt::Key_Return);
    EXPECT_TRUE(field("txtprosjekt")->hasFocus());

    // A stronger wind governs with its short-term kmod.
    state().loadCases.rows[1].N = 40;
    window().Recalculate();
    EXPECT_EQ(field("Txt_N")->text(), QStringLiteral("87.00"));  // 1.35 x 20 + 1.5 x 40
    EXPECT_EQ(text("Lbl_kmod_2"), QStringLiteral("0.90"));
    EXPECT_TRUE(note().endsWith(QStringLiteral(": 1.35 G + 1.5 W"))) << note().toStdString();

    // Back to the design loads: as typed, editable again.
    QTest::mouseClick(option(0), Qt::LeftButton);
    EXPECT_EQ(state().loadCases.useLoadCases, kFalse);
    EXPECT_EQ(state().N, 12.0f);
    EXPECT_EQ(field("Txt_N")->text(), QStringLiteral("12.00"));
    EXPECT_EQ(text("Lbl_kmod_2"), QStringLiteral("0.80"));
    EXPECT_EQ(note(), QString());
    for (const char* name : {"Txt_N", "Txt_My", "Txt_Mz"}) {
        EXPECT_FALSE(field(name)->isReadOnly()) << name;
        EXPECT_EQ(field(name)->focusPolicy(), Qt::StrongFocus) << name;
    }
    typeInto("Txt_N", "14");
    EXPECT_EQ(state().N, 14.0f);
}

TEST_F(LoadCasesWindow, WithoutLoadCasesTheFieldsAreEmptyAndTheNoteSaysWhyInNorwegian) {
    writeSetupLanguage(QStringLiteral("Nor"));
    startAndShow();
    QTest::mouseClick(option(1), Qt::LeftButton);
    EXPECT_TRUE(window().resultsStale());
    EXPECT_EQ(field("Txt_N")->text(), QString());
    EXPECT_EQ(note(), QStringLiteral("Ingen lasttilfeller er gitt"));
    enterPermanentAndWind();
    window().Recalculate();
    EXPECT_FALSE(window().resultsStale());
    EXPECT_EQ(field("Txt_N")->text(), QStringLiteral("27.00"));  // the separator of the region, not the language
    EXPECT_TRUE(note().startsWith(QStringLiteral("fra kombinasjon "))) << note().toStdString();
}

TEST_F(LoadCasesWindow, TheSwitchIsOneStepOfTheHistory) {
    startAndShow();
    enterPermanentAndWind();
    QTest::mouseClick(option(1), Qt::LeftButton);
    ASSERT_TRUE(window().canUndo());
    EXPECT_EQ(field("Txt_N")->text(), QStringLiteral("27.00"));
    window().Undo();
    EXPECT_EQ(state().loadCases.useLoadCases, kFalse);
    EXPECT_TRUE(option(0)->isChecked());
    EXPECT_EQ(field("Txt_N")->text(), QStringLiteral("5.00"));
    EXPECT_FALSE(field("Txt_N")->isReadOnly());
    window().Redo();
    EXPECT_EQ(state().loadCases.useLoadCases, kTrue);
    EXPECT_EQ(field("Txt_N")->text(), QStringLiteral("27.00"));
    EXPECT_TRUE(option(1)->isChecked());
}

TEST_F(LoadCasesWindow, ANewProjectStartsWithTheDesignLoadsAndNoFireDesign) {
    startAndShow();
    enterPermanentAndWind();
    state().fire.fireOn = kTrue;
    QTest::mouseClick(option(1), Qt::LeftButton);
    ASSERT_TRUE(field("Txt_N")->isReadOnly());
    platform().queueSaveChangesAnswer(SaveChangesAnswer::Discard);
    window().NewProject();
    EXPECT_EQ(state().loadCases.useLoadCases, kFalse);
    EXPECT_EQ(state().loadCases.count, 0);
    EXPECT_EQ(state().fire.fireOn, kFalse);
    EXPECT_TRUE(option(0)->isChecked());
    EXPECT_FALSE(field("Txt_N")->isReadOnly());
    EXPECT_EQ(field("Txt_N")->text(), QStringLiteral("5.00"));
    EXPECT_EQ(note(), QString());
}

TEST_F(LoadCasesWindow, AProjectSavedWithLoadCasesOpensWithThem) {
    startAndShow();
    typeInto("Txt_N", "12");
    enterPermanentAndWind();
    QTest::mouseClick(option(1), Qt::LeftButton);
    const QString path = folders().dataFolder + QStringLiteral("cases.stvx");
    platform().queueSaveAnswer(path);
    window().FileCommand(3);
    ASSERT_FALSE(window().isModified());
    window().NewProject();
    ASSERT_EQ(state().loadCases.useLoadCases, kFalse);
    ASSERT_EQ(field("Txt_N")->text(), QStringLiteral("5.00"));

    platform().queueOpenAnswer(path);
    window().FileCommand(1);
    EXPECT_EQ(state().loadCases.count, 2);
    EXPECT_TRUE(option(1)->isChecked());
    EXPECT_TRUE(field("Txt_N")->isReadOnly());
    EXPECT_EQ(field("Txt_N")->text(), QStringLiteral("27.00"));
    EXPECT_TRUE(note().endsWith(QStringLiteral(": 1.35 G"))) << note().toStdString();
    EXPECT_FALSE(window().isModified());
    // Back to the design loads: those typed before the save.
    QTest::mouseClick(option(0), Qt::LeftButton);
    EXPECT_EQ(field("Txt_N")->text(), QStringLiteral("12.00"));
}

// Load cases whose governing combination has no compression (moments alone, uplift):
// the project still saves and opens again.
TEST_F(LoadCasesWindow, AProjectWhoseGoverningCombinationHasNoCompressionOpensAgain) {
    startAndShow();
    typeInto("Txt_N", "12");
    LoadCaseInputs& lc = state().loadCases;
    lc.count = 2;
    lc.rows[0] = makeLoadCase(ActionKind::Permanent, "G", 0, 3, 0);
    lc.rows[1] = makeLoadCase(ActionKind::Wind, "W", -5, 0, 0);
    QTest::mouseClick(option(1), Qt::LeftButton);
    ASSERT_NE(governingCombination(state()), nullptr);
    ASSERT_LE(state().N, 0.0f);
    const QString path = folders().dataFolder + QStringLiteral("uplift.stvx");
    platform().queueSaveAnswer(path);
    window().FileCommand(3);
    ASSERT_FALSE(window().isModified());
    window().NewProject();
    platform().queueOpenAnswer(path);
    window().FileCommand(1);
    EXPECT_EQ(state().fileName, path.toStdString());
    EXPECT_EQ(state().loadCases.count, 2);
    EXPECT_TRUE(option(1)->isChecked());
    EXPECT_TRUE(field("Txt_N")->isReadOnly());
    EXPECT_EQ(field("Txt_N")->text(), QString::fromStdString(FormatNumber(state().N, "0.00", '.')));
    QTest::mouseClick(option(0), Qt::LeftButton);
    EXPECT_EQ(field("Txt_N")->text(), QStringLiteral("12.00"));
}

}  // namespace
}  // namespace stavrex
