// The one table of inputs holds the window's field, the checker's option and the project
// file to the limits it gives: each input just inside and just outside its rule, through
// all three, with the messages each of them shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "../calc/material_fixture.h"
#include "calc/buckling_cases.h"
#include "calc/inputs.h"
#include "cli/check_options.h"
#include "files/number_reading.h"
#include "files/project_file.h"
#include "ui/field_cycle.h"

namespace stavrex {
namespace {

// The checker's option given `text` on the default project: the state it gives, or nothing
// when it refuses the value, which it must do with the message that quotes its rule.
std::optional<DesignState> givenToOption(std::string_view name, std::string_view rule, const char* text,
                                         const std::string& what) {
    const cli::OptionSpec* option = cli::findOption(name);
    if (option == nullptr) {
        ADD_FAILURE() << "no option " << name;
        return std::nullopt;
    }
    try {
        const cli::OptionValue v = cli::readOptionValue(*option, text);
        DesignState s = testing::defaultProject();
        EXPECT_EQ(option->apply(s, v), "") << what;
        return s;
    } catch (const cli::UsageError& e) {
        EXPECT_EQ(e.message, std::string(name) + " " + text + ": refused, the rule is " + std::string(rule)) << what;
        return std::nullopt;
    }
}

struct Limit {
    InputId id;
    const char* field;  // objectName of the window's field
    const char* text;   // the value, as typed or given to the option
    bool fieldOk, optionOk, fileOk;
};

// Where the three differ it is on purpose (the table says why): the moments are taken as
// their absolute value by the field and the option, and a negative one in a file is damage.
const Limit kLimits[] = {
    {InputId::b, "Txt_b1", "0.001", true, true, true},
    {InputId::b, "Txt_b1", "0", false, false, false},
    {InputId::h, "Txt_h1", "0.001", true, true, true},
    {InputId::h, "Txt_h1", "0", false, false, false},
    {InputId::d, "Txt_d", "0.001", true, true, true},
    {InputId::d, "Txt_d", "0", false, false, false},
    {InputId::Ly, "Txt_Ly", "0", true, true, true},
    {InputId::Ly, "Txt_Ly", "-0.001", false, false, false},
    {InputId::Lz, "Txt_Lz", "0", true, true, true},
    {InputId::Lz, "Txt_Lz", "-0.001", false, false, false},
    {InputId::N, "Txt_N", "0.001", true, true, true},
    {InputId::N, "Txt_N", "0", false, false, false},
    {InputId::My, "Txt_My", "0", true, true, true},
    {InputId::My, "Txt_My", "-0.001", true, true, false},
    {InputId::Mz, "Txt_Mz", "0", true, true, true},
    {InputId::Mz, "Txt_Mz", "-0.001", true, true, false},
    {InputId::kc90_top, "Txt_kc_trykk_top", "0.001", true, true, true},
    {InputId::kc90_top, "Txt_kc_trykk_top", "0", false, false, false},
    {InputId::kc90_bunn, "Txt_kc_trykk_bunn", "0.001", true, true, true},
    {InputId::kc90_bunn, "Txt_kc_trykk_bunn", "0", false, false, false},
    {InputId::ksys, "Txt_ksy", "1", true, true, true},
    {InputId::ksys, "Txt_ksy", "1.2", true, true, true},  // 1.2 as a Single is inside
    {InputId::ksys, "Txt_ksy", "0.9999999", false, false, false},
    {InputId::ksys, "Txt_ksy", "1.2000002", false, false, false},
    {InputId::L_vipp, "Txt_l_stag", "0", true, true, true},
    {InputId::L_vipp, "Txt_l_stag", "-0.001", false, false, false},
    {InputId::lef_factor, "Txt_le_fak", "0", true, true, true},
    {InputId::lef_factor, "Txt_le_fak", "-0.001", false, false, false},
};

TEST(InputTable, WindowOptionAndProjectFileHoldTheSameLimits) {
    for (const Limit& c : kLimits) {
        const InputDef& in = inputDef(c.id);
        const std::string what = std::string(in.name) + " = " + c.text;
        const float value = ReadNumber(c.text);

        // The window's field: its rule on the stored value, and the message it shows.
        const NumericFieldSpec* fieldDef = findFieldSpec(c.field);
        ASSERT_NE(fieldDef, nullptr) << c.field;
        EXPECT_EQ(fieldDef->item, in.item) << what;
        EXPECT_EQ(fieldDef->absoluteValue, in.absoluteValue) << what;
        DesignState field = testing::defaultProject();
        field.*in.item = value;
        if (c.id == InputId::h) field.b = value;  // h's field also refuses b > h
        const std::optional<FieldMessage> refused = fieldDef->check ? fieldDef->check(field) : std::nullopt;
        EXPECT_EQ(!refused, c.fieldOk) << what;
        if (refused) {
            EXPECT_EQ(refused->english, in.fieldMessage.english) << what;
            EXPECT_EQ(refused->norwegian, in.fieldMessage.norwegian) << what;
            ASSERT_TRUE(fieldDef->emptyMessage.has_value()) << what;  // an empty field is refused alike
            EXPECT_EQ(fieldDef->emptyMessage->english, in.fieldMessage.english) << what;
        }

        // The checker's option (the batch table's column of the same name reads the same row).
        const std::optional<DesignState> given = givenToOption(in.option, in.optionRule, c.text, what);
        EXPECT_EQ(given.has_value(), c.optionOk) << what;
        if (given) {
            EXPECT_EQ((*given).*in.item, in.absoluteValue ? std::fabs(value) : value) << what;
        }

        // A project file holding the value.
        DesignState saved = testing::defaultProject();
        saved.*in.item = value;
        const ProjectReadResult r = DecodeProjectFile(EncodeProjectFile(ProjectFromState(saved)));
        EXPECT_EQ(r.ok(), c.fileOk) << what;
        if (!c.fileOk) {
            EXPECT_EQ(r.error, ProjectReadError::Incompatible) << what;
            EXPECT_TRUE(r.detail.contains(QString::fromUtf8(in.fileReason))) << what << ": " << r.detail.toStdString();
        }
    }
}

struct FireLimit {
    FireInputId id;
    const char* field;
    const char* text;
    bool fieldOk, optionOk, fileOk;
};

// Differences (the table says why): a file may hold N_fi = 0 while eta_fi is in force. The
// fire moments are held to 1000000 kNm by the field and the option alike, so that what the
// checker saves opens again.
const FireLimit kFireLimits[] = {
    {FireInputId::t_fire, "Txt_fire_time", "240", true, true, true},
    {FireInputId::t_fire, "Txt_fire_time", "240.001", false, false, false},
    {FireInputId::t_fire, "Txt_fire_time", "0", false, false, false},
    {FireInputId::beta_n, "Txt_beta_n", "5", true, true, true},
    {FireInputId::beta_n, "Txt_beta_n", "5.001", false, false, false},
    {FireInputId::beta_n, "Txt_beta_n", "0", false, false, false},
    {FireInputId::eta_fi, "Txt_eta_fi", "1", true, true, true},
    {FireInputId::eta_fi, "Txt_eta_fi", "1.001", false, false, false},
    {FireInputId::eta_fi, "Txt_eta_fi", "0", false, false, false},
    {FireInputId::gammaM_fi, "Txt_gamma_fi", "1", true, true, true},
    {FireInputId::gammaM_fi, "Txt_gamma_fi", "0.999", false, false, false},
    {FireInputId::gammaM_fi, "Txt_gamma_fi", "10", true, true, true},
    {FireInputId::gammaM_fi, "Txt_gamma_fi", "10.001", false, false, false},
    {FireInputId::lengthFactor_fi, "Txt_fire_length_factor", "5", true, true, true},
    {FireInputId::lengthFactor_fi, "Txt_fire_length_factor", "5.001", false, false, false},
    {FireInputId::lengthFactor_fi, "Txt_fire_length_factor", "0", false, false, false},
    {FireInputId::N_fi, "Txt_N_fi", "0.001", true, true, true},
    {FireInputId::N_fi, "Txt_N_fi", "0", false, false, true},
    {FireInputId::My_fi, "Txt_My_fi", "1000000", true, true, true},
    {FireInputId::My_fi, "Txt_My_fi", "1000001", false, false, false},
    {FireInputId::My_fi, "Txt_My_fi", "-1000001", false, false, false},
    {FireInputId::My_fi, "Txt_My_fi", "-0.001", true, true, false},
    {FireInputId::Mz_fi, "Txt_Mz_fi", "1000000", true, true, true},
    {FireInputId::Mz_fi, "Txt_Mz_fi", "1000001", false, false, false},
    {FireInputId::Mz_fi, "Txt_Mz_fi", "-0.001", true, true, false},
};

TEST(InputTable, FireFieldOptionAndProjectFileHoldTheSameLimits) {
    for (const FireLimit& c : kFireLimits) {
        const FireInputDef& in = fireInputDef(c.id);
        const std::string what = std::string(in.name) + " = " + c.text;
        const float value = ReadNumber(c.text);

        // The window's field; it stores the value without its minus sign where the row says so.
        const NumericFieldSpec* fieldDef = findFieldSpec(c.field);
        ASSERT_NE(fieldDef, nullptr) << c.field;
        EXPECT_EQ(fieldDef->absoluteValue, in.absoluteValue) << what;
        DesignState field = testing::defaultProject();
        ASSERT_EQ(fieldItem(*fieldDef, field), &(field.fire.*in.item)) << what;
        field.fire.*in.item = in.absoluteValue ? std::fabs(value) : value;
        const std::optional<FieldMessage> refused = fieldDef->check(field);
        EXPECT_EQ(!refused, c.fieldOk) << what;
        if (refused) {
            EXPECT_EQ(refused->english, in.fieldMessage.english) << what;
            EXPECT_EQ(refused->norwegian, in.fieldMessage.norwegian) << what;
        }

        // The checker's option.
        const std::optional<DesignState> given = givenToOption(in.option, in.optionRule, c.text, what);
        EXPECT_EQ(given.has_value(), c.optionOk) << what;
        if (given) {
            EXPECT_EQ(given->fire.*in.item, in.absoluteValue ? std::fabs(value) : value) << what;
        }

        // A project file holding the value in its fire section.
        DesignState saved = testing::defaultProject();
        saved.fire.fireOn = kTrue;
        saved.fire.*in.item = value;
        const ProjectReadResult r = DecodeProjectFile(EncodeProjectFile(ProjectFromState(saved)));
        EXPECT_EQ(r.ok(), c.fileOk) << what << ": " << r.detail.toStdString();
        if (!c.fileOk) {
            EXPECT_EQ(r.error, ProjectReadError::Incompatible) << what;
            const std::string reason = std::string(in.name) + " is not " + in.fileRule;
            EXPECT_TRUE(r.detail.contains(QString::fromStdString(reason))) << what << ": " << r.detail.toStdString();
        }
    }
}

// The whole-number inputs: the checker's option takes exactly the values (or words) the row
// allows, and a project file holding a value outside them is refused with the row's reason.
TEST(InputTable, ChoiceOptionAndProjectFileHoldTheSameValues) {
    for (int k = 0; k < static_cast<int>(ChoiceInputId::count); ++k) {
        const ChoiceInputDef& in = choiceInputTable()[k];
        const cli::OptionSpec* option = cli::findOption(in.option);
        ASSERT_NE(option, nullptr) << in.option;
        for (int v = in.low - 1; v <= in.high + 1; ++v) {
            const std::string what = std::string(in.name) + " = " + std::to_string(v);
            const bool allowed = v >= in.low && v <= in.high;
            EXPECT_EQ(choiceValueOk(in, v), allowed) << what;

            // The option, by its number or by the word that stores v.
            std::string text = std::to_string(v);
            if (!in.optionWords.empty()) {
                text = "none";
                for (int i = 0; i < 2; ++i)
                    if (in.wordValues[i] == v) text = std::string(optionWord(in, i));
            }
            try {
                const cli::OptionValue value = cli::readOptionValue(*option, text);
                EXPECT_TRUE(allowed) << what;
                DesignState s = testing::defaultProject();
                EXPECT_EQ(option->apply(s, value), "") << what;
                EXPECT_EQ(s.*in.item, v) << what;
                DesignState chosen = testing::defaultProject();  // as the window chooses it
                chooseInput(chosen, in.id, static_cast<int16_t>(v));
                EXPECT_EQ(chosen.beta_y, s.beta_y) << what;
                EXPECT_EQ(chosen.beta_z, s.beta_z) << what;
            } catch (const cli::UsageError&) {
                EXPECT_FALSE(allowed) << what;
            }

            // A project file holding it (a buckling case with the factor of that case).
            DesignState saved = testing::defaultProject();
            chooseInput(saved, in.id, static_cast<int16_t>(v));
            const ProjectReadResult r = DecodeProjectFile(EncodeProjectFile(ProjectFromState(saved)));
            EXPECT_EQ(r.ok(), allowed) << what << ": " << r.detail.toStdString();
            if (!allowed) {
                EXPECT_TRUE(r.detail.contains(QString::fromUtf8(in.fileReason)))
                    << what << ": " << r.detail.toStdString();
            }
        }
    }
}

// The numbers of a load case: --load-case (N, My, Mz) and the load-cases section of a project
// file hold each to the row's rule, just inside and just outside it.
TEST(InputTable, LoadCaseOptionAndProjectFileHoldTheSameLimits) {
    struct Case {
        LoadCaseInputId id;
        const char* text;
        bool ok;
    };
    const Case cases[] = {
        {LoadCaseInputId::N, "1000000", true},   {LoadCaseInputId::N, "-1000000", true},
        {LoadCaseInputId::N, "1000001", false},  {LoadCaseInputId::My, "-1000001", false},
        {LoadCaseInputId::Mz, "1000000", true},  {LoadCaseInputId::Mz, "1000001", false},
        {LoadCaseInputId::psi0, "1", true},      {LoadCaseInputId::psi0, "1.001", false},
        {LoadCaseInputId::psi1, "0", true},      {LoadCaseInputId::psi1, "-0.001", false},
        {LoadCaseInputId::psi2, "1.001", false},
    };
    for (const Case& c : cases) {
        const LoadCaseInputDef& in = loadCaseInputDef(c.id);
        const std::string what = std::string(in.name) + " = " + c.text;
        const float value = ReadNumber(c.text);
        EXPECT_EQ(in.accept(value), c.ok) << what;

        if (!in.optionRule.empty()) {
            std::string given[3] = {"1", "0", "0"};
            given[static_cast<int>(c.id)] = c.text;
            const std::string text = "G:" + given[0] + ":" + given[1] + ":" + given[2];
            try {
                const cli::CommandLine cl = cli::parseCommandLine({"--load-case", text});
                EXPECT_TRUE(c.ok) << what;
                ASSERT_EQ(cl.loadCases.size(), 1u);
                EXPECT_EQ(cl.loadCases[0].*in.item, value) << what;
            } catch (const cli::UsageError& e) {
                EXPECT_FALSE(c.ok) << what;
                EXPECT_EQ(e.message, "--load-case " + text + ": " + std::string(in.name) + " is outside " +
                                         std::string(in.optionRule));
            }
        }

        DesignState saved = testing::defaultProject();
        saved.loadCases.count = 1;
        saved.loadCases.rows[0].*in.item = value;
        const ProjectReadResult r = DecodeProjectFile(EncodeProjectFile(ProjectFromState(saved)));
        EXPECT_EQ(r.ok(), c.ok) << what << ": " << r.detail.toStdString();
        if (!c.ok) {
            const std::string reason = "load case 1: " + std::string(in.name) + " is not " + in.fileRule;
            EXPECT_TRUE(r.detail.contains(QString::fromStdString(reason))) << what << ": " << r.detail.toStdString();
        }
    }
}

TEST(InputTable, TheWindowsFieldAndTheOptionOfALengthDoTheSame) {
    for (const InputId id : {InputId::Ly, InputId::Lz}) {
        for (const char* text : {"0", "3.5"}) {
            const InputDef& in = inputDef(id);
            DesignState typed = testing::defaultProject();
            DesignState given = typed;
            if (std::string(text) == "3.5") {  // a length typed over a 0
                for (DesignState* s : {&typed, &given}) {
                    const float before = s->*in.item;
                    s->*in.item = 0;
                    in.afterTyped(*s, before);
                }
            }
            const NumericFieldSpec* fieldDef = findFieldSpec(id == InputId::Ly ? "Txt_Ly" : "Txt_Lz");
            ASSERT_NE(fieldDef, nullptr);
            const float previous = typed.*in.item;
            typed.*in.item = ReadNumber(text);
            fieldDef->onAccepted(typed, previous);
            const cli::OptionSpec* option = cli::findOption(in.option);
            ASSERT_NE(option, nullptr);
            EXPECT_EQ(option->apply(given, cli::readOptionValue(*option, text)), "");
            for (const DesignState* s : {&typed, &given}) {
                EXPECT_EQ(s->*in.item, ReadNumber(text)) << in.name << " " << text;
                EXPECT_EQ(s->L_vipp, typed.L_vipp);
                EXPECT_EQ(s->bucklingCaseY, typed.bucklingCaseY);
                EXPECT_EQ(s->bucklingCaseZ, typed.bucklingCaseZ);
                EXPECT_EQ(s->beta_y, typed.beta_y);
                EXPECT_EQ(s->beta_z, typed.beta_z);
            }
            const int16_t caseOf = id == InputId::Ly ? typed.bucklingCaseY : typed.bucklingCaseZ;
            EXPECT_EQ(caseOf == kNoBucklingCase, std::string(text) == "0") << in.name << " " << text;
        }
    }
}

}  // namespace
}  // namespace stavrex
