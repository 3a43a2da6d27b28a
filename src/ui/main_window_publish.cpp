// frmMain: Recalculate() as the window sees it, and the default project's controls.
//
// The pure recalculation computes every result at once; the window then writes the
// labels, pictures and control states in the fixed order of the driver's steps, so
// that the order of side effects on the window stays in one readable place. While
// the last recalculation was refused or stopped on a non-finite value, the window
// says so until one completes: the value labels are greyed and the code-check
// picture names the fault instead of showing verdicts.
#include <QFontMetrics>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "calc/load_cases.h"
#include "calc/verdict.h"
#include "calc/number_format.h"
#include "calc/pictures/code_check_picture.h"
#include "calc/pictures/fire_check_picture.h"
#include "calc/pictures/stability_pictures.h"
#include "calc/recalculate.h"
#include "drawing/picture_box.h"
#include "platform/platform.h"
#include "ui/buckling_case_images.h"
#include "ui/captions.h"
#include "ui/field_cycle.h"
#include "ui/main_window.h"
#include "ui/main_window_widgets.h"
#include "ui/shown_number.h"

namespace stavrex {

namespace {

// The Lbl_leff of the lateral torsional buckling dialog, while that window exists
// (the main window is its parent; a look at the window's own children, not at every
// widget of the program).
QLabel* ltbDialogLeffLabel(const QWidget& window) {
    QWidget* dialog =
        window.findChild<QWidget*>(QStringLiteral("Frm_col_wood_vipping_input"), Qt::FindDirectChildrenOnly);
    return dialog != nullptr ? dialog->findChild<QLabel*>(QStringLiteral("Lbl_leff")) : nullptr;
}

}  // namespace

void MainWindow::Recalculate() {
    // The window publishes with loadingFlag as it stood when the driver was called
    // (so that a check box cleared by step 21 during an open stays silent); the flag
    // is cleared as the last step of a completed recalculation.
    ++recalculations_;
    const int16_t loadingBefore = state_.loadingFlag;
    ++recalcDepth_;
    // Filling the window anew replaces what its fields held; otherwise a value that
    // its field refused holds the recalculation back until it is mended.
    if (loadingBefore != kFalse) cycle_->dropRefusals();
    const bool held = cycle_->refusedField() != nullptr;
    if (held) state_.lastRecalc = RecalcStatus{RecalcOutcome::Refused, RecalcReason::InputRefused};
    const RecalcStatus status = held ? state_.lastRecalc : recalculate(state_);
    if (!status.ok()) {
        publishStale();
    } else {
        state_.loadingFlag = loadingBefore;
        publishResults();
        state_.loadingFlag = kFalse;
    }
    --recalcDepth_;
    // Every recalculation outside a load ends an accepted change (a nested one is
    // part of the change around it).
    if (loadingBefore == kFalse) noteChange();
}

void MainWindow::setStale(bool stale) {
    if (stale == stale_) return;
    stale_ = stale;
    for (QLabel* l : valueLabels_) l->setEnabled(!stale);
    // The stability pictures show numbers of the same results (Pic_codesjekk shows
    // the notice instead).
    for (PictureBox* p : {picKcy_, picKcz_, picVipping_}) p->setEnabled(!stale);
    // The fire verdict belongs to the same results.
    lblFireStatus_->setEnabled(!stale);
    lblVerdict_->setEnabled(!stale);
}

void MainWindow::publishStale() {
    setStale(true);
    DrawStaleNotice(state_, *picCodesjekk_);
    publishFireStatus();
    publishLoadControls();
}

void MainWindow::publishLoadControls() {
    const DesignState& s = state_;
    const bool use = s.loadCases.useLoadCases != kFalse;
    const bool nor = s.language == "Nor";
    const char sep = platform().decimalSeparator();
    {
        // Setting the option from code must not switch again.
        const QSignalBlocker b0(optLoads_[0]);
        const QSignalBlocker b1(optLoads_[1]);
        optLoads_[use ? 1 : 0]->setChecked(true);
    }
    QLineEdit* fields[5] = {control<QLineEdit>(QStringLiteral("Txt_N")), control<QLineEdit>(QStringLiteral("Txt_My")),
                            control<QLineEdit>(QStringLiteral("Txt_Mz")), control<QLineEdit>(QStringLiteral("Txt_Vy")),
                            control<QLineEdit>(QStringLiteral("Txt_Vz"))};
    const float* values[5] = {&s.N, &s.My, &s.Mz, &s.Vy, &s.Vz};
    if (use) {
        // The governing combination of a completed recalculation; nothing while the
        // combinations could not be checked (the fields then show no loads at all).
        const Combination* g = s.lastRecalc.ok() ? governingCombination(s) : nullptr;
        for (int i = 0; i < 5; ++i) {
            QLineEdit* e = fields[i];
            if (!loadCasesShown_) {
                e->setReadOnly(true);
                e->setFocusPolicy(Qt::NoFocus);
                setFieldColour(e, colourValue(palette().color(QPalette::Window)));
            }
            e->setText(g ? shownNumber(*values[i], "0.00", sep) : QString());
        }
        if (g) {
            const int number = s.combinations->governing + 1;
            const std::string expr = describeCombination(*g, s.loadCases.rows.data(), s.loadCases.count);
            loadCaseNote_ = uiText("frmMain.from_combination_1_2", nor).arg(number).arg(QString::fromStdString(expr));
        } else if (s.loadCases.count <= 0) {
            loadCaseNote_ = uiText("frmMain.no_load_case_is_entered", nor);
        } else {
            loadCaseNote_ = QString::fromStdString(RecalcNoticeText(s.lastRecalc, nor));
        }
    } else {
        if (loadCasesShown_) {
            // Back to the design loads as they were typed.
            for (int i = 0; i < 5; ++i) {
                QLineEdit* e = fields[i];
                e->setReadOnly(false);
                e->setFocusPolicy(Qt::StrongFocus);
                setFieldColour(e, kWhite);
                e->setText(shownNumber(*values[i], "0.00", sep));
            }
        }
        loadCaseNote_.clear();
    }
    loadCasesShown_ = use;
    showLoadCaseNote();
}

void MainWindow::showLoadCaseNote() {
    // A long combination is cut to the label's width; the whole of it is its tool tip.
    const QFontMetrics metrics(lblLoadCaseNote_->font());
    lblLoadCaseNote_->setText(metrics.elidedText(loadCaseNote_, Qt::ElideRight, lblLoadCaseNote_->width()));
    lblLoadCaseNote_->setToolTip(loadCaseNote_);
}

void MainWindow::drawBucklingButtons() {
    // A case outside 1..5 leaves the button's picture as it was; so does the case
    // it already shows (setting the same icon again would repaint the button and
    // the frames under it).
    auto show = [](QPushButton* button, BucklingAxis axis, int16_t caseNo) {
        if (caseNo < 1 || caseNo > 5) return;
        const QIcon icon = bucklingCaseIcon(axis, caseNo);
        if (button->icon().cacheKey() != icon.cacheKey()) button->setIcon(icon);
    };
    show(cmdKnekkY_, BucklingAxis::Y, state_.bucklingCaseY);
    show(cmdKnekkZ_, BucklingAxis::Z, state_.bucklingCaseZ);
}

void MainWindow::publishValues(int firstStep, int lastStep) {
    const char sep = platform().decimalSeparator();
    for (const BoundResult& r : results_) {
        if (r.row->step >= firstStep && r.row->step <= lastStep) r.label->setText(resultText(*r.row, state_, sep));
    }
}

void MainWindow::publishResults() {
    const DesignState& s = state_;
    const char sep = platform().decimalSeparator();
    setStale(false);

    // 1. Project texts.
    txtprosjekt_->setText(QString::fromStdString(s.projectName));
    txtid_->setText(QString::fromStdString(s.columnId));
    // 3.-13. Material, classes and factors, section properties, size factors, ksys,
    // km and the design strengths.
    publishValues(3, 13);
    // 14. The end-condition pictures.
    drawBucklingButtons();
    // 15.-17. Buckling lengths, stresses and beta_c. In tension the axial stress is shown
    // as the tension stress that 6.17 and 6.18 take.
    publishValues(15, 17);
    {
        const bool tension = s.memberGroup == MemberGroup::Eq617_618;
        const bool nor = s.language == "Nor";
        control<QLabel>(QStringLiteral("Lbl_sigma_c0d_1"))
            ->setText(tension ? uiText("frmMain.sigma_t_0_d_n", nor) : uiText("frmMain.sigma_c_0_d_n", nor));
        if (tension) control<QLabel>(QStringLiteral("Lbl_sigma_c0d_3"))->setText(shownNumber(s.sigma_t0d, "0.00", sep));
    }
    // 19. Flexural buckling pictures.
    DrawBucklingPicture(s, *picKcy_, Axis::Y, sep);
    DrawBucklingPicture(s, *picKcz_, Axis::Z, sep);
    // 20. Effective length for lateral torsional buckling (also in its dialog).
    publishValues(20, 20);
    if (QLabel* dialogLeff = ltbDialogLeffLabel(*this)) dialogLeff->setText(lblLeff2_->text());
    // 21. Lateral torsional buckling (may run one nested recalculation).
    publishLtbState();
    // 22. Support design strengths.
    publishValues(22, 22);
    // 23. Code checks.
    RunCodeChecks(state_, *picCodesjekk_, sep);
    // The fire check, in one line.
    publishFireStatus();
    // The loads frame (with load cases, the governing combination's loads and class).
    publishLoadControls();
}

void MainWindow::publishFireStatus() {
    const FireStatusLine line = FireStatusText(state_, platform().decimalSeparator());
    lblFireStatus_->setText(QString::fromStdString(line.text));
    QPalette pal = lblFireStatus_->palette();
    const QColor ink = qtColour(line.colour);
    pal.setColor(QPalette::Active, QPalette::WindowText, ink);
    pal.setColor(QPalette::Inactive, QPalette::WindowText, ink);
    lblFireStatus_->setPalette(pal);

    // The column's one verdict: green only when it is proven, red when it fails, black
    // when a check could not be made or the results are stale.
    const ColumnVerdict v = columnVerdict(state_);
    lblVerdict_->setText(
        QString::fromStdString(verdictLine(v, state_.language == "Nor", platform().decimalSeparator())));
    QPalette vp = lblVerdict_->palette();
    const QColor vink = v.verdict == Verdict::Ok      ? QColor(0, 0x80, 0)
                        : v.verdict == Verdict::NotOk ? QColor(0xFF, 0, 0)
                                                      : QColor(Qt::black);
    vp.setColor(QPalette::Active, QPalette::WindowText, vink);
    vp.setColor(QPalette::Inactive, QPalette::WindowText, vink);
    lblVerdict_->setPalette(vp);
}

void MainWindow::publishLtbState() {
    const char sep = platform().decimalSeparator();
    // The box shows the rectangle's choice, which a circle keeps: a switch to a circle and
    // back gives the rectangle its lateral torsional buckling check again. The box is set
    // quietly, so that showing a circle never writes the choice.
    const QSignalBlocker quiet(checkVipping_);
    if (state_.sectionType != "Tube") {
        checkVipping_->setEnabled(true);
        checkVipping_->setChecked(!state_.noLTB);
        setLtbControlsVisible(!state_.noLTB);
        if (!state_.noLTB) {
            DrawLTBNote(state_, *picMainVip_);
            lblNovipping_->hide();
            DrawLTBPicture(state_, *picVipping_, sep);
        } else {
            picVipping_->Clear();
            lblNovipping_->show();
        }
        return;
    }
    // A circle: the check does not apply.
    checkVipping_->setEnabled(false);
    checkVipping_->setChecked(false);
    setLtbControlsVisible(false);
    // kcrit is not computed for a circle: the picture of an earlier rectangle would
    // show values that do not belong to this column, so it is cleared as well.
    picVipping_->Clear();
    lblNovipping_->show();
}

void MainWindow::SetDefaultProject() {
    SetDefaultProjectState(state_);
    const char sep = platform().decimalSeparator();
    auto show = [&](const char* name, float value, const char* pattern) {
        if (QLineEdit* e = control<QLineEdit>(QString::fromLatin1(name))) e->setText(shownNumber(value, pattern, sep));
    };

    // 2. Material index 3 in all three lists; a shorter table selects its last row.
    const int16_t last = state_.matLast;
    const int16_t index = last < 3 ? last : int16_t(3);
    state_.matCol = state_.matTop = state_.matBottom = index;
    // The lists are set quietly: the recalculation of start-up follows.
    const QSignalBlocker q1(cboMat_);
    const QSignalBlocker q2(cboMatTop_);
    const QSignalBlocker q3(cboMatBottom_);
    cboMat_->setCurrentIndex(index);
    cboMatTop_->setCurrentIndex(index);
    cboMatBottom_->setCurrentIndex(index);
    // 3. Support factors.
    show("Txt_kc_trykk_top", state_.kc90_top, "0.00");
    show("Txt_kc_trykk_bunn", state_.kc90_bunn, "0.00");
    // 4.-6. Classes (the classes dialog shows them when it opens).
    control<QLabel>(QStringLiteral("Lbl_lastvar_2"))->setText(QString::fromUtf8(state_.loadDurationText.c_str()));
    control<QLabel>(QStringLiteral("Lbl_klima_2"))->setText(QString::number(state_.serviceClass));
    control<QLabel>(QStringLiteral("Lbl_ksy_2"))->setText(shownNumber(state_.ksys, "0.00", sep));
    // 7. Rectangle.
    optRect_->setChecked(true);
    show("Txt_b1", state_.b, "0");
    show("Txt_h1", state_.h, "0");
    show("Txt_d", state_.d, "0");
    showSectionControls(true);
    // 8.-9. Buckling lengths and cases.
    show("Txt_Ly", state_.Ly, "0.00");
    cmdKnekkY_->setIcon(bucklingCaseIcon(BucklingAxis::Y, state_.bucklingCaseY));
    show("Txt_Lz", state_.Lz, "0.00");
    cmdKnekkZ_->setIcon(bucklingCaseIcon(BucklingAxis::Z, state_.bucklingCaseZ));
    // 10. Lateral torsional buckling on.
    checkVipping_->setChecked(true);
    lblNovipping_->hide();
    // 11. The note picture.
    picMainVip_->SetScale(0, 100, 100, 0);
    DrawLTBNote(state_, *picMainVip_);
    // 12. Loads.
    show("Txt_N", state_.N, "0.00");
    show("Txt_My", state_.My, "0.00");
    show("Txt_Mz", state_.Mz, "0.00");
    show("Txt_Vy", state_.Vy, "0.00");
    show("Txt_Vz", state_.Vz, "0.00");
}

void MainWindow::SetPictureScales() {
    for (PictureBox* p : {picDim_, picKcy_, picKcz_, picCodesjekk_, picVipping_}) p->SetScale(0, 100, 100, 0);
}

void MainWindow::WriteCaptions() {
    WriteCaptionsForLanguage(state_);
    refreshLanguageTexts();
}

void MainWindow::SetTitle(const QString& text) {
    titleText_ = text;
    updateTitle();
}

}  // namespace stavrex
