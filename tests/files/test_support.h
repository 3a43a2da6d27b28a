#pragma once
// Small helpers shared by the tests of the files module.
#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "files/project_file.h"

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace stavrex::test {

inline void writeBytes(const QString& path, const std::string& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write " + path.toStdString());
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

inline std::string readBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray b = f.readAll();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

// The shipped data as copied into the build tree.
inline QString shippedFile(const char* name) {
    const char* share = std::getenv("STAVREX_BUILD_SHARE");
    return QString::fromUtf8(share ? share : ".") + "/" + QString::fromLatin1(name);
}

inline QString fixture(const char* relative) {
    const char* dir = std::getenv("STAVREX_FIXTURES");
    return QString::fromUtf8(dir ? dir : ".") + "/" + QString::fromLatin1(relative);
}

// The bytes of the hand-made project file tests/fixtures/files/small.stvx, and the file
// as the reader gives it (a failure to read it fails the test).
inline std::string smallProjectBytes() { return readBytes(fixture("files/small.stvx")); }
inline ProjectFile smallProjectFile() {
    const ProjectReadResult r = DecodeProjectFile(smallProjectBytes());
    EXPECT_TRUE(r.ok()) << r.detail.toStdString();
    return r.file;
}

}  // namespace stavrex::test
