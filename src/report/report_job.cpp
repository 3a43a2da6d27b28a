#include "report/report_job.h"

#include <exception>

#include <QBuffer>
#include <QFileInfo>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "calc/recalculate.h"
#include "calc/texts.h"
#include "drawing/page_surface.h"
#include "files/save_file.h"
#include "report/print_report.h"

namespace stavrex {

namespace {

bool isNorwegian(const DesignState& s) { return s.language == "Nor"; }

// Resolution of the PDF: line widths are device pixels, and 600 dpi gives the
// header box's rules the weight they have on an office printer.
constexpr int kPdfResolution = 600;

}  // namespace

ReportContext MakeReportContext(const QDateTime& now, char decimalSeparator, const std::string& noticeLine) {
    ReportContext ctx;
    ctx.dateText = QLocale().toString(now.date(), QLocale::ShortFormat).toStdString();
    ctx.timeText = now.time().toString(QStringLiteral("hh:mm:ss")).toStdString();
    ctx.decimalSeparator = decimalSeparator;
    ctx.noticeLine = noticeLine;
    return ctx;
}

std::optional<std::string> ReportRefusalText(const DesignState& s) {
    if (s.lastRecalc.ok()) return std::nullopt;
    const bool nor = isNorwegian(s);
    std::string notice = RecalcNoticeText(s.lastRecalc, nor);
    if (notice.empty()) notice = textFor("report.no_results_have_been_calculated", nor);
    return textFor("report.cannot_be_made", nor) + notice + textFor("report.correct_the_inputs", nor);
}

std::string PrintFailedText(const DesignState& s, const std::string& why) {
    return textFor("report.printing_failed", isNorwegian(s)) + why;
}

std::string ExportFailedText(const DesignState& s, const std::string& why) {
    return textFor("report.export_pdf_failed", isNorwegian(s)) + why;
}

ReportOutcome PaintReport(QPainter& painter, const DesignState& s, const ReportContext& ctx,
                          PageSurface::TextCache cache) {
    if (!painter.isActive()) return {false, "the page could not be opened for drawing"};
    try {
        PageSurface page(painter, QRectF(), cache);
        PrintReport(s, page, ctx);
        // The load-cases page and the fire page follow on new sheets of the same document.
        auto newSheet = [&painter] {
            auto* paged = dynamic_cast<QPagedPaintDevice*>(painter.device());
            return paged && paged->newPage();
        };
        if (ReportHasLoadCasesPage(s)) {
            if (!newSheet()) return {false, "the second page could not be started"};
            PageSurface cases(painter, QRectF(), cache);
            PrintLoadCasesReport(s, cases, ctx);
        }
        if (s.fire.fireOn != kFalse) {
            if (!newSheet()) return {false, "the fire page could not be started"};
            PageSurface fire(painter, QRectF(), cache);
            PrintFireReport(s, fire, ctx);
        }
    } catch (const std::exception& e) {
        return {false, e.what()};
    }
    return {true, {}};
}

ReportOutcome PrintReportOnPrinter(QPrinter& printer, const DesignState& s, const ReportContext& ctx) {
    if (!printer.isValid()) return {false, "no printer is available"};
    QPainter painter;
    if (!painter.begin(&printer)) return {false, "the printer could not be started"};
    ReportOutcome out = PaintReport(painter, s, ctx);
    if (!out.ok) {
        printer.abort();
        painter.end();
        return out;
    }
    // Ending the painter ends the document and sends the page.
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        return {false, "the printer reported an error"};
    }
    return out;
}

void SetUpReportPdf(QPdfWriter& writer) {
    writer.setResolution(kPdfResolution);
    // A4 with 5 mm at the sides and 3.5 mm above and below: a printable area of
    // 200 x 290 mm, so that one unit of the page box is one millimetre.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 3.5, 5, 3.5),
                                     QPageLayout::Millimeter));
}

ReportOutcome WriteReportPdf(QIODevice& device, const QString& name, const DesignState& s, const ReportContext& ctx) {
    QPdfWriter writer(&device);
    SetUpReportPdf(writer);
    writer.setCreator(QStringLiteral("Stavrex"));
    writer.setTitle(QString::fromStdString(s.projectName));
    QPainter painter;
    if (!painter.begin(&writer)) {
        return {false, QStringLiteral("%1: the PDF could not be started").arg(name).toStdString()};
    }
    ReportOutcome out = PaintReport(painter, s, ctx);
    painter.end();
    return out;
}

ReportOutcome ExportReportPdf(const QString& path, const DesignState& s, const ReportContext& ctx) {
    // A device, FIFO or folder under that name stays what it is.
    if (const std::optional<QString> refusal = NotARegularFileReason(path)) {
        return {false, QStringLiteral("%1: %2").arg(path, *refusal).toStdString()};
    }
    // The page is made in memory (a report is some tens of kilobytes) and saved whole, as
    // every file is: a failed export leaves the old file as it was.
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    const ReportOutcome out = WriteReportPdf(buffer, path, s, ctx);
    buffer.close();
    if (!out.ok) return out;
    QString why;
    if (!SaveWholeFile(path, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())), &why)) {
        return {false, QStringLiteral("%1: %2").arg(path, why).toStdString()};
    }
    return out;
}

QString DefaultPdfName(const DesignState& s) {
    const QString project = QString::fromStdString(s.fileName);
    if (project.isEmpty()) return QStringLiteral("Stavrex.pdf");
    const QFileInfo info(project);
    // A project that was never saved carries its placeholder name ("New File").
    if (!info.isAbsolute()) return project + QStringLiteral(".pdf");
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".pdf");
}

}  // namespace stavrex
