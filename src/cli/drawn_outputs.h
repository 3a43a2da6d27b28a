#pragma once
// The outputs of stavrex-check that draw, with QtGui: --pictures and --pdf of one
// checked column. Only stavrex-check-render links them (drawing_checker.h).
#include <iosfwd>

#include "cli/check_column.h"
#include "cli/check_options.h"

namespace stavrex::cli {

// --pictures, then --pdf, each failure named on err: code raised to kFileExitCode for
// a file that could not be written, and to 3 for a PDF refused because the column was
// not checked. With stopAtFailure, a failure ends the outputs there (*stopped).
int drawColumnOutputs(const CheckResult& r, const CommandLine& cl, int code, std::ostream& err, bool stopAtFailure,
                      bool* stopped);

}  // namespace stavrex::cli
