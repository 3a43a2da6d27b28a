// The fire dialog and the main window's fire status line against a started main
// window: switching fire design on, the field cycle of the fire fields (accepted,
// refused with the message of the language), the exposed faces and the typed loads,
// each followed by the dialog's results and the status line at once.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "calc/combinations.h"
#include "calc/fire.h"
#include "dialog_helpers.h"
#include "drawing/picture_box.h"
#include "main_window_fixture.h"
#include "ui/field_cycle.h"
#include "ui/frm_fire.h"
#include "ui/main_window.h"

namespace stavrex {
namespace {

class FireDialogTest : public MainWindowFixture {
protected:
    DialogContext context() {
        return DialogContext{state(), [this] { window().Recalculate(); }, &window()};
    }

    QString status() { return text("Lbl_fire_status"); }
    QColor statusColour() { return label("Lbl_fire_status")->palette().color(QPalette::Active, QPalette::WindowText); }
    static QString valueOf(FrmFire& d, const char* name) { return child<QLabel>(d, name)->text(); }
    static bool drawn(PictureBox* p, const std::string& piece) {
        for (const auto& item : p->surface().items())
            if (item.text == piece) return true;
        return false;
    }
};

TEST_F(FireDialogTest, EachChoiceIsCheckedAtOnceAndTheStatusLineFollows) {
    startAndShow();  // English, the default 90 x 135 C20
    EXPECT_EQ(status(), QStringLiteral("Fire design off"));

    FrmFire dialog(context(), &window());
    showActive(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Fire design"));
    EXPECT_TRUE(drawn(dialog.checkPicture(), "Fire design off"));

    // On at the default 60 minutes: d_ef = 0.8 x 60 + 7 = 55 mm burns 90 mm through.
    child<QCheckBox>(dialog, "Check_fire")->click();
    ASSERT_EQ(state().fire.fireOn, kTrue);
    EXPECT_EQ(valueOf(dialog, "Lbl_d_ef"), QStringLiteral("55.0 mm"));
    EXPECT_EQ(valueOf(dialog, "Lbl_b_fi"), QStringLiteral("-20.0 mm"));
    EXPECT_EQ(valueOf(dialog, "Lbl_beta_n_table"), QStringLiteral("0.80"));
    EXPECT_TRUE(status().startsWith(QStringLiteral("Fire R60: NOT OK, the section has burnt through")))
        << status().toStdString();
    EXPECT_EQ(statusColour(), QColor(0xFF, 0, 0));
    // The sketch says so, and gives no size of a residual section that is not there.
    EXPECT_TRUE(drawn(dialog.sectionPicture(), "Burnt through"));
    EXPECT_TRUE(drawn(dialog.sectionPicture(), "90 x 135 mm"));
    for (const auto& item : dialog.sectionPicture()->surface().items())
        EXPECT_EQ(item.text.find('-'), std::string::npos) << item.text;

    // 20 minutes: d_ef = 0.8 x 20 + 7 = 23 mm; b_fi = 90 - 2 x 23, h_fi = 135 - 2 x 23.
    typeIn(dialog, "Txt_fire_time", QStringLiteral("20"), "Txt_gamma_fi");
    EXPECT_EQ(state().fire.t_fire, 20.0f);
    EXPECT_EQ(child<QLineEdit>(dialog, "Txt_fire_time")->text(), QStringLiteral("20.0"));
    EXPECT_EQ(valueOf(dialog, "Lbl_d_char"), QStringLiteral("16.0 mm"));
    EXPECT_EQ(valueOf(dialog, "Lbl_b_fi"), QStringLiteral("44.0 mm"));
    EXPECT_EQ(valueOf(dialog, "Lbl_h_fi"), QStringLiteral("89.0 mm"));
    EXPECT_TRUE(drawn(dialog.sectionPicture(), "44.0 x 89.0 mm"));
    EXPECT_EQ(valueOf(dialog, "Lbl_k_fi"), QStringLiteral("1.25"));
    EXPECT_TRUE(drawn(dialog.checkPicture(), "EC5, Eq.6.23"));
    const bool ok = fireVerdictOk(state().fireResults);
    EXPECT_TRUE(status().startsWith(ok ? QStringLiteral("Fire R20: OK, Uf ") : QStringLiteral("Fire R20: NOT OK, ")))
        << status().toStdString();
    EXPECT_EQ(statusColour(), ok ? QColor(0, 0x80, 0) : QColor(0xFF, 0, 0));
    EXPECT_TRUE(status().endsWith(QStringLiteral(" min)"))) << status().toStdString();
    EXPECT_EQ(valueOf(dialog, "Lbl_fire_resistance"),
              QStringLiteral("R achieved: %1 min").arg(state().fireResults.resistance));

    // A time beyond 240 minutes is refused: the message, the state keeps 20.
    const std::size_t before = platform().messages().size();
    typeIn(dialog, "Txt_fire_time", QStringLiteral("300"), "Txt_gamma_fi");
    ASSERT_EQ(platform().messages().size(), before + 1);
    EXPECT_EQ(platform().messages().back().text, QStringLiteral("Fire exposure time: 0 < t <= 240 min "));
    EXPECT_EQ(state().fire.t_fire, 20.0f);
    // The field keeps the focus until it holds an accepted time.
    EXPECT_TRUE(child<QLineEdit>(dialog, "Txt_fire_time")->hasFocus());
    typeIn(dialog, "Txt_fire_time", QStringLiteral("20"), "Txt_gamma_fi");
    EXPECT_EQ(platform().messages().size(), before + 1);

    // The left face protected: only the right one reduces b.
    child<QCheckBox>(dialog, "Check_fire_left")->click();
    EXPECT_EQ(state().fire.exposedLeft, kFalse);
    EXPECT_EQ(valueOf(dialog, "Lbl_b_fi"), QStringLiteral("67.0 mm"));
    EXPECT_FALSE(dialog.sectionPicture()->surface().items().empty());
    // One face of the pair: the centroid moves by 23 / 2 mm, N fi = 0.6 x 5 = 3 kN carries
    // 3 x 0.0115 = 0.03 kNm about z; the load that follows the residual section carries none.
    EXPECT_EQ(valueOf(dialog, "Lbl_e_z_fi"), QStringLiteral("11.5 mm"));
    EXPECT_EQ(valueOf(dialog, "Lbl_e_y_fi"), QStringLiteral("0.0 mm"));
    EXPECT_EQ(valueOf(dialog, "Lbl_Mz_e_fi"), QStringLiteral("0.03 kNm"));
    auto* centred = child<QCheckBox>(dialog, "Check_fire_load_centred");
    EXPECT_EQ(centred->text(), QStringLiteral("The load follows the residual section"));
    centred->click();
    EXPECT_EQ(state().fire.loadCentred, kTrue);
    EXPECT_EQ(valueOf(dialog, "Lbl_e_z_fi"), QStringLiteral("0.0 mm"));
    EXPECT_EQ(valueOf(dialog, "Lbl_Mz_e_fi"), QStringLiteral("0.00 kNm"));
    centred->click();
    EXPECT_EQ(state().fire.loadCentred, kFalse);

    // Typed fire loads start from eta_fi x E_d and become editable.
    auto* nFi = child<QLineEdit>(dialog, "Txt_N_fi");
    EXPECT_FALSE(nFi->isEnabled());
    QTest::mouseClick(child<QRadioButton>(dialog, "Opt_fire_load_1"), Qt::LeftButton);
    EXPECT_EQ(state().fire.fireLoadsTyped, kTrue);
    EXPECT_TRUE(nFi->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(dialog, "Txt_eta_fi")->isEnabled());
    EXPECT_EQ(nFi->text(), QStringLiteral("3.00"));
    typeIn(dialog, "Txt_N_fi", QStringLiteral("4"), "Txt_gamma_fi");
    EXPECT_EQ(valueOf(dialog, "Lbl_N_d_fi"), QStringLiteral("4.00"));

    // Inputs that the column's own check refuses leave no fire verdict standing.
    state().h = 0;
    dialog.Recalculate();
    EXPECT_TRUE(status().startsWith(QStringLiteral("Fire R20: not checked, "))) << status().toStdString();
    EXPECT_EQ(statusColour(), QColor(0xFF, 0, 0));
    EXPECT_EQ(valueOf(dialog, "Lbl_b_fi"), QString());
    EXPECT_EQ(valueOf(dialog, "Lbl_fire_resistance"), QStringLiteral("-"));
    state().h = 135;
    dialog.Recalculate();
    EXPECT_TRUE(status().startsWith(QStringLiteral("Fire R20: "))) << status().toStdString();
    EXPECT_FALSE(status().contains(QStringLiteral("not checked")));

    QTest::mouseClick(child<QPushButton>(dialog, "Cmd_ok"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
}

// Tab follows the controls as they stand: the button that takes the rate of Table 3.1
// sits beside beta_n and comes right after it.
TEST_F(FireDialogTest, TabGoesAsTheControlsStand) {
    startAndShow();
    FrmFire dialog(context(), &window());
    showActive(dialog);
    child<QCheckBox>(dialog, "Check_fire")->click();
    EXPECT_EQ(child<QLineEdit>(dialog, "Txt_beta_n")->nextInFocusChain(),
              child<QPushButton>(dialog, "Cmd_beta_n_table"));
}

TEST_F(FireDialogTest, NorwegianCaptionsMessagesAndStatusLine) {
    writeSetupLanguage(QStringLiteral("Nor"));
    startAndShow();
    EXPECT_EQ(status(), QStringLiteral("Brannteknisk dimensjonering av"));
    FrmFire dialog(context(), &window());
    showActive(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Brannteknisk dimensjonering"));
    EXPECT_EQ(child<QCheckBox>(dialog, "Check_fire_right")->text(), QString::fromUtf8("Høyre"));
    child<QCheckBox>(dialog, "Check_fire")->click();
    EXPECT_TRUE(status().startsWith(QString::fromUtf8("Brann R60: IKKE OK, tverrsnittet er gjennombrent")))
        << status().toStdString();
    EXPECT_TRUE(drawn(dialog.sectionPicture(), "Gjennombrent"));
    typeIn(dialog, "Txt_eta_fi", QStringLiteral("1.5"), "Txt_gamma_fi");
    ASSERT_FALSE(platform().messages().empty());
    EXPECT_EQ(platform().messages().back().text, QStringLiteral("Reduksjonsfaktor i brann: 0 < eta fi <= 1 "));
    EXPECT_EQ(state().fire.eta_fi, 0.6f);
}

// With load cases in force the loads frame says where its loads come from: its title
// and the note in place of its choices are shown whole, in both languages.
TEST_F(FireDialogTest, TheLoadsFrameOfLoadCasesShowsItsTextsWhole) {
    startAndShow();
    LoadCaseInputs& lc = state().loadCases;
    lc.count = 2;
    lc.rows[0] = makeLoadCase(ActionKind::Permanent, "G", 20, 0.5f, 0);
    lc.rows[1] = makeLoadCase(ActionKind::Snow, "S", 10, 0, 0);
    window().control<QRadioButton>(QStringLiteral("Opt_loads_1"))->click();
    state().fire.fireOn = kTrue;
    for (const char* language : {"Eng", "Nor"}) {
        SCOPED_TRACE(language);
        state().language = language;
        window().WriteCaptions();
        window().Recalculate();
        FrmFire dialog(context(), &window());
        showActive(dialog);
        auto* loads = child<QGroupBox>(dialog, "Fra_fire_loads");
        EXPECT_LT(loads->fontMetrics().horizontalAdvance(loads->title()), loads->width() - 8)
            << loads->title().toStdString();
        auto* note = child<QLabel>(dialog, "Lbl_fire_loads_note");
        EXPECT_TRUE(note->isVisible());
        EXPECT_TRUE(note->text().contains(QStringLiteral("EN 1990 6.11b"))) << note->text().toStdString();
        EXPECT_LE(note->heightForWidth(note->width()), note->height()) << note->text().toStdString();
        EXPECT_LT(note->geometry().bottom(), child<QWidget>(dialog, "Txt_N_fi")->geometry().top());
        for (const char* choice : {"Opt_fire_load_0", "Opt_fire_load_1", "Txt_eta_fi"})
            EXPECT_FALSE(child<QWidget>(dialog, choice)->isVisible()) << choice;
        dialog.close();
    }
}

}  // namespace
}  // namespace stavrex
