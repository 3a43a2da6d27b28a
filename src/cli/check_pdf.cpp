#include "cli/check_pdf.h"

#include <memory>

#include <QDateTime>
#include <QGuiApplication>
#include <QString>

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

    std::unique_ptr<QGuiApplication> app;
    if (QGuiApplication::instance() == nullptr) {
        // A checker runs without a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "stavrex-check";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }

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
