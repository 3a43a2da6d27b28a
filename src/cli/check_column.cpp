#include "cli/check_column.h"

#include "calc/fire.h"
#include "calc/load_cases.h"
#include "calc/recalculate.h"
#include "calc/verdict.h"
#include "cli/check_code_set.h"
#include "files/action_factors_file.h"
#include "files/material_file.h"
#include "files/project_record.h"
#include "files/setup_file.h"
#include "files/text_lines.h"

namespace stavrex::cli {

bool loadCheckFiles(const CheckDataFiles& files, CheckData& data, std::string* error) {
    data.searched = files.searched;
    DesignState scratch;
    std::vector<SetupFallback> fallbacks;
    data.warnings.clear();
    std::optional<std::string> setupBytes;
    if (IsRegularFile(files.setup)) setupBytes = ReadPathBytes(files.setup, 1 << 20);
    if (setupBytes) {
        const std::string_view bytes = *setupBytes;
        ReadSetupBytes(scratch.setupRec, &bytes, &fallbacks);
        data.setupPath = files.setup;
        for (const SetupFallback& f : fallbacks)
            data.warnings.push_back(data.setupPath + ": " + SetupFallbackText(f, false));
    } else {
        // No setup file: the reader's fallbacks (shipped factors, English) are in force.
        scratch.setupRec = SetupRecord{};
        ReadSetupText(scratch.setupRec, {});
        data.setupPath.clear();
    }
    // The second setup file (factors on actions); without one the shipped values are in force.
    std::vector<ActionFactorsFallback> actionFallbacks;
    std::optional<std::string> actionsBytes;
    if (IsRegularFile(files.actions)) actionsBytes = ReadPathBytes(files.actions, 1 << 20);
    if (actionsBytes) {
        scratch.setupRec.actions = ReadActionFactorsText(*actionsBytes, &actionFallbacks);
        for (const ActionFactorsFallback& f : actionFallbacks)
            data.warnings.push_back(files.actions + ": " + ActionFactorsFallbackText(f, false));
    } else {
        scratch.setupRec.actions = ActionFactors{};
    }
    data.setup = scratch.setupRec;

    MaterialReadNotes notes;
    std::optional<std::string> materialBytes;
    if (!files.material.empty() && IsRegularFile(files.material)) materialBytes = ReadPathBytes(files.material);
    if (materialBytes) ReadMaterialText(scratch, *materialBytes, &notes);
    if (!materialBytes) {
        if (error) {
            std::string where;
            for (const std::string& f : data.searched) where += (where.empty() ? "" : ", ") + f;
            *error = std::string("cannot read the material file ") + kMaterialFileName + " (looked in " + where + ")";
        }
        return false;
    }
    const std::string& file = files.material;
    for (const auto& [line, fields] : notes.shortRows)
        data.warnings.push_back(file + " line " + std::to_string(line) + ": " + std::to_string(fields) +
                                (fields == 1 ? " field" : " fields") +
                                ", a material row needs 12; the row was skipped");
    if (notes.rowsBeyondTable > 0)
        data.warnings.push_back(file + ": " + std::to_string(notes.rowsBeyondTable) +
                                " standard rows beyond the 101 that the table holds were ignored");
    // An empty, binary, UTF-16 or header-only file: said as the window says it.
    if (scratch.matLast < 0) {
        if (error) *error = "the material file " + file + " holds no material that can be read";
        return false;
    }
    if (scratch.matLast < 3)
        data.warnings.push_back(
            file + ": " + std::to_string(scratch.matLast + 1) + (scratch.matLast == 0 ? " material" : " materials") +
            ", fewer than the four of the default project; its column, top and base take the last, " +
            scratch.materials[static_cast<std::size_t>(scratch.matLast)].Id);
    data.materialPath = files.material;
    data.materials = scratch.materials;
    data.matLast = scratch.matLast;
    return true;
}

void prepareCheckState(const CheckData& data, DesignState& s) {
    // As start-up does it: materials, setup, then (by the caller) the default project.
    s.materials = data.materials;
    s.matLast = data.matLast;
    s.setupRec = data.setup;
    ApplySetup(s);
    s.titlePrefix = "Stavrex: ";
    s.loadingFlag = kTrue;
}

void listChecks(const DesignState& s, std::vector<CheckLine>& out) {
    out.clear();
    // The fire checks of EN 1995-1-2 join them ("6.23 fire" ...); burnt through, each fails.
    static const FireResults fireOff{};
    const FireResults& fire = s.fire.fireOn != kFalse ? s.fireResults : fireOff;
    forEachCheck(s, fire, CheckScope::All, [&out](const CheckRow& row, const CheckValues& v) {
        out.push_back(CheckLine{&row, row.name, v.Uf, UtilisationOk(v.Uf), v});
    });
}

void startRowFromDefaults(DesignState& s, const DesignState& defaults, bool& textsOfDefaults) {
    if (textsOfDefaults) {
        static_cast<DesignValues&>(s) = defaults;
        static_cast<DesignResults&>(s) = defaults;
        static_cast<DesignOutcome&>(s) = defaults;
    } else {
        s = defaults;
        textsOfDefaults = true;
    }
}

bool applySettings(const CommandLine& cl, Phase phase, CheckResult& r) {
    for (const OptionValue* v : settingsOf(cl, phase)) {
        if (std::string m = v->option->apply(r.state, *v); !m.empty()) {
            r.outcome = CheckOutcome::Usage;
            r.message = m;
            return false;
        }
    }
    return true;
}

std::string notCheckedMessage(const RecalcStatus& status) {
    return (status.outcome == RecalcOutcome::Refused ? "refused by " : "stopped at ") + RecalcReasonName(status.reason);
}

void recalculateAndJudge(CheckResult& r) {
    r.status = recalculate(r.state);
    r.verdict = columnVerdict(r.state);
    if (!r.status.ok()) {
        r.outcome = CheckOutcome::NotChecked;
        r.message = notCheckedMessage(r.status);
        return;
    }
    listChecks(r.state, r.checks);
    switch (r.verdict.verdict) {
    case Verdict::Ok: r.outcome = CheckOutcome::Ok; break;
    case Verdict::NotOk: r.outcome = CheckOutcome::NotOk; break;
    case Verdict::NotChecked:
    case Verdict::Refused:
        r.outcome = CheckOutcome::NotChecked;
        r.message = verdictReasonText(r.verdict, false);
        break;
    }
}

std::string fireNotCheckedMessage(const FireStatus& status) {
    return std::string("fire design not checked: ") + FireReasonText(status.reason, false);
}

bool isFireOption(std::string_view name) {
    return name == "--fire-exposed-b" || name == "--fire-exposed-h" || name == "--beta-n" || name == "--eta-fi" ||
           name == "--gamma-fire" || name == "--fire-length-factor" || name == "--N-fi" || name == "--My-fi" ||
           name == "--Mz-fi" || name == "--fire-load-centred";
}

bool fireOptionsNeedFire(const CommandLine& cl, CheckResult& r) {
    if (r.state.fire.fireOn != kFalse) return true;
    for (const OptionValue& v : cl.settings) {
        if (!isFireOption(v.option->name)) continue;
        r.outcome = CheckOutcome::Usage;
        r.message = std::string(v.option->name) + " " + v.text +
                    ": fire design is off; switch it on with --fire MINUTES (or check a project with fire design on)";
        return false;
    }
    return true;
}

bool applyLoadCaseOptions(const CommandLine& cl, CheckResult& r) {
    DesignState& s = r.state;
    auto refuse = [&r](std::string message) {
        r.outcome = CheckOutcome::Usage;
        r.message = std::move(message);
        return false;
    };
    if (!cl.loadCases.empty()) {
        // Those given replace the rows of a project file.
        SetUseLoadCases(s, true);
        LoadCaseInputs& lc = s.loadCases;
        lc.count = static_cast<int16_t>(cl.loadCases.size());
        for (std::size_t i = 0; i < cl.loadCases.size(); ++i) {
            lc.rows[i] = cl.loadCases[i];
            if (i < cl.loadCaseTexts.size()) takeCodeSetKindFactors(s, cl.loadCaseTexts[i], lc.rows[i]);
        }
    }
    const bool used = s.loadCases.useLoadCases != kFalse;
    if (cl.combination >= 0) {
        if (!used) return refuse("--combination " + cl.combinationText + ": only with load cases (--load-case)");
        s.loadCases.factors.rule = static_cast<CombinationRule>(cl.combination);
    }
    if (cl.psi1Fire) {
        if (!used) return refuse("--psi1-fire: only with load cases (--load-case)");
        if (s.fire.fireOn == kFalse) return refuse("--psi1-fire: fire design is off; switch it on with --fire MINUTES");
        s.loadCases.psi1Fire = kTrue;
    }
    if (!used) return true;
    // With load cases the combinations give the design loads, and the accidental ones the
    // loads in fire: an option that sets them would change nothing.
    for (const OptionValue& v : cl.settings) {
        const std::string_view name = v.option->name;
        if (name == "--N" || name == "--My" || name == "--Mz" || name == "--Vy" || name == "--Vz" ||
            name == "--load-duration")
            return refuse(std::string(name) + " " + v.text +
                          ": with load cases the design loads and their class come from the combinations");
        if (name == "--eta-fi" || name == "--N-fi" || name == "--My-fi" || name == "--Mz-fi")
            return refuse(std::string(name) + " " + v.text +
                          ": with load cases the loads in fire come from the accidental combinations "
                          "(EN 1990 6.11b)");
    }
    return true;
}

CheckResult checkColumn(const CheckData& data, const CommandLine& cl) {
    CheckResult r;
    prepareCheckState(data, r.state);
    if (!applySettings(cl, Phase::Setup, r)) return r;
    SetDefaultProjectState(r.state);
    if (!applySettings(cl, Phase::Project, r) || !fireOptionsNeedFire(cl, r) || !applyLoadCaseOptions(cl, r)) return r;
    recalculateAndJudge(r);
    return r;
}

void checkProjectColumn(const CheckData& data, const CommandLine& cl, const ProjectFile& file,
                        const std::string& fileName, CheckResult& r) {
    r = CheckResult{};
    DesignState& s = r.state;
    prepareCheckState(data, s);
    ApplyProjectFile(s, file);
    s.fileName = fileName;
    if (applySettings(cl, Phase::Setup, r) && applySettings(cl, Phase::Project, r) && fireOptionsNeedFire(cl, r) &&
        applyLoadCaseOptions(cl, r))
        recalculateAndJudge(r);
}

int exitCode(const CheckResult& r) {
    switch (r.outcome) {
    case CheckOutcome::Ok: return 0;
    case CheckOutcome::NotOk: return 1;
    case CheckOutcome::Usage: return 2;
    case CheckOutcome::NotChecked: return 3;
    }
    return 3;
}

}  // namespace stavrex::cli
