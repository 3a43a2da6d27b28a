// Printing the report and exporting it as PDF. Both draw the page from the design
// state as the last recalculation left it; neither computes anything. Whatever
// happens, the command returns to the window: a cancelled dialog or a failure of
// the printer never ends the program.
#include <QDateTime>
#include <QFileInfo>
#include <QPrinter>

#include "platform/platform.h"
#include "report/report_job.h"
#include "ui/captions.h"
#include "ui/main_window.h"

namespace stavrex {

namespace {

ReportContext reportContextNow(const DesignState& s) {
    return MakeReportContext(QDateTime::currentDateTime(), platform().decimalSeparator(),
                             makerNotice(s.language == "Nor").toStdString());
}

// True (after telling the user) when the results do not belong to the inputs.
bool refusedAsStale(const DesignState& s) {
    const std::optional<std::string> refusal = ReportRefusalText(s);
    if (!refusal) return false;
    platform().message(QString::fromStdString(*refusal), MessageIcon::Warning);
    return true;
}

}  // namespace

void MainWindow::PrintCommand() {
    if (!readyForCommand()) return;  // the report shows what the field shows
    if (refusedAsStale(state_)) return;
    QPrinter printer(QPrinter::HighResolution);
    if (!platform().printDialog(printer)) {
        platform().message(uiText("frmMain.print_cancelled", state_.language == "Nor"), MessageIcon::Exclamation,
                           QString());
        return;
    }
    const ReportOutcome out = PrintReportOnPrinter(printer, state_, reportContextNow(state_));
    if (!out.ok) {
        platform().message(QString::fromStdString(PrintFailedText(state_, out.error)), MessageIcon::Warning);
        return;
    }
    showStatus(StatusKind::Printed, printer.printerName());
}

void MainWindow::ExportPdfCommand() {
    if (!readyForCommand()) return;  // the report shows what the field shows
    if (refusedAsStale(state_)) return;
    const bool nor = state_.language == "Nor";
    FileDialogRequest request;
    request.title = uiText("frmMain.export_pdf", nor);
    request.filter = QStringLiteral("*.pdf");
    request.initialName = DefaultPdfName(state_);
    request.defaultExtension = QStringLiteral("pdf");
    request.overwritePrompt = true;
    std::optional<QString> path = platform().saveFile(request);
    if (!path || path->isEmpty()) return;
    if (QFileInfo(*path).suffix().isEmpty()) *path += QStringLiteral(".pdf");
    const ReportOutcome out = ExportReportPdf(*path, state_, reportContextNow(state_));
    if (!out.ok) {
        platform().message(QString::fromStdString(ExportFailedText(state_, out.error)), MessageIcon::Warning);
        return;
    }
    showStatus(StatusKind::PdfWritten, *path);
}

}  // namespace stavrex
