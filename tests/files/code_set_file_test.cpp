// Code set files: the shipped set of the recommended values, a round trip of a set of the
// user's own, the files that are refused, and the catalogue of the sets on offer.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <string>

#include "calc/code_set.h"
#include "files/code_set_folder.h"
#include "test_support.h"

namespace stavrex {
namespace {

CodeSet ownSet() {
    CodeSet s = recommendedCodeSet();
    s.name = "SS-EN 1990 own, safety class 2";
    s.note = "typed from the annex; check before use; ÅÄÖ";
    s.gammaM_timber = 1.25f;
    s.gammaM_fire = 1.1f;
    s.actions.gammaGsup = 1.2f;
    s.actions.xi = 0.89f;
    s.actions.rule = CombinationRule::Eq610ab;
    s.kinds[static_cast<int>(ActionKind::Snow)] = {0.6f, 0.4f, 0.1f, 4};
    s.psiFire = 1;
    s.eta_fi = 0.65f;
    s.gamma_d = 0.91f;
    s.gamma_3 = 1.1f;
    return s;
}

TEST(CodeSetFile, ShippedFileHoldsTheRecommendedValues) {
    CodeSet s;
    s.name = "x";
    CodeSetFault fault;
    ASSERT_TRUE(ReadCodeSetFile(test::shippedFile(kShippedCodeSetFileName), s, &fault)) << CodeSetFaultText(fault);
    const CodeSet& en = recommendedCodeSet();
    EXPECT_EQ(s.name, "EN (recommended values)");
    EXPECT_EQ(s.note, en.note);
    EXPECT_TRUE(s.sameValues(en));
    // The values themselves, as EN 1990 Table A1.1/A1.2(B) and EN 1995-1-1 give them.
    EXPECT_EQ(s.gammaM_timber, 1.3f);
    EXPECT_EQ(s.gammaM_glulam, 1.25f);
    EXPECT_EQ(s.actions.gammaGsup, 1.35f);
    EXPECT_EQ(s.actions.gammaQ, 1.5f);
    EXPECT_EQ(s.actions.xi, 0.85f);
    const KindFactors snow = s.kinds[static_cast<int>(ActionKind::Snow)];
    EXPECT_EQ(snow.psi0, 0.7f);
    EXPECT_EQ(snow.psi2, 0.2f);
    EXPECT_EQ(snow.loadDurationClass, 3);
    EXPECT_EQ(s.kinds[static_cast<int>(ActionKind::ImposedE)].psi1, 0.9f);
    EXPECT_EQ(s.psiFire, 2);
    EXPECT_EQ(s.eta_fi, 0.6f);
    EXPECT_EQ(s.gamma_d, 1.0f);
}

TEST(CodeSetFile, RoundTripKeepsEveryValueAndTheBytes) {
    QTemporaryDir dir;
    const QString path = dir.filePath("own.stvcode");
    const CodeSet own = ownSet();
    QString error;
    ASSERT_TRUE(WriteCodeSetFile(own, path, &error)) << error.toStdString();
    CodeSet back;
    CodeSetFault fault;
    ASSERT_TRUE(ReadCodeSetFile(path, back, &fault)) << CodeSetFaultText(fault);
    EXPECT_EQ(back.name, own.name);
    EXPECT_EQ(back.note, own.note);
    EXPECT_TRUE(back.sameValues(own));
    EXPECT_EQ(CodeSetFileBytes(back), test::readBytes(path));
    // Every key once, in the order of the table.
    const std::string bytes = CodeSetFileBytes(own);
    for (const CodeSetKey& k : codeSetKeys()) EXPECT_NE(bytes.find("\n" + k.key + ";"), std::string::npos) << k.key;
    // CR LF line ends, blanks around the value and comments are read the same.
    std::string crlf;
    for (char c : bytes) {
        if (c == '\n') crlf += " \r";
        crlf += c;
    }
    CodeSet again;
    ASSERT_TRUE(ReadCodeSetText("# a comment\n\n" + crlf, again, &fault)) << CodeSetFaultText(fault);
    EXPECT_TRUE(again.sameValues(own));
}

// A whole file with one line replaced (or added, or taken out).
std::string withLine(const std::string& key, const std::string& line) {
    std::string bytes = CodeSetFileBytes(recommendedCodeSet());
    if (key.empty()) return bytes + line + "\n";
    const std::size_t at = bytes.find("\n" + key + ";") + 1;
    const std::size_t end = bytes.find('\n', at);
    return bytes.substr(0, at) + line + (line.empty() ? "" : "\n") + bytes.substr(end + 1);
}

// The line of a key in the written file; for "" the line after the last.
int lineOf(const std::string& key) {
    const std::string bytes = CodeSetFileBytes(recommendedCodeSet());
    const std::size_t at = key.empty() ? bytes.size() : bytes.find("\n" + key + ";") + 1;
    return 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + static_cast<long>(at), '\n'));
}

TEST(CodeSetFile, RefusedFilesSayTheLineAndTheReason) {
    const struct {
        std::string key;  // the line of the key in the file, or an added last line
        std::string bytes;
        std::string fault;
    } cases[] = {
        {"", withLine("", "kcr_oak;0.67"), "@: unknown key \"kcr_oak\""},
        {"kcr_lvl", withLine("kcr_lvl", "kcr_lvl;1.2"), "@: kcr_lvl: 1.2 is outside 0 < kcr <= 1"},
        {"", withLine("", "gamma_Q;1.5"), "@: the key gamma_Q is given twice"},
        {"gamma_Q", withLine("gamma_Q", ""), "the key gamma_Q is missing"},
        {"gamma_Q", withLine("gamma_Q", "gamma_Q;2.5"), "@: gamma_Q: 2.5 is outside 1 <= gamma Q <= 2"},
        {"gamma_Q", withLine("gamma_Q", "gamma_Q;1,5"), "@: gamma_Q: \"1,5\" is not a number"},
        {"gamma_Q", withLine("gamma_Q", "gamma_Q 1.5"), "@: expected key;value"},
        {"gamma_M_timber", withLine("gamma_M_timber", "gamma_M_timber;0.1"),
         "@: gamma_M_timber: 0.1 is outside a number above 0.1"},
        {"gamma_M_fire", withLine("gamma_M_fire", "gamma_M_fire;0.9"),
         "@: gamma_M_fire: 0.9 is outside 1 <= gamma M,fi <= 10"},
        {"gamma_M_lvl", withLine("gamma_M_lvl", "gamma_M_lvl;inf"), "@: gamma_M_lvl: \"inf\" is not a number"},
        {"psi0_snow", withLine("psi0_snow", "psi0_snow;1.1"), "@: psi0_snow: 1.1 is outside 0 <= psi <= 1"},
        {"class_wind", withLine("class_wind", "class_wind;6"),
         "@: class_wind: \"6\" is not a load-duration class 1..5"},
        {"combination", withLine("combination", "combination;6.10a"),
         "@: combination: \"6.10a\" is not 6.10 or 6.10ab"},
        {"psi_fire", withLine("psi_fire", "psi_fire;0"), "@: psi_fire: \"0\" is not 1 or 2"},
        {"eta_fi", withLine("eta_fi", "eta_fi;0"), "@: eta_fi: 0 is outside 0 < eta fi <= 1"},
        {"gamma_d", withLine("gamma_d", "gamma_d;0.4"), "@: gamma_d: 0.4 is outside 0.5 <= gamma d <= 1.5"},
        {"gamma_3", withLine("gamma_3", "gamma_3;NaN"), "@: gamma_3: \"NaN\" is not a number"},
        {"name", withLine("name", "name;"), "@: name must have 1 to 60 characters"},
        {"name", withLine("name", "name;a\tb"), "@: name must not hold a control character"},
        {"note", withLine("note", "note;" + std::string(201, 'x')), "@: note must have at most 200 characters"},
        {"name", withLine("name", "name;\xC5se"), "the file is not UTF-8 text"},
    };
    for (const auto& c : cases) {
        std::string expected = c.fault;
        if (expected.rfind("@", 0) == 0) expected = "line " + std::to_string(lineOf(c.key)) + expected.substr(1);
        CodeSet out = ownSet();
        CodeSetFault fault;
        EXPECT_FALSE(ReadCodeSetText(c.bytes, out, &fault)) << expected;
        EXPECT_EQ(CodeSetFaultText(fault), expected);
        EXPECT_EQ(out.name, ownSet().name) << "a refused file leaves the set as it was";
    }
}

TEST(CodeSetFile, CatalogueOffersTheShippedSetAndTheReadableOwnOnes) {
    QTemporaryDir dir;
    Folders f;
    f.shareFolder = test::shippedFile("");
    f.dataFolder = dir.path() + "/";
    ASSERT_TRUE(QDir().mkpath(CodeSetFolder(f)));
    CodeSet own = ownSet();
    ASSERT_TRUE(WriteCodeSetFile(own, CodeSetFolder(f) + CodeSetFileNameFor(own.name)));
    EXPECT_EQ(CodeSetFileNameFor(own.name), "SS-EN_1990_own__safety_class_2.stvcode");
    test::writeBytes(CodeSetFolder(f) + "bad.stvcode", "name;bad\n");
    CodeSet dup = ownSet();
    ASSERT_TRUE(WriteCodeSetFile(dup, CodeSetFolder(f) + "zz.stvcode"));

    const CodeSetCatalogue c = ListCodeSets(f);
    ASSERT_EQ(c.sets.size(), 2u);
    EXPECT_EQ(c.sets[0].set.name, kRecommendedCodeSetName);
    EXPECT_TRUE(c.sets[0].readOnly);
    EXPECT_EQ(c.sets[1].set.name, own.name);
    ASSERT_EQ(c.refused.size(), 2u);
    EXPECT_TRUE(QString::fromStdString(c.refused[0].first).endsWith("bad.stvcode"));
    EXPECT_EQ(CodeSetFaultText(c.refused[0].second), "the key note is missing");
    EXPECT_EQ(CodeSetFaultText(c.refused[1].second), "a set named \"" + own.name + "\" is already offered");

    CodeSet found;
    std::string error;
    EXPECT_TRUE(FindCodeSet(f, own.name, found, &error));
    EXPECT_EQ(found.gamma_d, 0.91f);
    EXPECT_TRUE(FindCodeSet(f, (CodeSetFolder(f) + "zz.stvcode").toStdString(), found, &error));
    EXPECT_FALSE(FindCodeSet(f, "NS-EN", found, &error));
    EXPECT_EQ(error, "no code set is named \"NS-EN\" and no such file exists (sets: \"EN (recommended values)\", \"" +
                         own.name + "\")");
    EXPECT_FALSE(FindCodeSet(f, (CodeSetFolder(f) + "bad.stvcode").toStdString(), found, &error));
    EXPECT_NE(error.find("the key note is missing"), std::string::npos);
}

}  // namespace
}  // namespace stavrex
