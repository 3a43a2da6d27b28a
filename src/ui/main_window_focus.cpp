// frmMain: what a value refused by its field holds back. The field stays marked and
// the user may go on elsewhere (to mend b > h from the side of b, for instance);
// meanwhile the results say that they are not those of the values on screen, and
// the commands that would use the project stop at that field.
#include <QLineEdit>

#include "calc/pictures/code_check_picture.h"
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
        QString text = nor ? QStringLiteral("Et felt har en verdi som ikke godtas")
                           : QStringLiteral("A field holds a value that is refused");
        if (!reason.isEmpty()) text += QStringLiteral(" (%1)").arg(reason);
        text += nor ? QStringLiteral(". Rett den først.") : QStringLiteral(". Correct it first.");
        platform().message(text, MessageIcon::Warning);
    }
    // The field to mend, lit and its text selected.
    field->setFocus(Qt::OtherFocusReason);
    return false;
}

}  // namespace stavrex
