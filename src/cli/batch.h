#pragma once
// Batch checking for parametric studies: one column per row of a CSV table.
//
// The header line names options of the checker (with or without the leading "--",
// e.g. material;b;h;Ly;Lz;N;My); fields are separated by ';' or ',', whichever the
// header uses (';' when it holds both). The table is CSV as in RFC 4180 (see
// batch_table.h): a quoted field may hold the separator, "" and line breaks. Every row
// is checked from a fresh default project, with the options given on the command line
// applied first and the row's values over them; an empty field leaves its input alone.
//
// For every input row one output row is written, in the same separator and in the
// input's order: the row's fields as given, status ("ok", "refused", "fault" or
// "error"), reason, every utilisation (empty when not computed), the largest one and
// its equation, the numbers with the table's decimal mark (a comma when, in a table
// separated by ';', the first row with a fraction in a number writes one; see
// decideDecimalMark in batch.cpp). A row that cannot be checked (a refused value, a
// wrong number of fields, no values at all, a line longer than 1 MiB, a quote not
// closed at the end of the table) is an error row and the run goes on. Blank lines are
// not rows.
//
// The table is read and written in pieces of bounded size, so memory does not grow
// with the input (a file is mapped and read where it lies, and the pages it is done with
// are given back as it goes); with several jobs the rows are checked on that many threads
// and written in input order, byte for byte as with one.
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/batch_table.h"
#include "cli/check_column.h"
#include "cli/check_options.h"

namespace stavrex::cli {

struct BatchSummary {
    long rows = 0;            // data rows read (blank lines are not rows)
    long errors = 0;          // rows with status "error"
    long notChecked = 0;      // rows refused by the recalculation or stopped at a step
    long exceeded = 0;        // rows with a check above 1.0
    int exitStatus = 0;       // the worst (highest) exit status of all rows, as for one column
    bool readFailed = false;  // the input could not be read to its end
    std::string readError;    // why
};

struct BatchSettings {
    int jobs = 1;                             // threads that check rows
    std::size_t lineLimit = kBatchLineLimit;  // longest record read
};

// The number of cores this process may run on.
int defaultBatchJobs();

// Runs the batch over in, writing the result table to out. base holds the options of
// the command line (its batchFile and flags are ignored). Throws UsageError when the
// header cannot be used (empty table, unknown or repeated column, an option that takes
// no value, a control character or a line too long), before any row is written.
BatchSummary runBatch(ByteSource& in, std::ostream& out, const CheckData& data, const CommandLine& base,
                      const BatchSettings& settings = {});
// A table that lies whole in memory (a mapped file), read in place.
BatchSummary runBatch(std::string_view table, std::ostream& out, const CheckData& data, const CommandLine& base,
                      const BatchSettings& settings = {});
BatchSummary runBatch(std::istream& in, std::ostream& out, const CheckData& data, const CommandLine& base,
                      const BatchSettings& settings = {});

// Opens path ("-" for standard input) and runs the batch onto out on base.jobs threads
// (0: defaultBatchJobs()). Usage errors, a folder and unreadable files are written to
// err; returns the exit status.
int runBatchFile(const std::string& path, std::ostream& out, std::ostream& err, const CheckData& data,
                 const CommandLine& base);

}  // namespace stavrex::cli
