// File commands of frmMain: open, save, save as and the recent files. Filled by
// the project-file feature; until then the commands do nothing.
#include "ui/main_window.h"

namespace stavrex {

void MainWindow::FileCommand(int) {}
void MainWindow::OpenRecent(int) {}
void MainWindow::ShowRecentFiles() {}

}  // namespace stavrex
