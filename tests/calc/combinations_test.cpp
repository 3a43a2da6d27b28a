#include "calc/combinations.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace stavrex {
namespace {

// Characteristic loads chosen so that no two combinations of a table coincide.
LoadCase G() { return makeLoadCase(ActionKind::Permanent, "G", 10, 1, 0); }
LoadCase B() { return makeLoadCase(ActionKind::ImposedB, "B", 7, 0.5f, 0); }
LoadCase S() { return makeLoadCase(ActionKind::Snow, "snow", 5, 0.25f, 0); }
LoadCase W() { return makeLoadCase(ActionKind::Wind, "wind", 3, 0, 0.4f); }

struct GeneratorCase {
    const char* name;
    std::vector<LoadCase> cases;
    CombinationRule rule;
    int count;
};
void PrintTo(const GeneratorCase& c, std::ostream* os) { *os << c.name; }

class Generator : public ::testing::TestWithParam<GeneratorCase> {};

// Counts by hand (k permanent rows, m variable rows, each permanent row at sup or inf):
//   6.10:        2^k x (1 + m x 2^(m-1)), less what is empty or repeated;
//   6.10a/6.10b: 6.10a has psi0 on every variable action, so only the set of actions
//                present matters (2^k x 2^m); 6.10b repeats the 6.10 pattern with
//                xi gammaG,sup, and its rows with every G at gammaG,inf and no variable
//                action repeat 6.10a's.
TEST_P(Generator, CountOfDistinctCombinations) {
    const GeneratorCase& c = GetParam();
    ActionFactors f;
    f.rule = c.rule;
    CombinationList out;
    EXPECT_EQ(generateCombinations(c.cases.data(), static_cast<int>(c.cases.size()), f, out), c.count);
}

INSTANTIATE_TEST_SUITE_P(
    Ec1990, Generator,
    ::testing::Values(GeneratorCase{"G_610", {G()}, CombinationRule::Eq610, 2},      // 13.5, 10
                      GeneratorCase{"G_610ab", {G()}, CombinationRule::Eq610ab, 3},  // 13.5, 10, 11.475
                      GeneratorCase{"wind_610", {W()}, CombinationRule::Eq610, 1},   // 1.5 wind only
                      GeneratorCase{"G_snow_610", {G(), S()}, CombinationRule::Eq610, 4},
                      GeneratorCase{"G_snow_610ab", {G(), S()}, CombinationRule::Eq610ab, 7},
                      GeneratorCase{"G_B_snow_wind_610", {G(), B(), S(), W()}, CombinationRule::Eq610, 26},
                      GeneratorCase{"G_B_snow_wind_610ab", {G(), B(), S(), W()}, CombinationRule::Eq610ab, 41}),
    [](const ::testing::TestParamInfo<GeneratorCase>& i) { return std::string(i.param.name); });

// The content of the two-row table with 6.10: G alone at 1.35 and 1.0, then snow
// leading at 1.5 with G at 1.35 and 1.0; the class is that of the shortest action.
TEST(Generator610, ContentOfGAndSnow) {
    const LoadCase cases[] = {G(), S()};
    CombinationList out;
    ASSERT_EQ(generateCombinations(cases, 2, ActionFactors{}, out), 4);
    struct Expect {
        float N;
        int16_t cls;
        const char* text;
    } expect[] = {
        {13.5f, 1, "1.35 G"}, {10.0f, 1, "1 G"}, {21.0f, 3, "1.35 G + 1.5 snow"}, {17.5f, 3, "1 G + 1.5 snow"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(out[i].N, expect[i].N) << i;
        EXPECT_EQ(out[i].loadDurationClass, expect[i].cls) << i;
        EXPECT_EQ(describeCombination(out[i], cases, 2), expect[i].text) << i;
    }
    EXPECT_EQ(out[2].leading, 1);
    EXPECT_EQ(out[0].leading, -1);
}

// Snow leading, wind accompanying: 1.35 x 10 + 1.5 x 5 + 1.5 x 0.6 x 3 = 23.7 kN,
// My = 1.35 x 1 + 1.5 x 0.25 = 1.725 kNm, Mz = 0.9 x 0.4 = 0.36 kNm, short-term (wind).
TEST(Generator610, LeadingAndAccompanyingAction) {
    const LoadCase cases[] = {G(), S(), W()};
    CombinationList out;
    const int n = generateCombinations(cases, 3, ActionFactors{}, out);
    int found = -1;
    for (int i = 0; i < n; ++i)
        if (describeCombination(out[i], cases, 3) == "1.35 G + 1.5 snow + 0.9 wind") found = i;
    ASSERT_GE(found, 0);
    EXPECT_FLOAT_EQ(out[found].N, 23.7f);
    EXPECT_FLOAT_EQ(out[found].My, 1.725f);
    EXPECT_FLOAT_EQ(out[found].Mz, 0.36f);
    EXPECT_EQ(out[found].loadDurationClass, 4);
    EXPECT_EQ(out[found].expression, CombinationExpression::Eq610);
}

// 6.10b: the permanent action at xi gammaG,sup = 0.85 x 1.35 = 1.1475, the leading
// action at 1.5; 6.10a: every variable action at gammaQ psi0 = 1.05 for snow.
TEST(Generator610ab, FactorsOfBothExpressions) {
    const LoadCase cases[] = {G(), S()};
    ActionFactors f;
    f.rule = CombinationRule::Eq610ab;
    CombinationList out;
    const int n = generateCombinations(cases, 2, f, out);
    std::vector<std::string> texts;
    for (int i = 0; i < n; ++i) texts.push_back(describeCombination(out[i], cases, 2));
    EXPECT_EQ(texts, (std::vector<std::string>{"1.35 G", "1 G", "1.35 G + 1.05 snow", "1 G + 1.05 snow", "1.148 G",
                                               "1.148 G + 1.5 snow", "1 G + 1.5 snow"}));
    EXPECT_EQ(out[4].expression, CombinationExpression::Eq610b);
    EXPECT_FLOAT_EQ(out[4].N, 11.475f);
}

// The fire situation, EN 1990 (6.11b): G at 1.0, the leading action at psi2 (or psi1),
// the others at psi2; a factor of 0 leaves the action out.
TEST(Accidental, Psi2AndPsi1ForTheLeadingAction) {
    const LoadCase cases[] = {G(), S(), W()};  // snow psi1 0.5, psi2 0.2; wind psi1 0.2, psi2 0
    CombinationList out;
    int n = generateAccidentalCombinations(cases, 3, false, out);
    std::vector<std::string> texts;
    for (int i = 0; i < n; ++i) texts.push_back(describeCombination(out[i], cases, 3));
    EXPECT_EQ(texts, (std::vector<std::string>{"1 G", "1 G + 0.2 snow"}));

    n = generateAccidentalCombinations(cases, 3, true, out);
    texts.clear();
    for (int i = 0; i < n; ++i) texts.push_back(describeCombination(out[i], cases, 3));
    EXPECT_EQ(texts,
              (std::vector<std::string>{"1 G", "1 G + 0.5 snow", "1 G + 0.2 wind", "1 G + 0.2 snow + 0.2 wind"}));
    EXPECT_EQ(out[1].expression, CombinationExpression::Eq611b);
    EXPECT_FLOAT_EQ(out[1].N, 12.5f);
}

// Eight variable actions give the largest table, at most 8 x 2^7 = 1024 combinations
// for 6.10 and twice that with 6.10a/6.10b; whatever repeats, all fit the fixed list.
TEST(Generator, EightRowsFitTheList) {
    std::vector<LoadCase> cases;
    for (int i = 0; i < kMaxLoadCases; ++i)
        cases.push_back(makeLoadCase(ActionKind::Wind, "Q" + std::to_string(i), 1.0f + 0.37f * i, 0.1f * i, 0));
    for (CombinationRule rule : {CombinationRule::Eq610, CombinationRule::Eq610ab}) {
        ActionFactors f;
        f.rule = rule;
        CombinationList out;
        const int n = generateCombinations(cases.data(), kMaxLoadCases, f, out);
        EXPECT_GT(n, 8);
        EXPECT_LE(n, rule == CombinationRule::Eq610 ? 1024 : 2048);
    }
}

TEST(ActionKinds, CodesAndDefaults) {
    ActionKind k{};
    ASSERT_TRUE(actionKindFromCode("snow-low", k));
    EXPECT_EQ(k, ActionKind::SnowLow);
    EXPECT_FALSE(actionKindFromCode("Snow", k));
    const ActionKindDefaults& e = actionKindDefaults(ActionKind::ImposedE);
    EXPECT_EQ(e.psi0, 1.0f);
    EXPECT_EQ(e.loadDurationClass, 2);
    EXPECT_EQ(actionKindDefaults(ActionKind::Wind).loadDurationClass, 4);
}

}  // namespace
}  // namespace stavrex

namespace stavrex {
namespace {

TEST(ParseLoadCase, KindLoadsClassAndName) {
    LoadCase c;
    std::string error;
    ASSERT_TRUE(parseLoadCase("snow:12.5:1:0", c, &error)) << error;
    EXPECT_EQ(c.kind, ActionKind::Snow);
    EXPECT_EQ(c.N, 12.5f);
    EXPECT_EQ(c.loadDurationClass, 3);
    EXPECT_EQ(c.psi0, 0.7f);
    EXPECT_EQ(c.name.str().substr(0, 4), "snow");
    ASSERT_TRUE(parseLoadCase("E:4:0:0.5:3:store: 2nd floor", c, &error)) << error;
    EXPECT_EQ(c.loadDurationClass, 3);
    EXPECT_EQ(c.Mz, 0.5f);
    EXPECT_EQ(c.name.str().substr(0, 16), "store: 2nd floor");
    struct Bad {
        const char* text;
        const char* reason;
    } bad[] = {{"G:1:0", "KIND:N:My:Mz"}, {"X:1:0:0", "is not one of"}, {"G:a:0:0", "N must"}, {"G:1:0:", "Mz must"},
               {"G:1:0:0:6", "CLASS"},    {"G:1:nan:0", "My must"},     {"G:1:0:0:2:a\tb", "NAME"}};
    for (const Bad& b : bad) {
        EXPECT_FALSE(parseLoadCase(b.text, c, &error)) << b.text;
        EXPECT_NE(error.find(b.reason), std::string::npos) << b.text << ": " << error;
    }
}

}  // namespace
}  // namespace stavrex
