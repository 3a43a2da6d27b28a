#include "cli/drawn_outputs.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>

#include "cli/check_pdf.h"
#include "cli/check_pictures.h"
#include "cli/exit_status.h"
#include "report/report_job.h"

namespace stavrex::cli {

int drawColumnOutputs(const CheckResult& r, const CommandLine& cl, int code, std::ostream& err, bool stopAtFailure,
                      bool* stopped) {
    auto stop = [&] {
        if (stopped) *stopped = true;
        return code;
    };
    if (!cl.picturesFolder.empty()) {
        const std::string failed = writeCheckPictures(r.state, cl.picturesFolder);
        if (!failed.empty()) {
            err << "stavrex-check: --pictures: " << failed << "\n";
            code = std::max(code, kFileExitCode);
            if (stopAtFailure) return stop();
        }
    }
    if (!cl.pdfFile.empty()) {
        std::string failed;
        if (!writeCheckPdf(r, cl.pdfFile, &failed)) {
            err << "stavrex-check: --pdf: " << failed << "\n";
            // A column that was not checked has no report: that is its own status 3,
            // every other failure is a file that could not be written.
            code = std::max(code, ReportRefusalText(r.state) ? 3 : kFileExitCode);
            if (stopAtFailure) return stop();
        }
    }
    return code;
}

}  // namespace stavrex::cli
