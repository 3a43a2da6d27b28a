// The table of texts of both languages: every row has both texts, a Norwegian text
// that equals its English one says that it is the same in both, no key is there twice,
// and every key the sources look up is a row (and every looked-up row is used).
#include "calc/texts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "calc/combinations.h"

namespace stavrex {
namespace {

bool isCaption(const TextRow& row) { return row.key.find(kCaptionSeparator) != std::string::npos; }

TEST(Texts, EveryRowHasBothTextsAndOneKey) {
    std::set<std::string> keys;
    for (const TextRow& row : textTable()) {
        SCOPED_TRACE(row.key);
        EXPECT_FALSE(row.key.empty());
        EXPECT_TRUE(keys.insert(row.key).second) << "the key is there twice";
        EXPECT_FALSE(row.english.empty());
        EXPECT_FALSE(row.norwegian.empty());
        if (row.kind == kSame)
            EXPECT_EQ(row.norwegian, row.english) << "a row marked the same in both languages differs";
        else
            EXPECT_NE(row.norwegian, row.english) << "not translated: mark it kSame if it is a symbol or a name";
        // A caption is "window:control" (the control empty for the title); any other key "area.name".
        if (isCaption(row)) {
            EXPECT_EQ(row.key.find(kCaptionSeparator), row.key.rfind(kCaptionSeparator));
            EXPECT_EQ(row.key.rfind("frm", 0), 0u);
        } else {
            EXPECT_NE(row.key.find('.'), std::string::npos);
        }
    }
}

TEST(Texts, TheEnglishNameOfANewLoadCaseIsTheCheckersCode) {
    for (const auto& [kind, key] : {std::pair{ActionKind::Snow, "frmLoadCases.name_snow"},
                                    std::pair{ActionKind::SnowLow, "frmLoadCases.name_snow_low"},
                                    std::pair{ActionKind::Wind, "frmLoadCases.name_wind"}})
        EXPECT_EQ(textFor(key, false), actionKindDefaults(kind).code) << key;
}

TEST(Texts, LookupGivesTheLanguageAndShowsAMissingKey) {
    EXPECT_EQ(textFor("frmMain:mnufile", false), "&File");
    EXPECT_EQ(textFor("frmMain:mnufile", true), "&Fil");
    EXPECT_EQ(textFor("frmFire:", true), "Brannteknisk dimensjonering");
    EXPECT_EQ(textFor("report.project", false), "Project:");
    EXPECT_EQ(textFor("report.project", true), "Prosjekt:");
    EXPECT_TRUE(hasText("report.project"));
    EXPECT_FALSE(hasText("report.no_such_row"));
    EXPECT_EQ(textFor("report.no_such_row", true), "?report.no_such_row?");
}

// The placeholders %1 .. %9 of a text, as the digits it names.
std::multiset<char> placeholders(const std::string& text) {
    std::multiset<char> found;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '%') continue;
        if (text[i + 1] >= '1' && text[i + 1] <= '9') found.insert(text[i + 1]);
        ++i;  // "%%" is one '%'
    }
    return found;
}

TEST(Texts, PlaceholdersAreFilledWhereEachLanguagePutsThem) {
    struct Case {
        const char* text;
        std::initializer_list<std::string_view> args;
        const char* filled;
    };
    const Case cases[] = {
        {"line %1: %2", {"12", "left out"}, "line 12: left out"},
        {"%2 i linje %1", {"12", "utelatt"}, "utelatt i linje 12"},  // another word order
        {"%1 and %1", {"x"}, "x and x"},
        {"100%% of %1", {"N"}, "100% of N"},
        {"%1 of %2", {"a"}, "a of %2"},  // a placeholder without its argument stays
        {"%1", {"%2 50%"}, "%2 50%"},    // an argument is not read again
        {"ends in %", {}, "ends in %"},
    };
    for (const Case& c : cases) EXPECT_EQ(fillPlaceholders(c.text, c.args), c.filled) << c.text;
    EXPECT_EQ(formatText("files.section_line_1_2", true, {"3", "utelatt"}), "linje 3: utelatt");
    EXPECT_EQ(formatText("files.the_file_ends_early_in_1", false, {"b"}), "the file ends early in b");
}

TEST(Texts, BothLanguagesOfARowTakeTheSameArguments) {
    for (const TextRow& row : textTable()) EXPECT_EQ(placeholders(row.english), placeholders(row.norwegian)) << row.key;
}

// Every string literal in the sources that has the form of a key of a looked-up text.
std::set<std::string> keysInSources(std::set<std::string>* captions) {
    const char* root = std::getenv("STAVREX_SOURCE_DIR");
    std::set<std::string> keys;
    if (!root) return keys;
    // A key names its area ("report", "frmSetup", ...) before the dot: the areas of the table's rows.
    std::set<std::string> areas;
    for (const TextRow& row : textTable())
        if (!isCaption(row)) areas.insert(row.key.substr(0, row.key.find('.')));
    std::string alternatives;
    for (const std::string& a : areas) alternatives += (alternatives.empty() ? "" : "|") + a;
    const std::regex key("\"((?:" + alternatives + ")\\.[a-z0-9_]+)\"");
    const std::regex caption(R"re(captionFor\("(\w+)", "(\w*)")re");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(root) / "src")) {
        const std::string ext = entry.path().extension().string();
        if (entry.path().filename() == "texts.cpp" || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (std::sregex_iterator m(s.begin(), s.end(), key), end; m != end; ++m) keys.insert((*m)[1]);
        for (std::sregex_iterator m(s.begin(), s.end(), caption), end; m != end; ++m)
            captions->insert((*m)[1].str() + kCaptionSeparator + (*m)[2].str());
    }
    return keys;
}

TEST(Texts, EveryKeyLookedUpIsARowAndEveryRowIsLookedUp) {
    if (!std::getenv("STAVREX_SOURCE_DIR")) GTEST_SKIP() << "STAVREX_SOURCE_DIR is not set";
    std::set<std::string> captions;
    const std::set<std::string> used = keysInSources(&captions);
    ASSERT_GT(used.size(), 100u);
    for (const std::string& k : used) EXPECT_TRUE(hasText(k)) << k << " is looked up but is no row";
    for (const std::string& k : captions) EXPECT_TRUE(hasText(k)) << k << " is looked up but is no row";
    for (const TextRow& row : textTable())
        EXPECT_TRUE(isCaption(row) || used.count(row.key)) << row.key << " is a row that nothing looks up";
}

}  // namespace
}  // namespace stavrex
