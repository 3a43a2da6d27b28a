// The numeric field cycle, driven as a user drives it: focus into a field, type
// with QTest::keyClicks, leave it (or press Enter), then look at the design state,
// the field, the focus and the messages that the scripted platform recorded.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "calc/buckling_cases.h"
#include "platform/scripted_platform.h"
#include "ui/field_cycle.h"

namespace stavrex {
namespace {

// A window holding QLineEdits named after the rows of the given tables, the
// combo box that txtid hands over to, a neutral button to move the focus to, and
// the picture that Txt_le_fak hands over to.
class FieldWindow {
public:
    FieldWindow(DesignState& state, const std::vector<const std::vector<NumericFieldSpec>*>& tables,
                std::function<void()> recalculate)
        : window(std::make_unique<QWidget>()) {
        window->setObjectName(QStringLiteral("frmTest"));
        auto* layout = new QVBoxLayout(window.get());
        for (const auto* table : tables)
            for (const NumericFieldSpec& fieldDef : *table) addEdit(layout, fieldDef.objectName);
        for (const TextFieldSpec& fieldDef : mainWindowTextFieldTable()) addEdit(layout, fieldDef.objectName);
        auto* combo = new QComboBox(window.get());
        combo->setObjectName(QStringLiteral("cboMat"));
        layout->addWidget(combo);
        auto* picture = new QWidget(window.get());
        picture->setObjectName(QStringLiteral("Pic_txt_input"));
        picture->setFocusPolicy(Qt::StrongFocus);
        picture->setMinimumSize(20, 20);
        layout->addWidget(picture);
        other = new QPushButton(QStringLiteral("other"), window.get());
        other->setObjectName(QStringLiteral("other"));
        layout->addWidget(other);

        cycle = std::make_unique<FieldCycle>(state, std::move(recalculate));
        for (const auto* table : tables) EXPECT_TRUE(cycle->attachTable(window.get(), *table).empty());
        EXPECT_TRUE(cycle->attachTable(window.get(), mainWindowTextFieldTable()).empty());
        for (const auto* table : tables)
            for (const NumericFieldSpec& fieldDef : *table) cycle->showValue(edit(fieldDef.objectName.c_str()));

        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        other->setFocus();
    }

    QLineEdit* edit(const char* name) const { return window->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    QWidget* focus() const { return QApplication::focusWidget(); }

    // Focus into the field (its text selected, so typing replaces it) and type.
    void type(const char* name, const QString& text) {
        QLineEdit* e = edit(name);
        e->setFocus(Qt::TabFocusReason);
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    void leave() { other->setFocus(Qt::TabFocusReason); }
    void typeAndLeave(const char* name, const QString& text) {
        type(name, text);
        leave();
    }

    std::unique_ptr<QWidget> window;
    QPushButton* other = nullptr;
    std::unique_ptr<FieldCycle> cycle;

private:
    void addEdit(QVBoxLayout* layout, const std::string& name) {
        auto* e = new QLineEdit(window.get());
        e->setObjectName(QString::fromStdString(name));
        layout->addWidget(e);
    }
};

class FieldCycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale::c());
        state.language = "Eng";
        // The factors of the shipped setup file.
        state.gam_timb = 1.3f;
        state.gam_lam = 1.25f;
        state.gam_kerto = 1.2f;
        state.gam_kbjelke = 1.25f;
        use = std::make_unique<ScopedPlatform>(platform);
        win = std::make_unique<FieldWindow>(
            state,
            std::vector<const std::vector<NumericFieldSpec>*>{&mainWindowFieldTable(), &classDialogFieldTable(),
                                                              &ltbDialogFieldTable(), &setupDialogFieldTable()},
            [this] {
                ++recalcs;
                nAtRecalc = state.N;
            });
        // Showing the window focused its first field; moving to the neutral button committed it.
        recalcs = 0;
        platform.clearRecords();
    }
    void TearDown() override {
        win.reset();
        use.reset();
        QLocale::setDefault(QLocale::c());
    }

    std::vector<QString> messageTexts() const {
        std::vector<QString> out;
        for (const RecordedMessage& m : platform.messages()) out.push_back(m.text);
        return out;
    }

    DesignState state;
    ScriptedPlatform platform;
    std::unique_ptr<ScopedPlatform> use;
    std::unique_ptr<FieldWindow> win;
    int recalcs = 0;
    float nAtRecalc = -1;
};

TEST_F(FieldCycleTest, FocusLightsTheFieldGreenAndSelectsItsText) {
    QLineEdit* n = win->edit("Txt_N");
    n->setText(QStringLiteral("5.00"));
    n->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(fieldColour(n), kFocusGreen);
    EXPECT_EQ(n->selectedText(), QStringLiteral("5.00"));
}

TEST_F(FieldCycleTest, FocusDoesNothingWhileLoading) {
    state.loadingFlag = kTrue;
    QLineEdit* n = win->edit("Txt_N");
    n->setText(QStringLiteral("5.00"));
    n->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(fieldColour(n), kWhite);
    EXPECT_TRUE(n->selectedText().isEmpty());
}

// Accepted values: what the state holds and what the field shows afterwards.
struct AcceptCase {
    const char* field;
    const char* typed;
    float DesignInputs::*item;
    float stored;
    const char* shown;
};

TEST_F(FieldCycleTest, AcceptedValuesAreStoredShownInTheirFormatAndRecalculated) {
    const AcceptCase cases[] = {
        {"Txt_N", " 2,5", &DesignInputs::N, 2.5f, "2.50"},
        {"Txt_N", "2.5", &DesignInputs::N, 2.5f, "2.50"},
        {"Txt_N", "12kN", &DesignInputs::N, 12.0f, "12.00"},
        {"Txt_My", "-5", &DesignInputs::My, 5.0f, "5.00"},
        {"Txt_Mz", "-0", &DesignInputs::Mz, 0.0f, "0.00"},
        {"Txt_b1", "2.6", &DesignInputs::b, 2.6f, "2.6"},  // not "3": the value stored is shown
        {"Txt_h1", "300", &DesignInputs::h, 300.0f, "300"},
        {"Txt_kc_trykk_top", "1,5", &DesignInputs::kc90_top, 1.5f, "1.50"},
        {"Txt_ksy", "1.2", &DesignInputs::ksys, 1.2f, "1.2"},
        {"Txt_le_fak", "0", &DesignInputs::lef_factor, 0.0f, "0.00"},
    };
    for (const AcceptCase& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- '" + c.typed + "'");
        const int before = recalcs;
        win->typeAndLeave(c.field, QString::fromUtf8(c.typed));
        EXPECT_EQ(state.*(c.item), c.stored);
        EXPECT_EQ(win->edit(c.field)->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(fieldColour(win->edit(c.field)), kWhite);
        EXPECT_EQ(recalcs, before + 1);
        EXPECT_EQ(win->focus(), win->other);
    }
    EXPECT_TRUE(platform.messages().empty());
}

// A refused text holds nobody: the focus stays where the user went, and the field
// keeps the text, marked (not lit) with the message as its tool tip.
TEST_F(FieldCycleTest, LettersOnlyInTxtB1AreRefusedAndMarkedWhileTheUserGoesOn) {
    QWidget* focusDuringMessage = nullptr;
    platform.onMessage([&](const RecordedMessage&) { focusDuringMessage = QApplication::focusWidget(); });
    win->typeAndLeave("Txt_b1", QStringLiteral("abc"));

    ASSERT_EQ(platform.messages().size(), 1u);
    const RecordedMessage& m = platform.messages()[0];
    EXPECT_EQ(m.text, QStringLiteral(" b = < 0 "));
    EXPECT_EQ(m.title, QStringLiteral("Stavrex"));
    EXPECT_EQ(m.icon, MessageIcon::Warning);
    EXPECT_EQ(focusDuringMessage, win->other);  // the user had left the field

    QLineEdit* b = win->edit("Txt_b1");
    EXPECT_EQ(win->focus(), win->other);
    EXPECT_EQ(b->text(), QStringLiteral("abc"));
    EXPECT_EQ(fieldColour(b), kRefusedFieldColour);
    EXPECT_EQ(b->toolTip(), QStringLiteral("b = < 0"));
    EXPECT_EQ(win->cycle->refusedField(), b);
    EXPECT_EQ(state.b, 90.0f);  // the refused 0 never reached the state
    EXPECT_EQ(recalcs, 0);

    // Back into the field: lit, its text selected for mending. Left as it was, it says
    // nothing more and is marked again; typing anew is a new try, with its message.
    b->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(fieldColour(b), kFocusGreen);
    EXPECT_EQ(b->selectedText(), QStringLiteral("abc"));
    win->leave();
    EXPECT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(fieldColour(b), kRefusedFieldColour);
    win->typeAndLeave("Txt_b1", QStringLiteral("abc"));
    EXPECT_EQ(platform.messages().size(), 2u);
    win->typeAndLeave("Txt_b1", QStringLiteral("80"));
    EXPECT_EQ(fieldColour(b), kWhite);
    EXPECT_TRUE(b->toolTip().isEmpty());
    EXPECT_EQ(win->cycle->refusedField(), nullptr);
    EXPECT_EQ(state.b, 80.0f);
    EXPECT_EQ(recalcs, 1);
}

TEST_F(FieldCycleTest, AFieldDisabledWhileHoldingARefusedTextShowsTheValueInForce) {
    // Txt_d refused, then the rectangle is chosen, which disables the field: no second
    // message, and the field no longer shows the text that never reached the state.
    // The same while it holds the focus.
    win->typeAndLeave("Txt_d", QStringLiteral("0"));
    ASSERT_EQ(platform.messages().size(), 1u);
    QLineEdit* d = win->edit("Txt_d");
    d->setEnabled(false);
    QApplication::processEvents();
    EXPECT_EQ(d->text(), QStringLiteral("120"));
    EXPECT_EQ(fieldColour(d), kWhite);
    EXPECT_EQ(win->cycle->refusedField(), nullptr);
    d->setEnabled(true);
    win->typeAndLeave("Txt_d", QStringLiteral("0"));
    d->setFocus();
    d->setEnabled(false);
    QApplication::processEvents();
    EXPECT_EQ(platform.messages().size(), 2u);
    EXPECT_EQ(d->text(), QStringLiteral("120"));
    EXPECT_EQ(fieldColour(d), kWhite);
    EXPECT_EQ(state.d, 120.0f);
    EXPECT_EQ(recalcs, 0);
}

TEST_F(FieldCycleTest, BGreaterThanHIsRefusedInBothLanguages) {
    struct Case {
        const char* language;
        const char* message;
    } cases[] = {{"Eng", " b > h "}, {"Nor", "b > h "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        platform.clearRecords();
        state.language = c.language;
        state.b = 200;
        state.h = 250;
        win->edit("Txt_h1")->setText(QStringLiteral("250"));
        win->typeAndLeave("Txt_h1", QStringLiteral("150"));
        ASSERT_EQ(messageTexts(), std::vector<QString>{QString::fromUtf8(c.message)});
        EXPECT_EQ(state.h, 250.0f);
        EXPECT_EQ(win->edit("Txt_h1")->text(), QStringLiteral("150"));
        EXPECT_EQ(win->focus(), win->other);
        EXPECT_EQ(recalcs, 0);
        win->cycle->showValue(win->edit("Txt_h1"));
    }
}

TEST_F(FieldCycleTest, RefusedMessagesOfTheMainWindowFieldsByLanguage) {
    struct Case {
        const char* field;
        const char* typed;
        const char* english;
        const char* norwegian;
    } cases[] = {
        {"Txt_h1", "0", " h < 0 ", " h < 0 "},
        {"Txt_d", "-3", " d < 0 ", " d < 0 "},
        {"Txt_Ly", "-1", "Ly < 0 ", " Ly < 0 "},
        {"Txt_Lz", "-1", "Lz < 0 ", " Lz < 0 "},
        {"Txt_N", "2000000", "Axial force: -1000000 <= N <= 1000000 kN (compression positive, tension negative) ",
         "Aksialkraft: -1000000 <= N <= 1000000 kN (trykk positiv, strekk negativ) "},
        {"Txt_kc_trykk_bunn", "0", "kc90 <= 0 ", "kc90 <= 0 "},
    };
    for (const char* language : {"Eng", "Nor"}) {
        state.language = language;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(language) + " " + c.field);
            platform.clearRecords();
            const int before = recalcs;
            win->typeAndLeave(c.field, QString::fromUtf8(c.typed));
            const bool nor = std::string(language) == "Nor";
            EXPECT_EQ(messageTexts(), std::vector<QString>{QString::fromUtf8(nor ? c.norwegian : c.english)});
            EXPECT_EQ(win->focus(), win->other);
            EXPECT_EQ(fieldColour(win->edit(c.field)), kRefusedFieldColour);
            EXPECT_EQ(recalcs, before);
            // The window shows the value in force again (a project opened, say).
            win->cycle->showValue(win->edit(c.field));
            EXPECT_EQ(fieldColour(win->edit(c.field)), kWhite);
            EXPECT_EQ(win->cycle->refusedField(), nullptr);
        }
    }
}

TEST_F(FieldCycleTest, ARefusedNLeavesTheStateAsItWasForTheNextRecalculation) {
    ASSERT_EQ(state.N, 5.0f);
    win->typeAndLeave("Txt_N", QStringLiteral("2000000"));
    EXPECT_EQ(state.N, 5.0f);
    EXPECT_EQ(win->edit("Txt_N")->text(), QStringLiteral("2000000"));
    // Another control recalculates meanwhile (a menu stays usable while the field
    // holds the focus); it sees the last accepted N.
    win->edit("Txt_My")->setText(QStringLiteral("3"));
    win->cycle->commit(win->edit("Txt_My"));
    EXPECT_EQ(recalcs, 1);
    EXPECT_EQ(nAtRecalc, 5.0f);
}

TEST_F(FieldCycleTest, ZeroInTxtLyIsTheCaseWithoutBuckling) {
    state.bucklingCaseY = 2;
    state.beta_y = 1.0f;
    state.L_vipp = 4;
    win->typeAndLeave("Txt_Ly", QStringLiteral("0"));
    EXPECT_EQ(state.Ly, 0.0f);
    EXPECT_EQ(state.L_vipp, 0.0f);
    EXPECT_EQ(state.bucklingCaseY, 5);
    EXPECT_EQ(state.beta_y, 0.0f);
    EXPECT_EQ(win->edit("Txt_Ly")->text(), QStringLiteral("0.00"));
    EXPECT_EQ(recalcs, 1);

    win->typeAndLeave("Txt_Ly", QStringLiteral("3,5"));
    EXPECT_EQ(state.L_vipp, 3.5f);
}

// A length typed over a 0 brings buckling back: the axis returns to the case that the
// 0 replaced (case 2 when it remembers none), instead of staying in case 5 while the
// field shows a length.
TEST_F(FieldCycleTest, ALengthTypedOverZeroBringsBackTheCaseItReplaced) {
    struct Case {
        const char* what;
        int16_t caseBefore;  // the case when 0 is typed; 0: the length is already 0 in case 5
        int16_t expected;    // the case after a length is typed over the 0
    } cases[] = {
        {"case 3 comes back", 3, 3},
        {"case 1 comes back", 1, 1},
        {"no case remembered (opened with 0): case 2", 0, 2},
        {"case 5 chosen with a length stays 5", 5, 5},
    };
    struct Axis {
        const char* field;
        int16_t DesignState::*bucklingCase;
        float DesignInputs::*beta;
        float DesignInputs::*length;
    } axes[] = {{"Txt_Ly", &DesignState::bucklingCaseY, &DesignInputs::beta_y, &DesignInputs::Ly},
                {"Txt_Lz", &DesignState::bucklingCaseZ, &DesignInputs::beta_z, &DesignInputs::Lz}};
    for (const Axis& a : axes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(a.field) + ": " + c.what);
            state.caseBeforeZeroY = state.caseBeforeZeroZ = 0;  // as a newly opened project
            if (c.caseBefore == 0) {
                state.*a.length = 0;
                state.*a.bucklingCase = 5;
                state.*a.beta = 0;
            } else {
                state.*a.length = 4;
                state.*a.bucklingCase = c.caseBefore;
                state.*a.beta = *bucklingLengthFactor(c.caseBefore);
                win->cycle->showValue(win->edit(a.field));
                win->typeAndLeave(a.field, QStringLiteral("0"));
                ASSERT_EQ(state.*a.bucklingCase, 5);
            }
            // Retyping 0 keeps what is remembered.
            win->typeAndLeave(a.field, QStringLiteral("0"));
            win->typeAndLeave(a.field, QStringLiteral("2.5"));
            EXPECT_EQ(state.*a.bucklingCase, c.expected);
            EXPECT_EQ(state.*a.beta, *bucklingLengthFactor(c.expected));
            // A second length over a length changes no case.
            win->typeAndLeave(a.field, QStringLiteral("3"));
            EXPECT_EQ(state.*a.bucklingCase, c.expected);
        }
    }
}

// An empty field is refused with the field's message and the value in force stays;
// typing 0 is still the way to ask for no buckling.
TEST_F(FieldCycleTest, AnEmptyFieldIsRefusedInsteadOfReadAsZero) {
    struct Case {
        const char* field;
        const char* english;
        const char* norwegian;
    } cases[] = {
        {"Txt_b1", " b = < 0 ", " b = < 0 "},
        {"Txt_h1", " h < 0 ", " h < 0 "},
        {"Txt_Ly", "Ly < 0 ", " Ly < 0 "},
        {"Txt_N", "Axial force: -1000000 <= N <= 1000000 kN (compression positive, tension negative) ",
         "Aksialkraft: -1000000 <= N <= 1000000 kN (trykk positiv, strekk negativ) "},
        {"Txt_Mz", "No value: type a number ", "Ingen verdi: skriv inn et tall "},
        {"Txt_le_fak", "lef_faktor  < 0 ", " lef_faktor < 0 "},
    };
    state.Mz = 2.5f;
    state.lef_factor = 0.9f;
    for (const char* language : {"Eng", "Nor"}) {
        state.language = language;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(language) + " " + c.field);
            const NumericFieldSpec* fieldDef = findFieldSpec(c.field);
            ASSERT_NE(fieldDef, nullptr);
            const float before = state.*(fieldDef->item);
            const int16_t caseY = state.bucklingCaseY;
            platform.clearRecords();
            const int recalcsBefore = recalcs;
            win->typeAndLeave(c.field, QStringLiteral("  "));
            const bool nor = std::string(language) == "Nor";
            EXPECT_EQ(messageTexts(), std::vector<QString>{QString::fromUtf8(nor ? c.norwegian : c.english)});
            EXPECT_EQ(state.*(fieldDef->item), before);
            EXPECT_EQ(state.bucklingCaseY, caseY);
            EXPECT_EQ(recalcs, recalcsBefore);
            EXPECT_EQ(win->focus(), win->other);
            EXPECT_EQ(fieldColour(win->edit(c.field)), kRefusedFieldColour);
            win->cycle->showValue(win->edit(c.field));
            win->leave();
        }
    }
    // A setup factor, checked after it is shown: the factor in force comes back into the field.
    state.gam_timb = 1.3f;
    platform.clearRecords();
    win->typeAndLeave("Txt_gamma_timb", QStringLiteral("  "));
    EXPECT_EQ(messageTexts(), std::vector<QString>{QStringLiteral("Number is <= 0.1 ")});
    EXPECT_EQ(state.gam_timb, 1.3f);
    EXPECT_EQ(win->edit("Txt_gamma_timb")->text(), QStringLiteral("1.30"));
}

TEST_F(FieldCycleTest, ZeroInTxtLzSetsCaseFiveButLeavesMz) {
    state.Mz = 12.5f;
    win->typeAndLeave("Txt_Lz", QStringLiteral("0"));
    EXPECT_EQ(state.bucklingCaseZ, 5);
    EXPECT_EQ(state.beta_z, 0.0f);
    EXPECT_EQ(state.Mz, 12.5f);
}

TEST_F(FieldCycleTest, ARefusedLengthHasNoSideEffects) {
    state.L_vipp = 4;
    state.bucklingCaseY = 2;
    win->typeAndLeave("Txt_Ly", QStringLiteral("-2"));
    EXPECT_EQ(state.Ly, 4.0f);
    EXPECT_EQ(state.L_vipp, 4.0f);
    EXPECT_EQ(state.bucklingCaseY, 2);
}

TEST_F(FieldCycleTest, EnterChainsThroughTheMainWindowFields) {
    const char* chain[] = {"Txt_b1", "Txt_h1", "Txt_Ly", "Txt_Lz",      "Txt_N", "Txt_My",
                           "Txt_Mz", "Txt_Vy", "Txt_Vz", "txtprosjekt", "txtid"};
    win->edit("Txt_b1")->setFocus();
    for (std::size_t i = 0; i + 1 < std::size(chain); ++i) {
        SCOPED_TRACE(chain[i]);
        ASSERT_EQ(win->focus(), win->edit(chain[i]));
        QTest::keyClick(win->edit(chain[i]), Qt::Key_Return);
        EXPECT_EQ(win->focus(), win->edit(chain[i + 1]));
        EXPECT_EQ(fieldColour(win->edit(chain[i + 1])), kFocusGreen);
    }
    QTest::keyClick(win->edit("txtid"), Qt::Key_Enter);  // the keypad's Enter too
    EXPECT_EQ(win->focus()->objectName(), QStringLiteral("cboMat"));
    // Every field left on the way was committed: the default values again, no message.
    EXPECT_EQ(recalcs, 9);
    EXPECT_TRUE(platform.messages().empty());

    win->edit("Txt_d")->setFocus();
    QTest::keyClick(win->edit("Txt_d"), Qt::Key_Return);
    EXPECT_EQ(win->focus(), win->edit("Txt_Ly"));
}

TEST_F(FieldCycleTest, EnterIsNotSwallowedWhereAFieldHasNoSuccessor) {
    QLineEdit* kc = win->edit("Txt_kc_trykk_top");
    kc->setFocus();
    kc->setText(QStringLiteral("1.00"));
    QTest::keyClick(kc, Qt::Key_Return);
    EXPECT_EQ(win->focus(), kc);
    EXPECT_EQ(kc->text(), QStringLiteral("1.00"));
    EXPECT_EQ(recalcs, 0);
}

TEST_F(FieldCycleTest, EnterInTheDialogFieldsFollowsTheirChains) {
    win->edit("Txt_l_stag")->setFocus();
    QTest::keyClick(win->edit("Txt_l_stag"), Qt::Key_Return);
    EXPECT_EQ(win->focus(), win->edit("Txt_le_fak"));
    QTest::keyClick(win->edit("Txt_le_fak"), Qt::Key_Return);
    EXPECT_EQ(win->focus()->objectName(), QStringLiteral("Pic_txt_input"));

    win->edit("Txt_gamma_k_bjelke")->setFocus();
    QTest::keyClick(win->edit("Txt_gamma_k_bjelke"), Qt::Key_Return);
    EXPECT_EQ(win->focus(), win->edit("Txt_gamma_timb"));
}

TEST_F(FieldCycleTest, NorwegianRegionalSettingsShowADecimalComma) {
    QLocale::setDefault(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
    win->typeAndLeave("Txt_N", QStringLiteral("2.5"));
    EXPECT_EQ(win->edit("Txt_N")->text(), QStringLiteral("2,50"));
    // What the field shows reads back as the same value.
    win->edit("Txt_N")->setFocus();
    win->leave();
    EXPECT_EQ(state.N, 2.5f);
    EXPECT_EQ(win->edit("Txt_N")->text(), QStringLiteral("2,50"));
}

TEST_F(FieldCycleTest, ATextBeyondTheRangeOfASingleStoresNothing) {
    for (const char* language : {"Eng", "Nor"}) {
        SCOPED_TRACE(language);
        platform.clearRecords();
        state.language = language;
        win->typeAndLeave("Txt_N", QStringLiteral("1E39"));
        ASSERT_EQ(platform.messages().size(), 1u);
        EXPECT_EQ(platform.messages()[0].text, std::string(language) == "Nor"
                                                   ? QStringLiteral("Ikke akseptabel karakter ")
                                                   : QStringLiteral("Input string mismatch "));
        EXPECT_EQ(platform.messages()[0].icon, MessageIcon::Warning);
        EXPECT_EQ(state.N, 5.0f);
        EXPECT_EQ(win->focus(), win->other);
        EXPECT_EQ(fieldColour(win->edit("Txt_N")), kRefusedFieldColour);
    }
    EXPECT_EQ(recalcs, 0);
}

TEST_F(FieldCycleTest, TheSystemStrengthFactorIsRefusedWithoutHoldingTheFocus) {
    win->typeAndLeave("Txt_ksy", QStringLiteral("1.25"));
    EXPECT_EQ(messageTexts(), std::vector<QString>{QStringLiteral(" 1 <= ksys <= 1.2")});
    EXPECT_EQ(win->focus(), win->other);
    EXPECT_EQ(state.ksys, 1.0f);
    EXPECT_EQ(fieldColour(win->edit("Txt_ksy")), kRefusedFieldColour);
    EXPECT_EQ(recalcs, 0);
}

TEST_F(FieldCycleTest, APartialFactorAtOrBelowTheBoundGetsThePreviousOneBack) {
    state.gam_timb = 1.3f;
    win->typeAndLeave("Txt_gamma_timb", QStringLiteral("0.1"));
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.messages()[0].text, QStringLiteral("Number is <= 0.1 "));
    EXPECT_EQ(platform.messages()[0].icon, MessageIcon::None);
    EXPECT_EQ(state.gam_timb, 1.3f);
    EXPECT_EQ(win->edit("Txt_gamma_timb")->text(), QStringLiteral("1.30"));
    EXPECT_EQ(win->focus(), win->edit("Txt_gamma_timb"));
    EXPECT_EQ(fieldColour(win->edit("Txt_gamma_timb")), kWhite);
    EXPECT_EQ(recalcs, 1);  // with the previous factor

    platform.clearRecords();
    win->typeAndLeave("Txt_gamma_timb", QStringLiteral("0,11"));
    EXPECT_TRUE(platform.messages().empty());
    EXPECT_EQ(state.gam_timb, 0.11f);
    EXPECT_EQ(win->edit("Txt_gamma_timb")->text(), QStringLiteral("0.11"));
    EXPECT_EQ(recalcs, 2);
}

TEST_F(FieldCycleTest, AnUnreadableFactorStoresNothingAndReleasesTheFocus) {
    state.gam_lam = 1.25f;
    win->typeAndLeave("Txt_gamma_lam", QStringLiteral("1D400"));
    EXPECT_EQ(messageTexts(), std::vector<QString>{QStringLiteral("Input string mismatch ")});
    EXPECT_EQ(state.gam_lam, 1.25f);
    EXPECT_EQ(win->focus(), win->other);
    EXPECT_EQ(recalcs, 0);
}

TEST_F(FieldCycleTest, NumericFieldsCommitWhileLoadingTextFieldsDoNot) {
    state.loadingFlag = kTrue;
    win->typeAndLeave("Txt_N", QStringLiteral("7"));
    EXPECT_EQ(state.N, 7.0f);
    state.projectName = "kept";
    win->typeAndLeave("txtprosjekt", QStringLiteral("typed"));
    EXPECT_EQ(state.projectName, "kept");
}

TEST_F(FieldCycleTest, TextFieldsStoreTheirTextWithoutRecalculating) {
    win->typeAndLeave("txtprosjekt", QStringLiteral("Hall Øst"));
    win->typeAndLeave("txtid", QStringLiteral("S1"));
    EXPECT_EQ(state.projectName, "Hall Øst");
    EXPECT_EQ(state.columnId, "S1");
    EXPECT_EQ(fieldColour(win->edit("txtprosjekt")), kWhite);
    EXPECT_EQ(recalcs, 0);
}

TEST_F(FieldCycleTest, SwitchingToAnotherWindowIsNotALostFocus) {
    QLineEdit* n = win->edit("Txt_N");
    n->setFocus();
    QTest::keyClicks(n, QStringLiteral("2000000"));
    QWidget otherWindow;
    otherWindow.show();
    otherWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&otherWindow));
    EXPECT_TRUE(platform.messages().empty());
    win->window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(win->window.get()));
    EXPECT_EQ(win->focus(), n);
    EXPECT_TRUE(platform.messages().empty());
    win->leave();
    EXPECT_EQ(messageTexts(),
              std::vector<QString>{QStringLiteral(
                  "Axial force: -1000000 <= N <= 1000000 kN (compression positive, tension negative) ")});
}

TEST(FieldTables, EveryRowIsFoundByNameAndTheMainWindowHasTwelve) {
    EXPECT_EQ(mainWindowFieldTable().size(), 12u);
    for (const char* name : {"Txt_b1", "Txt_kc_trykk_bunn", "Txt_ksy", "Txt_l_stag", "Txt_le_fak", "Txt_gamma_timb",
                             "Txt_gamma_k_bjelke"}) {
        const NumericFieldSpec* fieldDef = findFieldSpec(name);
        ASSERT_NE(fieldDef, nullptr) << name;
        EXPECT_EQ(fieldDef->objectName, name);
        EXPECT_NE(fieldDef->item, nullptr);
    }
    EXPECT_EQ(findFieldSpec("txtprosjekt"), nullptr);
}

}  // namespace
}  // namespace stavrex
