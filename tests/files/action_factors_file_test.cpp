// The second setup file: the partial factors on actions (EN 1990 Table A1.2(B)) and the
// expression of the load combinations.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>

#include "files/action_factors_file.h"
#include "files/setup_file.h"
#include "test_support.h"

namespace stavrex {
namespace {

const std::string kShipped =
    "FileName:;Stavrexactions;;\r\n"
    "gam_Gsup;gam_Ginf;gam_Q;xi;combination;\r\n"
    "1.35;1;1.5;0.85;6.10;\r\n";

TEST(ActionFactorsFile, ShippedFileHoldsTheRecommendedValuesAndIsWrittenBackByteForByte) {
    EXPECT_EQ(test::readBytes(test::shippedFile(kActionFactorsFileName)), kShipped);
    DesignState s;
    std::vector<ActionFactorsFallback> fallbacks;
    ASSERT_TRUE(ReadActionFactorsFile(s, test::shippedFile(kActionFactorsFileName), &fallbacks));
    EXPECT_TRUE(fallbacks.empty());
    const ActionFactors& f = s.setupRec.actions;
    EXPECT_EQ(f.gammaGsup, 1.35f);
    EXPECT_EQ(f.gammaGinf, 1.0f);
    EXPECT_EQ(f.gammaQ, 1.5f);
    EXPECT_EQ(f.xi, 0.85f);
    EXPECT_EQ(f.rule, CombinationRule::Eq610);
    EXPECT_EQ(ActionFactorsFileBytes(f, '.'), kShipped);
    // ApplySetup puts them in force for the project.
    ApplySetup(s);
    EXPECT_EQ(s.loadCases.factors.gammaGsup, 1.35f);
}

TEST(ActionFactorsFile, WrittenValuesReadBackTheSameWithEitherSeparator) {
    QTemporaryDir dir;
    ActionFactors f;
    f.gammaGsup = 1.2f;
    f.gammaGinf = 0.9f;
    f.gammaQ = 1.35f;
    f.xi = 0.89f;
    f.rule = CombinationRule::Eq610ab;
    for (char sep : {'.', ','}) {
        const QString path = dir.path() + QStringLiteral("/Stavrexactions.csv");
        QString error;
        ASSERT_TRUE(WriteActionFactorsFile(f, path, sep, &error)) << error.toStdString();
        const std::string bytes = test::readBytes(path);
        EXPECT_NE(bytes.find(sep == ',' ? "1,2;0,9;1,35;0,89;6.10ab;\r\n" : "1.2;0.9;1.35;0.89;6.10ab;\r\n"),
                  std::string::npos)
            << bytes;
        std::vector<ActionFactorsFallback> fallbacks;
        const ActionFactors back = ReadActionFactorsText(bytes, &fallbacks);
        EXPECT_TRUE(fallbacks.empty());
        EXPECT_EQ(back.gammaGsup, f.gammaGsup);
        EXPECT_EQ(back.gammaGinf, f.gammaGinf);
        EXPECT_EQ(back.gammaQ, f.gammaQ);
        EXPECT_EQ(back.xi, f.xi);
        EXPECT_EQ(back.rule, f.rule);
    }
    // A folder that does not exist: refused with a reason, nothing written.
    QString error;
    EXPECT_FALSE(WriteActionFactorsFile(f, dir.path() + QStringLiteral("/no/such/x.csv"), '.', &error));
    EXPECT_FALSE(error.isEmpty());
}

// Each field that is missing or breaks its rule falls back to the value that ships, and
// says so; the others are kept.
TEST(ActionFactorsFile, BrokenFieldsFallBackOneByOne) {
    struct Case {
        const char* values;
        std::vector<std::string> fallen;  // names of the fields that fell back
        float gammaGsup, gammaQ, xi;
        CombinationRule rule;
    };
    const Case cases[] = {
        {"1.2;1;1.4;0.9;6.10a/b;", {}, 1.2f, 1.4f, 0.9f, CombinationRule::Eq610ab},
        {"1,2;1;1,4;0,9;6,10AB;", {}, 1.2f, 1.4f, 0.9f, CombinationRule::Eq610ab},
        {"0;1;11;1.5;6.11;", {"gam_Gsup", "gam_Q", "xi", "combination"}, 1.35f, 1.5f, 0.85f, CombinationRule::Eq610},
        {"abc;;1.4", {"gam_Gsup", "gam_Ginf", "xi", "combination"}, 1.35f, 1.4f, 0.85f, CombinationRule::Eq610},
        {"1e99;1;1.5;-0.5;6.10;", {"gam_Gsup", "xi"}, 1.35f, 1.5f, 0.85f, CombinationRule::Eq610},
    };
    for (const Case& c : cases) {
        const std::string bytes = std::string("FileName:;Stavrexactions;;\r\nnames\r\n") + c.values + "\r\n";
        std::vector<ActionFactorsFallback> fallbacks;
        const ActionFactors f = ReadActionFactorsText(bytes, &fallbacks);
        std::vector<std::string> names;
        for (const ActionFactorsFallback& b : fallbacks) names.push_back(b.name);
        EXPECT_EQ(names, c.fallen) << c.values;
        EXPECT_EQ(f.gammaGsup, c.gammaGsup) << c.values;
        EXPECT_EQ(f.gammaQ, c.gammaQ) << c.values;
        EXPECT_EQ(f.xi, c.xi) << c.values;
        EXPECT_EQ(f.rule, c.rule) << c.values;
    }
    // An empty file: every field is missing.
    std::vector<ActionFactorsFallback> fallbacks;
    ReadActionFactorsText("", &fallbacks);
    EXPECT_EQ(fallbacks.size(), 5u);
}

TEST(ActionFactorsFile, FallbackTextsNameTheFieldTheValueAndWhatIsUsed) {
    EXPECT_EQ(ActionFactorsFallbackText({"xi", true, "2"}, false),
              "line 3: xi: \"2\" is not a reduction factor from 0.5 to 1; 0.85 is used instead");
    EXPECT_EQ(ActionFactorsFallbackText({"gam_Ginf", true, "0.7"}, true, ','),
              "linje 3: gam_Ginf: \"0.7\" er ikke en partialfaktor fra 0,8 til 1,2; 1 brukes i stedet");
    EXPECT_EQ(ActionFactorsFallbackText({"gam_Q", true, "1.6e"}, false),
              "line 3: gam_Q: \"1.6e\" is not a number; 1.5 is used instead");
    EXPECT_EQ(ActionFactorsFallbackText({"gam_Gsup", false, ""}, true, ','),
              "linje 3: gam_Gsup: ikke oppgitt; 1,35 brukes i stedet");
    EXPECT_EQ(ActionFactorsFallbackText({"combination", true, "6.11"}, false),
              "line 3: combination: \"6.11\" is neither 6.10 nor 6.10ab; 6.10 is used instead");
    // A long field is cut on a whole UTF-8 character.
    const std::string text = ActionFactorsFallbackText({"gam_Q", true, std::string(39, 'x') + "\xC3\xB8yyyy"}, false);
    EXPECT_NE(text.find(std::string(39, 'x') + "..."), std::string::npos) << text;
}

TEST(ActionFactorsFile, MissingFileLeavesTheShippedValuesInForce) {
    DesignState s;
    s.setupRec.actions.gammaQ = 2;
    std::vector<ActionFactorsFallback> fallbacks;
    EXPECT_FALSE(ReadActionFactorsFile(s, QStringLiteral("/no/such/folder/Stavrexactions.csv"), &fallbacks));
    EXPECT_EQ(s.setupRec.actions.gammaQ, 1.5f);
    EXPECT_TRUE(fallbacks.empty());
}

}  // namespace
}  // namespace stavrex
