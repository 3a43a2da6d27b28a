#pragma once
// The options of stavrex-check: one table that the parser, the help text and the
// application to the design state all read. A later option is one more row.
#include <string>
#include <string_view>
#include <vector>

#include "calc/combinations.h"
#include "calc/design_state.h"

namespace stavrex::cli {

enum class ValueKind {
    Flag,     // no value (--json, --help)
    Number,   // a decimal number, checked by the row's accept rule
    Integer,  // a whole number within [low, high]
    Choice,   // one of the row's choices
    Text,     // any text (material Ids, folders)
};

struct OptionValue;

// When a row is applied: before the default project is set (language and partial
// factors, which the setup file would give), or on the default project.
enum class Phase { Setup, Project, Action };

struct OptionSpec {
    std::string_view name;      // "--b"
    std::string_view argument;  // "MM"; empty for a flag
    std::string_view help;      // one line for --help, with the unit
    ValueKind kind;
    Phase phase;
    // Number: the field's accept rule and its text as the usage error quotes it.
    bool (*accept)(float) = nullptr;
    std::string_view rule = {};
    // Integer range.
    int low = 0, high = 0;
    // Choice: accepted texts separated by '|'.
    std::string_view choices = {};
    // Writes the value into the state; returns a usage message, empty when applied.
    std::string (*apply)(DesignState&, const OptionValue&) = nullptr;
    // A material by Id: the index field that apply sets (so that the batch can look an
    // Id up once and set the index itself); nullptr for the other rows.
    int16_t DesignInputs::*materialIndex = nullptr;
};

struct OptionValue {
    const OptionSpec* option = nullptr;
    std::string text;  // as given
    float number = 0;  // Number
    int integer = 0;   // Integer; Choice: the index of the word given
};

// The table, in the order in which the rows are applied.
const std::vector<OptionSpec>& optionTable();

struct CommandLine {
    bool help = false;
    bool version = false;
    bool json = false;           // --json, and --jsonl
    bool jsonl = false;          // --jsonl: each object on one line, none in an array
    std::string dataFolder;      // --data-folder; empty: as the program resolves it
    std::string batchFile;       // --batch; empty: one column from the options
    std::string picturesFolder;  // --pictures; empty: no pictures
    std::string pdfFile;         // --pdf; empty: no report; "-": standard output
    std::string saveFile;        // --save; empty: no project file written
    int jobs = 0;                // --jobs; 0: one per core
    bool size = false;           // --size: search the section table instead
    std::string sizeMaterials;   // --size-materials: Ids, separated by ','
    int sizeCount = 10;          // --size-count
    bool sizeCountGiven = false;
    std::vector<OptionValue> settings;  // Setup and Project rows, last one of a name wins
    // --load-case, in the order given (at most kMaxLoadCases), each with its text as given.
    std::vector<LoadCase> loadCases;
    std::vector<std::string> loadCaseTexts;
    int combination = -1;  // --combination: -1 not given, else a CombinationRule
    std::string combinationText;
    bool psi1Fire = false;               // --psi1-fire
    std::vector<std::string> arguments;  // positional arguments
};

struct UsageError {
    std::string message;
};

// Parses argv[1..]; throws UsageError naming the option and what it accepts. "-h" is
// "--help"; "--" ends the options, so that every later argument is a project file.
CommandLine parseCommandLine(const std::vector<std::string>& args);

// The row of an option by its name ("--b"); nullptr when there is none.
const OptionSpec* findOption(std::string_view name);

// Reads one value of an option by the rules of the command line (number text, the
// field's accept rule, range, choices); throws UsageError naming the option.
OptionValue readOptionValue(const OptionSpec& option, const std::string& text);

// The same for a number option, into v without a new text: true when the text is a
// number that the option accepts, else false, v unchanged, and readOptionValue says why.
// v.text is assigned in place, or, without keepText, left as it was (for a caller that
// keeps the text itself: the apply of no number option reads it).
bool readNumberInPlace(const OptionSpec& option, std::string_view text, OptionValue& v, bool keepText = true);

// The same for a number given as a value (the Python module's arrays): as readOptionValue
// reads optionNumberText(value), but with the text left empty where the value is accepted
// (the caller fills it in where a later message needs it).
OptionValue readOptionNumber(const OptionSpec& option, double value);

// The shortest text that reads back as the same double ("0.1", "1e-05", "200").
std::string optionNumberText(double value);

// The index of the material with Id id in the table of s: the exact Id, else the one
// Id that differs only in case (GL30c finds GL30C); -1 when there is none, or several.
int16_t findMaterialIndex(const DesignState& s, std::string_view id);

// The --help text: synopsis, every option with its unit and rule, exit statuses; no
// line is longer than 80 columns.
std::string helpText();

// The --version text: the program's name and version, one line.
std::string versionText();

// What --pdf and --save take to mean standard output.
inline constexpr std::string_view kStandardOutput = "-";
// What a project-file argument (and --batch) takes to mean standard input.
inline constexpr std::string_view kStandardInput = "-";

// Whether --pdf or --save writes standard output, which then carries no table.
inline bool writesStandardOutput(const CommandLine& cl) {
    return cl.pdfFile == kStandardOutput || cl.saveFile == kStandardOutput;
}

// The settings of one phase, in table order.
std::vector<const OptionValue*> settingsOf(const CommandLine& cl, Phase phase);

}  // namespace stavrex::cli
