// The readers and writers of the data files on disk, through QtCore; what they read and
// write is the byte-level work of each file's own source, which needs no Qt.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "files/action_factors_file.h"
#include "files/folders.h"
#include "files/material_file.h"
#include "files/project_file.h"
#include "files/save_file.h"
#include "files/section_file.h"
#include "files/setup_file.h"
#include "files/text_lines.h"

namespace stavrex {

std::optional<std::string> ReadFileBytes(const QString& path, long long maxBytes, QString* errorOut) {
    QFile f(path);
    auto fail = [&]() -> std::optional<std::string> {
        if (errorOut) *errorOut = f.errorString();
        return std::nullopt;
    };
    if (!f.open(QIODevice::ReadOnly)) return fail();
    // Only as many bytes as the file holds are asked for.
    const qint64 size = f.size();
    QByteArray bytes = f.read(size > 0 ? std::min<qint64>(size, maxBytes) : maxBytes);
    if (f.error() != QFileDevice::NoError) return fail();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool ReadMaterialFile(DesignState& s, const QString& path, MaterialReadNotes* notes) {
    const std::optional<std::string> bytes = ReadFileBytes(path);
    if (!bytes) {
        ReadMaterialText(s, {});  // an empty table
        return false;
    }
    ReadMaterialText(s, *bytes, notes);
    return true;
}

bool ReadSetupFile(DesignState& s, const QString& path, std::vector<SetupFallback>* fallbacks) {
    const std::optional<std::string> bytes = ReadFileBytes(path, 1 << 20);
    const std::string_view read = bytes ? std::string_view(*bytes) : std::string_view();
    ReadSetupBytes(s.setupRec, bytes ? &read : nullptr, fallbacks);
    return bytes.has_value();
}

bool WriteSetupFile(const DesignState& s, const QString& path, char decimalSeparator, QString* errorOut) {
    return SaveWholeFile(path, SetupFileBytes(s.setupRec, decimalSeparator), errorOut);
}

bool ReadActionFactorsFile(DesignState& s, const QString& path, std::vector<ActionFactorsFallback>* fallbacks) {
    const std::optional<std::string> bytes = ReadFileBytes(path, 1 << 20);
    if (!bytes) {
        s.setupRec.actions = ActionFactors{};
        return false;
    }
    s.setupRec.actions = ReadActionFactorsText(*bytes, fallbacks);
    return true;
}

QString ActionFactorsFilePath(const Folders& folders) {
    const QString name = QString::fromLatin1(kActionFactorsFileName);
    if (QFileInfo(folders.dataFolder + name).isFile()) return folders.dataFolder + name;
    return folders.shareFolder + name;
}

bool WriteActionFactorsFile(const ActionFactors& f, const QString& path, char sep, QString* errorOut) {
    return SaveWholeFile(path, ActionFactorsFileBytes(f, sep), errorOut);
}

bool ReadSectionFile(const QString& path, SectionTable& table, std::string* error) {
    return ReadSectionPath(QFile::encodeName(path).toStdString(), table, error);
}

QString FindSectionFile(const QStringList& folders) {
    for (const QString& folder : folders) {
        const QString path = folder + QString::fromLatin1(kSectionFileName);
        if (!folder.isEmpty() && QFileInfo(path).isFile()) return path;
    }
    return {};
}

ProjectReadResult DecodeProjectFile(std::string_view bytes) {
    ProjectBytesResult read = DecodeProjectBytes(bytes);
    ProjectReadResult result;
    result.error = read.error;
    result.detail = QString::fromStdString(read.detail);
    result.warning = QString::fromStdString(read.warning);
    result.detailNorwegian = QString::fromStdString(read.detailNorwegian);
    result.warningNorwegian = QString::fromStdString(read.warningNorwegian);
    result.file = std::move(read.file);
    return result;
}

ProjectReadResult ReadProjectFile(const QString& path) {
    ProjectReadResult result;
    const QFileInfo info(path);
    if (!info.exists()) {
        result.error = info.absoluteDir().exists() ? ProjectReadError::NotFound : ProjectReadError::PathNotFound;
        result.detail = path;
        return result;
    }
    if (info.isDir()) {
        result.error = ProjectReadError::Other;
        result.detail = QStringLiteral("it is a folder, not a file");
        return result;
    }
    const std::optional<std::string> bytes = ReadFileBytes(path, kMaxProjectBytes, &result.detail);
    if (!bytes) {
        result.error = ProjectReadError::Other;
        return result;
    }
    return DecodeProjectFile(*bytes);
}

ProjectWriteResult WriteProjectFile(const DesignState& s, const QString& path) {
    ProjectWriteResult result;
    const std::string bytes = EncodeProjectFile(ProjectFromState(s), &result.replacedFields);
    result.ok = SaveWholeFile(path, bytes, &result.error);
    return result;
}

QString ProjectReadMessage(const ProjectReadResult& r, const QString& path, bool norwegian) {
    return QString::fromStdString(ProjectReadMessageText(
        r.error, r.detail.toStdString(), r.detailNorwegian.toStdString(), path.toStdString(), norwegian));
}

QString ProjectReadWarning(const ProjectReadResult& r, const QString& path, bool norwegian) {
    return QString::fromStdString(ProjectReadWarningText(r.warning.toStdString(), r.warningNorwegian.toStdString(),
                                                         path.toStdString(), norwegian));
}

}  // namespace stavrex
