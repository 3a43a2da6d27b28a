#pragma once
// Putting the report on paper: onto the chosen printer's page or into an A4 PDF,
// both through the same PrintReport. These functions show nothing; they return
// what went wrong so that the caller decides how to tell the user.
#include <optional>
#include <string>

#include <QDateTime>
#include <QString>

#include "calc/design_state.h"
#include "drawing/page_surface.h"
#include "report/report_context.h"

class QIODevice;
class QPainter;
class QPdfWriter;
class QPrinter;

namespace stavrex {

// The header values of a report made at `now`: the date in the short date format
// of the default locale, the time "hh:mm:ss".
ReportContext MakeReportContext(const QDateTime& now, char decimalSeparator, const std::string& noticeLine);

// Nothing when the results belong to the inputs (the last recalculation
// completed); otherwise the message, in the language of the state, that names
// the fault and says that the inputs must be corrected first.
std::optional<std::string> ReportRefusalText(const DesignState& s);

// "Printing failed: <why>" / "Utskriften mislyktes: <why>".
std::string PrintFailedText(const DesignState& s, const std::string& why);
// "Export PDF failed: <why>" / "Eksport av PDF mislyktes: <why>".
std::string ExportFailedText(const DesignState& s, const std::string& why);

struct ReportOutcome {
    bool ok = false;
    std::string error;  // why it failed, in English words of the toolkit or the report
};

// Draws the report with a painter that is active on a printer or PDF device,
// onto the device's printable area. Does not end the painter. The pages keep their
// laid-out text between reports unless `cache` says otherwise (for tests).
ReportOutcome PaintReport(QPainter& painter, const DesignState& s, const ReportContext& ctx,
                          PageSurface::TextCache cache = PageSurface::TextCache::Keep);

// Sets a PDF writer to the report's page: A4 at 600 dpi, with the printable area of
// 200 x 290 mm that the page box is drawn in.
void SetUpReportPdf(QPdfWriter& writer);

// Starts a painter on `printer`, draws the report and ends the document.
ReportOutcome PrintReportOnPrinter(QPrinter& printer, const DesignState& s, const ReportContext& ctx);

// Writes the report as an A4 PDF (one page, two with fire design) at `path`. The file is replaced only
// when the whole document has been written.
ReportOutcome ExportReportPdf(const QString& path, const DesignState& s, const ReportContext& ctx);

// Writes the report as an A4 PDF onto an open device (a buffer, standard
// output); name is what a failure calls it.
ReportOutcome WriteReportPdf(QIODevice& device, const QString& name, const DesignState& s, const ReportContext& ctx);

// The default file name of the PDF export: the project file's name with the
// extension ".pdf" (in the project file's folder), or "<placeholder>.pdf" for a
// project that was never saved.
QString DefaultPdfName(const DesignState& s);

}  // namespace stavrex
