// Replays the fuzzing seed corpus (fuzz/corpus/<reader>/*) through the same entries
// the libFuzzer targets use, so that every build checks the readers' properties on
// real files, and checks that the real files are accepted.
#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <cstdlib>

#include "files/project_file.h"
#include "project_mutator.h"
#include "reader_entries.h"
#include "test_support.h"

namespace stavrex {
namespace {

QStringList corpusFiles(const char* reader) {
    const QString dir = QString::fromUtf8(std::getenv("STAVREX_SOURCE_DIR")) + "/fuzz/corpus/" + reader;
    QStringList out;
    for (const QString& name : QDir(dir).entryList(QDir::Files, QDir::Name)) out << dir + "/" + name;
    return out;
}

template <class Entry>
int replay(const char* reader, Entry entry) {
    int accepted = 0;
    const QStringList files = corpusFiles(reader);
    EXPECT_FALSE(files.isEmpty()) << reader;
    for (const QString& f : files) {
        const std::string bytes = test::readBytes(f);
        if (entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) ++accepted;
    }
    return accepted;
}

TEST(CorpusReplay, ProjectFilesAreAllAccepted) {
    EXPECT_EQ(replay("project", fuzz::ProjectReaderEntry), corpusFiles("project").size());
}

TEST(CorpusReplay, MaterialFilesLoadRows) {
    EXPECT_EQ(replay("material", fuzz::MaterialReaderEntry), corpusFiles("material").size());
}

TEST(CorpusReplay, SetupFilesKeepTheirProperties) {
    EXPECT_EQ(replay("setup", fuzz::SetupReaderEntry), corpusFiles("setup").size());
}

TEST(CorpusReplay, ActionFactorFilesReadWithoutFallback) {
    EXPECT_EQ(replay("actions", fuzz::ActionsReaderEntry), corpusFiles("actions").size());
}

TEST(CorpusReplay, SectionTablesGiveSizes) {
    EXPECT_EQ(replay("section", fuzz::SectionReaderEntry), corpusFiles("section").size());
}

// The project fuzzer's mutation mends the extension block after it: a byte changed inside
// a section, a section cut short or made longer, still gets past the length and the CRC
// to the rules of the sections.
TEST(CorpusReplay, TheProjectMutationMendsTheBlocksLengthsAndCrc) {
    int blocks = 0;
    for (const QString& f : corpusFiles("project")) {
        const std::string good = test::readBytes(f);
        if (good.find("STVX-EXT") == std::string::npos) continue;
        ++blocks;
        // A stand-in for libFuzzer's mutation: one byte changed, and the data grown or cut.
        for (const long change : {0L, 9L, -7L}) {
            for (std::size_t at = 0; at < 60; at += 3) {
                std::string bytes = good;
                bytes.resize(bytes.size() + 64);
                auto mutate = [&](uint8_t* data, std::size_t size, std::size_t maxSize) {
                    if (size > at) data[size - 1 - at] ^= 0x5A;
                    return static_cast<std::size_t>(
                        std::clamp<long>(static_cast<long>(size) + change, 0, static_cast<long>(maxSize)));
                };
                for (unsigned seed : {1u, 2u}) {
                    std::string copy = bytes;
                    const std::size_t n = fuzz::MutateProjectFile(reinterpret_cast<uint8_t*>(copy.data()), good.size(),
                                                                  copy.size(), seed, mutate);
                    const ProjectReadResult r = DecodeProjectFile(std::string_view(copy.data(), n));
                    EXPECT_FALSE(r.detail.contains("CRC") || r.detail.contains("longer than"))
                        << f.toStdString() << " at " << at << ": " << r.detail.toStdString();
                }
            }
        }
    }
    EXPECT_GE(blocks, 2);
}

}  // namespace
}  // namespace stavrex
