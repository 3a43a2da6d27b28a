// frmMain: the handlers of its own controls. Those that test loadingFlag (cboMat,
// Opt_rect, Opt_circle, Check_vipping, and through the field cycle the GotFocus
// handlers and the LostFocus of txtprosjekt / txtid) leave the design state alone
// while start-up or the opening of a project fills the controls.
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenuBar>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include "calc/inputs.h"
#include "calc/load_cases.h"
#include "drawing/help_windows.h"
#include "drawing/picture_box.h"
#include "ui/field_cycle.h"
#include "ui/main_window.h"
#include "ui/main_window_widgets.h"

namespace stavrex {

void MainWindow::cboMat_Click() {
    if (state_.loadingFlag) return;
    const int index = cboMat_->currentIndex();
    if (index < 0) return;  // the list is being refilled
    state_.matCol = static_cast<int16_t>(index);
    Recalculate();
}

void MainWindow::cboMatTop_Click() {
    const int index = cboMatTop_->currentIndex();
    if (index < 0) return;
    state_.matTop = static_cast<int16_t>(index);
    Recalculate();
}

void MainWindow::cboMatBottom_Click() {
    const int index = cboMatBottom_->currentIndex();
    if (index < 0) return;
    state_.matBottom = static_cast<int16_t>(index);
    Recalculate();
}

void MainWindow::Opt_loads_Click(int index) {
    if (state_.loadingFlag) return;
    const bool use = index == 1;
    if (use == (state_.loadCases.useLoadCases != kFalse)) return;
    // The design loads as typed are kept while load cases are used, and come back.
    SetUseLoadCases(state_, use);
    Recalculate();
}

void MainWindow::Opt_circle_Click() {
    if (state_.loadingFlag) return;
    state_.sectionType = "Tube";
    showSectionControls(false);
    Recalculate();
}

void MainWindow::Opt_rect_Click() {
    if (state_.loadingFlag) return;
    state_.sectionType = "Firk";
    showSectionControls(true);
    Recalculate();
}

void MainWindow::showSectionControls(bool rectangle) {
    lblBH_->setVisible(rectangle);
    picProfFirk_->setVisible(rectangle);
    picProfTube_->setVisible(!rectangle);
    control<QLineEdit>(QStringLiteral("Txt_b1"))->setEnabled(rectangle);
    control<QLineEdit>(QStringLiteral("Txt_h1"))->setEnabled(rectangle);
    control<QLineEdit>(QStringLiteral("Txt_d"))->setEnabled(!rectangle);
}

void MainWindow::setLtbControlsVisible(bool visible) {
    cmdInputVipp_->setVisible(visible);
    lblLeff1_->setVisible(visible);
    lblLeff2_->setVisible(visible);
    picMainVip_->setVisible(visible);
}

void MainWindow::Check_vipping_Click() {
    if (state_.loadingFlag) return;
    if (checkVipping_->isChecked()) {
        chooseInput(state_, ChoiceInputId::noLTB, kFalse);
        setLtbControlsVisible(true);
        lblNovipping_->hide();
    } else {
        chooseInput(state_, ChoiceInputId::noLTB, kTrue);
        setLtbControlsVisible(false);
        lblNovipping_->show();
    }
    Recalculate();
}

void MainWindow::mnuexit_Click() { close(); }

void MainWindow::closeEvent(QCloseEvent* event) {
    // Unsaved changes are never lost silently: Cancel (or a failed save) keeps the
    // window open.
    if (!maybeSaveChanges()) {
        event->ignore();
        return;
    }
    // Shutdown: the about window goes first, then the process ends at once;
    // hidden windows go with it.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("frmAbout")) w->close();
    }
    discardPreloadedLoadDurationHelp();
    event->accept();
    QCoreApplication::quit();
}

// Form Activate: the focus goes to txtprosjekt each time the window becomes the
// active window of the program again, that is at start-up and after one of the
// program's own windows (a dialog or help window) was closed. Message boxes and
// the common dialogs are not windows of that kind, and neither is another
// program taking the focus for a while.
void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    if (firstActivation_ || reactivateAfterForm_) {
        firstActivation_ = false;
        reactivateAfterForm_ = false;
        // Moving the focus within the window leaves the field that held it (the field
        // cycle takes an edit typed before a menu opened a window, and leaves that
        // field unlit); a refused one stays marked and holds nobody.
        txtprosjekt_->setFocus(Qt::ActiveWindowFocusReason);
    }
}

bool MainWindow::commitPendingEdit() {
    auto* edit = qobject_cast<QLineEdit*>(focusWidget());
    // Only a text the user changed since it was last shown is pending.
    if (edit && edit->isModified() && cycle_->isAttached(edit)) {
        if (!cycle_->commit(edit)) return false;
        // Still being edited: green as before, the cursor where it was.
        if (edit->hasFocus()) setFieldColour(edit, kFocusGreen);
    }
    return cycle_->refusedField() == nullptr;
}

bool MainWindow::isWindowCommandKey(const QKeyEvent* key) const {
    static const QKeySequence::StandardKey editing[] = {QKeySequence::Copy,
                                                        QKeySequence::Cut,
                                                        QKeySequence::Paste,
                                                        QKeySequence::SelectAll,
                                                        QKeySequence::Delete,
                                                        QKeySequence::MoveToEndOfLine,
                                                        QKeySequence::MoveToStartOfLine,
                                                        QKeySequence::Backspace,
                                                        QKeySequence::DeleteEndOfWord,
                                                        QKeySequence::DeleteStartOfWord};
    const QKeySequence pressed(key->keyCombination());
    bool command = false;
    for (const QAction* a : findChildren<QAction*>()) {
        if (!a->isEnabled()) continue;
        for (const QKeySequence& k : a->shortcuts())
            if (k == pressed) command = true;
    }
    if (!command) return false;
    // Ctrl+E is the end of the line only in the emacs bindings of X11; a key that
    // edits the text on every platform stays the field's.
    for (QKeySequence::StandardKey e : editing)
        if (key->matches(e) && !(key->key() == Qt::Key_E && key->modifiers() == Qt::ControlModifier)) return false;
    return true;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Undo and redo keys in a field that holds no typing of its own undo the
    // project's last change; while the user is typing they undo the typing.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        const bool history = key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
                             (key->key() == Qt::Key_Y && key->modifiers() == Qt::ControlModifier);
        if (edit && history && edit->window() == this && cycle_->isAttached(edit) && !edit->isModified())
            return true;  // not delivered to the field, so the window's shortcut runs
        // A key of the window's commands that a field would take for its own cursor
        // keys (Ctrl+E is the end of the line there) runs the command, as in any other
        // control; the keys of editing the text stay the field's.
        if (edit && edit->window() == this && !history && isWindowCommandKey(key)) return true;
    }
    // The status line takes the room the menus leave, which follows the bar's width.
    if (event->type() == QEvent::Resize && watched == menuBar()) fitStatus();
    // Alt with a letter or digit that is no menu's mnemonic types nothing into a field.
    if (event->type() == QEvent::KeyPress) {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        if (edit && edit->window() == this && key->modifiers() == Qt::AltModifier && key->text().size() == 1 &&
            key->text().at(0).isLetterOrNumber())
            return true;
    }
    if (event->type() == QEvent::Hide && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w != this && w->isWindow()) {
            const Qt::WindowType type = w->windowType();
            const bool transient = type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen;
            const bool commonDialog = qobject_cast<QMessageBox*>(w) || qobject_cast<QFileDialog*>(w) ||
                                      w->inherits("QPrintDialog") || w->inherits("QAbstractPrintDialog");
            if (!transient && !commonDialog) reactivateAfterForm_ = true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace stavrex
