#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "files/setup_file.h"
#include "test_support.h"

namespace stavrex {
namespace {

const std::string kShipped =
    "FileName:;EC5setup; ;\r\n"
    "Language;Eng\r\n"
    "0;1;2;3\r\n"
    "gam_timb;gam_lam;gam_kerto;gam_k-bjelke\r\n"
    "1.3;1.25;1.2;1.25;\r\n";

void expectShippedFactors(const SetupRecord& r) {
    EXPECT_EQ(r.gam_timb, 1.3f);
    EXPECT_EQ(r.gam_lam, 1.25f);
    EXPECT_EQ(r.gam_kerto, 1.2f);
    EXPECT_EQ(r.gam_kbjelke, 1.25f);
}

TEST(SetupFile, ShippedFileIsTheFiveLines) { EXPECT_EQ(test::readBytes(test::shippedFile(kSetupFileName)), kShipped); }

TEST(SetupFile, ReadApplyAndWriteBackReproducesTheShippedFile) {
    QTemporaryDir dir;
    DesignState s;
    ASSERT_TRUE(ReadSetupFile(s, test::shippedFile(kSetupFileName)));
    EXPECT_EQ(s.setupRec.lines[0], "FileName:;EC5setup; ;");
    EXPECT_EQ(s.setupRec.lines[1], "Language");
    EXPECT_EQ(s.setupRec.lines[2], "0;1;2;3");
    EXPECT_EQ(s.setupRec.lines[3], "gam_timb;gam_lam;gam_kerto;gam_k-bjelke");
    EXPECT_EQ(s.setupRec.lines[4], "");
    EXPECT_EQ(s.setupRec.language, "Eng");
    expectShippedFactors(s.setupRec);

    ApplySetup(s);
    EXPECT_EQ(s.language, "Eng");
    EXPECT_EQ(s.gam_timb, 1.3f);
    EXPECT_EQ(s.gam_kbjelke, 1.25f);
    CollectSetup(s);

    const QString out = dir.path() + "/" + kSetupFileName;
    QString error;
    ASSERT_TRUE(WriteSetupFile(s, out, '.', &error)) << error.toStdString();
    EXPECT_EQ(test::readBytes(out), kShipped);
}

TEST(SetupFile, RegionalDecimalCommaIsWrittenAndReadBack) {
    DesignState s;
    ReadSetupText(s.setupRec, kShipped);
    s.setupRec.gam_lam = 1.15f;
    const std::string bytes = SetupFileBytes(s.setupRec, ',');
    EXPECT_NE(bytes.find("\r\n1,3;1,15;1,2;1,25;\r\n"), std::string::npos) << bytes;
    SetupRecord again;
    ReadSetupText(again, bytes);
    EXPECT_EQ(again.gam_timb, 1.3f);
    EXPECT_EQ(again.gam_lam, 1.15f);
}

// Every factor the setup dialog accepts comes back from the file as the same Single,
// in as few digits as that takes: 0.100000009 (the Single just above 0.1) written as
// "0.1" would be refused on reading and silently become the shipped 1.3.
TEST(SetupFile, FactorsAreWrittenSoThatTheyReadBackTheSame) {
    struct Case {
        float factor;
        char sep;
        const char* text;
    };
    const Case cases[] = {
        {std::nextafter(0.1f, 1.0f), '.', "0.10000001"},  // eight digits
        {std::nextafter(0.1f, 1.0f), ',', "0,10000001"},
        {0x1.9999ap-4f, '.', "0.100000024"},  // nine
        {std::nextafter(1.3f, 2.0f), '.', "1.3000001"},
        {1.2345679f, '.', "1.2345679"},
        {16777216.0f, '.', "1.6777216E+07"},
        {1.3f, '.', "1.3"},  // what was typed, as before
        {1.15f, ',', "1,15"},
    };
    for (const Case& c : cases) {
        SetupRecord rec;
        ReadSetupText(rec, kShipped);
        rec.gam_timb = c.factor;
        const std::string bytes = SetupFileBytes(rec, c.sep);
        EXPECT_NE(bytes.find("\r\n" + std::string(c.text) + (c.sep == ',' ? ";1,25;" : ";1.25;")), std::string::npos)
            << bytes;
        SetupRecord back;
        ReadSetupText(back, bytes);
        EXPECT_EQ(back.gam_timb, c.factor) << c.text;
    }
}

TEST(SetupFile, CommasAndNoTrailingSeparatorReadTheSame) {
    SetupRecord r;
    ReadSetupText(r, "a\r\nLanguage;Nor\r\nb\r\nc\r\n1,3;1,25;1,2;1,25");
    expectShippedFactors(r);
    EXPECT_EQ(r.language, "Nor");
}

TEST(SetupFile, LongLanguageFieldIsCutToThreeAndWrittenBackCut) {
    DesignState s;
    ReadSetupText(s.setupRec, "x\r\nLanguage;Norsk\r\n0\r\nn\r\n1.3;1.25;1.2;1.25;\r\n");
    EXPECT_EQ(s.setupRec.language, "Norsk");  // kept as read
    ApplySetup(s);
    EXPECT_EQ(s.language, "Nor");
    CollectSetup(s);
    EXPECT_EQ(s.setupRec.language, "Nor");
    EXPECT_NE(SetupFileBytes(s.setupRec, '.').find("\r\nLanguage;Nor\r\n"), std::string::npos);
}

TEST(SetupFile, ShortLanguageIsPaddedWithBlanks) {
    DesignState s;
    ReadSetupText(s.setupRec, "x\r\nLanguage;N\r\n");
    ApplySetup(s);
    EXPECT_EQ(s.language, "N  ");
    CollectSetup(s);
    EXPECT_EQ(s.setupRec.language, "N  ");
}

// Factors and language that the file does not give as numbers above 0.1 / text fall
// back to the shipped ones; the calculation divides by the factors.
TEST(SetupFile, MissingOrIncompleteFileGivesTheShippedValues) {
    struct Case {
        const char* name;
        std::string text;
        float expected[4];
        const char* language;
    };
    const Case cases[] = {
        {"empty", "", {1.3f, 1.25f, 1.2f, 1.25f}, "Eng"},
        {"two lines", "id\r\nLanguage;Nor\r\n", {1.3f, 1.25f, 1.2f, 1.25f}, "Nor"},
        {"no language field", "id\r\nLanguage\r\n0\r\nn\r\n1.1;1.1;1.1;1.1;\r\n", {1.1f, 1.1f, 1.1f, 1.1f}, "Eng"},
        {"empty language", "id\r\nLanguage;\r\n0\r\nn\r\n1.1;1.1;1.1;1.1;\r\n", {1.1f, 1.1f, 1.1f, 1.1f}, "Eng"},
        {"two factors", "id\r\nLanguage;Eng\r\n0\r\nn\r\n1.5;1.4\r\n", {1.5f, 1.4f, 1.2f, 1.25f}, "Eng"},
        {"zero, negative, text", "i\r\nL;Eng\r\n0\r\nn\r\n0;-1.2;abc;1.05;\r\n", {1.3f, 1.25f, 1.2f, 1.05f}, "Eng"},
        {"overflow", "i\r\nL;Eng\r\n0\r\nn\r\n1E39;1.1;1.1;1.1;\r\n", {1.3f, 1.1f, 1.1f, 1.1f}, "Eng"},
        {"0.1 or less", "i\r\nL;Eng\r\n0\r\nn\r\n0.1;0,05;0.11;1.1;\r\n", {1.3f, 1.25f, 0.11f, 1.1f}, "Eng"},
    };
    for (const Case& c : cases) {
        DesignState s;
        ReadSetupText(s.setupRec, c.text);
        ApplySetup(s);
        EXPECT_EQ(s.gam_timb, c.expected[0]) << c.name;
        EXPECT_EQ(s.gam_lam, c.expected[1]) << c.name;
        EXPECT_EQ(s.gam_kerto, c.expected[2]) << c.name;
        EXPECT_EQ(s.gam_kbjelke, c.expected[3]) << c.name;
        EXPECT_EQ(s.language, c.language) << c.name;
    }
}

TEST(SetupFile, MissingFileLeavesShippedFactorsAndWritesEmptyKeptLines) {
    QTemporaryDir dir;
    DesignState s;
    EXPECT_FALSE(ReadSetupFile(s, dir.path() + "/missing.csv"));
    expectShippedFactors(s.setupRec);
    EXPECT_EQ(s.setupRec.language, "Eng");
    EXPECT_EQ(SetupFileBytes(s.setupRec, '.'), "\r\n;Eng\r\n\r\n\r\n1.3;1.25;1.2;1.25;\r\n");
}

TEST(SetupFile, KeptLinesAreWrittenInTheEncodingTheyWereReadIn) {
    const std::string latin = "Fil: s\xF8yle\r\nSpr\xE5k;Nor\r\n0;1;2;3\r\n\xE6\r\n1.3;1.25;1.2;1.25;\r\n";
    SetupRecord a;
    ReadSetupText(a, latin);
    EXPECT_EQ(a.lines[0], "Fil: s\xC3\xB8yle");
    EXPECT_FALSE(a.fileUtf8);
    EXPECT_EQ(SetupFileBytes(a, '.'), latin);

    const std::string utf8 = "Fil: s\xC3\xB8yle\r\nSpr\xC3\xA5k;Nor\r\n0;1;2;3\r\n\xC3\xA6\r\n1.3;1.25;1.2;1.25;\r\n";
    SetupRecord b;
    ReadSetupText(b, utf8);
    EXPECT_EQ(b.lines[1], "Spr\xC3\xA5k");
    EXPECT_TRUE(b.fileUtf8);
    EXPECT_EQ(SetupFileBytes(b, '.'), utf8);
}

TEST(SetupFile, FailedWriteReportsAndLeavesTheOldFile) {
    QTemporaryDir dir;
    DesignState s;
    ReadSetupText(s.setupRec, kShipped);
    QString error;
    EXPECT_FALSE(WriteSetupFile(s, dir.path() + "/no/such/folder/" + kSetupFileName, '.', &error));
    EXPECT_FALSE(error.isEmpty());

    // A path that is a folder cannot be replaced by a file: the folder stays.
    const QString blocked = dir.path() + "/blocked";
    ASSERT_TRUE(QDir().mkpath(blocked + "/inner"));
    error.clear();
    EXPECT_FALSE(WriteSetupFile(s, blocked, '.', &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(blocked + "/inner").isDir());
}

TEST(SetupFile, WriteReplacesAnExistingLongerFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/" + kSetupFileName;
    test::writeBytes(path, kShipped + std::string(500, 'x'));
    DesignState s;
    ReadSetupText(s.setupRec, kShipped);
    ASSERT_TRUE(WriteSetupFile(s, path, '.'));
    EXPECT_EQ(test::readBytes(path), kShipped);
}

}  // namespace
}  // namespace stavrex
