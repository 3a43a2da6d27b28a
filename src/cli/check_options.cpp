#include "cli/check_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <unordered_map>

#include "calc/fire.h"
#include "calc/inputs.h"
#include "calc/version.h"
#include "cli/check_code_set.h"
#include "cli/exit_status.h"
#include "files/number_reading.h"

namespace stavrex::cli {
namespace {

// ---- accept rules of the input fields ------------------------------------------------
// (those of the column's inputs are in the one table of inputs)
bool anyValue(float) { return true; }
bool partialFactor(float v) { return partialFactorOk(v); }

// ---- application to the design state -------------------------------------------------
// ASCII letters only: a material Id is matched the same way whatever the locale.
char foldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (foldAscii(a[i]) != foldAscii(b[i])) return false;
    return true;
}

}  // namespace

int16_t findMaterialIndex(const DesignState& s, std::string_view id) {
    const int16_t last = std::min<int16_t>(s.matLast, kMaterialSlots - 1);
    for (int16_t i = 0; i <= last; ++i)
        if (s.materials[static_cast<std::size_t>(i)].Id == id) return i;
    int16_t found = -1;
    int caseMatches = 0;
    for (int16_t i = 0; i <= last; ++i) {
        if (sameIgnoringCase(s.materials[static_cast<std::size_t>(i)].Id, id)) {
            found = i;
            ++caseMatches;
        }
    }
    return caseMatches == 1 ? found : int16_t{-1};
}

namespace {

// By Id, as findMaterialIndex finds it.
std::string setMaterial(DesignState& s, const OptionValue& v, int16_t DesignInputs::*index) {
    if (const int16_t i = findMaterialIndex(s, v.text); i >= 0) {
        s.*index = i;
        return {};
    }
    std::string known;
    for (int16_t i = 0; i <= s.matLast && i < kMaterialSlots; ++i) {
        if (!known.empty()) known += ", ";
        known += std::as_const(s.materials)[static_cast<std::size_t>(i)].Id;  // reading copies nothing
    }
    if (known.empty()) known = "(the material table is empty)";
    return std::string(v.option->name) + " " + v.text + ": unknown material; known materials: " + known;
}

// The rows that only store their value in one input field.
template <float DesignValues::*field>
std::string storeNumber(DesignState& s, const OptionValue& o) {
    s.*field = o.number;
    return {};
}

// An input of the one table of inputs: stored (as its absolute value where the row says
// so), then what typing it does besides, as in the window's field.
template <InputId id>
std::string applyInput(DesignState& s, const OptionValue& o) {
    const InputDef& in = inputDef(id);
    const float previous = s.*in.item;
    s.*in.item = in.absoluteValue ? std::fabs(o.number) : o.number;
    if (in.afterTyped) in.afterTyped(s, previous);
    return {};
}

// A typed fire load: the first one typed switches the fire loads from eta_fi x E_d to
// typed ones, and those not given take eta_fi x E_d (never 0), so none is dropped.
template <float FireInputs::*field>
std::string storeFireLoad(DesignState& s, const OptionValue& o) {
    if (s.fire.fireLoadsTyped == kFalse) {
        s.fire.fireLoadsTyped = kTrue;
        s.fire.N_fi = static_cast<float>(static_cast<double>(s.fire.eta_fi) * s.N);
        s.fire.My_fi = static_cast<float>(static_cast<double>(s.fire.eta_fi) * s.My);
        s.fire.Mz_fi = static_cast<float>(static_cast<double>(s.fire.eta_fi) * s.Mz);
    }
    s.fire.*field = std::fabs(o.number);
    return {};
}
template <float FireInputs::*field>
std::string storeFireNumber(DesignState& s, const OptionValue& o) {
    s.fire.*field = o.number;
    return {};
}

// A whole-number input of the table of inputs: the number itself, or the value of the
// word given (the option's reader has held it to the row's words and gives its index),
// then what choosing it does besides.
template <ChoiceInputId id>
std::string applyChoice(DesignState& s, const OptionValue& o) {
    const ChoiceInputDef& in = choiceInputDef(id);
    chooseInput(s, id, in.optionWords.empty() ? static_cast<int16_t>(o.integer) : in.wordValues[o.integer]);
    return {};
}

// The charring faces across one side: 1 chars the first, 2 the second as well.
template <int k>
std::string applyFaces(DesignState& s, const OptionValue& o) {
    const FireFacesOptionDef& f = fireFacesOptionTable()[k];
    s.fire.*fireFlagDef(f.first).item = o.integer >= 1 ? kTrue : kFalse;
    s.fire.*fireFlagDef(f.second).item = o.integer >= 2 ? kTrue : kFalse;
    return {};
}

const std::vector<OptionSpec>& table() {
    static const std::vector<OptionSpec> t = [] {
        std::vector<OptionSpec> v;
        auto number = [&](std::string_view name, std::string_view arg, std::string_view help, bool (*accept)(float),
                          std::string_view rule, std::string (*apply)(DesignState&, const OptionValue&),
                          Phase phase = Phase::Project) {
            OptionSpec o{name, arg, help, ValueKind::Number, phase};
            o.accept = accept;
            o.rule = rule;
            o.apply = apply;
            v.push_back(o);
        };
        // An input of the one table of inputs: its option, help, rule and side effects.
        auto input = [&](auto apply, InputId id) {
            const InputDef& in = inputDef(id);
            number(in.option, in.optionArgument, in.optionHelp, in.optionAccept ? in.optionAccept : anyValue,
                   in.optionRule, apply);
        };
        // A fire input of the table of inputs: its option, help and rule; how it is applied
        // is the option's own (the first of them switches fire design or the typed loads on).
        auto fireInput = [&](FireInputId id, std::string (*apply)(DesignState&, const OptionValue&)) {
            const FireInputDef& in = fireInputDef(id);
            number(in.option, in.optionArgument, in.optionHelp, in.optionAccept ? in.optionAccept : anyValue,
                   in.optionRule, apply);
        };
        auto integer = [&](std::string_view name, std::string_view arg, std::string_view help, int low, int high,
                           std::string (*apply)(DesignState&, const OptionValue&)) {
            OptionSpec o{name, arg, help, ValueKind::Integer, Phase::Project};
            o.low = low;
            o.high = high;
            o.apply = apply;
            v.push_back(o);
        };
        auto choice = [&](std::string_view name, std::string_view arg, std::string_view help, std::string_view choices,
                          std::string (*apply)(DesignState&, const OptionValue&), Phase phase = Phase::Project) {
            OptionSpec o{name, arg, help, ValueKind::Choice, phase};
            o.choices = choices;
            o.apply = apply;
            v.push_back(o);
        };
        // A whole-number input of the table of inputs: an integer option low..high, or one
        // of its words.
        auto choiceInput = [&](auto apply, ChoiceInputId id) {
            const ChoiceInputDef& in = choiceInputDef(id);
            if (in.optionWords.empty())
                integer(in.option, in.optionArgument, in.optionHelp, in.low, in.high, apply);
            else
                choice(in.option, in.optionArgument, in.optionHelp, in.optionWords, apply);
        };
        auto text = [&](std::string_view name, std::string_view arg, std::string_view help,
                        std::string (*apply)(DesignState&, const OptionValue&), Phase phase = Phase::Project,
                        int16_t DesignInputs::*materialIndex = nullptr) {
            OptionSpec o{name, arg, help, ValueKind::Text, phase};
            o.apply = apply;
            o.materialIndex = materialIndex;
            v.push_back(o);
        };
        auto flag = [&](std::string_view name, std::string_view help) {
            v.push_back(OptionSpec{name, {}, help, ValueKind::Flag, Phase::Action});
        };

        // Setup: what the setup file gives, before the default project is set. The code set
        // first, so that a --gamma-* option after it changes one of its values.
        text("--code-set", "NAME|FILE",
             "the code set whose values are in force: a set's name (the shipped \"EN (recommended values)\" or "
             "one in the data folder's codes/) or a *.stvcode file",
             applyCodeSetOption, Phase::Setup);
        choice(
            "--language", "Eng|Nor", "language of the project texts and of the load-duration name", "Eng|Nor",
            [](DesignState& s, const OptionValue& o) {
                s.language = o.text;
                return std::string();
            },
            Phase::Setup);
        number("--gamma-timber", "F", "partial factor gamma M of solid timber (Type T), overrides the setup file",
               partialFactor, "gamma M > 0.1", storeNumber<&DesignInputs::gam_timb>, Phase::Setup);
        number("--gamma-glulam", "F", "partial factor gamma M of glulam (Type L)", partialFactor, "gamma M > 0.1",
               storeNumber<&DesignInputs::gam_lam>, Phase::Setup);
        number("--gamma-lvl", "F", "partial factor gamma M of Kerto LVL (Type Ke)", partialFactor, "gamma M > 0.1",
               storeNumber<&DesignInputs::gam_kerto>, Phase::Setup);
        number("--gamma-kbjelke", "F", "partial factor gamma M of K-bjelke (Type K)", partialFactor, "gamma M > 0.1",
               storeNumber<&DesignInputs::gam_kbjelke>, Phase::Setup);

        // Project: the inputs, on the default project.
        text(
            "--material", "ID", "strength class of the column, by Id (e.g. C24, GL30C)",
            [](DesignState& s, const OptionValue& o) { return setMaterial(s, o, &DesignInputs::matCol); },
            Phase::Project, &DesignInputs::matCol);
        text(
            "--material-top", "ID", "strength class of the member bearing on the column top",
            [](DesignState& s, const OptionValue& o) { return setMaterial(s, o, &DesignInputs::matTop); },
            Phase::Project, &DesignInputs::matTop);
        text(
            "--material-base", "ID", "strength class of the member under the column base",
            [](DesignState& s, const OptionValue& o) { return setMaterial(s, o, &DesignInputs::matBottom); },
            Phase::Project, &DesignInputs::matBottom);
        choice("--section", "rect|circle", "cross-section: rectangle b x h or circle of diameter d", "rect|circle",
               [](DesignState& s, const OptionValue& o) {
                   // A circle is not checked for lateral torsional buckling (ltbActive); the
                   // choice of --ltb stays the rectangle's, as in the window.
                   if (o.text == "circle") {
                       s.sectionType = "Tube";
                   } else {
                       s.sectionType = "Firk";
                   }
                   return std::string();
               });
        input(applyInput<InputId::b>, InputId::b);
        input(applyInput<InputId::h>, InputId::h);
        input(applyInput<InputId::d>, InputId::d);
        input(applyInput<InputId::Ly>, InputId::Ly);
        input(applyInput<InputId::Lz>, InputId::Lz);
        choiceInput(applyChoice<ChoiceInputId::bucklingCaseY>, ChoiceInputId::bucklingCaseY);
        choiceInput(applyChoice<ChoiceInputId::bucklingCaseZ>, ChoiceInputId::bucklingCaseZ);
        choiceInput(applyChoice<ChoiceInputId::noLTB>, ChoiceInputId::noLTB);
        input(applyInput<InputId::L_vipp>, InputId::L_vipp);
        input(applyInput<InputId::lef_factor>, InputId::lef_factor);
        choiceInput(applyChoice<ChoiceInputId::loadPoint>, ChoiceInputId::loadPoint);
        input(applyInput<InputId::N>, InputId::N);
        input(applyInput<InputId::My>, InputId::My);
        input(applyInput<InputId::Mz>, InputId::Mz);
        input(applyInput<InputId::Vy>, InputId::Vy);
        input(applyInput<InputId::Vz>, InputId::Vz);
        choiceInput(applyChoice<ChoiceInputId::loadDurationClass>, ChoiceInputId::loadDurationClass);
        choiceInput(applyChoice<ChoiceInputId::serviceClass>, ChoiceInputId::serviceClass);
        input(applyInput<InputId::ksys>, InputId::ksys);
        input(applyInput<InputId::kc90_top>, InputId::kc90_top);
        input(applyInput<InputId::kc90_bunn>, InputId::kc90_bunn);

        // Fire design, EN 1995-1-2. After the loads, so that typed fire loads not given
        // take eta_fi x the loads of the column as given.
        fireInput(FireInputId::t_fire, [](DesignState& s, const OptionValue& o) {
            s.fire.fireOn = kTrue;
            s.fire.t_fire = o.number;
            return std::string();
        });
        for (int k = 0; k < kFireFacesOptionCount; ++k) {
            const FireFacesOptionDef& f = fireFacesOptionTable()[k];
            integer(f.option, f.optionArgument, f.optionHelp, 0, 2, k == 0 ? applyFaces<0> : applyFaces<1>);
        }
        fireInput(FireInputId::beta_n, [](DesignState& s, const OptionValue& o) {
            s.fire.betaNTyped = kTrue;
            s.fire.beta_n = o.number;
            return std::string();
        });
        fireInput(FireInputId::eta_fi, storeFireNumber<&FireInputs::eta_fi>);
        fireInput(FireInputId::gammaM_fi, storeFireNumber<&FireInputs::gammaM_fi>);
        fireInput(FireInputId::lengthFactor_fi, storeFireNumber<&FireInputs::lengthFactor_fi>);
        fireInput(FireInputId::N_fi, storeFireLoad<&FireInputs::N_fi>);
        fireInput(FireInputId::My_fi, storeFireLoad<&FireInputs::My_fi>);
        fireInput(FireInputId::Mz_fi, storeFireLoad<&FireInputs::Mz_fi>);
        choice("--fire-load-centred", "on|off",
               "with --fire: on, the load follows the residual section (a bearing that centres it), so charring "
               "on one face of a pair adds no N_fi x e; off (default), the load keeps its line",
               "on|off", [](DesignState& s, const OptionValue& o) {
                   s.fire.loadCentred = o.integer == 0 ? kTrue : kFalse;
                   return std::string();
               });

        // Load cases and their EN 1990 combinations: kept by the command line itself (the
        // option repeats), applied after the inputs; not inputs of a batch table.
        text("--load-case", "KIND:N:My:Mz[:CLASS][:NAME]",
             "a characteristic load case, repeatable up to 8 times: KIND G (permanent), A, B, C, D, E, H "
             "(imposed, by category), snow (Nordic, or above 1000 m), snow-low or wind; N in kN "
             "(compression positive), My and Mz in kNm; CLASS the load-duration class 1..5 (default: the "
             "code set's for the kind); NAME 1 to 20 characters, no tab, line break or other control character "
             "(default, and when "
             "blank: KIND, numbered from the second case of a kind: B, B2, B3). Or by named fields, "
             "KIND:FIELD=VALUE:..., FIELD one of N, My, Mz, Vy, Vz (kN, the shear forces; 0 when left out), class "
             "and name (last), as G:N=20:My=1.5:Vz=3. The column is checked in every EN 1990 "
             "combination and the governing one is reported; not with --N, --My, --Mz, --Vy, --Vz, "
             "--load-duration, the typed fire loads or --batch",
             nullptr, Phase::Action);
        choice("--combination", "6.10|6.10ab",
               "with load cases: expression 6.10, or 6.10ab for both 6.10a and 6.10b (default: the setup file's)",
               "6.10|6.10ab", nullptr, Phase::Action);
        flag("--psi1-fire",
             "with load cases and --fire: the leading variable action in fire at psi1, not psi2 (EN 1990 6.11b)");

        // Actions.
        text("--data-folder", "DIR",
             "read EC5Material.csv, Stavrexsetup.csv and Stavrexactions.csv from DIR instead of the program's "
             "data folder",
             nullptr, Phase::Action);
        text("--batch", "FILE.csv",
             "check one column per row of a table whose header names options (e.g. material;b;h;N;My); "
             "prints one CSV row per input row",
             nullptr, Phase::Action);
        OptionSpec jobs{"--jobs", "N",
                        "with --batch: check the rows on N threads (default: one per core); the table is "
                        "the same whatever N",
                        ValueKind::Integer, Phase::Action};
        jobs.low = 1;
        jobs.high = 4096;
        v.push_back(jobs);
        text("--pictures", "DIR",
             "also write the formula pictures of the main window (kcy.png, kcz.png, vipping.png, "
             "main_vip.png, codesjekk.png) into DIR, at their size in the window",
             nullptr, Phase::Action);
        text("--pdf", "FILE",
             "also write the report of the column as an A4 PDF to FILE: one page, and one more each for "
             "fire design and for load cases (not for a column that could not be checked); FILE - "
             "writes it to standard output instead of the table",
             nullptr, Phase::Action);
        text("--save", "FILE.stvx",
             "also write the checked column as a project file to FILE.stvx (one column only); FILE.stvx - "
             "writes it to standard output instead of the table",
             nullptr, Phase::Action);
        flag("--size",
             "find the lightest sections of the section table EC5Sections.csv that pass every check of "
             "the column as given, and print them lightest first");
        text("--size-materials", "ID,ID",
             "with --size: search these materials too (Ids separated by ',', e.g. C24,GL30C)", nullptr, Phase::Action);
        OptionSpec sizeCount{"--size-count", "N", "with --size: the length of the list (default 10)",
                             ValueKind::Integer, Phase::Action};
        sizeCount.low = 1;
        sizeCount.high = 1000;
        v.push_back(sizeCount);
        flag("--json", "print one JSON object instead of the table");
        flag("--jsonl",
             "print JSON objects one per line: one per project file, or with --batch one per row "
             "(status, inputs, results, checks, verdict, fire) in input order");
        flag("--help", "print this help and exit (also -h)");
        flag("--version", "print the program's name and version and exit");
        return v;
    }();
    return t;
}

// A number as the command line must write it: sign, digits with one '.' or ',',
// an optional exponent; nothing else. Its value is then read by ReadNumber.
bool isNumberText(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    int digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if ((c == '.' || c == ',') && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        int expDigits = 0;
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == t.size();
}

bool isIntegerText(std::string_view t) {
    if (t.empty() || t.size() > 6) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

// The index of the word t among the choices ("a|b|c"), -1 when it is none of them.
int choiceIndex(std::string_view choices, std::string_view t) {
    std::size_t start = 0;
    for (int i = 0; start <= choices.size(); ++i) {
        const std::size_t bar = choices.find('|', start);
        const std::string_view c = choices.substr(start, bar == std::string_view::npos ? bar : bar - start);
        if (c == t) return i;
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return -1;
}

std::string quoteChoices(std::string_view choices) {
    std::string out;
    for (char c : choices) {
        if (c == '|')
            out += ", ";
        else
            out.push_back(c);
    }
    return out;
}

UsageError usage(const OptionSpec& o, const std::string& value, const std::string& what) {
    return UsageError{std::string(o.name) + " " + value + ": " + what};
}

OptionValue readValue(const OptionSpec& o, const std::string& text) {
    OptionValue v;
    v.option = &o;
    v.text = text;
    switch (o.kind) {
    case ValueKind::Number: {
        if (!isNumberText(text)) throw usage(o, text, "not a number");
        try {
            v.number = ReadNumber(text);
        } catch (const NumberOverflow&) {
            throw usage(o, text, "too large for a single-precision number");
        }
        if (v.number == 0) v.number = 0;  // no negative zero, as in the window's fields
        if (o.accept && !o.accept(v.number)) throw usage(o, text, "refused, the rule is " + std::string(o.rule));
        break;
    }
    case ValueKind::Integer: {
        if (!isIntegerText(text) || std::stoi(text) < o.low || std::stoi(text) > o.high)
            throw usage(o, text, "accepted values are " + std::to_string(o.low) + ".." + std::to_string(o.high));
        v.integer = std::stoi(text);
        break;
    }
    case ValueKind::Choice:
        v.integer = choiceIndex(o.choices, text);
        if (v.integer < 0) throw usage(o, text, "accepted values are " + quoteChoices(o.choices));
        break;
    case ValueKind::Text:
        if (text.empty()) throw usage(o, "\"\"", "a value is needed");
        break;
    case ValueKind::Flag: break;
    }
    return v;
}

// One --load-case: read by the rules of a load case; a ',' is taken as the decimal point
// in N, My and Mz, as in every other number of the command line.
void addLoadCase(CommandLine& cl, const std::string& value) {
    std::string loadCaseText = value;
    const std::size_t first = loadCaseText.find(':');
    const bool named =
        first != std::string::npos &&
        loadCaseText.substr(first + 1, loadCaseText.find(':', first + 1) - first - 1).find('=') != std::string::npos;
    if (named) {
        // Named fields: in every value before name=, which is the rest of the text.
        for (std::size_t i = first; i != std::string::npos && i < loadCaseText.size();) {
            if (loadCaseText.compare(i + 1, 5, "name=") == 0) break;
            const std::size_t next = loadCaseText.find(':', i + 1);
            for (std::size_t k = i + 1; k < (next == std::string::npos ? loadCaseText.size() : next); ++k)
                if (loadCaseText[k] == ',') loadCaseText[k] = '.';
            i = next;
        }
    } else {
        int colons = 0;
        for (char& c : loadCaseText) {
            if (c == ':' && ++colons == 4) break;
            if (c == ',' && colons >= 1) c = '.';
        }
    }
    const std::string opening = "--load-case " + value + ": ";
    LoadCase c;
    std::string why;
    if (!parseLoadCase(loadCaseText, c, &why)) throw UsageError{opening + why};
    if (cl.loadCases.size() >= static_cast<std::size_t>(kMaxLoadCases))
        throw UsageError{opening + "at most " + std::to_string(kMaxLoadCases) + " load cases"};
    // Without a NAME, a second case of one kind is numbered (B, B2, B3), as the window
    // numbers them, so that the combinations made of them can be told apart. The name is
    // the text after the fifth ':' (positional form) or after ":name=" (named fields).
    std::size_t nameAt = std::string::npos;
    if (named) {
        const std::size_t at = value.find(":name=");
        if (at != std::string::npos) nameAt = at + 6;
    } else {
        std::size_t colon = std::string::npos;  // the fifth ':', before NAME
        for (std::size_t k = 0, from = 0; k < 5; ++k) {
            colon = value.find(':', from);
            if (colon == std::string::npos) break;
            from = colon + 1;
        }
        if (colon != std::string::npos) nameAt = colon + 1;
    }
    const bool nameGiven =
        nameAt != std::string::npos && !loadCaseNameTrimmed(std::string_view(value).substr(nameAt)).empty();
    if (!nameGiven) {
        auto taken = [&cl](const std::string& name) {
            for (const LoadCase& other : cl.loadCases) {
                std::string o = other.name.str();
                while (!o.empty() && o.back() == ' ') o.pop_back();
                if (o == name) return true;
            }
            return false;
        };
        const std::string base(actionKindDefaults(c.kind).code);
        std::string name = base;
        for (int k = 2; taken(name) && k <= kMaxLoadCases; ++k) name = base + std::to_string(k);
        c.name = name;
    }
    cl.loadCases.push_back(c);
    cl.loadCaseTexts.push_back(value);
}

}  // namespace

const std::vector<OptionSpec>& optionTable() { return table(); }

const OptionSpec* findOption(std::string_view name) {
    // By name, from a table of the names made once (every call of a command line's
    // options and of the Python module's keywords looks here).
    static const auto* byName = [] {
        auto* m = new std::unordered_map<std::string_view, const OptionSpec*>;
        for (const OptionSpec& o : table()) m->emplace(o.name, &o);
        return m;
    }();
    const auto it = byName->find(name);
    return it == byName->end() ? nullptr : it->second;
}

OptionValue readOptionValue(const OptionSpec& option, const std::string& text) { return readValue(option, text); }

bool readNumberInPlace(const OptionSpec& o, std::string_view text, OptionValue& v, bool keepText) {
    if (o.kind != ValueKind::Number) return false;
    float number = 0;
    // A plain decimal (the usual number of a table) in one pass; any other text as
    // readValue reads it.
    if (!ReadPlainDecimal(text, number)) {
        if (!isNumberText(text)) return false;
        try {
            number = ReadNumber(text);
        } catch (const NumberOverflow&) {
            return false;
        }
    }
    if (number == 0) number = 0;  // no negative zero, as in the window's fields
    if (o.accept && !o.accept(number)) return false;
    v.option = &o;
    if (keepText) v.text.assign(text.data(), text.size());
    v.number = number;
    v.integer = 0;
    return true;
}

std::string optionNumberText(double value) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

OptionValue readOptionNumber(const OptionSpec& o, double value) {
    // The shortest text of a finite double is a number text that ReadNumber reads back as
    // the same double, which it narrows as NarrowToSingle does.
    if (o.kind != ValueKind::Number || !std::isfinite(value)) return readValue(o, optionNumberText(value));
    OptionValue v;
    v.option = &o;
    try {
        v.number = NarrowToSingle(value);
    } catch (const NumberOverflow&) {
        throw usage(o, optionNumberText(value), "too large for a single-precision number");
    }
    if (v.number == 0) v.number = 0;  // no negative zero, as in the window's fields
    if (o.accept && !o.accept(v.number))
        throw usage(o, optionNumberText(value), "refused, the rule is " + std::string(o.rule));
    return v;
}

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    std::map<std::string_view, std::size_t> given;  // option name -> index in settings
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            cl.arguments.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "-h") arg = "--help";
        // Options are long ones; a file whose name begins with '-' follows "--".
        if (arg[1] != '-') throw UsageError{arg + ": unknown option (see --help; a file named so goes after --)"};
        std::string value;
        bool inlineValue = false;
        if (const std::size_t eq = arg.find('='); eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg.resize(eq);
            inlineValue = true;
        }
        const OptionSpec* option = findOption(arg);
        if (!option) throw UsageError{arg + ": unknown option (see --help)"};
        if (option->kind == ValueKind::Flag) {
            if (inlineValue) throw UsageError{arg + ": takes no value"};
            if (option->name == "--json") {
                if (cl.jsonl) throw UsageError{"--json: not with --jsonl; choose one"};
                cl.json = true;
            }
            if (option->name == "--jsonl") {
                if (cl.json && !cl.jsonl) throw UsageError{"--jsonl: not with --json; choose one"};
                cl.json = cl.jsonl = true;
            }
            if (option->name == "--help") cl.help = true;
            if (option->name == "--version") cl.version = true;
            if (option->name == "--size") cl.size = true;
            if (option->name == "--psi1-fire") cl.psi1Fire = true;
            continue;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size())
                throw UsageError{arg + ": a value is needed (" + std::string(option->argument) + ")"};
            value = args[++i];
        }
        OptionValue v = readValue(*option, value);
        if (option->phase != Phase::Action) {
            // The last of a repeated option wins.
            auto same = std::find_if(cl.settings.begin(), cl.settings.end(),
                                     [option](const OptionValue& set) { return set.option == option; });
            if (same != cl.settings.end())
                *same = std::move(v);
            else
                cl.settings.push_back(std::move(v));
            continue;
        }
        if (option->name == "--data-folder") {
            cl.dataFolder = value;
            continue;
        }
        if (option->name == "--load-case") {
            addLoadCase(cl, value);
            continue;
        }
        if (option->name == "--combination") {
            cl.combination = static_cast<int>(value == "6.10ab" ? CombinationRule::Eq610ab : CombinationRule::Eq610);
            cl.combinationText = value;
            continue;
        }
        if (option->name == "--batch") {
            cl.batchFile = value;
            continue;
        }
        if (option->name == "--jobs") {
            cl.jobs = v.integer;
            continue;
        }
        if (option->name == "--size-materials") {
            cl.sizeMaterials = value;
            continue;
        }
        if (option->name == "--size-count") {
            cl.sizeCount = v.integer;
            cl.sizeCountGiven = true;
            continue;
        }
        if (option->name == "--pictures") {
            cl.picturesFolder = value;
            continue;
        }
        if (option->name == "--pdf") {
            cl.pdfFile = value;
            continue;
        }
        if (option->name == "--save") {
            cl.saveFile = value;
            continue;
        }
        // The last of a repeated option wins.
        if (auto it = given.find(option->name); it != given.end()) {
            cl.settings[it->second] = v;
        } else {
            given[option->name] = cl.settings.size();
            cl.settings.push_back(v);
        }
    }
    return cl;
}

std::vector<const OptionValue*> settingsOf(const CommandLine& cl, Phase phase) {
    // In the order of the table; an option given twice (as a table of columns may hold it)
    // in the order given.
    std::vector<const OptionValue*> out;
    out.reserve(cl.settings.size());
    for (const OptionValue& v : cl.settings)
        if (v.option->phase == phase) out.push_back(&v);
    const OptionSpec* const first = table().data();
    std::stable_sort(out.begin(), out.end(), [first](const OptionValue* a, const OptionValue* b) {
        return a->option - first < b->option - first;
    });
    return out;
}

namespace {

// Words of text wrapped to lines of at most width columns, every line after the first
// indented by indent blanks; first is the column at which the first line starts.
std::string wrapped(std::string_view text, std::size_t first, std::size_t indent, std::size_t width) {
    std::string out;
    std::size_t column = first;
    bool lineStart = true;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        std::size_t end = text.find(' ', i);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(i, end - i);
        i = end;
        if (word.empty()) break;
        if (!lineStart && column + 1 + word.size() > width) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
            lineStart = true;
        }
        if (!lineStart) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        lineStart = false;
    }
    return out;
}

constexpr std::size_t kHelpWidth = 80;
constexpr char kUnbreakable = '\x1f';  // a blank inside a unit that wrapping keeps whole
constexpr std::size_t kHelpColumn = 28;

}  // namespace

std::string helpText() {
    std::string h =
        "Usage: stavrex-check [OPTION]... [--] [FILE.stvx]...\n"
        "Checks one timber column to EN 1995-1-1 (Eurocode 5), starting from the default\n"
        "project (C20, 90 x 135 mm, Ly = Lz = 4 m, N = 5 kN, My = 1 kNm) with the\n"
        "material and setup files of the data folder, and prints the inputs, the key\n"
        "values and each code check. A value is written with '.' or ',' as the decimal\n"
        "separator. Given project files, it checks each of them instead (with its own\n"
        "material table, language and partial factors; options given override its\n"
        "inputs) and prints one block, or with --json one object, per file (a JSON array\n"
        "for several files; with --jsonl one line each).\n"
        "Options end at --; every argument after it is a project file.\n\nOptions:\n";
    for (const OptionSpec& o : table()) {
        std::string left = "  " + std::string(o.name);
        if (!o.argument.empty()) left += " " + std::string(o.argument);
        if (left.size() < kHelpColumn)
            left.append(kHelpColumn - left.size(), ' ');
        else
            left += "\n" + std::string(kHelpColumn, ' ');
        std::string help(o.help);
        if (o.kind == ValueKind::Number && !o.rule.empty()) {
            // The rule is one unit that wrapping does not split.
            std::string rule(o.rule);
            std::replace(rule.begin(), rule.end(), ' ', kUnbreakable);
            help += "; " + rule;
        }
        std::string line = wrapped(help, kHelpColumn, kHelpColumn, kHelpWidth);
        std::replace(line.begin(), line.end(), kUnbreakable, ' ');
        h += left + line + "\n";
    }
    h += "\nThe cross rule h >= b is checked by the recalculation (exit status 3).\n"
         "With load cases, the inputs, results and checks shown are those of the governing\n"
         "combination (the largest Uf of any check), its exit status the run's; the table\n"
         "of every combination follows (\"combinations\" and \"governing\" in the JSON).\n"
         "Load cases are not part of a batch table: one row is one set of design loads.\n"
         "With --json the object carries \"schema\": \"stavrex-check/1\"; its keys are\n"
         "described in stavrex-check.schema.json (JSON Schema) of the documentation.\n"
         "--jsonl writes the same objects on one line each (JSON Lines), with --batch one\n"
         "per row; a row that cannot be checked is {\"status\": \"error\", \"reason\": ...}.\n"
         "\nBatch tables (--batch): CSV as in RFC 4180, fields separated by ';' or ','\n"
         "as the header uses; a quoted field may hold the separator, line breaks and \"\"\n"
         "for a quote; lines end in LF, CRLF or CR. One output row is written for every\n"
         "input row, in input order, also with --jobs. A row of empty fields (\"no\n"
         "values\"), a line longer than 1 MiB (skipped, its line number given) and a\n"
         "quote not closed at the end are error rows, and the run goes on. A folder and\n"
         "a file that cannot be read are refused with exit status 4, a header that is\n"
         "longer than 1 MiB or holds a control character with exit status 2.\n"
         "\nA file named - is standard input or output: a project file - is read from\n"
         "standard input, --batch - reads the table from it, --pdf - and --save - write\n"
         "the report or the project file to standard output instead of the table (one of\n"
         "them at a time). --pictures writes several files and needs a folder (./- names\n"
         "a folder called -).\n"
         "\nExit status:\n";
    for (const ExitStatusRow& row : kExitStatusTable)
        h += "  " + std::to_string(row.code) + "  " + wrapped(row.meaning, 5, 5, kHelpWidth) + "\n";
    h += "With several project files the status is the worst of them.\n";
    return h;
}

std::string versionText() { return std::string("stavrex-check ") + kVersionNumber + "\n"; }

}  // namespace stavrex::cli
