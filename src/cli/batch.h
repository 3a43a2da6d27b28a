#pragma once
// Batch checking for parametric studies: one column per row of a CSV table.
//
// The header line names options of the checker (with or without the leading "--",
// e.g. material;b;h;Ly;Lz;N;My); fields are separated by ';' or ',', whichever the
// header uses (';' when it holds both). Every row is checked from a fresh default
// project, with the options given on the command line applied first and the row's
// values over them; an empty field leaves its input alone. For each input row one
// output row is written, in the same separator: the row's fields as given, status
// ("ok", "refused", "fault" or "error"), reason, every utilisation (empty when not
// computed), the largest one and its equation. A row that cannot be checked is
// reported and the run goes on. The table is read and written row by row.
#include <istream>
#include <ostream>
#include <string>

#include "cli/check_column.h"
#include "cli/check_options.h"

namespace stavrex::cli {

struct BatchSummary {
    long rows = 0;       // data rows read (blank lines are not rows)
    long errors = 0;     // rows with status "error"
    long notChecked = 0; // rows refused by the recalculation or stopped at a step
    long exceeded = 0;   // rows with a check above 1.0
    int exitStatus = 0;  // the worst (highest) exit status of all rows, as for one column
};

// Runs the batch over in, writing the result table to out. base holds the options of
// the command line (its batchFile and flags are ignored). Throws UsageError when the
// header cannot be used (empty table, unknown or repeated column, an option that takes
// no value), before any row is written.
BatchSummary runBatch(std::istream& in, std::ostream& out, const CheckData& data, const CommandLine& base);

// Opens path ("-" for standard input) and runs the batch onto out. Usage errors and
// unreadable files are written to err; returns the exit status.
int runBatchFile(const std::string& path, std::ostream& out, std::ostream& err, const CheckData& data,
                 const CommandLine& base);

}  // namespace stavrex::cli
