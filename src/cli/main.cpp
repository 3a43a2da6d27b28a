// stavrex-check: checks one timber column from the command line. The run of both
// programs, stavrex-check and stavrex-check-render (checker_main.h).
#include <QFile>
#include <QtGlobal>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "cli/check_column.h"
#include "cli/check_options.h"
#include "cli/check_output.h"
#include "cli/check_sizing.h"
#include "cli/checker_main.h"
#include "cli/exit_status.h"
#include "cli/project_checks.h"
#include "cli/terminal_text.h"

namespace {

// Everything on standard error is the checker's own: Qt's notes about its
// environment ("XDG_RUNTIME_DIR not set" when a PDF or the pictures start the
// offscreen platform) are not for the user of a command-line tool, and each failure
// that matters is reported by the checker itself. Only a fatal error of Qt is said.
void keepQtQuiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) std::cerr << "stavrex-check: internal error: " << message.toStdString() << "\n";
}

// A file name that Qt cannot hold as text (bytes that are not UTF-8) would be read or
// written under another name; such a name is refused before anything is opened.
bool usableFileName(const std::string& name) {
    const QByteArray bytes = QByteArray::fromStdString(name);
    return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

// Checks the column(s) of the command line; ownOutput tells whether the run wrote
// standard output itself and reported a failed write there (a batch, --pdf -, --save -).
int run(int argc, char** argv, bool& ownOutput) {
    using namespace stavrex::cli;
    CommandLine cl;
    try {
        cl = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& e) {
        std::cerr << "stavrex-check: " << terminalText(e.message) << "\n";  // it repeats what was typed
        return kUsageExitCode;
    }
    if (cl.help) {
        std::cout << helpText();
        return 0;
    }
    if (cl.version) {
        std::cout << versionText();
        return 0;
    }
    if (std::string m; !sizeOptionsNeedSize(cl, &m)) {
        std::cerr << "stavrex-check: " << m << "\n";
        return kUsageExitCode;
    }
    {
        std::vector<std::pair<std::string, const char*>> names = {
            {cl.dataFolder, "--data-folder"},
            {cl.picturesFolder, "--pictures"},
            {cl.pdfFile == kStandardOutput ? "" : cl.pdfFile, "--pdf"},
            {cl.saveFile, "--save"}};
        for (const std::string& a : cl.arguments) names.emplace_back(a, "");
        for (const auto& [name, option] : names) {
            if (usableFileName(name)) continue;
            std::cerr << "stavrex-check: " << option << (*option ? " " : "") << name
                      << ": the name is not UTF-8 text; rename the file or folder\n";
            return kUsageExitCode;
        }
    }
    // Positional arguments are project files.
    if (!cl.arguments.empty() && !cl.batchFile.empty()) {
        std::cerr << "stavrex-check: " << cl.arguments.front() << ": project files do not go with --batch\n";
        return kUsageExitCode;
    }
    if (cl.arguments.size() > 1) {
        // One column per output file: these options need exactly one column.
        for (const auto& [given, name] :
             {std::pair{!cl.picturesFolder.empty(), "--pictures"}, std::pair{!cl.pdfFile.empty(), "--pdf"},
              std::pair{!cl.saveFile.empty(), "--save"}}) {
            if (given) {
                std::cerr << "stavrex-check: " << name << ": needs a single column, not several project files\n";
                return kUsageExitCode;
            }
        }
    }
    if (cl.jobs > 0 && cl.batchFile.empty()) {
        std::cerr << "stavrex-check: --jobs: only with --batch, which checks many columns\n";
        return kUsageExitCode;
    }
    if (!cl.batchFile.empty() && (!cl.loadCases.empty() || cl.combination >= 0 || cl.psi1Fire)) {
        const std::string name = !cl.loadCases.empty() ? "--load-case " + cl.loadCaseTexts.front()
                                 : cl.combination >= 0 ? "--combination " + cl.combinationText
                                                       : std::string("--psi1-fire");
        std::cerr << "stavrex-check: " << name
                  << ": not with --batch; load cases are not part of a batch table, whose row is one set of "
                     "design loads\n";
        return kUsageExitCode;
    }
    if (!cl.saveFile.empty() && !cl.batchFile.empty()) {
        std::cerr << "stavrex-check: --save: not with --batch, which writes a CSV table\n";
        return kUsageExitCode;
    }
    if (!cl.batchFile.empty()) {
        // A batch writes one CSV table; the outputs of a single column do not combine with it.
        for (const auto& [given, name] :
             {std::pair{cl.json && !cl.jsonl, "--json"}, std::pair{!cl.picturesFolder.empty(), "--pictures"},
              std::pair{!cl.pdfFile.empty(), "--pdf"}}) {
            if (given) {
                std::cerr << "stavrex-check: " << name << ": not with --batch, which writes a CSV table\n";
                return kUsageExitCode;
            }
        }
    }
    // The PDF or the project file on standard output takes the place of the table there.
    if (cl.pdfFile == kStandardOutput && cl.saveFile == kStandardOutput) {
        std::cerr << "stavrex-check: --save -: the report of --pdf - already goes to standard output\n";
        return kUsageExitCode;
    }
    for (const auto& [given, name] : {std::pair{cl.pdfFile == kStandardOutput, "--pdf -: the report"},
                                      std::pair{cl.saveFile == kStandardOutput, "--save -: the project file"}}) {
        if (given && cl.json) {
            std::cerr << "stavrex-check: " << name << " goes to standard output, which then cannot carry "
                      << (cl.jsonl ? "--jsonl" : "--json") << "\n";
            return kUsageExitCode;
        }
    }
    // The pictures are several files: standard output cannot hold them.
    if (cl.picturesFolder == kStandardOutput) {
        std::cerr << "stavrex-check: --pictures -: the pictures are several files and need a folder, not standard "
                     "output (./- names a folder called -)\n";
        return kUsageExitCode;
    }
    // Standard input holds one file.
    if (std::count(cl.arguments.begin(), cl.arguments.end(), std::string(kStandardInput)) > 1) {
        std::cerr << "stavrex-check: -: standard input holds one project file; it is named once\n";
        return kUsageExitCode;
    }
    CheckData data;
    std::string error;
    // A project file brings its own material table and setup, so checking project files
    // needs no material file in the data folder.
    if (!loadCheckData(cl.dataFolder, data, &error) && cl.arguments.empty()) {
        std::cerr << "stavrex-check: " << error << "\n";
        return kNotCheckedExitCode;
    }
    // What the data files fell back on; project files bring their own table and setup.
    if (cl.arguments.empty())
        for (const std::string& w : data.warnings) std::cerr << "stavrex-check: warning: " << terminalText(w) << "\n";
    if (cl.size) return runSizeSearch(data, cl, std::cout, std::cerr);
    const bool batch = !cl.batchFile.empty();
    ownOutput = batch || cl.pdfFile == kStandardOutput || cl.saveFile == kStandardOutput;
    if (batch) return runBatchFile(cl.batchFile, std::cout, std::cerr, data, cl);
    if (!cl.arguments.empty()) return checkProjectFiles(data, cl, std::cout, std::cerr);
    const CheckResult r = checkColumn(data, cl);
    if (r.outcome == CheckOutcome::Usage) {
        std::cerr << "stavrex-check: " << r.message << "\n";
        return kUsageExitCode;
    }
    if (cl.jsonl)
        writeJsonLine(std::cout, [&](std::ostream& o) { writeCheckJson(o, data, r); });
    else if (cl.json)
        writeCheckJson(std::cout, data, r);
    else if (!writesStandardOutput(cl))
        writeCheckText(std::cout, data, r);
    if (r.outcome == CheckOutcome::NotChecked) std::cerr << "stavrex-check: " << r.message << "\n";
    // The first output that fails ends the run with its status.
    return writeColumnOutputs(r, cl, exitCode(r), std::cerr, true);
}

}  // namespace

int stavrex::cli::checkerMain(int argc, char** argv) {
    qInstallMessageHandler(keepQtQuiet);
    bool ownOutput = false;
    const int code = run(argc, argv, ownOutput);
    // Results that did not reach standard output (a full disk, a closed pipe) are no
    // results: say so and do not end with the status of a passed check.
    std::cout.flush();
    if (std::cout || ownOutput) return code;
    std::cerr << "stavrex-check: the results could not be written to standard output\n";
    return std::max(code, stavrex::cli::kFileExitCode);
}
