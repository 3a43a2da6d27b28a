// What the checker's options accept and --save writes is read back to the same state: the
// seed corpus of the round-trip fuzz target through its entry, and the inputs that once
// were saved and could not be opened again.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <string>

#include "roundtrip_entry.h"

namespace stavrex {
namespace {

const cli::CheckData& shippedData() {
    static const cli::CheckData data = [] {
        cli::CheckData d;
        std::string error;
        EXPECT_TRUE(cli::loadCheckData(qEnvironmentVariable("STAVREX_SOURCE_DIR").toStdString() + "/data", d, &error))
            << error;
        return d;
    }();
    return data;
}

bool roundTrip(const std::string& bytes) {
    return fuzz::RoundTripEntry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), shippedData());
}

TEST(RoundTrip, TheFuzzCorpusIsAcceptedAndReadBack) {
    const QDir dir(qEnvironmentVariable("STAVREX_SOURCE_DIR") + "/fuzz/corpus/roundtrip");
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    EXPECT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(roundTrip(bytes.toStdString())) << name.toStdString();
    }
}

// Names that --load-case took and the file then refused (the entry aborts on a file it
// cannot read back): now refused by the option, or taken as the kind's code.
TEST(RoundTrip, LoadCaseNamesTheFileRefusedAreRefusedByTheOption) {
    for (const char* name : {"a\tb", "a\x1b[2J", "a\x7f", "\xff", "\xc3"})
        EXPECT_FALSE(roundTrip(std::string("--load-case\nG:20:0:0:3:") + name)) << name;
    EXPECT_TRUE(roundTrip("--load-case\nG:20:0:0:3:   "));
    EXPECT_TRUE(roundTrip("--load-case\nG:1:0:0:1:ÆØÅæøåÆØÅæø"));
}

}  // namespace
}  // namespace stavrex
