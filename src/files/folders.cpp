#include "files/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "files/action_factors_file.h"
#include "files/material_file.h"
#include "files/section_file.h"
#include "files/setup_file.h"

namespace stavrex {
namespace {

QString withSlash(QString folder) {
    if (!folder.endsWith('/')) folder += '/';
    return folder;
}

}  // namespace

QString ExecutableFolder() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    // No application object (the command-line checker may run without one).
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!exe.isEmpty()) return QFileInfo(exe).absolutePath();
    return QDir::currentPath();
}

Folders ResolveFolders() {
    Folders f;
    f.appFolder = ExecutableFolder();
    // The programs are in <prefix>/bin, and the checker's drawing half in <prefix>/libexec/stavrex.
    const bool libexec = f.appFolder.endsWith(QStringLiteral("/libexec/stavrex"));
    f.shareFolder = withSlash(
        QDir::cleanPath(f.appFolder + (libexec ? QStringLiteral("/../..") : QStringLiteral("/..")) + "/share/stavrex"));
    f.helpFolder = f.shareFolder;
    QString data;
    if (!QCoreApplication::applicationName().isEmpty())
        data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (data.isEmpty())
        data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Stavrex");
    f.dataFolder = withSlash(QDir::cleanPath(data));
    return f;
}

QStringList ShippedDataFiles() {
    return {QString::fromLatin1(kMaterialFileName), QString::fromLatin1(kSetupFileName),
            QString::fromLatin1(kSectionFileName), QString::fromLatin1(kActionFactorsFileName)};
}

QStringList SeedDataFolder(const Folders& folders, QString* errorOut) {
    QStringList copied;
    QStringList missing;
    for (const QString& name : ShippedDataFiles())
        if (!QFileInfo::exists(folders.dataFolder + name)) missing << name;
    if (missing.isEmpty()) return copied;
    if (!QDir().mkpath(folders.dataFolder)) {
        if (errorOut) *errorOut = QStringLiteral("cannot create the folder %1").arg(folders.dataFolder);
        return copied;
    }
    for (const QString& name : missing) {
        const QString from = folders.shareFolder + name;
        const QString to = folders.dataFolder + name;
        if (!QFileInfo::exists(from)) continue;
        QFile src(from);
        if (src.copy(to)) {
            // Keep the copy writable whatever the shipped file's permissions are.
            QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
            copied << name;
        } else if (errorOut) {
            *errorOut = QStringLiteral("cannot copy %1 to %2: %3").arg(from, to, src.errorString());
        }
    }
    return copied;
}

MaterialFileLocation FindMaterialFile(const Folders& folders) {
    MaterialFileLocation loc;
    const QString name = QString::fromLatin1(kMaterialFileName);
    for (const QString& folder : {folders.dataFolder, folders.shareFolder}) {
        if (folder.isEmpty() || loc.searched.contains(folder)) continue;
        loc.searched << folder;
        if (QFileInfo(folder + name).isFile()) {
            loc.path = folder + name;
            break;
        }
    }
    return loc;
}

}  // namespace stavrex
