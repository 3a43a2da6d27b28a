// The option table and the parser, in process.
#include <cmath>
#include <gtest/gtest.h>

#include "cli/check_options.h"

namespace stavrex::cli {
namespace {

TEST(CheckOptions, ValuesInBothFormsAndTheLastRepeatWins) {
    const CommandLine cl = parseCommandLine({"--b=100", "--h", "200", "--b", "120,5", "--json", "--ltb", "off"});
    EXPECT_TRUE(cl.json);
    EXPECT_FALSE(cl.help);
    ASSERT_EQ(cl.settings.size(), 3u);
    EXPECT_EQ(cl.settings[0].option->name, "--b");
    EXPECT_EQ(cl.settings[0].number, 120.5f);
    EXPECT_EQ(cl.settings[1].number, 200.0f);
    EXPECT_EQ(cl.settings[2].text, "off");
}

TEST(CheckOptions, SettingsAreAppliedInTableOrderByPhase) {
    const CommandLine cl =
        parseCommandLine({"--l-ltb", "2", "--gamma-timber", "1.4", "--Ly", "3", "--language", "Nor"});
    const auto setup = settingsOf(cl, Phase::Setup);
    ASSERT_EQ(setup.size(), 2u);
    EXPECT_EQ(setup[0]->option->name, "--language");
    EXPECT_EQ(setup[1]->option->name, "--gamma-timber");
    const auto project = settingsOf(cl, Phase::Project);
    ASSERT_EQ(project.size(), 2u);
    EXPECT_EQ(project[0]->option->name, "--Ly");  // Ly sets l too, so an explicit l follows it
    EXPECT_EQ(project[1]->option->name, "--l-ltb");
}

TEST(CheckOptions, EveryOptionIsInTheHelpAndEveryInputHasAnApplication) {
    const std::string help = helpText();
    for (const OptionSpec& o : optionTable()) {
        EXPECT_NE(help.find(std::string(o.name)), std::string::npos) << o.name;
        if (o.phase != Phase::Action) {
            EXPECT_NE(o.apply, nullptr) << o.name;
        }
        if (o.kind == ValueKind::Number) {
            EXPECT_NE(o.accept, nullptr) << o.name;
        }
    }
}

TEST(CheckOptions, NumbersAreStrict) {
    for (const char* ok : {"1", "-1.5", "+2,5", "1e3", "1D3", ".5", "5."})
        EXPECT_NO_THROW(parseCommandLine({"--My", ok})) << ok;
    for (const char* bad : {"", "abc", "1.2.3", "1,2.3", "1e", "- 1", "1 2", "&H10", "1e3x"})
        EXPECT_THROW(parseCommandLine({"--My", bad}), UsageError) << bad;
    EXPECT_EQ(parseCommandLine({"--My", "1D3"}).settings[0].number, 1000.0f);
    EXPECT_FALSE(std::signbit(parseCommandLine({"--Ly", "-0"}).settings[0].number));  // shown as 0, not -0
}

}  // namespace
}  // namespace stavrex::cli
