// The buttons and menu items of frmMain that open the dialogs, the help windows,
// the about window and the manuals. Every window is created when opened, shown
// modally and destroyed when closed.
#include "about/about_window.h"
#include "about/manuals.h"
#include "drawing/help_windows.h"
#include "files/setup_file.h"
#include "platform/branding.h"
#include "ui/captions.h"
#include "ui/frm_class.h"
#include "ui/frm_fire.h"
#include "ui/frm_knekk.h"
#include "ui/frm_load_cases.h"
#include "ui/frm_setup.h"
#include "ui/frm_vipping_input.h"
#include "ui/main_window.h"
#include "ui/startup.h"

namespace stavrex {

namespace {

void runModal(QDialog& dialog) {
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    dialog.exec();
}

DialogContext contextOf(MainWindow* w) {
    return DialogContext{w->state(), [w] { w->Recalculate(); }, w};
}

}  // namespace

void MainWindow::Cmd_knekk_y_Click() {
    runAsOneStep([this] {
        FrmColWoodKnekk dialog(BucklingAxis::Y, contextOf(this), this);
        runModal(dialog);
    });
}

void MainWindow::Cmd_knekk_z_Click() {
    runAsOneStep([this] {
        FrmColWoodKnekk dialog(BucklingAxis::Z, contextOf(this), this);
        runModal(dialog);
    });
}

void MainWindow::Cmd_input_vipp_Click() {
    runAsOneStep([this] {
        FrmColWoodVippingInput dialog(contextOf(this), this);
        runModal(dialog);
    });
}

void MainWindow::Cmd_knekk_text_Click() {
    showHelpWindow(HelpKind::BucklingLength, state_.language.view(), frameGeometry(), QRect(), this);
}

void MainWindow::Cmd_txt_vipping_Click() {
    showHelpWindow(HelpKind::Kcrit, state_.language.view(), frameGeometry(), QRect(), this);
}

void MainWindow::Cmd_text_soyletrykk_Click() {
    showHelpWindow(HelpKind::SupportPressure, state_.language.view(), frameGeometry(), QRect(), this);
}

void MainWindow::mnuklasse_Click() {
    runAsOneStep([this] {
        FrmClass dialog(contextOf(this), this);
        runModal(dialog);
    });
}

void MainWindow::mnufire_Click() {
    runAsOneStep([this] {
        FrmFire dialog(contextOf(this), this);
        runModal(dialog);
    });
}

void MainWindow::mnuloadcases_Click() {
    // A load field being edited is taken first, so that the dialog starts from it (a
    // refused one stops the dialog and says so).
    if (!readyForCommand()) return;
    runAsOneStep([this] {
        FrmLoadCases dialog(contextOf(this), this);
        runModal(dialog);
    });
}

void MainWindow::mnusetup_Click() {
    runAsOneStep([this] {
        const QString path = startupFolders().dataFolder + QString::fromLatin1(kSetupFileName);
        FrmSetup dialog(
            contextOf(this), path, [this] { WriteCaptions(); }, this);
        const auto languageBefore = state_.language;
        runModal(dialog);
        // A language button switches the language at once, whatever closes the dialog.
        // Closed without Cmd_ok, the texts that the recalculation writes (load-duration
        // class, formula pictures, the report's load-duration text) would stay in the old
        // language under captions of the new one: recalculate, as Cmd_ok does.
        if (dialog.result() != QDialog::Accepted && state_.language != languageBefore) Recalculate();
    });
}

void MainWindow::mmuUpdate_Click() { openUpdateInformation(startupFolders().helpFolder, state_.language == "Nor"); }

void MainWindow::mmuTheory_Click() { openUserTheoryManual(startupFolders().helpFolder, state_.language == "Nor"); }

void MainWindow::mnuabout_Click() {
    FrmAbout about(state_, branding(), titleColor(), this);
    runModal(about);
}

}  // namespace stavrex
