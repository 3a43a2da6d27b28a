// Printing the report and exporting it as PDF. Filled by the report feature;
// until then the commands do nothing.
#include "ui/main_window.h"

namespace stavrex {

void MainWindow::PrintCommand() {}
void MainWindow::ExportPdfCommand() {}

}  // namespace stavrex
