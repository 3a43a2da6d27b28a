// stavrex-check --size on the command line: the section table of the data folders
// (QtCore) and the run of the search.
#include <QDir>
#include <QStringList>
#include <ostream>

#include "cli/check_output.h"
#include "cli/check_sizing.h"
#include "cli/project_checks.h"
#include "files/folders.h"
#include "files/section_file.h"

namespace stavrex::cli {
namespace {

QString withSlash(QString folder) {
    if (!folder.isEmpty() && !folder.endsWith('/')) folder += '/';
    return folder;
}

bool refusedWithSize(const CommandLine& cl, std::ostream& err) {
    for (const auto& [given, name] :
         {std::pair{!cl.batchFile.empty(), "--batch"}, std::pair{!cl.picturesFolder.empty(), "--pictures"},
          std::pair{!cl.pdfFile.empty(), "--pdf"}, std::pair{!cl.saveFile.empty(), "--save"}}) {
        if (given) {
            err << "stavrex-check: " << name << ": not with --size, which prints a list of sections\n";
            return true;
        }
    }
    if (cl.arguments.size() > 1) {
        err << "stavrex-check: --size: searches for one column, not several project files\n";
        return true;
    }
    return false;
}

}  // namespace

bool loadSectionTable(const std::string& dataFolder, std::vector<SectionSize>& sizes, std::string* path,
                      std::vector<std::string>* warnings, std::string* error) {
    const Folders folders = ResolveFolders();
    QStringList look;
    if (!dataFolder.empty())
        look << withSlash(QDir(QString::fromStdString(dataFolder)).absolutePath());
    else
        look << folders.dataFolder;
    look << folders.shareFolder;
    std::vector<std::string> folderNames;
    for (const QString& l : look) folderNames.push_back(l.toStdString());
    return loadSectionTableFrom(folderNames, sizes, path, warnings, error);
}

int runSizeSearch(const CheckData& data, const CommandLine& cl, std::ostream& out, std::ostream& err) {
    if (refusedWithSize(cl, err)) return 2;
    CheckResult r;
    CheckData shown = data;
    if (cl.arguments.size() == 1) {
        std::string error;
        if (!checkProjectFile(data, cl, cl.arguments.front(), r, &error)) {
            err << "stavrex-check: " << error << "\n";
            return kFileExitCode;
        }
        shown.materialPath = shown.setupPath = cl.arguments.front();
    } else {
        r = checkColumn(data, cl);
    }
    if (r.outcome == CheckOutcome::Usage) {
        err << "stavrex-check: " << r.message << "\n";
        return 2;
    }
    SizingRun run;
    if (std::string m = sizingMaterials(r.state, cl.sizeMaterials, run.materials); !m.empty()) {
        err << "stavrex-check: " << m << "\n";
        return 2;
    }
    std::vector<SectionSize> sizes;
    std::vector<std::string> warnings;
    std::string error;
    if (!loadSectionTable(cl.dataFolder, sizes, &run.sectionsPath, &warnings, &error)) {
        err << "stavrex-check: " << error << "\n";
        return 3;
    }
    for (const std::string& w : warnings) err << "stavrex-check: warning: " << w << "\n";
    // The column as given stays as it was checked; the search works on a copy.
    DesignState work = r.state;
    run.result = findSections(work, sizes, run.materials, cl.sizeCount, checkAsEntered);
    if (cl.jsonl)
        writeJsonLine(out, [&](std::ostream& o) { writeCheckJson(o, shown, r, sizingJsonKeys(r, run)); });
    else if (cl.json)
        writeCheckJson(out, shown, r, sizingJsonKeys(r, run));
    else
        writeSizingText(out, r, run);
    const int code = sizingExitCode(run);
    if (code == 3) err << "stavrex-check: --size: no section of the table could be checked\n";
    return code;
}

}  // namespace stavrex::cli
