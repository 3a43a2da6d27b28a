// The table of texts of both languages: every row has both texts, a Norwegian text
// that equals its English one says that it is the same in both, no key is there twice,
// every key the sources look up is a row (and every looked-up row is used), and no
// source chooses between two texts of its own by the language.
#include "calc/texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <initializer_list>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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

namespace stavrex {
namespace {

// The source with its comments blanked (lines kept), its string literals as they are.
std::string withoutComments(const std::string& s) {
    std::string out = s;
    const std::size_t n = s.size();
    std::size_t i = 0;
    const auto blank = [&out](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to; ++k)
            if (out[k] != '\n') out[k] = ' ';
    };
    while (i < n) {
        if (s.compare(i, 2, "//") == 0) {
            const std::size_t end = std::min(s.find('\n', i), n);
            blank(i, end);
            i = end;
        } else if (s.compare(i, 2, "/*") == 0) {
            const std::size_t close = s.find("*/", i + 2);
            const std::size_t end = close == std::string::npos ? n : close + 2;
            blank(i, end);
            i = end;
        } else if (s[i] == 'R' && i + 1 < n && s[i + 1] == '"' &&
                   (i == 0 || !(std::isalnum(static_cast<unsigned char>(s[i - 1])) || s[i - 1] == '_'))) {
            const std::size_t open = s.find('(', i + 2);
            if (open == std::string::npos) break;
            const std::string close = ")" + s.substr(i + 2, open - i - 2) + "\"";
            const std::size_t end = s.find(close, open);
            i = end == std::string::npos ? n : end + close.size();
        } else if (s[i] == '"' || s[i] == '\'') {
            std::size_t j = i + 1;
            for (; j < n && s[j] != s[i]; ++j)
                if (s[j] == '\\') ++j;
            i = j + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// Every place in src/ (but the table itself) where a text is chosen by the language from
// literals of its own: a conditional on the language whose branch is a literal, an `if`
// on the language whose first statement writes a literal of words, or a literal of words
// in Norwegian. Each as "file:line: what".
std::vector<std::string> inlineLanguageTexts(const std::filesystem::path& src) {
    const std::string flag =
        R"re((?:\bnor|\bnorwegian|\beng|\benglish|\b(?:isNorwegian|norwegian)\([^()]*\)|language\s*==\s*"(?:Nor|Eng)"))re";
    const std::regex branch(flag + R"re(\s*\)?\s*\?\s*(?:[\w:]+\(\s*)?")re");
    const std::regex ifLanguage(R"re(\bif\s*\(\s*!?(?:[\w.]+(?:\.|->))?)re" + flag +
                                R"re(\s*\)\s*\{?[^;{}]*?"[^"\n]*[A-Za-z]{2,}\s[^"\n]*")re");
    const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
    const std::regex norwegianWords("[æøåÆØÅ][^\"]*\\s|\\s[^\"]*[æøåÆØÅ]");
    // The defaults of the branding file: the platform seam sits below the table of texts.
    const std::set<std::string> allowed = {"Resultatene må kontrolleres av en kvalifisert ingeniør."};
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (entry.path().filename() == "texts.cpp" || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = withoutComments(text.str());
        const auto where = [&](std::ptrdiff_t at, const std::string& what) {
            const auto line = std::count(s.begin(), s.begin() + at, '\n') + 1;
            found.push_back(std::filesystem::relative(entry.path(), src.parent_path()).string() + ":" +
                            std::to_string(line) + ": " + what);
        };
        for (const std::regex* rx : {&branch, &ifLanguage})
            for (std::sregex_iterator m(s.begin(), s.end(), *rx), end; m != end; ++m)
                where(m->position(), m->str().substr(0, 60));
        for (std::sregex_iterator m(s.begin(), s.end(), literal), end; m != end; ++m)
            if (std::regex_search((*m)[1].str(), norwegianWords) && !allowed.count((*m)[1].str()))
                where(m->position(), m->str());
    }
    return found;
}

TEST(Texts, NoSourceChoosesATextOfItsOwnByTheLanguage) {
    const char* root = std::getenv("STAVREX_SOURCE_DIR");
    if (!root) GTEST_SKIP() << "STAVREX_SOURCE_DIR is not set";
    for (const std::string& at : inlineLanguageTexts(std::filesystem::path(root) / "src"))
        ADD_FAILURE() << at << "\n  a text of both languages is a row of textTable() (calc/texts.cpp)";
}

TEST(Texts, TheScanForInlineLanguageTextsFindsEachForm) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "stavrex_texts_scan" / "src";
    std::filesystem::remove_all(dir.parent_path());
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "a.cpp")
        << "std::string f(bool nor) {\n"
           "    return nor ? \"Ja\" : \"Yes\";\n"  // 2: a branch
           "}\n"
           "void g(bool norwegian) {\n"
           "    if (norwegian) {\n"  // 5: an if
           "        draw(\"Fritt opplagt \");\n"
           "    }\n"
           "    // return nor ? \"commented\" : \"out\";\n"                    // a comment
           "    show(\"Søyle\", textFor(\"report.project\", nor));\n"          // a name
           "    warn(\"samme tverrsnitt som linje 3\", \"høyst 20 tegn\");\n"  // 10
           "    title(s.language == \"Nor\" ? QStringLiteral(\"Om\") : QStringLiteral(\"About\"));\n"
           "    if (s.language == \"Nor\")\n"  // 12: an if on a member
           "        g.TextAt(2, 98, \"I beregningene er det \");\n"
           "}\n";
    const std::vector<std::string> found = inlineLanguageTexts(dir);
    std::filesystem::remove_all(dir.parent_path());
    std::vector<std::string> lines;
    for (const std::string& f : found) lines.push_back(f.substr(0, f.find(':', f.find(':') + 1)));
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines,
              (std::vector<std::string>{"src/a.cpp:10", "src/a.cpp:11", "src/a.cpp:12", "src/a.cpp:2", "src/a.cpp:5"}));
}

}  // namespace
}  // namespace stavrex
