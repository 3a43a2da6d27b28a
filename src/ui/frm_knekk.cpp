/*
 * Shows one row of case buttons for the buckling axis it is made for and keeps the pressed-in
 * button in step with the case in the design state. A click runs through caseClick, which checks
 * the number, stores it, redraws the buttons and then asks the context to recalculate. The dialog
 * keeps no copy of the case: currentCase reads it from the state at each use, so closing has
 * nothing to commit or undo.
 */
#include "ui/frm_knekk.h"

#include <QPalette>
#include <QPushButton>

#include "calc/buckling_cases.h"
#include "layout/captions.h"

namespace stavrex {

namespace {

// The designed geometry drawn half as large again, so that the factors printed in
// the case pictures stay legible.
constexpr double kScale = 1.5;
// A button width of 600 twips becomes 900 here before twips() converts it.
int scaled(double t) { return twips(t * kScale); }

}  // namespace

FrmColWoodKnekk::FrmColWoodKnekk(BucklingAxis axis, const DialogContext& context, QWidget* parent)
    : QDialog(parent), axis_(axis), context_(context) {
    const bool y = axis == BucklingAxis::Y;
    setObjectName(y ? QStringLiteral("frm_col_wood_knekky") : QStringLiteral("frm_col_wood_knekkz"));
    setFont(formFont());
    const bool nor = context.state.language == "Nor";
    setWindowTitle(uiText(y ? "frmKnekk.title_y" : "frmKnekk.title_z", nor));
    setFixedSize(y ? QSize(scaled(4380), scaled(1896)) : QSize(scaled(4344), scaled(1872)));

    static constexpr int kLefts[5] = {480, 1200, 1920, 2640, 3360};
    for (int i = 0; i < kBucklingCases; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("knekk%1%2").arg(y ? 'y' : 'z').arg(i + 1));
        b->setGeometry(scaled(kLefts[i]), scaled(360), scaled(600), scaled(495));
        b->setIcon(bucklingCaseIcon(axis, i + 1));
        b->setIconSize(b->size() - QSize(12, 12));  // a margin that shows the pressed-in case
        b->setToolTip(QStringLiteral("%1").arg(double(bucklingFactor(i + 1))));
        // The case in force stands pressed in.
        b->setCheckable(true);
        // i is captured by value, as the loop variable is gone when the click comes; cases count
        // from 1, so button 0 sends case 1.
        connect(b, &QPushButton::clicked, this, [this, i] { caseClick(i + 1); });
        buttons_[static_cast<std::size_t>(i)] = b;
    }
    auto* ok = new QPushButton(uiText("dialog.ok", nor), this);
    ok->setObjectName(QStringLiteral("Command3"));
    ok->setGeometry(scaled(1560), scaled(1200), scaled(1215), twips(375));
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &FrmColWoodKnekk::Command3_Click);
    showCase();
}

int FrmColWoodKnekk::currentCase() const {
    return axis_ == BucklingAxis::Y ? context_.state.bucklingCaseY : context_.state.bucklingCaseZ;
}

void FrmColWoodKnekk::showCase() {
    const int current = currentCase();
    for (int i = 0; i < kBucklingCases; ++i) {
        QPushButton* b = buttons_[static_cast<std::size_t>(i)];
        const bool chosen = i + 1 == current;
        // Qt toggles a checkable button by itself on a click, so a second click on the case in
        // force would release it; setting every button from the state presses it in again.
        b->setChecked(chosen);
        // Pressed in and tinted, so that the case in force stands out at a glance.
        QPalette pal = palette();
        if (chosen) pal.setColor(QPalette::Button, QColor(176, 208, 255));
        // The palette starts from the dialog's own, so a button that is no longer chosen loses its
        // tint.
        b->setPalette(pal);
    }
}

void FrmColWoodKnekk::caseClick(int caseNo) {
    const ChoiceInputId id = axis_ == BucklingAxis::Y ? ChoiceInputId::bucklingCaseY : ChoiceInputId::bucklingCaseZ;
    if (!choiceValueOk(choiceInputDef(id), caseNo)) return;
    // Stored before showCase, which reads the case back from the state.
    chooseInput(context_.state, id, static_cast<int16_t>(caseNo));
    showCase();
    context_.Recalculate();
}

void FrmColWoodKnekk::Command3_Click() { accept(); }

void FrmColWoodKnekk::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    const QRect main = context_.mainGeometry();
    const QSize own = frameGeometry().size();
    move(main.left() + main.width() / 2 - own.width() / 2, main.top() + main.height() / 2 - own.height() / 2);
    // The focus starts on the case in force (OK when there is none).
    const int current = currentCase();
    // The range test keeps a case of 0 from indexing at -1; case 3 is buttons_[2].
    if (current >= 1 && current <= kBucklingCases)
        buttons_[static_cast<std::size_t>(current - 1)]->setFocus(Qt::ActiveWindowFocusReason);
    else
        findChild<QPushButton*>(QStringLiteral("Command3"))->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace stavrex
