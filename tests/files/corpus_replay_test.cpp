// Replays the fuzzing seed corpus (fuzz/corpus/<reader>/*) through the same entries
// the libFuzzer targets use, so that every build checks the readers' properties on
// real files, and checks that the real files are accepted.
#include <gtest/gtest.h>

#include <QDir>
#include <cstdlib>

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

}  // namespace
}  // namespace stavrex
