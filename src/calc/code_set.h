#pragma once
// A code set: the values that a National Annex sets for the check of a column, under a
// name. The program ships one, the recommended values of EN 1990 and EN 1995-1-1/-1-2
// ("EN (recommended values)"); every other set is the user's own, in a file of its own
// (files/code_set_file.h). Applying a set writes its values into the inputs that hold
// them (the partial factors gamma_M, the factors on actions, the fire's psi, gamma_M,fi
// and eta_fi, gamma_d and gamma_3); a new load case of a kind takes its psi values and
// load-duration class from the set in force. A set is "modified" once a value in force
// differs from the set as it was chosen.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "calc/combinations.h"

namespace stavrex {

struct DesignState;
struct DesignValues;

inline constexpr char kRecommendedCodeSetName[] = "EN (recommended values)";

// The combination factors and the load-duration class of one kind of action.
struct KindFactors {
    float psi0 = 0, psi1 = 0, psi2 = 0;
    int16_t loadDurationClass = 1;
    bool operator==(const KindFactors& o) const {
        return psi0 == o.psi0 && psi1 == o.psi1 && psi2 == o.psi2 && loadDurationClass == o.loadDurationClass;
    }
};

struct CodeSet {
    std::string name{kRecommendedCodeSetName};
    std::string note;
    // EN 1995-1-1 Table 2.3 (gamma_M of the four families), EN 1995-1-2 2.3 (gamma_M,fi)
    float gammaM_timber = 1.3f, gammaM_glulam = 1.25f, gammaM_lvl = 1.2f, gammaM_kbjelke = 1.25f;
    float gammaM_fire = 1.0f;
    // EN 1990 Table A1.2(B) and the expression of 6.4.3.2
    ActionFactors actions;
    // EN 1990 Table A1.1 and EN 1995-1-1 Table 2.2, by ActionKind
    std::array<KindFactors, kActionKinds> kinds{};
    // EN 1990 6.11b: the leading action in fire at psi1 (1) or psi2 (2); EN 1995-1-2 2.4.2
    int16_t psiFire = 2;
    float eta_fi = 0.6f;
    // A factor on every design action of the fundamental combinations (gamma_d, K_FI) and
    // one on gamma_M (gamma_3); 1 in the Eurocodes themselves.
    float gamma_d = 1.0f;
    float gamma_3 = 1.0f;
    // EN 1995-1-1 6.1.7(2): kcr of solid timber, glued laminated timber (and K-bjelke), LVL
    float kcr_timber = 0.67f, kcr_glulam = 0.67f, kcr_lvl = 1.0f;

    // Every value but the name and the note.
    bool sameValues(const CodeSet& o) const;
};

// The recommended values of the Eurocodes.
const CodeSet& recommendedCodeSet();

// The rules of gamma_d and gamma_3 (of a field, an option and a file alike).
inline bool codeFactorOk(float f) { return f >= 0.5f && f <= 1.5f; }  // also false for NaN
inline bool kcrOk(float k) { return k > 0 && k <= 1; }                // kcr, 6.1.7(2)
// The rules of a set's name (1 to 60 characters of UTF-8, no control character) and note
// (up to 200): "" when it holds, else why not.
std::string codeSetNameFault(std::string_view name);
std::string codeSetNoteFault(std::string_view note);

// One key of a set file, in the order in which the file writes them. A number is read
// with `accept` (the rule of the table of inputs where the value is an input there), its
// rule in words `rule`.
enum class CodeSetValueType { Text, Number, LoadDurationClass, Combination, PsiFire };
struct CodeSetKey {
    std::string key;  // "gamma_M_timber", "psi0_snow", ...
    CodeSetValueType type;
    // Number: the value's place; LoadDurationClass: the class's place.
    float* (*number)(CodeSet&, int kind);
    int16_t* (*whole)(CodeSet&, int kind);
    int kind;  // the ActionKind of a psi or class key, else -1
    bool (*accept)(float);
    std::string rule;  // "a number above 0.1", "1 <= gamma G,sup <= 2", ...
};
const std::vector<CodeSetKey>& codeSetKeys();

// The values of a set as text, in key order: "1.3", "6.10ab", "3", ... (numbers as the
// shortest text that reads back as the same Single, with '.').
std::string codeSetValueText(const CodeSet& set, const CodeSetKey& key);
// Reads the text of a key's value into set; "" when it holds, else the reason.
std::string codeSetReadValue(CodeSet& set, const CodeSetKey& key, std::string_view text);

// The set in force: the chosen set's name and note with the values the inputs now hold.
CodeSet codeSetInForce(const DesignState& s);
// Whether the values in force differ from the chosen set's.
bool codeSetModified(const DesignState& s);
// The name as the outputs show it: "EN (recommended values)", with " (modified)" once
// modified.
std::string codeSetShownName(const DesignState& s, bool norwegian = false);
// Puts a set's values into the inputs and makes it the chosen set.
void applyCodeSet(DesignState& s, const CodeSet& set);
// The chosen set of the state (the recommended values when none was chosen).
const CodeSet& chosenCodeSet(const DesignValues& s);

// A load case of `kind` with the psi values and class of the set in force.
LoadCase makeLoadCase(const CodeSet& set, ActionKind kind, std::string_view name, float N, float My, float Mz);

}  // namespace stavrex
