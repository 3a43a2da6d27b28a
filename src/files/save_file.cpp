#include "files/save_file.h"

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

QString kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return QStringLiteral("a folder");
    if (S_ISCHR(mode)) return QStringLiteral("a character device");
    if (S_ISBLK(mode)) return QStringLiteral("a block device");
    if (S_ISFIFO(mode)) return QStringLiteral("a FIFO (named pipe)");
    if (S_ISSOCK(mode)) return QStringLiteral("a socket");
    return QStringLiteral("not a regular file");
}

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
    std::string resolved;  // a real folder: no link in it
    std::vector<std::string> todo;
    auto push = [&todo](const std::string& p) {
        // The components of p, in front of the ones still to walk.
        std::vector<std::string> parts;
        std::size_t start = 0;
        while (start <= p.size()) {
            const std::size_t end = std::min(p.find('/', start), p.size());
            if (end > start) parts.emplace_back(p.substr(start, end - start));
            start = end + 1;
        }
        todo.insert(todo.end(), parts.rbegin(), parts.rend());
    };
    const std::string absolute = QFile::encodeName(QFileInfo(path).absoluteFilePath()).toStdString();
    push(absolute);
    int links = 0;
    while (!todo.empty()) {
        const std::string part = todo.back();
        todo.pop_back();
        if (part == ".") continue;
        if (part == "..") {
            const std::size_t slash = resolved.rfind('/');
            resolved.erase(slash == std::string::npos ? 0 : slash);
            continue;
        }
        const std::string candidate = resolved + "/" + part;
        struct stat link {};
        if (::lstat(candidate.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
            resolved = candidate;
            continue;
        }
        struct stat folder {};
        const std::string parent = resolved.empty() ? std::string("/") : resolved;
        if (::stat(parent.c_str(), &folder) == 0 && (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH) &&
            link.st_uid != ::geteuid() && link.st_uid != folder.st_uid)
            return QStringLiteral(
                       "it goes through the symbolic link %1, which another user owns in the shared folder %2; "
                       "the link was not followed and nothing was written")
                .arg(QFile::decodeName(candidate.c_str()), QFile::decodeName(parent.c_str()));
        if (++links > 40) return std::nullopt;  // a loop: the write itself fails
        std::string target(static_cast<std::size_t>(link.st_size > 0 ? link.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(candidate.c_str(), target.data(), target.size());
        if (n < 0) return std::nullopt;
        target.resize(static_cast<std::size_t>(n));
        if (!target.empty() && target.front() == '/') resolved.clear();
        push(target);
    }
    return std::nullopt;
}

std::optional<QString> NotARegularFileReason(const QString& path) {
    if (std::optional<QString> unsafe = UnsafeLinkReason(path)) return unsafe;
    struct stat st {};
    // stat follows symbolic links: a link to a regular file is saved through (the new
    // file replaces the link's target), a link to a device is refused like the device.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    if (S_ISREG(st.st_mode)) return std::nullopt;
    return QStringLiteral("it is %1, not a regular file, and was left untouched").arg(kindOf(st.st_mode));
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
