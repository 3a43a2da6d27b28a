#pragma once
// stavrex-check draws nothing itself: the pictures (--pictures) and the report
// (--pdf) need QtGui and the widgets, which a check, its JSON, --size, --batch and
// --save never load, and loading them is most of the time of a short run. A command
// line that asks for a picture or the report is handed whole (execv, the same
// arguments, standard streams and environment) to stavrex-check-render, the same
// checker with the drawing linked in, so that what the user sees (output, messages,
// exit status) is that of one program. stavrex-check-render is found relative to
// stavrex-check, as every installed file is: <prefix>/libexec/stavrex/stavrex-check-render.
#include <iosfwd>
#include <string>

#include "cli/check_column.h"
#include "cli/check_options.h"

namespace stavrex::cli {

// True when the arguments (argv[1] to argv[argc - 1]) are a command line that the
// checker accepts and that asks for --pictures or --pdf (not --help or --version).
bool drawsOutputs(int argc, char** argv);

// Where stavrex-check-render is: beside the running program, at the relative path
// the build and the install give it.
std::string drawingCheckerPath();

// Replaces this process by stavrex-check-render with the same argv. Returns only
// when it cannot be started, having said so on standard error: kFileExitCode.
int runDrawingChecker(int argc, char** argv);

// The drawn outputs of one checked column, --pictures then --pdf, as
// writeColumnOutputs (project_checks.h) asks for them: returns code raised by their
// failures; *stopped is set when a failure ends the outputs (stopAtFailure).
using DrawnOutputs = int (*)(const CheckResult& r, const CommandLine& cl, int code, std::ostream& err,
                             bool stopAtFailure, bool* stopped);
// stavrex-check-render sets the drawing (drawn_outputs.h) before it runs.
void setDrawnOutputs(DrawnOutputs draw);
// Calls the drawing that was set. A program without one (stavrex-check, which hands
// such a command line on before it checks) says so for the option: kFileExitCode.
int writeDrawnOutputs(const CheckResult& r, const CommandLine& cl, int code, std::ostream& err, bool stopAtFailure,
                      bool* stopped);

}  // namespace stavrex::cli
