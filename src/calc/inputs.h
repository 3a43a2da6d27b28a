#pragma once
// One row for every numeric input of the column: its name and unit, its rule, what typing
// it does besides storing it, and its names outside the window (the checker's option and
// the batch column, the JSON key, the project file's reason for a value it refuses).
// The window's fields, the checker's options and the project-file reader take the rule
// from here, so that the three cannot drift apart. Where they differ on purpose, the row
// holds one predicate per side and says why.
#include <cstddef>
#include <string_view>

#include "calc/design_state.h"

namespace stavrex {

// The rows, in the order of inputTable().
enum class InputId { b, h, d, Ly, Lz, N, My, Mz, kc90_top, kc90_bunn, ksys, L_vipp, lef_factor, Vy, Vz, count };

// A message of a window field as it is shown (blanks included): the key of its row of the
// table of texts (calc/texts.h), empty for none.
struct InputMessage {
    std::string_view key;
    // The message in the language; empty without a key.
    std::string_view in(bool norwegian) const;
    std::string_view english() const { return in(false); }
    std::string_view norwegian() const { return in(true); }
};

struct InputDef {
    InputId id;
    std::string_view name;  // the item of DesignInputs, and the JSON key
    std::string_view unit;  // "mm", "m", "kN", "kNm", "" for a factor
    float DesignInputs::*item;

    // The window's field: refused unless fieldAccept holds (nullptr: every number), with
    // fieldMessage; a minus sign is dropped when absoluteValue (My, Mz: and the option
    // takes the absolute value too).
    bool (*fieldAccept)(float);
    InputMessage fieldMessage;
    bool absoluteValue;
    // What an accepted value does besides being stored (Ly, Lz), given the value it replaced;
    // the same for the window's field, the checker's option and the batch.
    void (*afterTyped)(DesignState&, float previous);

    // stavrex-check: the option (its name without "--" is the batch column), its value's
    // name and help line, its rule (nullptr: every number) and the rule's text.
    std::string_view option;
    std::string_view optionArgument;
    std::string_view optionHelp;
    bool (*optionAccept)(float);
    std::string_view optionRule;

    // The project file: a stored value is refused unless fileAccept holds, the damaged
    // file's reason then being fileReason.
    bool (*fileAccept)(float);
    const char* fileReason;
};

// The rules, by name.
inline bool inputPositive(float v) { return v > 0; }
inline bool inputNotNegative(float v) { return v >= 0; }
// The design axial force: compression positive, tension negative, 0 for bending alone;
// within a million kN either way (false for NaN).
inline bool inputAxialForce(float v) { return v >= -1e6f && v <= 1e6f; }
// Bounds as Singles: 1.2 itself is accepted.
inline bool inputKsysRange(float v) { return v >= 1.0f && v <= 1.2f; }
// The partial factors gamma_M of the four material families (setup dialog, --gamma-*
// options, the setup file and the project file): above 0.1 as a Single, so 0.1 itself is
// refused (NaN too). Infinity is left to the reader of each file.
inline bool partialFactorOk(float g) { return g > 0.1f; }

// Every row, in the order of InputId.
const InputDef* inputTable();
const InputDef& inputDef(InputId id);

// The batch table's column of an input: its option without "--" (the batch reads the
// header by option names).
inline std::string_view batchColumn(const InputDef& in) { return in.option.substr(2); }

// The numeric fire inputs (state.fire), as the inputs above; their rules are those of
// calc/fire.h. The project file stores them in the fire section of its extension block,
// which names a refused one by `name` and says what fileRule gives.
enum class FireInputId { t_fire, beta_n, eta_fi, gammaM_fi, lengthFactor_fi, N_fi, My_fi, Mz_fi, count };

struct FireInputDef {
    FireInputId id;
    std::string_view name;  // the item of FireInputs, and the JSON key
    std::string_view unit;
    float FireInputs::*item;

    bool (*fieldAccept)(float);
    InputMessage fieldMessage;
    bool absoluteValue;

    std::string_view option;
    std::string_view optionArgument;
    std::string_view optionHelp;
    bool (*optionAccept)(float);  // nullptr: every number
    std::string_view optionRule;

    bool (*fileAccept)(float);
    const char* fileRule;  // "<name> is not <fileRule>"
};

const FireInputDef* fireInputTable();
const FireInputDef& fireInputDef(FireInputId id);

// The whole-number inputs of the column (Int16 in the state and the project file): the
// classes, the buckling cases and the two switches of lateral torsional buckling. The
// window chooses them with option buttons (as many as the row has values), the checker
// by an option that takes the number or one of its words, the project file by the
// values the row allows.
inline constexpr int16_t kLoadDurationClasses = 5;  // 1 permanent .. 5 instantaneous
inline constexpr int16_t kServiceClasses = 3;
inline constexpr int16_t kBucklingCases = 5;  // calc/buckling_cases.h

enum class ChoiceInputId { loadDurationClass, serviceClass, bucklingCaseY, bucklingCaseZ, noLTB, loadPoint, count };

struct ChoiceInputDef {
    ChoiceInputId id;
    std::string_view name;  // the item of DesignInputs, and the JSON key
    int16_t DesignInputs::*item;
    // The values it may hold: low..high; a flag holds kTrue (-1) or kFalse (0) and is
    // written to JSON as true or false.
    int16_t low, high;
    bool flag;
    // What a choice does besides being stored (a buckling case sets its factor beta), the
    // same for the window, the checker and the batch.
    void (*afterChosen)(DesignState&);

    // stavrex-check: the option (its name without "--" is the batch column), its value's
    // name and help line. With words ("on|off") word i stores wordValues[i]; without, the
    // option takes the stored number itself, low..high.
    std::string_view option;
    std::string_view optionArgument;
    std::string_view optionHelp;
    std::string_view optionWords;
    int16_t wordValues[2];

    // The project file: a stored value outside low..high refuses the file with fileReason.
    const char* fileReason;
};

const ChoiceInputDef* choiceInputTable();
const ChoiceInputDef& choiceInputDef(ChoiceInputId id);
// Word i of a row's option words (the one that stores wordValues[i]); empty past the last.
std::string_view optionWord(const ChoiceInputDef& in, int i);

inline bool choiceValueOk(const ChoiceInputDef& in, int v) { return v >= in.low && v <= in.high; }

// Stores a value the row allows and does what choosing it does besides.
void chooseInput(DesignState& s, ChoiceInputId id, int16_t value);

// The switches of the fire design (state.fire), flags -1/0: their names are the JSON keys
// and name a refused one in the fire section of the project file.
enum class FireFlagId {
    fireOn,
    exposedLeft,
    exposedRight,
    exposedTop,
    exposedBottom,
    betaNTyped,
    fireLoadsTyped,
    loadCentred,
    count
};

struct FireFlagDef {
    FireFlagId id;
    std::string_view name;
    int16_t FireInputs::*item;
};

const FireFlagDef& fireFlagDef(FireFlagId id);

// The checker's options for the charring faces: the number of faces across one side
// (0, 1 or 2); 1 chars `first`, 2 chars `second` as well.
struct FireFacesOptionDef {
    std::string_view option;
    std::string_view optionArgument;
    std::string_view optionHelp;
    FireFlagId first, second;
};

// --fire-exposed-b, then --fire-exposed-h.
const FireFacesOptionDef* fireFacesOptionTable();
inline constexpr int kFireFacesOptionCount = 2;

// The numbers of a load case (state.loadCases.rows): one rule for the load-cases dialog's
// field, the checker's --load-case and the load-cases section of the project file.
enum class LoadCaseInputId { N, My, Mz, psi0, psi1, psi2, Vy, Vz, count };
// The rows the load-cases section of the project file holds (N .. psi2); the shear forces
// are stored in the shear section, so that a project without shear is written as before.
inline constexpr int kLoadCaseSectionInputs = static_cast<int>(LoadCaseInputId::psi2) + 1;

struct LoadCaseInputDef {
    LoadCaseInputId id;
    std::string_view name;  // the item of LoadCase; the dialog's field is Txt_lc_<name>_<row>
    std::string_view unit;
    float LoadCase::*item;
    bool (*accept)(float);
    InputMessage fieldMessage;
    // --load-case gives N, My and Mz ("<name> is outside <optionRule>"); the psi values come
    // from the kind (optionRule empty).
    std::string_view optionRule;
    const char* fileRule;  // "load case <i>: <name> is not <fileRule>"
};

const LoadCaseInputDef* loadCaseInputTable();
const LoadCaseInputDef& loadCaseInputDef(LoadCaseInputId id);

// The partial factors on actions and xi (EN 1990 Table A1.2(B): 1.35, 1.0, 1.5, 0.85
// recommended), each with the range that a national annex can need. The setup dialog's
// fields and the second setup file hold them to it; the project file keeps the wider
// actionFactorOk, so that a project saved before stays readable.
enum class ActionFactorId { gammaGsup, gammaGinf, gammaQ, xi, count };

struct ActionFactorDef {
    ActionFactorId id;
    std::string_view fileName;  // its name in the second setup file ("gam_Gsup")
    float ActionFactors::*item;
    float low, high;  // low <= value <= high, as Singles
    InputMessage fieldMessage;
    InputMessage what;  // "a partial factor" / "en partialfaktor"
};

const ActionFactorDef* actionFactorTable();
const ActionFactorDef& actionFactorDef(ActionFactorId id);
inline bool actionFactorInRange(const ActionFactorDef& d, float v) { return v >= d.low && v <= d.high; }

// The name of a load case: one rule for the load-cases dialog's field, --load-case and the
// load-cases section of the project file. Blanks before and after the name are dropped (the
// file keeps it without them); a name that is then empty is the kind's code (the dialog and
// the option) or damage (the file). What is left must be well-formed UTF-8 of 1 to
// kLoadCaseNameChars characters (not bytes), none of them a control character (below
// U+0020, or DEL): what the file holds, the outputs show and a name read back is the same.
inline constexpr std::size_t kLoadCaseNameChars = 20;

enum class LoadCaseNameFault { None, Empty, NotUtf8, ControlCharacter, TooLong };

struct LoadCaseNameDef {
    InputMessage fieldMessage[5];  // of each fault, for the dialog's field (None: empty)
    const char* optionRule[5];     // of each fault: "NAME <optionRule>"
    const char* fileRule;          // "load case <i>: the name <fileRule>"
};
const LoadCaseNameDef& loadCaseNameDef();

// The name without the blanks before and after it.
std::string_view loadCaseNameTrimmed(std::string_view name);
// Why the (trimmed) name is refused, or None.
LoadCaseNameFault loadCaseNameFault(std::string_view trimmedName);
// The number of characters of well-formed UTF-8 (0 when it is not well formed).
std::size_t utf8CharacterCount(std::string_view utf8, bool* wellFormed = nullptr);

}  // namespace stavrex
