#include "cli/project_checks.h"

#include <QFileInfo>

#include "calc/recalculate.h"
#include "files/project_file.h"

namespace stavrex::cli {

bool checkProjectFile(const CheckData& data, const CommandLine& cl, const std::string& path, CheckResult& r,
                      std::string* error) {
    const QString qpath = QFileInfo(QString::fromStdString(path)).absoluteFilePath();
    const ProjectReadResult read = ReadProjectFile(qpath);
    if (!read.ok()) {
        if (error) {
            // The reading message as the window shows it; what else went wrong, with its reason.
            const QString message = ProjectReadMessage(read.error);
            *error = message.isEmpty() ? path + ": cannot read the file (" + read.detail.toStdString() + ")"
                                       : path + ":" + message.toStdString();
        }
        return false;
    }
    r = CheckResult{};
    DesignState& s = r.state;
    prepareCheckState(data, s);
    ApplyProjectFile(s, read.file);
    s.fileName = qpath.toStdString();
    for (Phase phase : {Phase::Setup, Phase::Project}) {
        for (const OptionValue* v : settingsOf(cl, phase)) {
            if (std::string m = v->spec->apply(s, *v); !m.empty()) {
                r.outcome = CheckOutcome::Usage;
                r.message = m;
                return true;
            }
        }
    }
    r.status = recalculate(s);
    if (!r.status.ok()) {
        r.outcome = CheckOutcome::NotChecked;
        r.message = (r.status.outcome == RecalcOutcome::Refused ? "refused by " : "stopped at ") +
                    RecalcReasonName(r.status.reason);
        return true;
    }
    r.outcome = judgeChecks(s, r.checks);
    return true;
}

bool saveCheckedColumn(const CheckResult& r, const std::string& path, std::string* error) {
    const ProjectWriteResult w = WriteProjectFile(r.state, QString::fromStdString(path));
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

}  // namespace stavrex::cli
