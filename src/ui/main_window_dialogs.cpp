// The buttons and menu items of frmMain that open the dialogs, help windows, the
// about window and the manuals. Filled by the dialogs feature; until then they do
// nothing.
#include "ui/main_window.h"

namespace stavrex {

void MainWindow::Cmd_knekk_y_Click() {}
void MainWindow::Cmd_knekk_z_Click() {}
void MainWindow::Cmd_input_vipp_Click() {}
void MainWindow::Cmd_knekk_text_Click() {}
void MainWindow::Cmd_txt_vipping_Click() {}
void MainWindow::Cmd_text_soyletrykk_Click() {}
void MainWindow::mnuklasse_Click() {}
void MainWindow::mnusetup_Click() {}
void MainWindow::mmuUpdate_Click() {}
void MainWindow::mmuTheory_Click() {}
void MainWindow::mnuabout_Click() {}

}  // namespace stavrex
