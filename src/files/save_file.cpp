#include "files/save_file.h"

#include "files/save_bytes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace stavrex {
namespace {

// Opens f and writes bytes into its temporary file; false with the reason on failure
// (the temporary file is then discarded).
bool writeTemporary(QSaveFile& f, std::string_view bytes, QString& why) {
    // Unbuffered, so that a short write (a full disk, a size limit) is seen here: a
    // buffered device can lose the failure of its final flush.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        why = f.errorString();
        return false;
    }
    const auto size = static_cast<qint64>(bytes.size());
    if (size > 0 && f.write(bytes.data(), size) != size) {
        why = f.errorString();
        if (why.isEmpty() || why == QLatin1String("Unknown error"))
            why = QStringLiteral("not every byte could be written (is the disk full?)");
        f.cancelWriting();
        f.commit();  // discards the temporary file
        return false;
    }
    return true;
}

QString orDefault(const QString& why) { return why.isEmpty() ? QStringLiteral("the file could not be written") : why; }

}  // namespace

std::optional<QString> UnsafeLinkReason(const QString& path) {
    const std::optional<std::string> text =
        UnsafeLinkText(QFile::encodeName(QFileInfo(path).absoluteFilePath()).toStdString());
    if (!text) return std::nullopt;
    return QFile::decodeName(QByteArray::fromStdString(*text));
}

std::optional<QString> NotARegularFileReason(const QString& path) {
    const std::optional<std::string> text = NotARegularFileText(
        QFile::encodeName(path).toStdString(), QFile::encodeName(QFileInfo(path).absoluteFilePath()).toStdString());
    if (!text) return std::nullopt;
    return QFile::decodeName(QByteArray::fromStdString(*text));
}

bool SaveWholeFile(const QString& path, std::string_view bytes, QString* errorOut) {
    auto fail = [&](const QString& why) {
        if (errorOut) *errorOut = orDefault(why);
        return false;
    };
    if (const std::optional<QString> refusal = NotARegularFileReason(path)) return fail(*refusal);
    QSaveFile f(path);
    QString why;
    if (!writeTemporary(f, bytes, why)) return fail(why);
    if (!f.commit()) return fail(f.errorString());
    return true;
}

bool SaveWholeFiles(const std::vector<std::pair<QString, std::string>>& files, QString* errorOut) {
    auto fail = [&](const QString& path, const QString& why) {
        if (errorOut) *errorOut = QStringLiteral("%1: %2").arg(path, orDefault(why));
        return false;
    };
    for (const auto& [path, bytes] : files)
        if (const std::optional<QString> refusal = NotARegularFileReason(path)) return fail(path, *refusal);
    // Every temporary file complete before any old file is touched; the ones already
    // written are discarded (by QSaveFile's destructor) when a later one fails.
    std::vector<std::unique_ptr<QSaveFile>> open;
    open.reserve(files.size());
    for (const auto& [path, bytes] : files) {
        open.push_back(std::make_unique<QSaveFile>(path));
        QString why;
        if (!writeTemporary(*open.back(), bytes, why)) return fail(path, why);
    }
    // Only renames are left, which need no room on the disk.
    for (std::size_t i = 0; i < open.size(); ++i)
        if (!open[i]->commit()) return fail(files[i].first, open[i]->errorString());
    return true;
}

}  // namespace stavrex
