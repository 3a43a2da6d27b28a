#include "cli/project_checks.h"

#include <QFileInfo>
#include <algorithm>
#include <iostream>
#include <optional>

#include "cli/check_code_set.h"
#include "cli/check_output.h"
#include "cli/drawing_checker.h"
#include "cli/terminal_text.h"
#include "files/project_file.h"
#include "files/text_lines.h"

namespace stavrex::cli {

bool checkProjectFile(const CheckData& data, const CommandLine& cl, const std::string& path, CheckResult& r,
                      std::string* error, std::string* warning) {
    const bool standardInput = path == kStandardInput;
    const QString qpath = standardInput ? QString() : QFileInfo(QString::fromStdString(path)).absoluteFilePath();
    ProjectReadResult read;
    if (standardInput) {
        // As much as a project file may hold; what is cut off at the limit is no project.
        QString why;
        if (const std::optional<std::string> bytes = ReadFileBytes(QStringLiteral("/dev/stdin"), 32LL << 20, &why)) {
            read = DecodeProjectFile(*bytes);
        } else {
            read.error = ProjectReadError::Other;
            read.detail = QStringLiteral("standard input could not be read: ") + why;
        }
    } else {
        read = ReadProjectFile(qpath);
    }
    if (!read.ok()) {
        // The reading message as the window shows it, on one line: the file's name and the reason.
        if (error)
            *error = ProjectReadMessage(read, QString::fromStdString(path), false).replace('\n', ' ').toStdString();
        return false;
    }
    if (warning)
        *warning = ProjectReadWarning(read, QString::fromStdString(path), false).replace('\n', ' ').toStdString();
    checkProjectColumn(data, cl, read.file, standardInput ? std::string("standard input") : qpath.toStdString(), r);
    if (warning) {
        // A project whose code set is not on offer here keeps its values, and says so.
        const std::string notice = projectCodeSetWarning(read.file.codeSet.get());
        if (!notice.empty()) *warning += (warning->empty() ? "" : " ") + notice;
    }
    return true;
}

bool saveCheckedColumn(const CheckResult& r, const std::string& path, std::string* error) {
    ProjectWriteResult w;
    if (path == kStandardOutput) {
        // Made whole first, so that a failure leaves no half file on the output.
        const std::string bytes = EncodeProjectFile(ProjectFromState(r.state), &w.replacedFields);
        std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::cout.flush();
        w.ok = static_cast<bool>(std::cout);
        if (!w.ok) w.error = QStringLiteral("standard output could not be written");
    } else {
        w = WriteProjectFile(r.state, QString::fromStdString(path));
    }
    if (!w.ok) {
        if (error) *error = path + ": " + w.error.toStdString();
        return false;
    }
    if (!w.replacedFields.empty() && error) {
        std::string fields;
        for (const std::string& f : w.replacedFields) fields += (fields.empty() ? "" : ", ") + f;
        *error = path + ": characters that Windows-1252 cannot hold were written as '?' in " + fields;
    }
    return true;
}

int writeColumnOutputs(const CheckResult& r, const CommandLine& cl, int code, std::ostream& err, bool stopAtFailure) {
    if (!cl.picturesFolder.empty() || !cl.pdfFile.empty()) {
        bool stopped = false;
        code = writeDrawnOutputs(r, cl, code, err, stopAtFailure, &stopped);
        if (stopped) return code;
    }
    if (!cl.saveFile.empty()) {
        std::string failed;
        const bool saved = saveCheckedColumn(r, cl.saveFile, &failed);
        if (!failed.empty()) err << "stavrex-check: --save: " << failed << "\n";
        if (!saved) code = std::max(code, kFileExitCode);
    }
    return code;
}

int checkProjectFiles(const CheckData& data, const CommandLine& cl, std::ostream& out, std::ostream& err) {
    // --jsonl: one line per file, no array.
    const bool array = cl.json && !cl.jsonl && cl.arguments.size() > 1;
    int worst = 0;
    bool first = true;
    if (array) out << "[\n";
    // The table and the setup of a checked project come from its file, not from the data folder.
    CheckData shown = data;
    for (const std::string& path : cl.arguments) {
        CheckResult r;
        std::string error, warning;
        if (!checkProjectFile(data, cl, path, r, &error, &warning)) {
            err << "stavrex-check: " << terminalText(error) << "\n";
            worst = std::max(worst, kFileExitCode);
            if (cl.json) {
                // Every file given has its entry, so that the array matches the arguments.
                if (array && !first) out << ",\n";
                if (cl.jsonl)
                    writeJsonLine(out, [&](std::ostream& o) { writeUnreadableJson(o, path, error); });
                else
                    writeUnreadableJson(out, path, error);
                first = false;
            }
            continue;
        }
        if (!warning.empty()) err << "stavrex-check: warning: " << terminalText(warning) << "\n";
        if (r.outcome == CheckOutcome::Usage) {
            if (array) out << "]\n";  // what was printed stays a whole JSON array
            err << "stavrex-check: " << r.message << "\n";
            return std::max(worst, 2);
        }
        shown.materialPath = shown.setupPath = path;
        if (cl.json) {
            if (array && !first) out << ",\n";
            if (cl.jsonl)
                writeJsonLine(out, [&](std::ostream& o) { writeCheckJson(o, shown, r); });
            else
                writeCheckJson(out, shown, r);
        } else if (!writesStandardOutput(cl)) {  // the PDF or the project file takes standard output
            if (!first) out << "\n";
            out << "Project file: " << terminalText(path) << "\n";
            writeCheckText(out, shown, r);
        }
        first = false;
        if (r.outcome == CheckOutcome::NotChecked) err << "stavrex-check: " << path << ": " << r.message << "\n";
        const int code = writeColumnOutputs(r, cl, exitCode(r), err, false);
        worst = std::max(worst, code);
    }
    if (array) out << "]\n";
    return worst;
}

}  // namespace stavrex::cli
