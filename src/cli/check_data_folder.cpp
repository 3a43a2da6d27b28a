// Where stavrex-check finds its data files: the folder given, or the program's data
// folder with the shipped files as fallback (QtCore).
#include <QDir>
#include <QFileInfo>

#include "cli/check_code_set.h"
#include "cli/check_column.h"
#include "files/code_set_folder.h"
#include "files/action_factors_file.h"
#include "files/folders.h"
#include "files/material_file.h"
#include "files/setup_file.h"

namespace stavrex::cli {
namespace {

QString withSlash(QString folder) {
    if (!folder.isEmpty() && !folder.endsWith('/')) folder += '/';
    return folder;
}

}  // namespace

CheckDataFiles checkDataFiles(const std::string& dataFolder) {
    CheckDataFiles files;
    QString materialPath;
    QString setupPath;
    QString actionsPath;
    const QString setupName = QString::fromLatin1(kSetupFileName);
    if (!dataFolder.empty()) {
        const QString folder = withSlash(QDir(QString::fromStdString(dataFolder)).absolutePath());
        files.searched = {folder.toStdString()};
        materialPath = folder + QString::fromLatin1(kMaterialFileName);
        setupPath = folder + setupName;
        actionsPath = folder + QString::fromLatin1(kActionFactorsFileName);
        Folders sets = ResolveFolders();
        sets.dataFolder = folder;
        setCodeSetCatalogue(ListCodeSets(sets));
    } else {
        const Folders folders = ResolveFolders();
        setCodeSetCatalogue(ListCodeSets(folders));
        const MaterialFileLocation loc = FindMaterialFile(folders);
        for (const QString& f : loc.searched) files.searched.push_back(f.toStdString());
        materialPath = loc.path;
        setupPath = QFileInfo(folders.dataFolder + setupName).isFile() ? folders.dataFolder + setupName
                                                                       : folders.shareFolder + setupName;
        actionsPath = ActionFactorsFilePath(folders);
    }

    files.material = materialPath.toStdString();
    files.setup = setupPath.toStdString();
    files.actions = actionsPath.toStdString();
    return files;
}

bool loadCheckData(const std::string& dataFolder, CheckData& data, std::string* error) {
    return loadCheckFiles(checkDataFiles(dataFolder), data, error);
}

}  // namespace stavrex::cli
