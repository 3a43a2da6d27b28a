#include "files/save_file.h"

#include <QSaveFile>

namespace stavrex {

bool SaveWholeFile(const QString& path, std::string_view bytes, QString* errorOut) {
    auto fail = [&](const QString& why) {
        if (errorOut) *errorOut = why.isEmpty() ? QStringLiteral("the file could not be written") : why;
        return false;
    };
    QSaveFile f(path);
    // Unbuffered, so that a short write (a full disk, a size limit) is seen here: a
    // buffered device can lose the failure of its final flush.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return fail(f.errorString());
    const auto size = static_cast<qint64>(bytes.size());
    if (size > 0 && f.write(bytes.data(), size) != size) {
        const QString why = f.errorString();
        f.cancelWriting();
        f.commit();  // discards the temporary file
        return fail(why.isEmpty() || why == QLatin1String("Unknown error")
                        ? QStringLiteral("not every byte could be written (is the disk full?)")
                        : why);
    }
    if (!f.commit()) return fail(f.errorString());
    return true;
}

}  // namespace stavrex
