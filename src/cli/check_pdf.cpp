#include "cli/check_pdf.h"

#include <QBuffer>
#include <QDateTime>
#include <QGuiApplication>
#include <QString>

#include <iostream>

#include "cli/check_options.h"
#include "cli/checker_application.h"
#include "platform/platform.h"
#include "report/report_job.h"
#include "layout/captions.h"

namespace stavrex::cli {

bool writeCheckPdf(const CheckResult& r, const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (const std::optional<std::string> refusal = ReportRefusalText(r.state)) return fail(*refusal);

    const auto app = makeApplicationIfNone<QGuiApplication>();

    const bool nor = r.state.language == "Nor";
    // The page is the one the window exports on this machine: regional decimal separator and date.
    ReportContext ctx =
        MakeReportContext(QDateTime::currentDateTime(), localeDecimalSeparator(), makerNotice(nor).toStdString());
    if (r.state.reportTitle.empty()) ctx.reportTitle = reportTitleText(nor);
    if (r.state.versionText.empty()) ctx.versionText = versionTextValue(nor);
    if (path == kStandardOutput) {
        // Made whole in memory first, so that a failure leaves no half PDF on the output.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        const ReportOutcome out = WriteReportPdf(buffer, QStringLiteral("standard output"), r.state, ctx);
        if (!out.ok) return fail(ExportFailedText(r.state, out.error));
        std::cout.write(buffer.data().constData(), buffer.data().size());
        std::cout.flush();
        if (!std::cout) return fail(ExportFailedText(r.state, "standard output could not be written"));
        return true;
    }
    const ReportOutcome out = ExportReportPdf(QString::fromLocal8Bit(path.c_str()), r.state, ctx);
    if (!out.ok) return fail(ExportFailedText(r.state, out.error));
    return true;
}

}  // namespace stavrex::cli
