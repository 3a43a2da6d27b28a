#pragma once
// One column check: the shipped data, a fresh default project with the options of
// the command line applied, one recalculation and the verdict of each code check.
#include <string>
#include <string_view>
#include <vector>

#include "calc/checks.h"
#include "calc/design_state.h"
#include "calc/verdict.h"
#include "cli/check_options.h"

namespace stavrex {
struct ProjectFile;
}

namespace stavrex::cli {

// The material table and setup record every check starts from, read once.
struct CheckData {
    SharedMaterialTable materials;  // shared with every state prepared from it
    int16_t matLast = -1;
    SetupRecord setup;
    std::string materialPath;           // the file read; empty when none was found
    std::string setupPath;              // the file read; empty when none was found (shipped factors in force)
    std::vector<std::string> searched;  // folders looked in for the material file
    // What the two files made the checker pass over or fall back on, one line each:
    // material rows skipped, fields of the two setup files that fell back to the shipped
    // values.
    std::vector<std::string> warnings;
};

// The data files of a check: the material file and the two setup files.
struct CheckDataFiles {
    std::string material;               // empty when none was found
    std::string setup;                  // a name that is no file: the shipped factors
    std::string actions;                // likewise
    std::vector<std::string> searched;  // folders looked in for the material file
};

// The files of dataFolder, or, when it is empty, of the program's data folder with the
// shipped files as fallback (check_data_folder.cpp, QtCore).
CheckDataFiles checkDataFiles(const std::string& dataFolder);

// Reads the files (no Qt). False, with the reason in *error, when no material file could
// be read or it holds no material.
bool loadCheckFiles(const CheckDataFiles& files, CheckData& data, std::string* error);

// loadCheckFiles(checkDataFiles(dataFolder)).
bool loadCheckData(const std::string& dataFolder, CheckData& data, std::string* error);

// One row of the table of checks (calc/checks.h) as the last recalculation made it.
struct CheckLine {
    const CheckRow* row = nullptr;
    std::string equation;  // the row's name: "6.23", "6.3 top", "6.35 fire", ...
    float Uf = 0;
    bool ok = true;  // UtilisationOk(Uf): 0 <= Uf <= 1.0
    CheckValues values;
};

enum class CheckOutcome { Ok, NotOk, Usage, NotChecked };

struct CheckResult {
    DesignState state;
    RecalcStatus status;
    CheckOutcome outcome = CheckOutcome::NotChecked;
    std::string message;            // usage error or why the column was not checked
    std::vector<CheckLine> checks;  // the equations the recalculation selected
    ColumnVerdict verdict;          // the one verdict of the column (calc/verdict.h)
};

// The first step of every check, as start-up does it: the material table and the setup
// of data in s, before any option and before the default project.
void prepareCheckState(const CheckData& data, DesignState& s);

// The checks that the last completed recalculation of s selected (the rows of the table
// of checks that apply, fire included when it is on), with their verdicts, into out
// (cleared first).
void listChecks(const DesignState& s, std::vector<CheckLine>& out);

// Starts a row of a table of columns (the batch, Python's check_many) from the default
// project made once: the first time as a whole copy, then every part but the texts of the
// project and the setup, which no input of a row writes (textsOfDefaults says that s holds
// them already). The material table is shared, not copied.
void startRowFromDefaults(DesignState& s, const DesignState& defaults, bool& textsOfDefaults);

// Applies the settings of cl of one phase to r.state, in the order of the option table.
// False when one is refused: r.outcome is then Usage and r.message says why.
bool applySettings(const CommandLine& cl, Phase phase, CheckResult& r);

// Why a recalculation did not complete: "refused by <reason>" or "stopped at <step>".
std::string notCheckedMessage(const RecalcStatus& status);

// One recalculation of r.state; then r.status, r.outcome and, when it completed, the
// verdict of each selected check, or, when not, the message of notCheckedMessage.
void recalculateAndJudge(CheckResult& r);

// "fire design not checked: <reason>".
std::string fireNotCheckedMessage(const FireStatus& status);

// The options of the fire inputs other than --fire itself.
bool isFireOption(std::string_view name);

// False, with r.outcome Usage and the message, when a fire option other than --fire was
// given while fire design is off in r.state (it would change nothing).
bool fireOptionsNeedFire(const CommandLine& cl, CheckResult& r);

// The load cases of the command line (--load-case replaces the rows of a project file and
// switches load cases on), --combination and --psi1-fire. False, with r.outcome Usage and
// the message, when one has nothing to act on, or an option sets what the combinations
// give (--N, --My, --Mz, --load-duration, and the loads in fire).
bool applyLoadCaseOptions(const CommandLine& cl, CheckResult& r);

// Applies the settings to a fresh default project made from data, recalculates and
// judges each selected check.
CheckResult checkColumn(const CheckData& data, const CommandLine& cl);

// The column of a project file read: the file's material table, language and factors
// (with the second setup file of data), then the options (setup options over the file's
// setup, then the project options over its inputs), one recalculation and the verdicts.
void checkProjectColumn(const CheckData& data, const CommandLine& cl, const ProjectFile& file,
                        const std::string& fileName, CheckResult& r);

// 0 ok, 1 a check exceeds 1.0, 2 usage error, 3 not checked.
int exitCode(const CheckResult& r);

}  // namespace stavrex::cli
