#include "cli/drawing_checker.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>

#include <QDir>
#include <QString>

#include "cli/exit_status.h"
#include "files/folders.h"

#ifndef STAVREX_DRAWING_CHECKER
#error "STAVREX_DRAWING_CHECKER: the path of stavrex-check-render relative to stavrex-check"
#endif

namespace stavrex::cli {
namespace {

DrawnOutputs drawing = nullptr;

// The first drawn output the command line asks for, in the order they are written.
const char* drawnOption(const CommandLine& cl) { return !cl.picturesFolder.empty() ? "--pictures" : "--pdf"; }

}  // namespace

bool drawsOutputs(int argc, char** argv) {
    CommandLine cl;
    try {
        cl = parseCommandLine(std::vector<std::string>(argv + 1, argv + std::max(argc, 1)));
    } catch (const UsageError&) {
        return false;  // refused here, with the same message the drawing checker would give
    }
    return !cl.help && !cl.version && (!cl.picturesFolder.empty() || !cl.pdfFile.empty());
}

std::string drawingCheckerPath() {
    return QDir::cleanPath(ExecutableFolder() + QStringLiteral("/" STAVREX_DRAWING_CHECKER)).toStdString();
}

int runDrawingChecker(int argc, char** argv) {
    const std::string path = drawingCheckerPath();
    ::execv(path.c_str(), argv);
    const int why = errno;
    CommandLine cl;
    try {
        cl = parseCommandLine(std::vector<std::string>(argv + 1, argv + std::max(argc, 1)));
    } catch (const UsageError&) {
    }
    std::cerr << "stavrex-check: " << drawnOption(cl) << ": the pictures and the report are drawn by " << path
              << ", which could not be started: " << std::strerror(why) << "; install Stavrex again\n";
    return kFileExitCode;
}

void setDrawnOutputs(DrawnOutputs draw) { drawing = draw; }

int writeDrawnOutputs(const CheckResult& r, const CommandLine& cl, int code, std::ostream& err, bool stopAtFailure,
                      bool* stopped) {
    if (drawing) return drawing(r, cl, code, err, stopAtFailure, stopped);
    err << "stavrex-check: " << drawnOption(cl) << ": this program does not draw; " << STAVREX_DRAWING_CHECKER
        << " does\n";
    if (stopped) *stopped = stopAtFailure;
    return std::max(code, kFileExitCode);
}

}  // namespace stavrex::cli
