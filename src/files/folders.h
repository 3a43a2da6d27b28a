#pragma once
// Where the program's files are on Linux.
//   appFolder    the folder of the executable
//   shareFolder  the shipped data and manuals: <appFolder>/../share/stavrex, which holds
//                in the build tree and in an installed prefix alike (so a prefix can move);
//                <appFolder>/../../share/stavrex for a program in <prefix>/libexec/stavrex
//   helpFolder   the folder of the manuals: the shipped share folder
//   dataFolder   the per-user data folder (QStandardPaths::AppDataLocation, normally
//                ~/.local/share/Stavrex): the material and setup files are read from here,
//                and the setup file is written here
// Every folder is kept with a trailing '/'. Tests build a Folders of their own.
#include <QString>
#include <QStringList>

namespace stavrex {

struct Folders {
    QString appFolder;
    QString shareFolder;
    QString helpFolder;
    QString dataFolder;
};

// The folders as they are for this process, computed at call time (the data folder
// follows the application and organisation names set on QCoreApplication; without
// an application name it is "Stavrex" under the generic data folder).
Folders ResolveFolders();

// The folder of the running executable, without a trailing separator.
QString ExecutableFolder();

// Copies every shipped data file that is missing in dataFolder from shareFolder,
// creating dataFolder when needed. Files already there are never touched. Returns
// the names of the files copied; *errorOut receives a reason when one could not be.
QStringList SeedDataFolder(const Folders& folders, QString* errorOut = nullptr);

// The material file to read: dataFolder first, else the shipped one. path is empty
// when neither exists; searched lists the folders looked in, in that order.
struct MaterialFileLocation {
    QString path;
    QStringList searched;
};
MaterialFileLocation FindMaterialFile(const Folders& folders);

// The names of the data files that ship.
QStringList ShippedDataFiles();

}  // namespace stavrex
