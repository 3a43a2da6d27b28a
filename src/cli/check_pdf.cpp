#include "cli/check_pdf.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QString>

#include "cli/checker_application.h"
#include "platform/platform.h"
#include "report/report_job.h"
#include "ui/captions.h"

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
        MakeReportContext(QDateTime::currentDateTime(), localeDecimalSeparator(), makerNotice().toStdString());
    if (r.state.reportTitle.empty()) ctx.reportTitle = reportTitleText(nor);
    if (r.state.versionText.empty()) ctx.versionText = versionTextValue();
    const ReportOutcome out = ExportReportPdf(QString::fromLocal8Bit(path.c_str()), r.state, ctx);
    if (!out.ok) return fail(ExportFailedText(r.state, out.error));
    return true;
}

}  // namespace stavrex::cli
