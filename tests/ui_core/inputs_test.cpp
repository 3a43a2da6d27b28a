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
    {InputId::N, "Txt_N", "1000000", true, true, true},
    {InputId::N, "Txt_N", "-1000000", true, true, true},
    {InputId::N, "Txt_N", "0", true, true, true},  // bending alone
    {InputId::N, "Txt_N", "1000001", false, false, false},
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
    {InputId::Vy, "Txt_Vy", "0", true, true, true},
    {InputId::Vy, "Txt_Vy", "-0.001", true, true, false},
    {InputId::Vz, "Txt_Vz", "0", true, true, true},
    {InputId::Vz, "Txt_Vz", "-0.001", true, true, false},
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
            EXPECT_EQ(refused->english, in.fieldMessage.english()) << what;
            EXPECT_EQ(refused->norwegian, in.fieldMessage.norwegian()) << what;
            ASSERT_TRUE(fieldDef->emptyMessage.has_value()) << what;  // an empty field is refused alike
            EXPECT_EQ(fieldDef->emptyMessage->english, in.fieldMessage.english()) << what;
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
            EXPECT_EQ(refused->english, in.fieldMessage.english()) << what;
            EXPECT_EQ(refused->norwegian, in.fieldMessage.norwegian()) << what;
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

// The name of a load case: what --load-case takes is saved and read back as it was, and
// what the file refuses the option refuses too, with the rule's words (characters, not
// bytes, are counted).
TEST(InputTable, LoadCaseNameOptionAndProjectFileHoldTheSameRule) {
    struct Case {
        const char* name;
        std::string typed;
        const char* stored;  // nullptr: refused
    };
    const Case cases[] = {
        {"a tab", "a\tb", nullptr},
        {"a line feed", "a\nb", nullptr},
        {"a carriage return", "a\rb", nullptr},
        {"ESC", "\x1b]0;title\x07", nullptr},
        {"DEL", "a\x7f", nullptr},
        {"a byte that is not UTF-8",
         "a\xff"
         "b",
         nullptr},
        {"an overlong form", "\xc0\xaf", nullptr},
        {"a surrogate", "\xed\xa0\x80", nullptr},
        {"21 letters", std::string(21, 'x'), nullptr},
        {"11 Norwegian letters", "ÆØÅæøåÆØÅæø", "ÆØÅæøåÆØÅæø"},
        {"20 Norwegian letters", "ÆØÅæøåÆØÅæøåÆØÅæøåÆØ", "ÆØÅæøåÆØÅæøåÆØÅæøåÆØ"},
        {"21 Norwegian letters", "ÆØÅæøåÆØÅæøåÆØÅæøåÆØÅ", nullptr},
        {"blanks only: the kind's code", "   ", "G"},
        {"blanks around", "  roof  ", "roof"},
        {"a colon", "a:b", "a:b"},
    };
    for (const Case& c : cases) {
        const std::string text = "G:20:0:0:3:" + c.typed;
        std::optional<LoadCase> taken;
        try {
            const cli::CommandLine cl = cli::parseCommandLine({"--load-case", text});
            ASSERT_EQ(cl.loadCases.size(), 1u);
            taken = cl.loadCases[0];
        } catch (const cli::UsageError& e) {
            EXPECT_EQ(c.stored, nullptr) << c.name << ": " << e.message;
            EXPECT_NE(e.message.find(": NAME "), std::string::npos) << c.name << ": " << e.message;
        }
        EXPECT_EQ(taken.has_value(), c.stored != nullptr) << c.name;

        // The option's load case saved and read back; a refused name written into the file
        // refuses the file (a state holds no more than 20 characters).
        if (!taken && utf8CharacterCount(c.typed) > kLoadCaseNameChars) continue;
        DesignState saved = testing::defaultProject();
        saved.loadCases.count = 1;
        if (taken) {
            saved.loadCases.rows[0] = *taken;
        } else {
            saved.loadCases.rows[0].name = c.typed;
        }
        const ProjectReadResult r = DecodeProjectFile(EncodeProjectFile(ProjectFromState(saved)));
        EXPECT_EQ(r.ok(), c.stored != nullptr) << c.name << ": " << r.detail.toStdString();
        if (c.stored && r.ok()) {
            EXPECT_EQ(std::string(loadCaseNameTrimmed(r.file.loadCases.rows[0].name.view())), c.stored) << c.name;
        }
    }
    // Numbers beyond a Single are out of range, as numbers inside it but outside the rule.
    for (const char* number : {"1e308", "3.4e38", "-1e400", "1e39"}) {
        const std::string text = std::string("G:") + number + ":0:0";
        try {
            cli::parseCommandLine({"--load-case", text});
            ADD_FAILURE() << number;
        } catch (const cli::UsageError& e) {
            EXPECT_EQ(e.message, "--load-case " + text + ": N is outside -1000000 to 1000000");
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
