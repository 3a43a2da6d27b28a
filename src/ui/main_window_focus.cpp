// frmMain: what a value refused by its field holds back. The field stays marked and
// the user may go on elsewhere (to mend b > h from the side of b, for instance);
// meanwhile the results say that they are not those of the values on screen, and
// the commands that would use the project stop at that field.
#include <QLineEdit>

#include "calc/pictures/code_check_picture.h"
#include "layout/captions.h"
#include "platform/platform.h"
#include "ui/field_cycle.h"
#include "ui/main_window.h"

namespace stavrex {

void MainWindow::holdForRefusedField() {
    state_.lastRecalc = RecalcStatus{RecalcOutcome::Refused, RecalcReason::InputRefused};
    publishStale();
}

bool MainWindow::readyForCommand() {
    const int said = cycle_->messagesShown();
    if (commitPendingEdit()) return true;
    QLineEdit* field = cycle_->refusedField();
    if (!field) return false;
    // Its own message has just been shown (the text was typed but not yet left):
    // that says it already.
    if (cycle_->messagesShown() == said) {
        const bool nor = state_.language == "Nor";
        const std::optional<FieldMessage> why = cycle_->refusalOf(field);
        QString reason = why ? QString::fromStdString(nor ? why->norwegian : why->english).trimmed() : QString();
        QString text = uiText("frmMain.a_field_holds_a_value", nor);
        if (!reason.isEmpty()) text += QStringLiteral(" (%1)").arg(reason);
        text += uiText("frmMain.correct_it_first", nor);
        platform().message(text, MessageIcon::Warning);
    }
    // The field to mend, lit and its text selected.
    field->setFocus(Qt::OtherFocusReason);
    return false;
}

}  // namespace stavrex
