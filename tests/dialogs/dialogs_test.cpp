// The classes, buckling, lateral torsional buckling and setup dialogs against a
// started main window, with the scripted platform answering every message.
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include "dialog_helpers.h"
#include "drawing/picture_box.h"
#include "files/code_set_folder.h"
#include "drawing/render_ahead.h"
#include "main_window_fixture.h"
#include "ui/buckling_case_images.h"
#include "ui/captions.h"
#include "ui/frm_class.h"
#include "ui/frm_knekk.h"
#include "ui/frm_setup.h"
#include "ui/frm_vipping_input.h"
#include "ui/main_window.h"

namespace stavrex {
namespace {

class DialogsTest : public MainWindowFixture {
protected:
    DialogContext context() {
        return DialogContext{state(),
                             [this] {
                                 ++recalculations;
                                 window().Recalculate();
                             },
                             &window()};
    }
    int recalculations = 0;
};

// ---- frmClass ------------------------------------------------------------------------

TEST_F(DialogsTest, ClassDialogShowsTheStoredClassesAndKsys) {
    writeSetupLanguage(QStringLiteral("Nor"));
    startAndShow();
    state().loadDurationClass = 3;
    state().serviceClass = 2;
    FrmClass dialog(context(), &window());
    showActive(dialog);
    auto* medium = child<QRadioButton>(dialog, "Opt_Lastvarighet_2");
    EXPECT_TRUE(medium->isChecked());
    EXPECT_EQ(medium->text(), QString::fromUtf8("Halvårslast"));
    EXPECT_TRUE(child<QRadioButton>(dialog, "Opt_klimaklasse_1")->isChecked());
    EXPECT_EQ(child<QLineEdit>(dialog, "Txt_ksy")->text(), QStringLiteral("1.00 "));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Klasser/faktorer"));
    // Selecting from code acts as a click: the same values stored, recalculated.
    EXPECT_EQ(state().loadDurationClass, 3);
    EXPECT_EQ(state().serviceClass, 2);
    EXPECT_GE(recalculations, 2);
}

TEST_F(DialogsTest, ClassDialogCaptionsFollowTheLanguage) {
    startAndShow();  // the shipped setup is English
    FrmClass dialog(context(), &window());
    showActive(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Classes/factors"));
    EXPECT_EQ(child<QRadioButton>(dialog, "Opt_Lastvarighet_4")->text(), QStringLiteral("Instantaneous action"));
    EXPECT_EQ(child<QGroupBox>(dialog, "Fra_ksy")->title(), QStringLiteral("Load sharing factor"));
}

TEST_F(DialogsTest, InstantaneousLoadRecalculatesKmodBeforeTheDialogCloses) {
    startAndShow();
    FrmClass dialog(context(), &window());
    showActive(dialog);
    ASSERT_EQ(text("Lbl_kmod_2"), QStringLiteral("0.80"));
    QTest::mouseClick(child<QRadioButton>(dialog, "Opt_Lastvarighet_4"), Qt::LeftButton);
    EXPECT_EQ(state().loadDurationClass, 5);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(text("Lbl_kmod_2"), QStringLiteral("1.10"));
    QTest::mouseClick(child<QRadioButton>(dialog, "Opt_klimaklasse_2"), Qt::LeftButton);
    EXPECT_EQ(state().serviceClass, 3);
    EXPECT_EQ(text("Lbl_kmod_2"), QStringLiteral("0.90"));
    QTest::mouseClick(child<QPushButton>(dialog, "Cmd_ok"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(DialogsTest, KsysOutsideItsRangeIsRefusedAndTheLastAcceptedValueStays) {
    startAndShow();
    FrmClass dialog(context(), &window());
    showActive(dialog);
    platform().clearRecords();
    const int before = recalculations;
    typeIn(dialog, "Txt_ksy", QStringLiteral("1.25"), "Cmd_ok");
    ASSERT_NE(platform().lastMessage(), nullptr);
    EXPECT_EQ(platform().lastMessage()->text, QStringLiteral(" 1 <= ksys <= 1.2"));
    EXPECT_EQ(state().ksys, 1.0f);
    EXPECT_EQ(recalculations, before);
    // The focus stays where the user moved it.
    EXPECT_TRUE(child<QPushButton>(dialog, "Cmd_ok")->hasFocus());

    platform().clearRecords();
    typeIn(dialog, "Txt_ksy", QStringLiteral("1.2"), "Cmd_ok");
    EXPECT_EQ(platform().messages().size(), 0u);
    EXPECT_EQ(state().ksys, 1.2f);
    EXPECT_EQ(child<QLineEdit>(dialog, "Txt_ksy")->text(), QStringLiteral("1.2"));
    EXPECT_EQ(text("Lbl_ksy_2"), QStringLiteral("1.20"));
}

TEST_F(DialogsTest, ClassDialogHelpButtonsOpenTheirHelpWindowsInTheLanguage) {
    writeSetupLanguage(QStringLiteral("Nor"));
    startAndShow();
    FrmClass dialog(context(), &window());
    showActive(dialog);
    struct Case {
        const char* button;
        const char* window;
        const char* title;
    };
    const Case cases[] = {{"Cmd_klima", "frm_col_wood_klima", "Klimaklasse"},
                          {"Cmd_lastvar", "frmHelpLastvarighet", "Lastvarighetsklasse"}};
    for (const Case& c : cases) {
        QString name, title;
        whileModal([&] { child<QPushButton>(dialog, c.button)->click(); },
                   [&](QWidget* w) {
                       name = w ? w->objectName() : QString();
                       title = w ? w->windowTitle() : QString();
                   });
        EXPECT_EQ(name, QString::fromLatin1(c.window));
        EXPECT_EQ(title, QString::fromUtf8(c.title));
    }
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(DialogsTest, AcceptedKsysShowsOneDecimalThenTwoWithABlankOnReopening) {
    startAndShow();
    {
        FrmClass dialog(context(), &window());
        showActive(dialog);
        typeIn(dialog, "Txt_ksy", QStringLiteral("1.1"), "Cmd_ok");
        EXPECT_EQ(child<QLineEdit>(dialog, "Txt_ksy")->text(), QStringLiteral("1.1"));
        EXPECT_EQ(state().ksys, 1.1f);
    }
    FrmClass again(context(), &window());
    showActive(again);
    EXPECT_EQ(child<QLineEdit>(again, "Txt_ksy")->text(), QStringLiteral("1.10 "));
}

// ---- frm_col_wood_knekky / knekkz ------------------------------------------------------

TEST(BucklingFactors, AreTheStoredSinglePrecisionValues) {
    const float expected[5] = {2.0f, 1.0f, 0.85f, 0.7f, 0.0f};
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(bucklingFactor(i), expected[i - 1]) << "case " << i;
}

TEST(BucklingCaseImages, AreFiveDistinctPicturesWithTheRedCrossForCase5) {
    QImage previous;
    for (int i = 1; i <= 5; ++i) {
        const QImage image = bucklingCaseImage(i, QSize(64, 52));
        ASSERT_FALSE(image.isNull()) << "case " << i;
        EXPECT_NE(image, previous) << "case " << i;
        EXPECT_FALSE(bucklingCaseIcon(BucklingAxis::Y, i).isNull());
        previous = image;
    }
    const QImage cross = bucklingCaseImage(5, QSize(64, 52));
    const QColor centre = cross.pixelColor(20, 17);
    EXPECT_GT(centre.red(), 150);
    EXPECT_LT(centre.green(), 80);
    EXPECT_TRUE(bucklingCaseImage(0, QSize(64, 52)).isNull());
    EXPECT_TRUE(bucklingCaseIcon(BucklingAxis::Z, 6).isNull());
}

// The icon renders its pictures only when asked (the one of the screen's pixel ratio
// ahead, on another thread), but shows what an icon of the three renderings (1x, 2x,
// 4x) shows at every size and in every mode.
TEST(BucklingCaseImages, TheIconShowsWhatAnIconOfTheThreeRenderingsShows) {
    for (int caseNo : {2, 5}) {
        QIcon reference;
        for (int scale : {1, 2, 4})
            reference.addPixmap(QPixmap::fromImage(bucklingCaseImage(caseNo, QSize(64, 52) * scale)));
        const QIcon icon = bucklingCaseIcon(BucklingAxis::Y, caseNo);
        EXPECT_EQ(icon.availableSizes(), reference.availableSizes());
        // The buttons of the main window and the dialog, exact renderings, sizes between
        // them, and one larger than the largest.
        for (QSize size : {QSize(36, 30), QSize(28, 21), QSize(64, 52), QSize(65, 53), QSize(100, 80), QSize(128, 104),
                           QSize(200, 170), QSize(300, 260)}) {
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
                const QPixmap expected = reference.pixmap(size, mode);
                const QPixmap shown = icon.pixmap(size, mode);
                EXPECT_EQ(icon.actualSize(size, mode), reference.actualSize(size, mode)) << caseNo;
                EXPECT_EQ(shown.toImage(), expected.toImage())
                    << "case " << caseNo << " at " << size.width() << "x" << size.height() << " mode " << mode;
            }
        }
        // The first rendering it showed was made ahead (where another processor runs it).
        EXPECT_EQ(bucklingCaseIconRenderedAhead(caseNo), renderAheadRunsBeside()) << caseNo;
    }
}

TEST_F(DialogsTest, CaseThreeThenCaseOneLeavesCaseOneAndRecalculatesTwice) {
    startAndShow();
    FrmColWoodKnekk dialog(BucklingAxis::Y, context(), &window());
    showActive(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Buckling length factors - y-axis"));
    const int before = recalculations;
    QTest::mouseClick(child<QPushButton>(dialog, "knekky3"), Qt::LeftButton);
    EXPECT_EQ(state().beta_y, 0.85f);
    QTest::mouseClick(child<QPushButton>(dialog, "knekky1"), Qt::LeftButton);
    EXPECT_EQ(recalculations - before, 2);
    EXPECT_EQ(state().bucklingCaseY, 1);
    EXPECT_EQ(state().beta_y, 2.0f);
    EXPECT_EQ(state().bucklingCaseZ, 2);  // the other axis is left alone
    EXPECT_EQ(text("Lbl_ky"), QStringLiteral("8.00 "));
    EXPECT_TRUE(dialog.isVisible());
    QTest::mouseClick(child<QPushButton>(dialog, "Command3"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
}

// Case 5 takes buckling away, not the moment: a column that fails in bending about z
// must stay red after the click.
TEST_F(DialogsTest, NoBucklingKeepsTheMomentsAboutBothAxes) {
    startAndShow();
    typeInto("Txt_Mz", QStringLiteral("12.5"));
    typeInto("Txt_My", QStringLiteral("3"));
    ASSERT_EQ(state().Mz, 12.5f);
    ASSERT_GT(state().Uf_624, 1.0f);  // 90 x 135 C20: Mz 12.5 kNm is far beyond fm,z,d
    {
        FrmColWoodKnekk z(BucklingAxis::Z, context(), &window());
        showActive(z);
        QTest::mouseClick(child<QPushButton>(z, "knekkz5"), Qt::LeftButton);
        EXPECT_EQ(state().bucklingCaseZ, 5);
        EXPECT_EQ(state().beta_z, 0.0f);
        EXPECT_EQ(state().Mz, 12.5f);
        EXPECT_EQ(field("Txt_Mz")->text(), QStringLiteral("12.50"));
        EXPECT_EQ(state().Lk_z, 0.0f);
        // Still not OK: the moment about z is checked with kc_z = 1.
        EXPECT_GT(state().memberGroup == MemberGroup::Eq623_624 ? state().Uf_624 : state().Uf_620, 1.0f);
    }
    FrmColWoodKnekk y(BucklingAxis::Y, context(), &window());
    showActive(y);
    QTest::mouseClick(child<QPushButton>(y, "knekky5"), Qt::LeftButton);
    EXPECT_EQ(state().beta_y, 0.0f);
    EXPECT_EQ(state().My, 3.0f);
}

// Ly typed as 0 turns buckling about y off (case 5); a length typed afterwards brings
// back the case chosen before, with its picture on Cmd_knekk_y.
TEST_F(DialogsTest, ALengthBackFromZeroBringsBucklingBackWithItsPicture) {
    startAndShow();
    {
        FrmColWoodKnekk y(BucklingAxis::Y, context(), &window());
        showActive(y);
        QTest::mouseClick(child<QPushButton>(y, "knekky3"), Qt::LeftButton);
    }
    showActive(window());
    auto picture = [this] {
        return window().control<QPushButton>("Cmd_knekk_y")->icon().pixmap(QSize(40, 32)).toImage();
    };
    auto pictureOfCase = [](int c) { return bucklingCaseIcon(BucklingAxis::Y, c).pixmap(QSize(40, 32)).toImage(); };
    typeInto("Txt_Ly", QStringLiteral("0"));
    EXPECT_EQ(state().bucklingCaseY, 5);
    EXPECT_EQ(text("Lbl_ky"), QStringLiteral("0.00 "));
    EXPECT_EQ(picture(), pictureOfCase(5));
    typeInto("Txt_Ly", QStringLiteral("4"));
    EXPECT_EQ(state().bucklingCaseY, 3);
    EXPECT_EQ(state().beta_y, 0.85f);
    EXPECT_EQ(text("Lbl_ky"), QStringLiteral("3.40 "));
    EXPECT_EQ(picture(), pictureOfCase(3));
}

TEST_F(DialogsTest, BucklingDialogIsCentredOnTheMainWindow) {
    startAndShow();
    FrmColWoodKnekk dialog(BucklingAxis::Z, context(), &window());
    showActive(dialog);
    const QRect main = window().frameGeometry();
    const QRect own = dialog.frameGeometry();
    EXPECT_NEAR(own.center().x(), main.center().x(), 2);
    EXPECT_NEAR(own.center().y(), main.center().y(), 2);
}

// The classes dialog widens on Activate from 0.30 to 0.36 of the main window's
// width and keeps the left edge that Load gave it.
TEST_F(DialogsTest, ClassDialogWidensOnActivateAndKeepsItsLeftEdge) {
    startAndShow();
    const QRect main = window().frameGeometry();
    FrmClass dialog(context(), &window());
    const QRect loaded = dialog.geometry();
    EXPECT_EQ(loaded, FrmClass::loadGeometry(main));
    showActive(dialog);
    EXPECT_EQ(dialog.geometry().left(), loaded.left());
    EXPECT_EQ(dialog.width(), static_cast<int>(0.36 * main.width()));
    EXPECT_EQ(dialog.height(), loaded.height());
    // Fra_klimaklasse stands 100 twips right of Fra_lastvar; Fra_ksy keeps its 735 twips.
    auto* lastvar = child<QGroupBox>(dialog, "Fra_lastvar");
    auto* klima = child<QGroupBox>(dialog, "Fra_klimaklasse");
    EXPECT_NEAR(klima->x(), lastvar->x() + lastvar->width() + 100 / 15.0, 1);
    EXPECT_EQ(child<QGroupBox>(dialog, "Fra_ksy")->height(), 49);
}

// ---- Frm_col_wood_vipping_input ---------------------------------------------------------

TEST_F(DialogsTest, LengthBetweenLateralSupportsFollowsLy) {
    startAndShow();
    state().L_vipp = 2.0f;  // another length typed before
    typeInto("Txt_Ly", QStringLiteral("4.5"));
    FrmColWoodVippingInput dialog(context(), &window());
    showActive(dialog);
    EXPECT_EQ(child<QLineEdit>(dialog, "Txt_l_stag")->text(), QStringLiteral("4.50"));
    EXPECT_EQ(child<QLineEdit>(dialog, "Txt_le_fak")->text(), QStringLiteral("1.00"));
    // lef = 1.0 x 4.5 + 2 x 0.135 with the load on the compression side.
    EXPECT_EQ(child<QLabel>(dialog, "Lbl_leff")->text(), QStringLiteral("4.77 "));
    EXPECT_TRUE(child<QLineEdit>(dialog, "Txt_l_stag")->hasFocus());
}

// While the dialog is open, a recalculation of the window shows the new lef in it too.
TEST_F(DialogsTest, TheOpenDialogShowsTheLefOfEachRecalculation) {
    startAndShow();
    FrmColWoodVippingInput dialog(context(), &window());
    showActive(dialog);
    EXPECT_EQ(child<QLabel>(dialog, "Lbl_leff")->text(), QStringLiteral("4.27 "));
    state().h = 200;  // lef = 4 + 2 x 0.2
    window().Recalculate();
    EXPECT_EQ(child<QLabel>(dialog, "Lbl_leff")->text(), QStringLiteral("4.40 "));
}

TEST_F(DialogsTest, LoadPointOneSelectsTheTensionSideInEitherLanguage) {
    struct Case {
        const char* language;
        const char* caption;
        const char* title;
    };
    const Case cases[] = {{"Nor", "Strekkside av søyle", "Vipping"},
                          {"Eng", "Tension side of column", "Lateral torsional buckling"}};
    startAndShow();
    for (const Case& c : cases) {
        state().language = c.language;
        state().loadPoint = 1;
        FrmColWoodVippingInput dialog(context(), &window());
        showActive(dialog);
        auto* tension = child<QRadioButton>(dialog, "Opt_angrepspunkt_1");
        EXPECT_TRUE(tension->isChecked()) << c.language;
        EXPECT_EQ(tension->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(state().loadPoint, 1);
        // lef = 4 - 0.5 x 0.135 on the tension side.
        EXPECT_EQ(child<QLabel>(dialog, "Lbl_leff")->text(), QStringLiteral("3.93 "));
        QTest::mouseClick(child<QRadioButton>(dialog, "Opt_angrepspunkt_0"), Qt::LeftButton);
        EXPECT_EQ(state().loadPoint, 0);
        EXPECT_EQ(child<QLabel>(dialog, "Lbl_leff")->text(), QStringLiteral("4.27 "));
    }
}

TEST_F(DialogsTest, EnterChainOfTheLateralTorsionalBucklingFields) {
    startAndShow();
    FrmColWoodVippingInput dialog(context(), &window());
    showActive(dialog);
    auto* length = child<QLineEdit>(dialog, "Txt_l_stag");
    auto* factor = child<QLineEdit>(dialog, "Txt_le_fak");
    ASSERT_TRUE(length->hasFocus());
    length->selectAll();
    QTest::keyClicks(length, QStringLiteral("0"));
    QTest::keyClick(length, Qt::Key_Return);
    EXPECT_TRUE(factor->hasFocus());
    EXPECT_EQ(state().L_vipp, 0.0f);  // 0 is accepted
    EXPECT_EQ(length->text(), QStringLiteral("0.00"));
    factor->selectAll();
    QTest::keyClicks(factor, QStringLiteral("0,9"));
    QTest::keyClick(factor, Qt::Key_Return);
    EXPECT_TRUE(dialog.legendPicture()->hasFocus());
    EXPECT_EQ(state().lef_factor, 0.9f);
    EXPECT_EQ(factor->text(), QStringLiteral("0.90"));
}

TEST_F(DialogsTest, RefusedLateralTorsionalBucklingValuesNeverReachTheState) {
    struct Case {
        const char* field;
        const char* message;
        float DesignInputs::*item;
    };
    const Case cases[] = {{"Txt_l_stag", " l_stag < 0 ", &DesignInputs::L_vipp},
                          {"Txt_le_fak", "lef_faktor  < 0 ", &DesignInputs::lef_factor}};
    startAndShow();
    FrmColWoodVippingInput dialog(context(), &window());
    showActive(dialog);
    for (const Case& c : cases) {
        const float before = state().*(c.item);
        platform().clearRecords();
        typeIn(dialog, c.field, QStringLiteral("-2"), "Cmd_ok");
        ASSERT_NE(platform().lastMessage(), nullptr) << c.field;
        EXPECT_EQ(platform().lastMessage()->text, QString::fromUtf8(c.message));
        EXPECT_EQ(state().*(c.item), before) << c.field;
        EXPECT_TRUE(child<QPushButton>(dialog, "Cmd_ok")->hasFocus()) << c.field;
    }
}

TEST_F(DialogsTest, OkClosesTheLateralTorsionalBucklingDialogAndRecalculates) {
    startAndShow();
    FrmColWoodVippingInput dialog(context(), &window());
    showActive(dialog);
    child<QPushButton>(dialog, "Cmd_ok")->setFocus();  // leaving Txt_l_stag recalculates by itself
    const int before = recalculations;
    QTest::mouseClick(child<QPushButton>(dialog, "Cmd_ok"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(recalculations - before, 1);
}

// ---- frmSetup -----------------------------------------------------------------------------

class SetupDialogTest : public DialogsTest {
protected:
    QString setupPath() { return folders().dataFolder + QStringLiteral("Stavrexsetup.csv"); }
    std::unique_ptr<FrmSetup> open(QString path = QString()) {
        auto d = std::make_unique<FrmSetup>(
            context(), path.isEmpty() ? setupPath() : path, [this] { window().WriteCaptions(); }, &window());
        showActive(*d);
        return d;
    }
};

TEST_F(SetupDialogTest, ShowsTheFactorsInForce) {
    startAndShow();
    auto d = open();
    const char* names[] = {"Txt_gamma_timb", "Txt_gamma_lam", "Txt_gamma_kerto", "Txt_gamma_k_bjelke"};
    const char* shown[] = {"1.30", "1.25", "1.20", "1.25"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(child<QLineEdit>(*d, names[i])->text(), QString::fromLatin1(shown[i]));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Setup"));
    EXPECT_EQ(state().loadingFlag, kFalse);
}

TEST_F(SetupDialogTest, PartialFactorOfPointOneIsRefusedAndThePreviousOneStaysInForce) {
    struct Case {
        const char* typed;
        bool refused;
        float stored;
        const char* shown;
    };
    const Case cases[] = {{"0.1", true, 1.3f, "1.30"}, {"0.11", false, 0.11f, "0.11"}, {"0", true, 0.11f, "0.11"}};
    startAndShow();
    auto d = open();
    for (const Case& c : cases) {
        platform().clearRecords();
        typeIn(*d, "Txt_gamma_timb", QString::fromLatin1(c.typed), "Cmd_save");
        if (c.refused) {
            ASSERT_NE(platform().lastMessage(), nullptr) << c.typed;
            EXPECT_EQ(platform().lastMessage()->text, QStringLiteral("Number is <= 0.1 "));
            EXPECT_EQ(platform().lastMessage()->icon, MessageIcon::None);
        } else {
            EXPECT_TRUE(platform().messages().empty()) << c.typed;
        }
        EXPECT_EQ(state().gam_timb, c.stored) << c.typed;
        EXPECT_EQ(child<QLineEdit>(*d, "Txt_gamma_timb")->text(), QString::fromLatin1(c.shown)) << c.typed;
        // The recalculation ran with the factor in force (solid timber C20).
        EXPECT_EQ(text("Lbl_gam_2"), QString::fromLatin1(c.shown)) << c.typed;
    }
}

TEST_F(SetupDialogTest, EnterMovesRoundTheFourFactors) {
    startAndShow();
    auto d = open();
    const char* order[] = {"Txt_gamma_timb", "Txt_gamma_lam", "Txt_gamma_kerto", "Txt_gamma_k_bjelke",
                           "Txt_gamma_timb"};
    auto* first = child<QLineEdit>(*d, order[0]);
    first->setFocus(Qt::TabFocusReason);
    for (int i = 1; i < 5; ++i) {
        QWidget* now = QApplication::focusWidget();
        ASSERT_NE(now, nullptr);
        QTest::keyClick(now, Qt::Key_Return);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(order[i]));
    }
    // Either separator is read; the field shows the separator of the regional settings.
    struct Case {
        char separator;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {{'.', "1,15", "1.15"}, {',', "1.16", "1,16"}, {',', "1,17", "1,17"}};
    auto* lam = child<QLineEdit>(*d, "Txt_gamma_lam");
    for (const Case& c : cases) {
        platform().setDecimalSeparator(c.separator);
        lam->setFocus(Qt::TabFocusReason);
        lam->selectAll();
        QTest::keyClicks(lam, QString::fromLatin1(c.typed));
        QTest::keyClick(lam, Qt::Key_Return);
        EXPECT_EQ(lam->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_FLOAT_EQ(state().gam_lam, QString::fromLatin1(c.shown).replace(',', '.').toFloat()) << c.typed;
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("Txt_gamma_kerto")) << c.typed;
    }
    platform().useLocaleDecimalSeparator();
}

TEST_F(SetupDialogTest, LanguageButtonsSwitchTheCaptionsAtOnce) {
    writeSetupLanguage(QStringLiteral("Nor"));
    startAndShow();
    auto d = open();
    EXPECT_EQ(child<QGroupBox>(*d, "Fra_language")->title(), QString::fromUtf8("Språk"));
    EXPECT_EQ(child<QPushButton>(*d, "Cmd_save")->text(), QString::fromUtf8("Lagre på fil"));
    QTest::mouseClick(child<QPushButton>(*d, "Cmd_eng"), Qt::LeftButton);
    EXPECT_EQ(state().language, "Eng");
    EXPECT_EQ(child<QGroupBox>(*d, "Fra_language")->title(), QStringLiteral("Language"));
    EXPECT_EQ(child<QLabel>(*d, "Lbl_gamma_timb")->text(), QStringLiteral("Timber"));
    EXPECT_EQ(window().control<QGroupBox>(QStringLiteral("Fra_codesjekk"))->title(),
              QStringLiteral("Stress and stability control"));
    // Texts that the recalculation writes follow at the next one, which OK starts.
    EXPECT_EQ(text("Lbl_lastvar_2").trimmed(), QString::fromUtf8("Halvårslast"));
    QTest::mouseClick(child<QPushButton>(*d, "Cmd_nor"), Qt::LeftButton);
    EXPECT_EQ(state().language, "Nor");
    EXPECT_EQ(child<QLabel>(*d, "Lbl_gamma_lam")->text(), QStringLiteral("Laminert"));
    EXPECT_EQ(window().control<QGroupBox>(QStringLiteral("Fra_codesjekk"))->title(),
              QStringLiteral("Spennings- og stabilitetskontroll"));
    QTest::mouseClick(child<QPushButton>(*d, "Cmd_eng"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(*d, "Cmd_ok"), Qt::LeftButton);
    EXPECT_EQ(text("Lbl_lastvar_2").trimmed(), QStringLiteral("Medium term"));
    EXPECT_EQ(state().setupRec.language, "Eng");
}

// Closed with the window's close button after a language button: the language is
// in force, so the texts that the recalculation writes follow it as well.
TEST_F(SetupDialogTest, LanguageChosenThenClosedWithoutOkRewritesTheComputedTexts) {
    writeSetupLanguage(QStringLiteral("Nor"));
    startAndShow();
    ASSERT_EQ(text("Lbl_lastvar_2").trimmed(), QString::fromUtf8("Halv\xC3\xA5rslast"));
    whileModal([&] { window().mnusetup_Click(); },
               [&](QWidget* d) { QTest::mouseClick(child<QPushButton>(*d, "Cmd_eng"), Qt::LeftButton); });
    EXPECT_EQ(state().language, "Eng");
    EXPECT_EQ(text("Lbl_lastvar_2").trimmed(), QStringLiteral("Medium term"));
    EXPECT_EQ(state().loadDurationText.str(), "Medium term    ");
    const std::vector<std::string> check = pictureTexts("Pic_codesjekk");
    ASSERT_FALSE(check.empty());
    EXPECT_EQ(check.front(), "Column stability:");
}

TEST_F(DialogsTest, ClassDialogCaptionsSwitchWhileItIsOpen) {
    writeSetupLanguage(QStringLiteral("Nor"));
    startAndShow();
    FrmClass dialog(context(), &window());
    showActive(dialog);
    ASSERT_EQ(dialog.windowTitle(), QStringLiteral("Klasser/faktorer"));
    WriteEnglishCaptions(state());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Classes/factors"));
    EXPECT_EQ(child<QGroupBox>(dialog, "Fra_klimaklasse")->title(), QStringLiteral("Service class (moisture)"));
    WriteNorwegianCaptions(state());
    EXPECT_EQ(child<QRadioButton>(dialog, "Opt_Lastvarighet_4")->text(), QString::fromUtf8("Øyeblikkslast"));
}

TEST_F(SetupDialogTest, SaveWritesTheSetupFileByteForByteAndStaysOpen) {
    startAndShow();
    QFile shipped(QString::fromLocal8Bit(qgetenv("STAVREX_BUILD_SHARE")) + QStringLiteral("/Stavrexsetup.csv"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray original = shipped.readAll();
    const QString path = folders().dataFolder + QStringLiteral("saved.csv");
    auto d = open(path);
    QTest::mouseClick(child<QPushButton>(*d, "Cmd_save"), Qt::LeftButton);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(platform().messages().empty());
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), original);
    saved.close();

    typeIn(*d, "Txt_gamma_lam", QStringLiteral("1.15"), "Cmd_save");
    QTest::mouseClick(child<QPushButton>(*d, "Cmd_nor"), Qt::LeftButton);
    ASSERT_TRUE(d->Cmd_save_Click());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    QByteArray expected = original;
    expected.replace("Language;Eng", "Language;Nor").replace("1.3;1.25;1.2;1.25;", "1.3;1.15;1.2;1.25;");
    EXPECT_EQ(saved.readAll(), expected);
}

TEST_F(SetupDialogTest, FailedSaveNamesTheFileAndTheReasonInTheCurrentLanguage) {
    struct Case {
        const char* language;
        const char* opening;
    };
    const Case cases[] = {{"Eng", "The setup file could not be saved"}, {"Nor", "Oppsettfilen kunne ikke lagres"}};
    startAndShow();
    for (const Case& c : cases) {
        state().language = c.language;
        // A folder that does not exist.
        const QString path = folders().dataFolder + QStringLiteral("missing/folder/Stavrexsetup.csv");
        auto d = open(path);
        platform().clearRecords();
        EXPECT_FALSE(d->Cmd_save_Click());
        ASSERT_NE(platform().lastMessage(), nullptr);
        const QString message = platform().lastMessage()->text;
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.opening))) << message.toStdString();
        EXPECT_TRUE(message.contains(path)) << message.toStdString();
        EXPECT_GT(message.size(), QString::fromUtf8(c.opening).size() + path.size() + 4);  // a reason follows
        EXPECT_EQ(platform().lastMessage()->icon, MessageIcon::Warning);
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST_F(SetupDialogTest, OkCollectsTheSetupRecalculatesAndCloses) {
    startAndShow();
    auto d = open();
    typeIn(*d, "Txt_gamma_kerto", QStringLiteral("1.4"), "Cmd_save");
    EXPECT_EQ(state().setupRec.gam_kerto, 1.2f);  // not collected yet
    const int before = recalculations;
    QTest::mouseClick(child<QPushButton>(*d, "Cmd_ok"), Qt::LeftButton);
    EXPECT_EQ(state().setupRec.gam_kerto, 1.4f);
    EXPECT_EQ(recalculations - before, 1);
    EXPECT_FALSE(d->isVisible());
}

// The partial factors on actions and the expression of the combinations: read from the
// second setup file at start-up, the same field cycle as the four factors, and written
// back beside the first setup file by OK when they were changed.
TEST_F(SetupDialogTest, FactorsOnActionsAreReadFromTheSecondSetupFileAndWrittenByOk) {
    const QString actions = folders().dataFolder + QStringLiteral("Stavrexactions.csv");
    QDir().mkpath(folders().dataFolder);
    QFile file(actions);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("FileName:;Stavrexactions;;\r\ngam_Gsup;gam_Ginf;gam_Q;xi;combination;\r\n1.2;1;1.5;0.85;6.10ab;\r\n");
    file.close();
    startAndShow();
    EXPECT_TRUE(platform().messages().empty());
    EXPECT_EQ(state().loadCases.factors.gammaGsup, 1.2f);
    EXPECT_EQ(state().loadCases.factors.rule, CombinationRule::Eq610ab);

    auto d = open();
    EXPECT_EQ(child<QLineEdit>(*d, "Txt_gamma_G_sup")->text(), QStringLiteral("1.20"));
    EXPECT_EQ(child<QLineEdit>(*d, "Txt_xi")->text(), QStringLiteral("0.85"));
    EXPECT_TRUE(child<QRadioButton>(*d, "Opt_eq_6_10ab")->isChecked());
    EXPECT_EQ(child<QGroupBox>(*d, "Fra_actions")->title(), QStringLiteral("Load combinations (EN 1990)"));

    struct Case {
        const char* field;
        const char* typed;
        const char* message;  // empty: accepted
        const char* shown;
    };
    const Case cases[] = {
        {"Txt_gamma_G_sup", "0", "Partial factor on permanent actions: 1 <= gamma G,sup <= 2 ", "1.20"},
        {"Txt_gamma_G_sup", "2.01", "Partial factor on permanent actions: 1 <= gamma G,sup <= 2 ", "1.20"},
        {"Txt_gamma_G_sup", "1.35", "", "1.35"},
        {"Txt_gamma_G_inf", "0.79", "Partial factor on favourable permanent actions: 0.8 <= gamma G,inf <= 1.2 ",
         "1.00"},
        {"Txt_gamma_G_inf", "1", "", "1.00"},
        {"Txt_gamma_Q", "10.5", "Partial factor on variable actions: 1 <= gamma Q <= 2 ", "1.50"},
        {"Txt_gamma_Q", "", "Partial factor on variable actions: 1 <= gamma Q <= 2 ", "1.50"},
        {"Txt_xi", "1.01", "Reduction factor xi: 0.5 <= xi <= 1 ", "0.85"},
        {"Txt_xi", "0.49", "Reduction factor xi: 0.5 <= xi <= 1 ", "0.85"},
        {"Txt_xi", "0.9", "", "0.90"},
    };
    for (const Case& c : cases) {
        platform().clearRecords();
        typeIn(*d, c.field, QString::fromLatin1(c.typed), "Cmd_save");
        if (*c.message) {
            ASSERT_NE(platform().lastMessage(), nullptr) << c.field << " " << c.typed;
            EXPECT_EQ(platform().lastMessage()->text, QString::fromLatin1(c.message));
        } else {
            EXPECT_TRUE(platform().messages().empty()) << c.field << " " << c.typed;
        }
        EXPECT_EQ(child<QLineEdit>(*d, c.field)->text(), QString::fromLatin1(c.shown)) << c.field << " " << c.typed;
    }
    EXPECT_EQ(state().loadCases.factors.gammaGsup, 1.35f);
    EXPECT_EQ(state().loadCases.factors.gammaQ, 1.5f);
    EXPECT_EQ(state().loadCases.factors.xi, 0.9f);

    // Enter goes round the four fields of the factors on actions.
    const char* order[] = {"Txt_gamma_G_sup", "Txt_gamma_G_inf", "Txt_gamma_Q", "Txt_xi", "Txt_gamma_G_sup"};
    child<QLineEdit>(*d, order[0])->setFocus(Qt::TabFocusReason);
    for (int i = 1; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(order[i]));
    }

    QTest::mouseClick(child<QRadioButton>(*d, "Opt_eq_6_10"), Qt::LeftButton);
    EXPECT_EQ(state().loadCases.factors.rule, CombinationRule::Eq610);
    // Norwegian captions.
    QTest::mouseClick(child<QPushButton>(*d, "Cmd_nor"), Qt::LeftButton);
    EXPECT_EQ(child<QGroupBox>(*d, "Fra_actions")->title(), QStringLiteral("Lastkombinasjoner (EN 1990)"));
    QTest::mouseClick(child<QPushButton>(*d, "Cmd_eng"), Qt::LeftButton);

    QTest::mouseClick(child<QPushButton>(*d, "Cmd_ok"), Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("FileName:;Stavrexactions;;\r\ngam_Gsup;gam_Ginf;gam_Q;xi;combination;\r\n"
                                         "1.35;1;1.5;0.9;6.10;\r\n"));
    file.close();
    EXPECT_EQ(state().setupRec.actions.xi, 0.9f);

    // OK without a change writes nothing: a file removed stays away.
    ASSERT_TRUE(QFile::remove(actions));
    auto again = open();
    QTest::mouseClick(child<QPushButton>(*again, "Cmd_ok"), Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(actions));
}

TEST_F(SetupDialogTest, BrokenSecondSetupFileIsSaidAtStartAndTheShippedValuesAreUsed) {
    QDir().mkpath(folders().dataFolder);
    QFile file(folders().dataFolder + QStringLiteral("Stavrexactions.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("FileName:;Stavrexactions;;\r\nnames\r\n1.2;1;1.5;7;6.12;\r\n");
    file.close();
    startAndShow();
    ASSERT_NE(platform().lastMessage(), nullptr);
    const QString text = platform().lastMessage()->text;
    EXPECT_TRUE(text.contains(
        QStringLiteral("line 3: xi: \"7\" is not a reduction factor from 0.5 to 1; 0.85 is used instead")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("combination: \"6.12\" is neither 6.10 nor 6.10ab")))
        << text.toStdString();
    EXPECT_EQ(state().loadCases.factors.gammaGsup, 1.2f);
    EXPECT_EQ(state().loadCases.factors.xi, 0.85f);
}

// ---- the main window's commands open the dialogs ---------------------------------------

TEST_F(DialogsTest, MainWindowCommandsOpenTheirWindowsModally) {
    struct Case {
        void (MainWindow::*command)();
        const char* window;
    };
    const Case cases[] = {
        {&MainWindow::Cmd_knekk_y_Click, "frm_col_wood_knekky"},
        {&MainWindow::Cmd_knekk_z_Click, "frm_col_wood_knekkz"},
        {&MainWindow::Cmd_input_vipp_Click, "Frm_col_wood_vipping_input"},
        {&MainWindow::mnuklasse_Click, "frmClass"},
        {&MainWindow::mnusetup_Click, "frmSetup"},
        {&MainWindow::Cmd_knekk_text_Click, "frmKnekk"},
        {&MainWindow::Cmd_txt_vipping_Click, "frm_col_wood_vipp_text"},
        {&MainWindow::Cmd_text_soyletrykk_Click, "frmOpplegg"},
        {&MainWindow::mnuabout_Click, "frmAbout"},
    };
    startAndShow();
    for (const Case& c : cases) {
        QString seen;
        whileModal([&] { (window().*c.command)(); }, [&](QWidget* w) { seen = w ? w->objectName() : QString(); });
        EXPECT_EQ(seen, QString::fromLatin1(c.window));
    }
}

// ---- frmSetup: the code set ---------------------------------------------------------------

CodeSet ownCodeSet() {
    CodeSet set = recommendedCodeSet();
    set.name = "Own set";
    set.note = "test values, not an annex's";
    set.gammaM_glulam = 1.15f;
    set.actions.gammaQ = 1.4f;
    set.gamma_d = 0.91f;
    return set;
}

TEST_F(SetupDialogTest, ACodeSetChosenByNameFillsTheFieldsAndAnEditStarsIt) {
    startAndShow();
    ASSERT_TRUE(QDir().mkpath(folders().dataFolder + "codes"));
    ASSERT_TRUE(WriteCodeSetFile(ownCodeSet(), folders().dataFolder + "codes/own.stvcode"));
    auto d = open();
    auto* cbo = child<QComboBox>(*d, "Cbo_code_set");
    ASSERT_EQ(cbo->count(), 2);
    EXPECT_EQ(cbo->currentText(), QStringLiteral("EN (recommended values)"));
    EXPECT_FALSE(child<QPushButton>(*d, "Cmd_code_set_delete")->isEnabled());  // the shipped set

    d->Cbo_code_set_Click(1);
    EXPECT_EQ(state().gam_lam, 1.15f);
    EXPECT_EQ(state().loadCases.factors.gammaQ, 1.4f);
    EXPECT_EQ(state().gamma_d, 0.91f);
    EXPECT_EQ(child<QLineEdit>(*d, "Txt_gamma_lam")->text(), QStringLiteral("1.15"));
    EXPECT_EQ(child<QLineEdit>(*d, "Txt_gamma_Q")->text(), QStringLiteral("1.40"));
    EXPECT_EQ(cbo->currentText(), QStringLiteral("Own set"));
    EXPECT_TRUE(child<QPushButton>(*d, "Cmd_code_set_delete")->isEnabled());

    EXPECT_EQ(child<QLineEdit>(*d, "Txt_gamma_d")->text(), QStringLiteral("0.91"));
    EXPECT_EQ(child<QLabel>(*d, "Lbl_code_set_note")->toolTip(), QStringLiteral("test values, not an annex's"));
    typeIn(*d, "Txt_gamma_timb", QStringLiteral("1.25"), "Cmd_save");
    EXPECT_EQ(cbo->currentText(), QStringLiteral("Own set *"));
    EXPECT_TRUE(codeSetModified(state()));
    // gamma_d and gamma_3 by hand, by the rule of a set file: 0.4 is refused and 0.91 stays.
    platform().clearRecords();
    typeIn(*d, "Txt_gamma_d", QStringLiteral("0.4"), "Cmd_save");
    ASSERT_NE(platform().lastMessage(), nullptr);
    EXPECT_EQ(platform().lastMessage()->text, QStringLiteral("Factor on every design action: 0.5 <= gamma d <= 1.5 "));
    EXPECT_EQ(state().gamma_d, 0.91f);
    typeIn(*d, "Txt_gamma_3", QStringLiteral("1.05"), "Cmd_save");
    EXPECT_EQ(state().gamma_3, 1.05f);
    EXPECT_FLOAT_EQ(state().gammaM, 1.25f * 1.05f);  // recalculated: C20 is solid timber
    // Back to the recommended values: no star.
    d->Cbo_code_set_Click(0);
    EXPECT_EQ(cbo->currentText(), QStringLiteral("EN (recommended values)"));
    EXPECT_EQ(state().gam_timb, 1.3f);
    EXPECT_EQ(state().gamma_d, 1.0f);
}

TEST_F(SetupDialogTest, SaveAsSetWritesTheValuesInForceUnderTheNameTyped) {
    startAndShow();
    auto d = open();
    typeIn(*d, "Txt_gamma_lam", QStringLiteral("1.2"), "Cmd_save");
    EXPECT_EQ(child<QComboBox>(*d, "Cbo_code_set")->currentText(), QStringLiteral("EN (recommended values) *"));
    // The shipped name is refused; a cancelled box saves nothing.
    platform().queueTextAnswer(QStringLiteral("EN (recommended values)"));
    EXPECT_FALSE(d->Cmd_code_set_save_Click());
    EXPECT_NE(platform().lastMessage()->text.indexOf("belongs to the shipped set"), -1);
    EXPECT_FALSE(d->Cmd_code_set_save_Click());

    platform().queueTextAnswer(QStringLiteral("  Firm set  "));
    platform().queueTextAnswer(QStringLiteral("typed from the annex"));
    ASSERT_TRUE(d->Cmd_code_set_save_Click());
    const QString path = folders().dataFolder + "codes/Firm_set.stvcode";
    CodeSet back;
    CodeSetFault fault;
    ASSERT_TRUE(ReadCodeSetFile(path, back, &fault)) << CodeSetFaultText(fault);
    EXPECT_EQ(back.name, "Firm set");
    EXPECT_EQ(back.note, "typed from the annex");
    EXPECT_EQ(back.gammaM_glulam, 1.2f);
    EXPECT_EQ(child<QComboBox>(*d, "Cbo_code_set")->currentText(), QStringLiteral("Firm set"));
    EXPECT_FALSE(codeSetModified(state()));

    // Saved again under its name: replaced once the user agrees.
    typeIn(*d, "Txt_gamma_lam", QStringLiteral("1.22"), "Cmd_save");
    platform().queueTextAnswer(QStringLiteral("Firm set"));
    platform().queueTextAnswer(QStringLiteral("typed from the annex"));
    platform().queueQuestionAnswer(true);
    ASSERT_TRUE(d->Cmd_code_set_save_Click());
    ASSERT_TRUE(ReadCodeSetFile(path, back, &fault));
    EXPECT_EQ(back.gammaM_glulam, 1.22f);
    EXPECT_EQ(QDir(folders().dataFolder + "codes").entryList(QDir::Files).size(), 1);

    // Deleted after the question; its values stay in force.
    platform().queueQuestionAnswer(true);
    ASSERT_TRUE(d->Cmd_code_set_delete_Click());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(state().gam_lam, 1.22f);
}

TEST_F(SetupDialogTest, ASetFileFromElsewhereIsReadStrictlyInBothLanguages) {
    startAndShow();
    const QString bad = folders().dataFolder + "bad.stvcode";
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString(CodeSetFileBytes(ownCodeSet())).replace("gamma_Q;1.4", "gamma_Q;4"));
    }
    const QString good = folders().dataFolder + "good.stvcode";
    ASSERT_TRUE(WriteCodeSetFile(ownCodeSet(), good));
    auto d = open();
    platform().queueOpenAnswer(bad);
    EXPECT_FALSE(d->Cmd_code_set_open_Click());
    ASSERT_NE(platform().lastMessage(), nullptr);
    EXPECT_NE(platform().lastMessage()->text.indexOf(": gamma_Q: 4 is outside 1 <= gamma Q <= 2"), -1)
        << platform().lastMessage()->text.toStdString();
    EXPECT_EQ(state().loadCases.factors.gammaQ, 1.5f);
    d->Cmd_nor_Click();
    platform().queueOpenAnswer(bad);
    EXPECT_FALSE(d->Cmd_code_set_open_Click());
    EXPECT_TRUE(platform().lastMessage()->text.startsWith(QString::fromUtf8("Kodesettet ")));
    EXPECT_EQ(child<QPushButton>(*d, "Cmd_code_set_save")->text(), QStringLiteral("Lagre som sett..."));
    EXPECT_EQ(child<QGroupBox>(*d, "Fra_code_set")->title(), QStringLiteral("Kodesett (nasjonalt tillegg)"));

    platform().queueOpenAnswer(good);
    ASSERT_TRUE(d->Cmd_code_set_open_Click());
    EXPECT_EQ(state().loadCases.factors.gammaQ, 1.4f);
    EXPECT_EQ(child<QComboBox>(*d, "Cbo_code_set")->currentText(), QStringLiteral("Own set"));
    // Not in the user's folder: it cannot be deleted from here.
    EXPECT_FALSE(child<QPushButton>(*d, "Cmd_code_set_delete")->isEnabled());
}

TEST_F(SetupDialogTest, TheChosenSetIsChosenAgainAtTheNextStart) {
    startAndShow();
    ASSERT_TRUE(QDir().mkpath(folders().dataFolder + "codes"));
    ASSERT_TRUE(WriteCodeSetFile(ownCodeSet(), folders().dataFolder + "codes/own.stvcode"));
    auto d = open();
    d->Cbo_code_set_Click(1);
    d->Cmd_ok_Click();
    EXPECT_EQ(RememberedCodeSetName(), QStringLiteral("Own set"));
    // The next start: the setup files' values, the remembered set chosen with its gamma_d.
    DesignState next;
    next.gam_timb = 1.3f;
    next.gam_lam = 1.25f;  // the setup file's, not the set's 1.15
    next.gam_kerto = 1.2f;
    next.gam_kbjelke = 1.25f;
    EXPECT_EQ(ChooseRememberedCodeSet(next, folders()), "Own set");
    EXPECT_EQ(next.gamma_d, 0.91f);
    EXPECT_TRUE(codeSetModified(next));
    // A set no longer on offer is not chosen.
    ASSERT_TRUE(QFile::remove(folders().dataFolder + "codes/own.stvcode"));
    DesignState later;
    EXPECT_EQ(ChooseRememberedCodeSet(later, folders()), "");
    EXPECT_FALSE(later.codeSet);
    RememberCodeSetName(kRecommendedCodeSetName);
}

}  // namespace
}  // namespace stavrex
