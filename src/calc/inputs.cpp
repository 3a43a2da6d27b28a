/*
 * Holds the names, units, limits, messages and option and file texts of the inputs as constant
 * tables, and hands the rows out through small accessors. A lookup by id is a plain array index,
 * so the row order must equal the enum order. A row reaches its value through a pointer to member,
 * so one piece of calling code can serve every row of a table. The tables are never written to;
 * only chooseInput and the hooks it calls change a design state, the one passed in. Load-case
 * names go another way: they are trimmed, then tested for a fault, and the fault picks the text.
 */
#include "calc/inputs.h"

#include <cstdint>

#include "calc/buckling_cases.h"
#include "calc/fire.h"
#include "calc/texts.h"
#include "calc/utf8.h"

namespace stavrex {
namespace {

// A table of rows with one row for every id, each at the place of its id.
template <typename Id, typename Row, std::size_t N>
constexpr bool oneRowPerIdInOrder(const Row (&rows)[N]) {
    // The ids count up from 0, so Id::count equals the number of ids. The size has to be tested as
    // well as the order: a table that merely lacks its last rows would pass the loop below.
    if (N != static_cast<std::size_t>(Id::count)) return false;
    // Each place must carry its own number as id, so duplicates and swapped rows fail too. With h
    // and d swapped in kInputs, place 1 would hold id 2 and the build would stop.
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(rows[i].id) != i) return false;
    return true;
}

using I = InputId;
using D = DesignInputs;

// A typed fire moment as the option reads it (its absolute value is stored): at most
// 1000000 kNm either way, as the field and the project file hold it (NaN fails).
bool fireMomentMagnitudeOk(float m) { return m >= -1e6f && m <= 1e6f; }

// The moments: the window's field and the option take every number and keep its absolute
// value, so a negative moment never reaches the state; a stored negative moment can then
// only come from a damaged file, which is refused.
constexpr InputDef kInputs[] = {
    {I::b,
     "b",
     "mm",
     &D::b,
     inputPositive,
     {"input.b"},
     false,
     nullptr,  //
     "--b",
     "MM",
     "width of the rectangle (mm), the smaller side",
     inputPositive,
     "b > 0",  //
     inputPositive,
     "b is not above 0"},
    // The window checks b <= h in the field of h besides this rule (the checker leaves the
    // cross rule to the recalculation, the project file stores it as it was typed).
    {I::h,
     "h",
     "mm",
     &D::h,
     inputPositive,
     {"input.h"},
     false,
     nullptr,  //
     "--h",
     "MM",
     "depth of the rectangle (mm), not less than b",
     inputPositive,
     "h > 0",  //
     inputPositive,
     "h is not above 0"},
    {I::d,
     "d",
     "mm",
     &D::d,
     inputPositive,
     {"input.d"},
     false,
     nullptr,  //
     "--d",
     "MM",
     "diameter of the circle (mm)",
     inputPositive,
     "d > 0",  //
     inputPositive,
     "d is not above 0"},
    {I::Ly,
     "Ly",
     "m",
     &D::Ly,
     inputNotNegative,
     {"input.ly"},
     false,
     afterLyTyped,  //
     "--Ly",
     "M",
     "system length for buckling about y (m); 0 means no buckling about y",
     inputNotNegative,
     "Ly >= 0",  //
     inputNotNegative,
     "Ly is negative"},
    {I::Lz,
     "Lz",
     "m",
     &D::Lz,
     inputNotNegative,
     {"input.lz"},
     false,
     afterLzTyped,  //
     "--Lz",
     "M",
     "system length for buckling about z (m); 0 means no buckling about z",
     inputNotNegative,
     "Lz >= 0",  //
     inputNotNegative,
     "Lz is negative"},
    {I::N,
     "N",
     "kN",
     &D::N,
     inputAxialForce,
     {"input.n"},
     false,
     nullptr,  //
     "--N",
     "KN",
     "design axial force (kN): compression positive, tension negative, 0 for bending alone",
     inputAxialForce,
     "-1000000 <= N <= 1000000",  //
     inputAxialForce,
     "N is outside -1000000 to 1000000"},
    // Differs: the field and the option accept every number (nullptr) and keep its absolute
    // value; the project file refuses a negative moment.
    {I::My,
     "My",
     "kNm",
     &D::My,
     nullptr,
     {},
     true,
     nullptr,  //
     "--My",
     "KNM",
     "design bending moment about y (kNm), taken as its absolute value",
     nullptr,
     "",  //
     inputNotNegative,
     "My is negative"},
    {I::Mz,
     "Mz",
     "kNm",
     &D::Mz,
     nullptr,
     {},
     true,
     nullptr,  //
     "--Mz",
     "KNM",
     "design bending moment about z (kNm), taken as its absolute value",
     nullptr,
     "",  //
     inputNotNegative,
     "Mz is negative"},
    {I::kc90_top,
     "kc90_top",
     "",
     &D::kc90_top,
     inputPositive,
     {"input.kc90"},
     false,
     nullptr,  //
     "--kc90-top",
     "F",
     "factor kc,90 of the bearing at the column top",
     inputPositive,
     "kc90 > 0",  //
     inputPositive,
     "kc90_top is not above 0"},
    {I::kc90_bunn,
     "kc90_bunn",
     "",
     &D::kc90_bunn,
     inputPositive,
     {"input.kc90"},
     false,
     nullptr,  //
     "--kc90-base",
     "F",
     "factor kc,90 of the bearing at the column base",
     inputPositive,
     "kc90 > 0",  //
     inputPositive,
     "kc90_bunn is not above 0"},
    // The field of the class dialog.
    {I::ksys,
     "ksys",
     "",
     &D::ksys,
     inputKsysRange,
     {"input.ksys"},
     false,
     nullptr,  //
     "--ksys",
     "F",
     "system strength factor ksys",
     inputKsysRange,
     "1 <= ksys <= 1.2",  //
     inputKsysRange,
     "ksys is not within 1.0 to 1.2"},
    // The fields of the lateral torsional buckling dialog.
    {I::L_vipp,
     "L_vipp",
     "m",
     &D::L_vipp,
     inputNotNegative,
     {"input.l_vipp"},
     false,
     nullptr,  //
     "--l-ltb",
     "M",
     "span l between lateral supports (m); default: Ly",
     inputNotNegative,
     "l >= 0",  //
     inputNotNegative,
     "L_vipp is negative"},
    {I::lef_factor,
     "lef_factor",
     "",
     &D::lef_factor,
     inputNotNegative,
     {"input.lef_factor"},
     false,
     nullptr,  //
     "--lef-factor",
     "F",
     "ratio lef/l (EN 1995-1-1 Table 6.1)",
     inputNotNegative,
     "lef/l >= 0",  //
     inputNotNegative,
     "lef_factor is negative"},
    // The shear forces, as the moments: every number in the field and the option, taken as
    // its absolute value; a negative one in a file is damage.
    {I::Vy,
     "Vy",
     "kN",
     &D::Vy,
     nullptr,
     {},
     true,
     nullptr,  //
     "--Vy",
     "KN",
     "design shear force along b (kN), with Mz, taken as its absolute value; 0: no shear check",
     nullptr,
     "",  //
     inputNotNegative,
     "Vy is negative"},
    {I::Vz,
     "Vz",
     "kN",
     &D::Vz,
     nullptr,
     {},
     true,
     nullptr,  //
     "--Vz",
     "KN",
     "design shear force along h (kN), with My, taken as its absolute value; 0: no shear check",
     nullptr,
     "",  //
     inputNotNegative,
     "Vz is negative"},
};

// The lookup in inputDef has no search and no range check, so this test at compile time is what
// ties an id to its row. Whoever adds an InputId must add its row at the same place.
static_assert(oneRowPerIdInOrder<InputId>(kInputs), "one row for every InputId, in its order");

using F = FireInputId;
using FI = FireInputs;

// The rows are filled by position, so a field added to FireInputDef must be added at the same
// place in each row. The last text is only the end of a sentence that starts with the name:
// "t_fire is not above 0 and at most 240 min". In kInputs the last text is the whole sentence
// instead. The first five rows use one predicate for field, option and file; N_fi and the two
// moments do not.
constexpr FireInputDef kFireInputs[] = {
    {F::t_fire,
     "t_fire",
     "min",
     &FI::t_fire,
     fireTimeOk,
     {"input.fire_t"},
     false,  //
     "--fire",
     "MINUTES",
     "check the column in fire for MINUTES of standard fire exposure (EN 1995-1-2, reduced "
     "cross-section method); switches fire design on",
     fireTimeOk,
     "0 < t <= 240",  //
     fireTimeOk,
     "above 0 and at most 240 min"},
    {F::beta_n,
     "beta_n",
     "mm/min",
     &FI::beta_n,
     fireBetaNOk,
     {"input.fire_beta_n"},
     false,  //
     "--beta-n",
     "MM/MIN",
     "notional charring rate beta_n in place of the value of EN 1995-1-2 Table 3.1 for the material",
     fireBetaNOk,
     "0 < beta_n <= 5",  //
     fireBetaNOk,
     "above 0 and at most 5 mm/min"},
    {F::eta_fi,
     "eta_fi",
     "",
     &FI::eta_fi,
     fireEtaOk,
     {"input.fire_eta_fi"},
     false,  //
     "--eta-fi",
     "F",
     "reduction factor eta_fi of the loads in fire (default 0.6; 0.7 for category E)",
     fireEtaOk,
     "0 < eta_fi <= 1",  //
     fireEtaOk,
     "above 0 and at most 1"},
    {F::gammaM_fi,
     "gammaM_fi",
     "",
     &FI::gammaM_fi,
     fireGammaOk,
     {"input.fire_gamma_m_fi"},
     false,  //
     "--gamma-fire",
     "F",
     "partial factor gamma_M,fi in fire (default 1.0)",
     fireGammaOk,
     "1 <= gamma_M,fi <= 10",  //
     fireGammaOk,
     "from 1 to 10"},
    {F::lengthFactor_fi,
     "lengthFactor_fi",
     "",
     &FI::lengthFactor_fi,
     fireLengthFactorOk,
     {"input.fire_length_factor"},
     false,  //
     "--fire-length-factor",
     "F",
     "factor on the buckling lengths of the normal check in fire (default 1.0)",
     fireLengthFactorOk,
     "0 < factor <= 5",  //
     fireLengthFactorOk,
     "above 0 and at most 5"},
    // Differs: a file may hold N_fi = 0, because typed fire loads keep their values while
    // eta_fi is in force (the reader refuses it when the typed loads are in force).
    {F::N_fi,
     "N_fi",
     "kN",
     &FI::N_fi,
     fireAxialLoadOk,
     {"input.fire_n_fi"},
     false,  //
     "--N-fi",
     "KN",
     "design axial force in fire (kN) in place of eta_fi x N; a fire load not given is eta_fi times "
     "its load",
     fireAxialLoadOk,
     "N_fi > 0",  //
     fireMomentOk,
     "0 or more"},
    // The field and the option take the absolute value and hold it to at most 1000000 kNm,
    // so that a project saved by the checker opens again.
    {F::My_fi,
     "My_fi",
     "kNm",
     &FI::My_fi,
     fireMomentOk,
     {"input.fire_moment"},
     true,  //
     "--My-fi",
     "KNM",
     "design moment about y in fire (kNm) in place of eta_fi x My, as its absolute value",
     fireMomentMagnitudeOk,
     "|My_fi| <= 1000000",  //
     fireMomentOk,
     "0 or more"},
    {F::Mz_fi,
     "Mz_fi",
     "kNm",
     &FI::Mz_fi,
     fireMomentOk,
     {"input.fire_moment"},
     true,  //
     "--Mz-fi",
     "KNM",
     "design moment about z in fire (kNm) in place of eta_fi x Mz, as its absolute value",
     fireMomentMagnitudeOk,
     "|Mz_fi| <= 1000000",  //
     fireMomentOk,
     "0 or more"},
};

// Guards the index in fireInputDef in the same way.
static_assert(oneRowPerIdInOrder<FireInputId>(kFireInputs), "one row for every FireInputId, in its order");

using C = ChoiceInputId;

// Hook of the buckling case rows. It reads the case from the state rather than taking it as an
// argument, so the new case must already be stored when it runs; otherwise beta would follow the
// old case.
void bucklingFactorOfCaseY(DesignState& s) { s.beta_y = bucklingFactor(s.bucklingCaseY); }
void bucklingFactorOfCaseZ(DesignState& s) { s.beta_z = bucklingFactor(s.bucklingCaseZ); }

// Where the words and their values are left empty, the option takes the stored number itself. The
// row of noLTB turns the sense round: the option asks whether to check, the item says not to
// check, so "on" stores kFalse and "off" stores kTrue. Its low is kTrue (-1) and its high kFalse
// (0), because low must be the smaller number for choiceValueOk to accept both. Only the two
// buckling cases carry a hook, since each has a factor that must follow it.
constexpr ChoiceInputDef kChoiceInputs[] = {
    {C::loadDurationClass,
     "loadDurationClass",
     &D::loadDurationClass,
     1,
     kLoadDurationClasses,
     false,
     nullptr,
     "--load-duration",
     "1..5",
     "load-duration class: 1 permanent, 2 long term, 3 medium term, 4 short term, 5 instantaneous",
     {},
     {},
     "loadDurationClass is not 1 to 5"},
    {C::serviceClass,
     "serviceClass",
     &D::serviceClass,
     1,
     kServiceClasses,
     false,
     nullptr,
     "--service-class",
     "1..3",
     "service class",
     {},
     {},
     "serviceClass is not 1 to 3"},
    {C::bucklingCaseY,
     "bucklingCaseY",
     &D::bucklingCaseY,
     1,
     kBucklingCases,
     false,
     bucklingFactorOfCaseY,
     "--case-y",
     "1..5",
     "end conditions about y: 1 fixed-free 2.0, 2 pinned-pinned 1.0, "
     "3 fixed-pinned 0.85, 4 fixed-fixed 0.7, 5 no buckling 0",
     {},
     {},
     "bucklingCaseY is not 1 to 5"},
    // Case 5 (no buckling about z) leaves Mz as typed: a brace against buckling does not
    // take the bending moment away.
    {C::bucklingCaseZ,
     "bucklingCaseZ",
     &D::bucklingCaseZ,
     1,
     kBucklingCases,
     false,
     bucklingFactorOfCaseZ,
     "--case-z",
     "1..5",
     "end conditions about z, as --case-y (case 5 leaves Mz as given)",
     {},
     {},
     "bucklingCaseZ is not 1 to 5"},
    {C::noLTB,
     "noLTB",
     &D::noLTB,
     kTrue,
     kFalse,
     true,
     nullptr,
     "--ltb",
     "on|off",
     "check lateral torsional buckling of the rectangle (eq. 6.35)",
     "on|off",
     {kFalse, kTrue},
     "noLTB is neither -1 nor 0"},
    // 0: the load acts on the compression side of the beam, 1: on the tension side.
    {C::loadPoint,
     "loadPoint",
     &D::loadPoint,
     0,
     1,
     false,
     nullptr,
     "--load-side",
     "compression|tension",
     "side of the beam on which the load acts",
     "compression|tension",
     {0, 1},
     "loadPoint is neither 0 nor 1"},
};

// Guards the index in choiceInputDef, and through it chooseInput, which would otherwise write to
// the wrong item.
static_assert(oneRowPerIdInOrder<ChoiceInputId>(kChoiceInputs), "one row for every ChoiceInputId, in its order");

using FF = FireFlagId;

// The text is the JSON key and also names the flag in messages about the project file, so renaming
// one changes what is read and written outside the program.
constexpr FireFlagDef kFireFlags[] = {
    {FF::fireOn, "fireOn", &FI::fireOn},
    {FF::exposedLeft, "exposedLeft", &FI::exposedLeft},
    {FF::exposedRight, "exposedRight", &FI::exposedRight},
    {FF::exposedTop, "exposedTop", &FI::exposedTop},
    {FF::exposedBottom, "exposedBottom", &FI::exposedBottom},
    {FF::betaNTyped, "betaNTyped", &FI::betaNTyped},
    {FF::fireLoadsTyped, "fireLoadsTyped", &FI::fireLoadsTyped},
    {FF::loadCentred, "loadCentred", &FI::loadCentred},
};
static_assert(oneRowPerIdInOrder<FireFlagId>(kFireFlags), "one row for every FireFlagId, in its order");

// Each row names its two flags in the order in which they are charred, so swapping them changes
// what the value 1 means. The letter in the option is the side that gets shorter: the left and
// right faces have width h, and charring them reduces b.
constexpr FireFacesOptionDef kFireFacesOptions[kFireFacesOptionCount] = {
    {"--fire-exposed-b", "0|1|2",
     "number of charring faces of width h, which reduce b (default 2; 1 chars the left one)", FF::exposedLeft,
     FF::exposedRight},
    {"--fire-exposed-h", "0|1|2",
     "number of charring faces of width b, which reduce h (default 2; 1 chars the top one)", FF::exposedTop,
     FF::exposedBottom},
};

using LC = LoadCaseInputId;

// Unlike My, Mz, Vy and Vz in kInputs, the loads here may be negative, as their texts say. The
// place of the shear rows matters: kLoadCaseSectionInputs is psi2 + 1 = 6, so the first six rows
// belong to the load-cases section of the project file. A row inserted before psi2 would change
// what that section holds.
constexpr LoadCaseInputDef kLoadCaseInputs[] = {
    {LC::N,
     "N",
     "kN",
     &LoadCase::N,
     loadValueOk,
     {"input.load_case_n"},
     "-1000000 to 1000000",
     "from -1000000 to 1000000"},
    {LC::My,
     "My",
     "kNm",
     &LoadCase::My,
     loadValueOk,
     {"input.load_case_my"},
     "-1000000 to 1000000",
     "from -1000000 to 1000000"},
    {LC::Mz,
     "Mz",
     "kNm",
     &LoadCase::Mz,
     loadValueOk,
     {"input.load_case_mz"},
     "-1000000 to 1000000",
     "from -1000000 to 1000000"},
    {LC::psi0, "psi0", "", &LoadCase::psi0, psiOk, {"input.load_case_psi"}, {}, "from 0 to 1"},
    {LC::psi1, "psi1", "", &LoadCase::psi1, psiOk, {"input.load_case_psi"}, {}, "from 0 to 1"},
    {LC::psi2, "psi2", "", &LoadCase::psi2, psiOk, {"input.load_case_psi"}, {}, "from 0 to 1"},
    {LC::Vy,
     "Vy",
     "kN",
     &LoadCase::Vy,
     loadValueOk,
     {"input.load_case_vy"},
     "-1000000 to 1000000",
     "from -1000000 to 1000000"},
    {LC::Vz,
     "Vz",
     "kN",
     &LoadCase::Vz,
     loadValueOk,
     {"input.load_case_vz"},
     "-1000000 to 1000000",
     "from -1000000 to 1000000"},
};
// Guards the index in loadCaseInputDef. It checks the order against the enum only, not the split
// after psi2.
static_assert(oneRowPerIdInOrder<LoadCaseInputId>(kLoadCaseInputs), "one row for every LoadCaseInputId, in its order");

}  // namespace

// Returns the first row without a length; a caller that walks the table stops at
// LoadCaseInputId::count, which the assertion above keeps equal to the number of rows.
const LoadCaseInputDef* loadCaseInputTable() { return kLoadCaseInputs; }

std::string_view InputMessage::in(bool norwegian) const {
    // Rows whose field accepts every number, such as My, have no key, so the table of texts is not
    // asked for one.
    if (key.empty()) return {};
    return textFor(key, norwegian);
}

// The rows must stay in the order of ActionFactorId, because actionFactorDef uses the id as the
// index. Both limits belong to the range. They are floats on purpose: a typed 1.2 stored as a
// float is about 1.20000005, which equals the limit 1.2f but would lie above a limit of 1.2 held
// as a double.
const ActionFactorDef* actionFactorTable() {
    using A = ActionFactorId;
    // Built on the first call and kept until the program ends, so pointers and references to the
    // rows stay valid.
    static const ActionFactorDef table[] = {
        {A::gammaGsup,
         "gam_Gsup",
         &ActionFactors::gammaGsup,
         1.0f,
         2.0f,
         {"input.gamma_g_sup"},
         {"input.a_partial_factor"}},
        {A::gammaGinf,
         "gam_Ginf",
         &ActionFactors::gammaGinf,
         0.8f,
         1.2f,
         {"input.gamma_g_inf"},
         {"input.a_partial_factor"}},
        {A::gammaQ, "gam_Q", &ActionFactors::gammaQ, 1.0f, 2.0f, {"input.gamma_q"}, {"input.a_partial_factor"}},
        {A::xi, "xi", &ActionFactors::xi, 0.5f, 1.0f, {"input.xi"}, {"input.a_reduction_factor"}},
    };
    return table;
}

const ActionFactorDef& actionFactorDef(ActionFactorId id) { return actionFactorTable()[static_cast<int>(id)]; }

// Both lists are indexed by LoadCaseNameFault, so their entries follow None, Empty, NotUtf8,
// ControlCharacter, TooLong. The first entry is blank and keeps the place of None; without it each
// fault would show the text of the next one.
const LoadCaseNameDef& loadCaseNameDef() {
    static const LoadCaseNameDef def{
        {{},
         {"input.load_case_name_empty"},
         {"input.load_case_name_not_utf8"},
         {"input.load_case_name_control"},
         {"input.load_case_name_too_long"}},
        {"", "must not be empty", "is not valid UTF-8", "must not hold a control character (tab, line break, ESC, DEL)",
         "must have 1 to 20 characters"},
        "is missing or not 1 to 20 characters of UTF-8 without control characters",
    };
    return def;
}

// Drops only the blank U+0020, so a tab at either end stays and is later refused as a control
// character. Blanks inside the name are kept: "  Snow A " becomes "Snow A", and a name of blanks
// alone becomes empty. The result points into the caller's text and is valid only as long as that
// text is.
std::string_view loadCaseNameTrimmed(std::string_view name) {
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return name;
}

// Decodes one character at a time and moves on by its length in bytes, so "blåst" with its 6 bytes
// counts as 5. A return of 0 can mean an empty text or a malformed one; only wellFormed tells them
// apart.
std::size_t utf8CharacterCount(std::string_view t, bool* wellFormed) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < t.size(); ++chars) {
        uint32_t cp = 0;
        const std::size_t n = decodeUtf8(t, i, &cp);
        // A length of 0 marks a malformed sequence. Leaving here also keeps the loop from standing
        // still, as i would not advance. The characters counted so far are discarded.
        if (n == 0) {
            if (wellFormed) *wellFormed = false;
            return 0;
        }
        i += n;
    }
    if (wellFormed) *wellFormed = true;
    return chars;
}

// Expects the name already trimmed; a name of blanks alone would otherwise pass as valid. The
// first fault found is the one reported, so a name that is too long and also holds a tab gives
// ControlCharacter.
LoadCaseNameFault loadCaseNameFault(std::string_view name) {
    if (name.empty()) return LoadCaseNameFault::Empty;
    bool wellFormed = false;
    const std::size_t chars = utf8CharacterCount(name, &wellFormed);
    // Must come before the length test, because the count is 0 for malformed text and such a name
    // would never look too long.
    if (!wellFormed) return LoadCaseNameFault::NotUtf8;
    // Testing single bytes is enough once the text is known to be UTF-8, since all bytes of a
    // longer sequence are 0x80 or above. The cast is needed where char is signed: the first byte
    // of "å", 0xC3, would be negative there and count as below 0x20.
    for (char ch : name)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) return LoadCaseNameFault::ControlCharacter;
    // Compares characters, not bytes: 20 times "å" is 40 bytes and still accepted.
    if (chars > kLoadCaseNameChars) return LoadCaseNameFault::TooLong;
    return LoadCaseNameFault::None;
}

const LoadCaseInputDef& loadCaseInputDef(LoadCaseInputId id) { return kLoadCaseInputs[static_cast<std::size_t>(id)]; }

const ChoiceInputDef* choiceInputTable() { return kChoiceInputs; }

// The id must be a real row; count lies one past the end, and nothing here checks for it.
const ChoiceInputDef& choiceInputDef(ChoiceInputId id) { return kChoiceInputs[static_cast<std::size_t>(id)]; }

// Drops i words from the front, then cuts at the next bar. For "on|off" and i = 1 the first pass
// leaves "off", which has no bar, so all of it is returned. With i = 2 the second pass finds no
// bar and leaves nothing, so the result is empty. A row without words gives an empty result for
// each i, which lets a caller loop until the first empty word.
std::string_view optionWord(const ChoiceInputDef& in, int i) {
    std::string_view words = in.optionWords;
    for (; i > 0 && !words.empty(); --i) {
        const std::size_t bar = words.find('|');
        words = bar == std::string_view::npos ? std::string_view() : words.substr(bar + 1);
    }
    return words.substr(0, words.find('|'));
}

// Does not test the value, so the caller checks it with choiceValueOk first.
void chooseInput(DesignState& s, ChoiceInputId id, int16_t value) {
    const ChoiceInputDef& in = choiceInputDef(id);
    s.*in.item = value;
    // Runs after the store because the hooks read the new value back from the state. Choosing case
    // 4 for bucklingCaseZ stores 4 and then sets beta_z to the factor of case 4. Writing the item
    // directly would leave the old factor in place.
    if (in.afterChosen) in.afterChosen(s);
}

const FireFlagDef& fireFlagDef(FireFlagId id) { return kFireFlags[static_cast<std::size_t>(id)]; }

// The one table here without ids: its length is kFireFacesOptionCount and its rows are found by
// place, the option for b first.
const FireFacesOptionDef* fireFacesOptionTable() { return kFireFacesOptions; }

const FireInputDef* fireInputTable() { return kFireInputs; }

const FireInputDef& fireInputDef(FireInputId id) { return kFireInputs[static_cast<std::size_t>(id)]; }

// A walk over the rows ends at InputId::count.
const InputDef* inputTable() { return kInputs; }

const InputDef& inputDef(InputId id) { return kInputs[static_cast<std::size_t>(id)]; }

}  // namespace stavrex
