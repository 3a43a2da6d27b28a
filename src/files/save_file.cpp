#include "files/save_file.h"

#include <QFile>
#include <QFileInfo>
#include <string>
#include <vector>

#include "files/save_bytes.h"

// The saves of the program: those of files/save_bytes.h, with the file names and the
// reasons as Qt's texts.
namespace stavrex {
namespace {

std::string nameOf(const QString& path) { return QFile::encodeName(path).toStdString(); }
std::string absoluteNameOf(const QString& path) { return nameOf(QFileInfo(path).absoluteFilePath()); }
QString textOf(const std::string& t) { return QFile::decodeName(QByteArray::fromStdString(t)); }

}  // namespace

std::optional<QString> UnsafeLinkReason(const QString& path) {
    const std::optional<std::string> why = UnsafeLinkText(absoluteNameOf(path));
    if (!why) return std::nullopt;
    return textOf(*why);
}

std::optional<QString> NotARegularFileReason(const QString& path) {
    const std::optional<std::string> why = NotARegularFileText(nameOf(path), absoluteNameOf(path));
    if (!why) return std::nullopt;
    return textOf(*why);
}

bool SaveWholeFile(const QString& path, std::string_view bytes, QString* errorOut) {
    std::string why;
    if (SaveFilesBytes({SaveBytes{nameOf(path), absoluteNameOf(path), bytes}}, nullptr, &why)) return true;
    if (errorOut) *errorOut = textOf(why);
    return false;
}

bool SaveWholeFiles(const std::vector<std::pair<QString, std::string>>& files, QString* errorOut) {
    std::vector<SaveBytes> saves;
    saves.reserve(files.size());
    for (const auto& [path, bytes] : files) saves.push_back(SaveBytes{nameOf(path), absoluteNameOf(path), bytes});
    std::size_t failed = 0;
    std::string why;
    if (SaveFilesBytes(saves, &failed, &why)) return true;
    if (errorOut) *errorOut = QStringLiteral("%1: %2").arg(files[failed].first, textOf(why));
    return false;
}

}  // namespace stavrex
