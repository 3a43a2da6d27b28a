#pragma once
// stavrex-check on project files: each file's column, with the options of the command
// line laid over its inputs, and --save writing the checked column as a project file.
#include <iosfwd>
#include <string>

#include "cli/check_column.h"
#include "cli/check_options.h"
#include "cli/exit_status.h"

namespace stavrex::cli {

// Reads the project file and checks its column: the file's material table, language
// and factors, then the options (setup options over the file's setup, then the
// project options over its inputs), one recalculation and the verdicts. When the file
// cannot be read, returns false with the reading message in *error and leaves r alone;
// what of a file that was read was not (bytes after its extension block) is put in *warning.
bool checkProjectFile(const CheckData& data, const CommandLine& cl, const std::string& path, CheckResult& r,
                      std::string* error, std::string* warning = nullptr);

// Writes the column of r as a project file. False with the reason in *error.
bool saveCheckedColumn(const CheckResult& r, const std::string& path, std::string* error);

// The outputs of one checked column that cl asks for, in this order: --pictures, --pdf,
// --save. Each failure is named on err; returns code raised to kFileExitCode for any
// file that could not be written (pictures, PDF, project file), and to 3 for a PDF
// refused because the column was not checked. With stopAtFailure, failed pictures or
// a failed PDF end the outputs there.
int writeColumnOutputs(const CheckResult& r, const CommandLine& cl, int code, std::ostream& err, bool stopAtFailure);

// Checks every project file named on the command line (cl.arguments): one text block
// or one JSON object each (a JSON array for several files), with the material table
// and setup shown as coming from the project file. A file that cannot be read is named
// on err with its reading message and counts as kFileExitCode. Returns the worst exit
// status of all files; an option that a file's column refuses stops at once with
// status 2 (or the worse status of a file before it).
int checkProjectFiles(const CheckData& data, const CommandLine& cl, std::ostream& out, std::ostream& err);

}  // namespace stavrex::cli
