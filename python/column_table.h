#pragma once
// The engine of stavrex.check_many: one column check per row of a table of inputs, on
// several threads, each row exactly as stavrex-check checks a column with those options
// (the option table's rules and messages, checkColumn's steps), its results walked into
// arrays by the same functions that write the checker's JSON. No Python here: the module
// hands it raw arrays and releases the interpreter while it runs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/check_column.h"
#include "cli/check_options.h"
#include "files/code_set_file.h"

namespace stavrex::pymod {

// One input of the rows: an option of the checker, each row's value either a number
// (numbers[row * stride]) or one of texts (texts[codes[row * stride]]; a code of -1: not
// given in that row, as an empty field of a batch table). A stride of 0 gives every row
// the same value.
struct InputColumn {
    const cli::OptionSpec* option = nullptr;
    const double* numbers = nullptr;
    const std::int64_t* codes = nullptr;
    std::ptrdiff_t stride = 0;
    std::vector<std::string> texts;
};

// The kinds of value a result key has in the JSON output.
enum class ResultKind { Number, Text, Boolean, Integer };

struct ResultKey {
    std::string name;
    ResultKind kind;
    bool fire;  // a key of "fire" (its "results" and the values beside them)
};

// Every result key that a row gives, in the order of the JSON output: "results", then the
// fire results. status and reason (the batch's columns) come with every row.
std::vector<ResultKey> resultKeys();

// Where each row's values go. Numbers, booleans (1 or 0) and integers as float32 (NaN
// where the JSON has null), texts as codes into the text tables of the run (textOf).
struct OutputColumns {
    std::vector<float*> numbers;       // by resultKeys() index; null: not asked for
    std::vector<std::int64_t*> texts;  // likewise, for the text keys
    std::int64_t* status = nullptr;    // "ok", "refused", "fault" or "error"
    std::int64_t* reason = nullptr;    // why a row was not checked; empty when it was
    std::int64_t* verdict = nullptr;   // "OK", "NOT OK", "not checked" or "refused"
};

class TextTables {
public:
    // The text of a code written by a run.
    const std::string& textOf(std::int64_t code) const;
    std::vector<std::vector<std::string>> perThread;
};

// The load cases of each row: those of lists[codes[row * stride]], each case a text of
// --load-case; a code of -1: none in that row.
struct LoadCaseColumn {
    const std::int64_t* codes = nullptr;
    std::ptrdiff_t stride = 0;
    std::vector<std::vector<std::string>> lists;
};

struct ManySettings {
    std::size_t rows = 0;
    int jobs = 0;                                // 0: one per core
    const CodeSetCatalogue* codeSets = nullptr;  // the sets --code-set finds by name
    const LoadCaseColumn* loadCases = nullptr;   // null: the load cases of base in every row
};

// Checks every row of inputs over base (the options given once, the load cases among
// them unless the rows have their own); the same arrays whatever the number of jobs.
void checkRows(const cli::CheckData& data, const cli::CommandLine& base, const std::vector<InputColumn>& inputs,
               const OutputColumns& out, const ManySettings& settings, TextTables& texts);

}  // namespace stavrex::pymod
