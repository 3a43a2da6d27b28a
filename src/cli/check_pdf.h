#pragma once
// stavrex-check --pdf FILE: the report of the checked column as an A4 PDF,
// the same pages that the window prints.
#include <string>

#include "cli/check_column.h"

namespace stavrex::cli {

// Writes the report of r.state to path, or to standard output when path is "-". Refuses (false, with the reason) when
// the recalculation did not complete, so that a report never shows results that do not belong to its inputs. Starts an
// offscreen QGuiApplication when the process has none (the fonts of the page need one).
bool writeCheckPdf(const CheckResult& r, const std::string& path, std::string* error);

}  // namespace stavrex::cli
