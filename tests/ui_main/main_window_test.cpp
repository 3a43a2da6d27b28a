// The main window after start-up: what the recalculation publishes, the section
// and lateral-torsional-buckling switches, the stale-results notice, the layout.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <stdexcept>

#include "drawing/picture_box.h"
#include "files/project_file.h"
#include "main_window_fixture.h"
#include "ui/field_cycle.h"
#include "ui/main_layout.h"
#include "ui/main_window.h"
#include "ui/main_window_widgets.h"
#include "ui/result_table.h"

namespace stavrex {
namespace {

bool contains(const std::vector<std::string>& texts, const std::string& piece) {
    return std::find(texts.begin(), texts.end(), piece) != texts.end();
}

using MainWindowTest = MainWindowFixture;

TEST_F(MainWindowTest, DefaultProjectIsPublishedInItsFormats) {
    startAndShow();
    // 90 x 135 mm, C20, medium-term load, service class 1.
    EXPECT_EQ(text("Lbl_area"), "12150.00");
    EXPECT_EQ(text("Lbl_iyy"), "1.85E+07");
    EXPECT_EQ(text("Lbl_itreg_z"), "26.0");
    EXPECT_EQ(text("Lbl_E05"), "6400");
    EXPECT_EQ(text("Lbl_dens"), "330 kg/m3");
    EXPECT_EQ(text("Lbl_lastvar_2"), "Medium term    ");  // fifteen characters
    EXPECT_EQ(text("Lbl_klima_2"), "1");
    EXPECT_EQ(text("Lbl_ksy_2"), "1.00");  // as kmod and km beside it
    EXPECT_EQ(text("Lbl_kmod_2"), "0.80");
    EXPECT_EQ(text("Lbl_km_2"), "0.70");
    EXPECT_EQ(text("Lbl_fc0d"), "11.69 ");
    EXPECT_EQ(text("Lbl_ky"), "4.00 ");
    EXPECT_EQ(field("Txt_b1")->text(), "90");
    EXPECT_EQ(field("Txt_N")->text(), "5.00");
    EXPECT_FALSE(window().resultsStale());
    for (QLabel* l : window().valueLabels()) EXPECT_TRUE(l->isEnabled()) << l->objectName().toStdString();

    const auto checks = pictureTexts("Pic_codesjekk");
    EXPECT_TRUE(contains(checks, "0.42"));
    EXPECT_TRUE(contains(checks, "0.47"));
    EXPECT_TRUE(pictureHasVerdictColour("Pic_codesjekk"));
    EXPECT_FALSE(pictureTexts("Pic_kcy").empty());
    EXPECT_FALSE(pictureTexts("Pic_vipping").empty());
    EXPECT_FALSE(window().control<QPushButton>("Cmd_knekk_y")->icon().isNull());
}

TEST_F(MainWindowTest, RegionalDecimalCommaInLabelsAndFields) {
    platform().setDecimalSeparator(',');
    startAndShow();
    EXPECT_EQ(text("Lbl_kmod_2"), "0,80");
    EXPECT_EQ(text("Lbl_iyy"), "1,85E+07");
    EXPECT_EQ(field("Txt_N")->text(), "5,00");
    // 2,5 typed with the comma is read back as 2.5 and shown in the regional form.
    typeInto("Txt_N", "2,5");
    EXPECT_FLOAT_EQ(state().N, 2.5f);
    EXPECT_EQ(field("Txt_N")->text(), "2,50");
}

// Choosing the circle clears and disables the check box without touching the choice, so
// that the rectangle gets its lateral torsional buckling check back; undo restores it too.
// The column's verdict line: a narrow deep rectangle fails in lateral torsional
// buckling; a switch to the circle and back, and an undo of the switch, keep the check
// and the red verdict (a switch once dropped 6.35 and turned everything green).
TEST_F(MainWindowTest, VerdictLineKeepsLateralTorsionalBucklingThroughASwitchOfTheSection) {
    startAndShow();
    typeInto("Txt_b1", "45");
    typeInto("Txt_h1", "220");
    typeInto("Txt_N", "2");
    typeInto("Txt_My", "3");
    const QString failing = "Column: NOT OK, EC5 Eq. 6.35, Uf = 2.20";
    EXPECT_EQ(text("Lbl_verdict"), failing);
    EXPECT_EQ(label("Lbl_verdict")->palette().color(QPalette::Active, QPalette::WindowText), QColor(0xFF, 0, 0));
    window().control<QRadioButton>("Opt_circle")->click();
    EXPECT_NE(text("Lbl_verdict"), failing);
    window().control<QRadioButton>("Opt_rect")->click();
    EXPECT_TRUE(window().control<QCheckBox>("Check_vipping")->isChecked());
    EXPECT_EQ(text("Lbl_verdict"), failing);
    window().control<QRadioButton>("Opt_circle")->click();
    window().Undo();
    EXPECT_EQ(state().sectionType, "Firk");
    EXPECT_TRUE(state().ltbCheckComputed);
    EXPECT_EQ(text("Lbl_verdict"), failing);
    typeInto("Txt_My", "0.1");
    EXPECT_TRUE(text("Lbl_verdict").startsWith("Column: OK, largest Uf ")) << text("Lbl_verdict").toStdString();
    EXPECT_EQ(label("Lbl_verdict")->palette().color(QPalette::Active, QPalette::WindowText), QColor(0, 0x80, 0));
}

TEST_F(MainWindowTest, CircleWithLtbOnThenRectangleAgain) {
    startAndShow();
    auto* check = window().control<QCheckBox>("Check_vipping");
    ASSERT_TRUE(check->isChecked());
    const int before = window().recalculationCount();

    window().control<QRadioButton>("Opt_circle")->setChecked(true);
    EXPECT_EQ(state().sectionType, "Tube");
    EXPECT_EQ(window().recalculationCount(), before + 1);
    EXPECT_FALSE(check->isEnabled());
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(state().noLTB, kFalse);  // the rectangle's choice, kept
    EXPECT_FALSE(state().ltbCheckComputed);
    for (const char* name : {"Cmd_input_vipp", "Lbl_leff_1", "Lbl_leff_2", "Pic_main_vip"})
        EXPECT_TRUE(window().control<QWidget>(name)->isHidden()) << name;
    EXPECT_FALSE(label("Lbl_novipping")->isHidden());
    EXPECT_TRUE(pictureTexts("Pic_vipping").empty());  // no kcrit of the old rectangle
    EXPECT_EQ(text("Lbl_km_2"), "1.00");
    EXPECT_EQ(text("Lbl_area"), "11304.00");
    EXPECT_FALSE(field("Txt_b1")->isEnabled());
    EXPECT_FALSE(field("Txt_h1")->isEnabled());
    EXPECT_TRUE(field("Txt_d")->isEnabled());
    EXPECT_TRUE(window().control<QWidget>("Pic_prof_firk")->isHidden());
    EXPECT_FALSE(window().control<QWidget>("Pic_prof_tube")->isHidden());
    EXPECT_TRUE(label("Lbl_b_h")->isHidden());

    window().control<QRadioButton>("Opt_rect")->setChecked(true);
    EXPECT_EQ(state().sectionType, "Firk");
    EXPECT_TRUE(check->isEnabled());
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(state().noLTB, kFalse);
    EXPECT_TRUE(state().ltbCheckComputed);
    EXPECT_TRUE(label("Lbl_novipping")->isHidden());
    EXPECT_FALSE(pictureTexts("Pic_vipping").empty());
    for (const char* name : {"Cmd_input_vipp", "Lbl_leff_1", "Lbl_leff_2", "Pic_main_vip"})
        EXPECT_FALSE(window().control<QWidget>(name)->isHidden()) << name;
    EXPECT_EQ(text("Lbl_km_2"), "0.70");
    EXPECT_TRUE(field("Txt_b1")->isEnabled());
    EXPECT_FALSE(field("Txt_d")->isEnabled());
    EXPECT_FALSE(window().control<QWidget>("Pic_prof_firk")->isHidden());
    EXPECT_FALSE(label("Lbl_b_h")->isHidden());
}

TEST_F(MainWindowTest, CircleWithLtbOffRecalculatesOnce) {
    startAndShow();
    auto* check = window().control<QCheckBox>("Check_vipping");
    check->setChecked(false);
    EXPECT_EQ(state().noLTB, kTrue);
    EXPECT_TRUE(window().control<QWidget>("Cmd_input_vipp")->isHidden());
    EXPECT_TRUE(pictureTexts("Pic_vipping").empty());
    const auto checks = pictureTexts("Pic_codesjekk");
    EXPECT_FALSE(contains(checks, "0.36"));  // no 6.35 group without the check

    const int before = window().recalculationCount();
    window().control<QRadioButton>("Opt_circle")->setChecked(true);
    EXPECT_EQ(window().recalculationCount(), before + 1);
    EXPECT_FALSE(check->isEnabled());
    EXPECT_FALSE(check->isChecked());

    // Back to the rectangle and the check switched on again: its controls return.
    window().control<QRadioButton>("Opt_rect")->setChecked(true);
    check->setChecked(true);
    EXPECT_EQ(state().noLTB, kFalse);
    for (const char* name : {"Cmd_input_vipp", "Lbl_leff_1", "Lbl_leff_2", "Pic_main_vip"})
        EXPECT_FALSE(window().control<QWidget>(name)->isHidden()) << name;
    EXPECT_TRUE(label("Lbl_novipping")->isHidden());
    EXPECT_TRUE(contains(pictureTexts("Pic_codesjekk"), "0.36"));
}

// A circle with the check box still ticked while a project is being filled in: the
// box is cleared by the recalculation, and its handler stays silent (no nested run).
TEST_F(MainWindowTest, CircleClearedDuringALoadRunsNoNestedRecalculation) {
    startAndShow();
    state().loadingFlag = kTrue;
    state().sectionType = "Tube";
    const int before = window().recalculationCount();
    window().Recalculate();
    EXPECT_EQ(window().recalculationCount(), before + 1);
    auto* check = window().control<QCheckBox>("Check_vipping");
    EXPECT_FALSE(check->isChecked());
    EXPECT_FALSE(check->isEnabled());
    EXPECT_EQ(state().noLTB, kFalse);  // the silent handler left it
    EXPECT_EQ(state().loadingFlag, kFalse);
}

// While loadingFlag is set, the handlers that test it leave the state alone; the
// support-material lists do not test it.
TEST_F(MainWindowTest, HandlersThatTestLoadingFlagStaySilent) {
    startAndShow();
    state().loadingFlag = kTrue;
    const int before = window().recalculationCount();
    window().control<QRadioButton>("Opt_circle")->setChecked(true);
    window().control<QCheckBox>("Check_vipping")->setChecked(false);
    window().control<QComboBox>("cboMat")->setCurrentIndex(5);
    EXPECT_EQ(state().sectionType, "Firk");
    EXPECT_EQ(state().noLTB, kFalse);
    EXPECT_EQ(state().matCol, 3);
    EXPECT_EQ(window().recalculationCount(), before);

    window().control<QComboBox>("cboMatTop")->setCurrentIndex(5);
    EXPECT_EQ(state().matTop, 5);
    EXPECT_EQ(window().recalculationCount(), before + 1);
    EXPECT_EQ(state().loadingFlag, kFalse);  // cleared by the completed recalculation
}

TEST_F(MainWindowTest, MaterialListsSelectAndRecalculate) {
    startAndShow();
    auto* list = window().control<QComboBox>("cboMat");
    ASSERT_EQ(list->count(), state().matLast + 1);
    EXPECT_EQ(list->currentIndex(), 3);
    EXPECT_EQ(list->currentText(), "C20");
    list->setCurrentIndex(list->findText("C24"));
    EXPECT_EQ(list->currentIndex(), state().matCol);
    EXPECT_EQ(text("Lbl_fmk"), "24.00");
}

// b = 200 is accepted by Txt_b1 (b > 0) but refused by the recalculation (h >= b):
// the window says so until a recalculation completes.
TEST_F(MainWindowTest, StaleResultsNoticeUntilGoodRecalculation) {
    startAndShow();
    const QString areaBefore = text("Lbl_area");
    typeInto("Txt_b1", "200");
    EXPECT_FLOAT_EQ(state().b, 200.0f);
    EXPECT_EQ(state().lastRecalc.outcome, RecalcOutcome::Refused);
    EXPECT_TRUE(window().resultsStale());
    for (QLabel* l : window().valueLabels()) EXPECT_FALSE(l->isEnabled()) << l->objectName().toStdString();
    for (const char* p : {"Pic_kcy", "Pic_kcz", "Pic_vipping"}) EXPECT_FALSE(picture(p)->isEnabled()) << p;
    EXPECT_EQ(text("Lbl_area"), areaBefore);  // nothing rewritten
    EXPECT_TRUE(contains(pictureTexts("Pic_codesjekk"), "b > h: results not updated"));
    EXPECT_FALSE(pictureHasVerdictColour("Pic_codesjekk"));

    typeInto("Txt_h1", "250");
    EXPECT_EQ(state().lastRecalc.outcome, RecalcOutcome::Completed);
    EXPECT_FALSE(window().resultsStale());
    for (QLabel* l : window().valueLabels()) EXPECT_TRUE(l->isEnabled()) << l->objectName().toStdString();
    for (const char* p : {"Pic_kcy", "Pic_kcz", "Pic_vipping"}) EXPECT_TRUE(picture(p)->isEnabled()) << p;
    EXPECT_EQ(text("Lbl_area"), "50000.00");
    EXPECT_FALSE(contains(pictureTexts("Pic_codesjekk"), "b > h: results not updated"));
    EXPECT_TRUE(pictureHasVerdictColour("Pic_codesjekk"));
}

TEST_F(MainWindowTest, StaleNoticeInNorwegian) {
    writeSetupLanguage("Nor");
    startAndShow();
    typeInto("Txt_b1", "200");
    EXPECT_TRUE(contains(pictureTexts("Pic_codesjekk"), "b > h: resultatene er ikke oppdatert"));
}

// A refused N stays out of the state, and the results say that they are not those of
// the field on screen until it is mended; another control's change waits for it too.
// The shear forces beside the moments: every number taken by its size, each above 0 adding
// its row of (6.13) to the code-check picture, none of them when both are 0 again.
TEST_F(MainWindowTest, ShearForcesBesideTheMomentsAddTheirChecks) {
    startAndShow();
    EXPECT_EQ(field("Txt_Vy")->text(), "0.00");
    EXPECT_EQ(field("Txt_Vy")->geometry().top(), field("Txt_Mz")->geometry().top());
    EXPECT_GT(field("Txt_Vy")->geometry().left(), field("Txt_Mz")->geometry().right());
    EXPECT_GT(field("Txt_Vz")->geometry().left(), field("Txt_Vy")->geometry().right());
    EXPECT_FALSE(contains(pictureTexts("Pic_codesjekk"), "EC5, Eq.6.13"));
    EXPECT_TRUE(field("Txt_Vz")->toolTip().startsWith("Design shear force along h (with My), kN"));

    // C20 90 x 135, kmod 0.8, gamma_M 1.3: f_v,d = 0.8 x 3.6 / 1.3 = 2.22 MPa;
    // tau_z = 1.5 x 12000 / (0.67 x 90 x 135) = 2.21 MPa.
    typeInto("Txt_Vz", "-12");
    EXPECT_FLOAT_EQ(state().Vz, 12.0f);
    EXPECT_EQ(field("Txt_Vz")->text(), "12.00");
    EXPECT_TRUE(platform().messages().empty());
    auto checks = pictureTexts("Pic_codesjekk");
    EXPECT_TRUE(contains(checks, "EC5, Eq.6.13"));
    EXPECT_TRUE(contains(checks, "z: 2.21 / 2.22 ="));
    EXPECT_FALSE(contains(checks, "y: "));
    // tau_y = 1.5 x 4000 / (0.67 x 135 x 90) = 0.74 MPa.
    typeInto("Txt_Vy", "4");
    EXPECT_TRUE(contains(pictureTexts("Pic_codesjekk"), "y: 0.74 / 2.22 ="));

    typeInto("Txt_Vz", "0");
    typeInto("Txt_Vy", "0");
    EXPECT_FALSE(contains(pictureTexts("Pic_codesjekk"), "EC5, Eq.6.13"));
    state().language = "Nor";
    window().WriteCaptions();
    EXPECT_TRUE(field("Txt_Vy")->toolTip().startsWith("Dimensjonerende skjærkraft langs b (med Mz), kN"));
}

TEST_F(MainWindowTest, RefusedAxialForceKeepsTheStoredValue) {
    startAndShow();
    const int before = window().recalculationCount();
    typeInto("Txt_N", "2000000");
    ASSERT_FALSE(platform().messages().empty());
    EXPECT_EQ(platform().messages().back().text,
              "Axial force: -1000000 <= N <= 1000000 kN (compression positive, tension negative) ");
    EXPECT_FLOAT_EQ(state().N, 5.0f);
    EXPECT_EQ(window().recalculationCount(), before);
    EXPECT_TRUE(window().control<QComboBox>("cboMatTop")->hasFocus());
    EXPECT_TRUE(window().resultsStale());
    EXPECT_TRUE(contains(pictureTexts("Pic_codesjekk"), "A typed value is refused: results not updated"));
    EXPECT_FALSE(pictureHasVerdictColour("Pic_codesjekk"));

    window().control<QComboBox>("cboMatTop")->setCurrentIndex(4);
    EXPECT_EQ(state().matTop, 4);
    EXPECT_TRUE(window().resultsStale());
    typeInto("Txt_N", "10");
    EXPECT_FALSE(window().resultsStale());
    EXPECT_EQ(text("Lbl_sigma_c0d_3"), "0.82");
    EXPECT_TRUE(pictureHasVerdictColour("Pic_codesjekk"));
}

// With the real message box, closing it gives the window its activation back; the
// focus stays where the user went (not on txtprosjekt), the refused field marked.
TEST_F(MainWindowTest, ARealMessageBoxLeavesTheFocusWhereTheUserWent) {
    startAndShow();
    QtPlatform qt;
    ScopedPlatform useQt(qt);
    bool closed = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box->accept();
            closed = true;
        }
    });
    closer.start(20);
    typeInto("Txt_N", "2000000");
    QTRY_VERIFY(closed);
    QTest::qWait(100);
    EXPECT_TRUE(window().control<QComboBox>("cboMatTop")->hasFocus());
    EXPECT_EQ(fieldColour(field("Txt_N")), kRefusedFieldColour);
    EXPECT_FLOAT_EQ(state().N, 5.0f);
}

TEST_F(MainWindowTest, EnterMovesAlongTheChain) {
    startAndShow();
    struct Step {
        const char* from;
        const char* to;
    };
    for (const Step& s : {Step{"txtprosjekt", "txtid"}, Step{"txtid", "cboMat"}, Step{"Txt_b1", "Txt_h1"},
                          Step{"Txt_h1", "Txt_Ly"}, Step{"Txt_Mz", "Txt_Vy"}, Step{"Txt_Vz", "txtprosjekt"}}) {
        QWidget* from = window().control<QWidget>(s.from);
        from->setFocus(Qt::TabFocusReason);
        QTest::keyClick(from, Qt::Key_Return);
        EXPECT_TRUE(window().control<QWidget>(s.to)->hasFocus()) << s.from << " -> " << s.to;
    }
}

TEST_F(MainWindowTest, ProjectTextsAreStoredOnLeaving) {
    startAndShow();
    QLineEdit* project = field("txtprosjekt");
    project->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(project->selectedText(), project->text());  // whole text selected
    QTest::keyClicks(project, "Hall A");
    field("txtid")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(state().projectName, "Hall A");
}

TEST_F(MainWindowTest, FocusReturnsToProjectNameWhenADialogCloses) {
    startAndShow();
    field("Txt_N")->setFocus(Qt::TabFocusReason);
    QDialog dialog(&window());
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.close();
    QApplication::setActiveWindow(&window());
    QTRY_VERIFY(field("txtprosjekt")->hasFocus());
}

// A menu takes no focus, so the field being edited was not left when a menu command
// runs: the edit it shows is taken first (or, refused, stops the command).
TEST_F(MainWindowTest, MenuCommandsTakeTheEditOfTheFieldBeingTyped) {
    QTemporaryDir files;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, files.path());
    startAndShow();
    auto typeWithoutLeaving = [&](const char* name, const QString& typed) {
        QLineEdit* edit = field(name);
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, typed);
    };

    // A dialog opened from the menu: the edit is taken when the window is active again.
    typeWithoutLeaving("Txt_N", "300");
    QDialog dialog(&window());
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.close();
    QApplication::setActiveWindow(&window());
    QTRY_VERIFY(field("txtprosjekt")->hasFocus());
    EXPECT_EQ(state().N, 300.0f);
    EXPECT_EQ(field("Txt_N")->text(), "300.00");

    // Save as writes the project name just typed, and the field stays lit for typing.
    typeWithoutLeaving("txtprosjekt", "Hall 7");
    const QString file = files.filePath("typed.stvx");
    platform().queueSaveAnswer(file);
    window().FileCommand(3);
    const ProjectReadResult r = ReadProjectFile(file);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.file.project.projectName, "Hall 7");
    EXPECT_EQ(fieldColour(field("txtprosjekt")), kFocusGreen);
    EXPECT_FALSE(field("txtprosjekt")->hasSelectedText());  // typing goes on after the text

    // A refused edit: its message, and no report of the value it does not show.
    typeWithoutLeaving("Txt_N", "2000000");
    platform().clearRecords();
    window().ExportPdfCommand();
    ASSERT_EQ(platform().messages().size(), 1u);
    EXPECT_EQ(platform().messages()[0].text,
              "Axial force: -1000000 <= N <= 1000000 kN (compression positive, tension negative) ");
    for (const RecordedRequest& q : platform().requests()) EXPECT_NE(q.kind, RequestKind::SaveFile);
    EXPECT_EQ(state().N, 300.0f);
    EXPECT_TRUE(field("Txt_N")->hasFocus());
}

// The window's command keys work from a text field as from any other control (Ctrl+E
// is the end of the line in a field's own keys), an Alt key that is no mnemonic types
// nothing, and every menu of the bar has a mnemonic of its own in both languages.
TEST_F(MainWindowTest, CommandKeysAndMnemonicsFromATextField) {
    startAndShow();
    QLineEdit* project = field("txtprosjekt");
    project->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(project->hasFocus());
    platform().clearRecords();
    QTest::keyClick(project, Qt::Key_E, Qt::ControlModifier);  // Export PDF: its save dialog (cancelled)
    ASSERT_FALSE(platform().requests().empty());
    EXPECT_EQ(platform().requests().front().kind, RequestKind::SaveFile);
    EXPECT_TRUE(platform().messages().empty());

    const QString before = project->text();
    project->end(false);
    QTest::keyClick(project, Qt::Key_J, Qt::AltModifier);  // no menu is Alt+J
    EXPECT_EQ(project->text(), before);
    QTest::keyClick(project, Qt::Key_End);
    QTest::keyClicks(project, "x");  // plain typing still types
    EXPECT_EQ(project->text(), before + "x");

    for (const bool norwegian : {false, true}) {
        state().language = norwegian ? "Nor" : "Eng";
        window().WriteCaptions();
        QStringList keys;
        for (QAction* a : window().menuBar()->actions()) {
            const QString text = a->text();
            const qsizetype amp = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
            ASSERT_GE(amp, 0) << (norwegian ? "Nor: " : "Eng: ") << text.toStdString();
            keys << text.mid(amp + 1, 1).toLower();
        }
        keys.removeDuplicates();
        EXPECT_EQ(keys.size(), window().menuBar()->actions().size()) << keys.join(' ').toStdString();
    }
}

// ---- layout ----------------------------------------------------------------------

QRect geometryOf(MainWindow& w, const char* name) {
    QWidget* c = w.control<QWidget>(QString::fromUtf8(name));
    EXPECT_NE(c, nullptr) << name;
    return c ? c->geometry() : QRect();
}

TEST_F(MainWindowTest, LayoutOnTwiceTheDesignedSizeDoublesFramesOnly) {
    startAndShow();
    const char* frames[] = {"Fra_input",     "Fra_resultater", "Fra_column_data", "fra_tverrsnitt",
                            "Fra_codesjekk", "Fra_kcy_kcz",    "Pic_codesjekk",   "Pic_kcy"};
    const char* fixed[] = {"Txt_b1", "Txt_N", "Cmd_knekk_y", "Lbl_areal_1", "Lbl_area", "Cmd_txt_vipping"};
    std::vector<QRect> framesBefore, fixedBefore;
    for (const char* f : frames) framesBefore.push_back(geometryOf(window(), f));
    for (const char* f : fixed) fixedBefore.push_back(geometryOf(window(), f));

    const int menu = window().height() - window().centralWidget()->height();
    window().resize(2 * window().width(), 2 * (window().height() - menu) + menu);
    window().WritefrmInput1();
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        const QRect now = geometryOf(window(), frames[i]);
        EXPECT_NEAR(now.width(), 2 * framesBefore[i].width(), 3) << frames[i];
        EXPECT_NEAR(now.height(), 2 * framesBefore[i].height(), 3) << frames[i];
    }
    for (std::size_t i = 0; i < std::size(fixed); ++i)
        EXPECT_EQ(geometryOf(window(), fixed[i]).size(), fixedBefore[i].size()) << fixed[i];
}

TEST_F(MainWindowTest, ResizingLeavesEveryControlInPlace) {
    startAndShow();
    const QRect input = geometryOf(window(), "Fra_input");
    const QRect field = geometryOf(window(), "Txt_b1");
    window().resize(window().width() + 300, window().height() + 200);
    QApplication::processEvents();
    EXPECT_EQ(geometryOf(window(), "Fra_input"), input);
    EXPECT_EQ(geometryOf(window(), "Txt_b1"), field);
}

TEST_F(MainWindowTest, ControlsSitInsideTheirContainers) {
    startAndShow();
    // Every placed control lies within its container (nothing cut off by a frame).
    const MainLayout layout = layoutMainWindow(kDesignedClientWidth, kDesignedClientHeight);
    for (const LayoutItem& item : layout.items()) {
        QWidget* w = window().control<QWidget>(QString::fromStdString(item.name));
        if (!w || !w->parentWidget() || w->isHidden()) continue;
        const QRect inner = w->parentWidget()->rect().adjusted(0, 0, 1, 1);
        EXPECT_TRUE(inner.contains(w->geometry())) << item.name;
    }
}

TEST_F(MainWindowTest, NoCaptionIsCutOffInEitherLanguage) {
    // The design's boxes were measured for Tahoma; a wider face (or the longer
    // English formulas of Fra_dim_mat) must still show every caption whole,
    // trailing "=" included.
    startAndShow();
    for (const bool norwegian : {false, true}) {
        state().language = norwegian ? "Nor" : "Eng";
        window().WriteCaptions();
        for (CaptionLabel* l : window().findChildren<CaptionLabel*>()) {
            if (l->wordWrap() || l->text().isEmpty()) continue;
            QFont drawn = l->font();
            drawn.setPointSizeF(l->drawnPointSize());
            EXPECT_LE(QFontMetrics(drawn).horizontalAdvance(l->text()), l->contentsRect().width() + 1)
                << l->objectName().toStdString() << " \"" << l->text().toStdString() << "\"";
        }
        // An option's text ends inside its own box, before the label beside it.
        for (QAbstractButton* b : window().findChildren<QAbstractButton*>()) {
            if (!qobject_cast<QRadioButton*>(b) && !qobject_cast<QCheckBox*>(b)) continue;
            EXPECT_LE(b->sizeHint().width(), b->width()) << b->objectName().toStdString();
        }
        // A separator has no text of its own to draw.
        for (QAction* a : window().findChildren<QAction*>()) {
            if (a->isSeparator()) {
                EXPECT_TRUE(a->text().isEmpty()) << a->objectName().toStdString();
            }
        }
    }
}

// A field shows the value stored, with more digits than its format where the format
// would show another number (1.5 as "2", 0.0001 as the refused-looking "0.00"), and never
// more than it has room for: a number too long for it is shown with fewer digits and an
// exponent, not by its last digits. Passing through the field again keeps the value.
TEST_F(MainWindowTest, FieldsShowTheStoredValueWholeAndNeverCutOff) {
    startAndShow();
    struct Case {
        const char* field;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"Txt_h1", "135", "135"},     {"Txt_h1", "999999", "1E+06"}, {"Txt_h1", "1234567", "1E+06"},
        {"Txt_h1", "1E38", "1E+38"},  {"Txt_b1", "1e9", "1E+09"},    {"Txt_N", "12345,5", "12345.5"},
        {"Txt_My", "2E9", "2E+09"},   {"Txt_N", "0,0001", "0.0001"}, {"Txt_N", "5", "5.00"},
        {"Txt_Ly", "3,125", "3.125"}, {"Txt_b1", "1,5", "1.5"},      {"Txt_h1", "150", "150"},
        {"Txt_b1", "90", "90"},
    };
    for (const Case& c : cases) {
        typeInto(c.field, QString::fromLatin1(c.typed));
        QLineEdit* f = field(c.field);
        EXPECT_EQ(f->text(), c.shown) << c.typed;
        EXPECT_LT(f->fontMetrics().horizontalAdvance(f->text()), f->width() - 4) << c.typed;
        EXPECT_TRUE(platform().messages().empty()) << c.typed;  // every one accepted
    }
    EXPECT_EQ(state().b, 90.0f);
    typeInto("Txt_h1", "1234567");
    field("Txt_h1")->setFocus(Qt::TabFocusReason);
    window().control<QComboBox>("cboMatTop")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(state().h, 1234567.0f);
    // A result label too: the area of a 1000 x 1500 mm section.
    typeInto("Txt_b1", "1000");
    typeInto("Txt_h1", "1500");
    EXPECT_EQ(text("Lbl_area"), "1.50E+06");
}

// The results are published from one table bound to the labels when the window is
// built: every value label has exactly one row, and a row naming a label that does
// not exist (a misspelt Lbl_khz) stops the binding with the name in the message.
TEST_F(MainWindowTest, ResultTableCoversEveryValueLabelAndRefusesUnknownNames) {
    ASSERT_TRUE(start());
    const std::vector<ResultRow>& table = mainWindowResultTable();
    EXPECT_EQ(table.size(), std::size_t(window().valueLabels().size()));
    for (QLabel* l : window().valueLabels()) {
        const auto rows = std::count_if(table.begin(), table.end(), [&](const ResultRow& r) {
            return l->objectName() == QLatin1String(r.control);
        });
        EXPECT_EQ(rows, 1) << l->objectName().toStdString();
    }
    EXPECT_EQ(bindResultTable(window(), table).size(), table.size());

    std::vector<ResultRow> misspelt = table;
    for (ResultRow& r : misspelt) {
        if (std::string(r.control) == "Lbl_khz") r.control = "Lbl_khzz";
    }
    try {
        bindResultTable(window(), misspelt);
        ADD_FAILURE() << "a row without a label was bound";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Lbl_khzz"), std::string::npos) << e.what();
    }
}

TEST_F(MainWindowTest, HelpButtonsStandInFrontOfThePictures) {
    startAndShow();
    // Cmd_txt_vipping overlaps Pic_vipping's right edge: a click there is the button's.
    QPushButton* help = window().control<QPushButton>(QStringLiteral("Cmd_txt_vipping"));
    ASSERT_NE(help, nullptr);
    const QPoint leftEdge = help->geometry().topLeft() + QPoint(2, help->height() / 2);
    EXPECT_EQ(help->parentWidget()->childAt(leftEdge), help);
}

}  // namespace
}  // namespace stavrex
