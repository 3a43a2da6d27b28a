#pragma once
// Load cases and their combinations to EN 1990: the characteristic actions of the
// column (up to eight rows, each with its kind, loads, psi values and load-duration
// class) and every combination of 6.4.3.2 (ultimate limit state, expression 6.10 or
// the pair 6.10a/6.10b) and of 6.4.3.3 (accidental, 6.11b, used by the fire check).
//
// Pure and allocation-free: the generator writes into a fixed buffer of the caller.
// Loads are formed in double from the stored Singles and stored as Singles, like
// every other value of the program.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/fixed_string.h"

namespace stavrex {

constexpr int kMaxLoadCases = 8;

// The kinds of action of EN 1990 Table A1.1 that a column carries.
enum class ActionKind : int16_t {
    Permanent = 0,  // G
    ImposedA,       // domestic, residential
    ImposedB,       // offices
    ImposedC,       // congregation areas
    ImposedD,       // shopping areas
    ImposedE,       // storage areas
    ImposedH,       // roofs
    Snow,           // Finland, Iceland, Norway, Sweden, or above 1000 m
    SnowLow,        // elsewhere, up to 1000 m
    Wind,
};
constexpr int kActionKinds = 10;

// Recommended psi values (EN 1990 Table A1.1) and the load-duration class of a kind
// (EN 1995-1-1 Table 2.2, the longer class where the table offers two).
struct ActionKindDefaults {
    ActionKind kind;
    std::string_view code;  // as the checker writes it: G, A, B, C, D, E, H, snow, snow-low, wind
    float psi0, psi1, psi2;
    int16_t loadDurationClass;  // 1 permanent .. 5 instantaneous
};
const ActionKindDefaults& actionKindDefaults(ActionKind kind);
// The kind of a checker code (exact, case-sensitive); false when there is none.
bool actionKindFromCode(std::string_view code, ActionKind& kind);

struct LoadCase {
    FixedString<20> name{"G"};
    ActionKind kind = ActionKind::Permanent;
    float N = 0;   // kN, characteristic, compression positive
    float My = 0;  // kNm
    float Mz = 0;  // kNm
    float psi0 = 0, psi1 = 0, psi2 = 0;
    int16_t loadDurationClass = 1;
    float Vy = 0;  // kN, shear along b
    float Vz = 0;  // kN, shear along h
};
// A load case of `kind` with that kind's recommended psi values and class.
LoadCase makeLoadCase(ActionKind kind, std::string_view name, float N, float My, float Mz);

enum class CombinationRule : int16_t { Eq610 = 0, Eq610ab = 1 };

// Partial factors on actions, EN 1990 Table A1.2(B) (recommended values).
struct ActionFactors {
    float gammaGsup = 1.35f;
    float gammaGinf = 1.0f;
    float gammaQ = 1.5f;
    float xi = 0.85f;
    CombinationRule rule = CombinationRule::Eq610;
};

// The load cases of the column as the engineer enters them. With useLoadCases the
// recalculation checks every combination and the design loads of the state (N, My, Mz,
// loadDurationClass) become those of the governing one; the design loads as typed are
// kept in designN .. designClass meanwhile, so that switching back restores them.
struct LoadCaseInputs {
    int16_t useLoadCases = 0;  // -1 load cases, 0 design loads
    int16_t count = 0;         // rows in use, 0..kMaxLoadCases
    std::array<LoadCase, kMaxLoadCases> rows{};
    ActionFactors factors;
    int16_t psi1Fire = 0;  // -1: the leading action in fire at psi1 (EN 1990 6.11b), 0: at psi2
    float designN = 5, designMy = 1, designMz = 0;
    int16_t designClass = 3;
    float designVy = 0, designVz = 0;
};

// The rules of the rows and factors that a field, an option or a file accepts.
inline bool psiOk(float psi) { return psi >= 0 && psi <= 1; }
inline bool actionFactorOk(float f) { return f > 0 && f <= 10; }
inline bool loadValueOk(float v) { return v >= -1e6f && v <= 1e6f; }  // also false for NaN

enum class CombinationExpression : int16_t { Eq610 = 0, Eq610a, Eq610b, Eq611b };

struct Combination {
    CombinationExpression expression = CombinationExpression::Eq610;
    int16_t leading = -1;                       // row of the leading variable action, -1 for none
    std::array<float, kMaxLoadCases> factor{};  // 0 where the row is absent
    float N = 0, My = 0, Mz = 0;                // design loads
    int16_t loadDurationClass = 1;              // of the shortest-duration action present
    float Vy = 0, Vz = 0;                       // design shear forces
};

// Enough for every combination of eight rows, whatever their kinds.
constexpr int kMaxCombinations = 4096;
using CombinationList = std::array<Combination, kMaxCombinations>;

// Every ultimate-limit-state combination of EN 1990 6.4.3.2 of `cases[0..count)`:
// the permanent actions alone, and each variable action in turn as the leading one
// with every other variable action either accompanying (psi0) or absent (a variable
// action is never favourable); each permanent row at gammaGsup or gammaGinf. With
// 6.10a/6.10b both expressions. Combinations with the same loads and class are kept
// once (the first). Every factor is multiplied by gammaD (the factor of a code set on the
// design actions, gamma_d or K_FI; 1 in the Eurocodes themselves). Returns how many were
// written into `out`.
int generateCombinations(const LoadCase* cases, int count, const ActionFactors& factors, CombinationList& out,
                         float gammaD = 1.0f);

// The accidental combinations of EN 1990 6.11b for the fire situation: the permanent
// actions at 1.0, the leading variable action at psi1 (usePsi1) or psi2 (EN 1991-1-2
// 4.3.1 recommends psi2), and every other variable action at psi2 or absent.
int generateAccidentalCombinations(const LoadCase* cases, int count, bool usePsi1, CombinationList& out);

// A load case as the checker takes it: KIND:N:My:Mz[:CLASS][:NAME], KIND a code of
// actionKindFromCode, N in kN and My, Mz in kNm (a '.' decimal point), CLASS the
// load-duration class 1..5 (the kind's when left out or empty), NAME by the rule of a
// load case's name (calc/inputs.h: the kind's code when left out or blank). N, My and Mz
// by their rules of the table of inputs. Or by named fields, KIND:FIELD=VALUE[:...] with
// FIELD one of N, My, Mz, Vy, Vz (0 when left out), class and name (last: the rest of the
// text), as "G:N=20:My=1.5:Vz=3"; the form is told by a '=' in the field after KIND.
// False, with the reason in *error.
bool parseLoadCase(std::string_view text, LoadCase& out, std::string* error);

// "1.35 G + 1.5 snow + 0.9 wind": the factors (at most three decimals) and the names
// of the rows present, in row order; "0" when no row is present.
std::string describeCombination(const Combination& c, const LoadCase* cases, int count);

// The expression of EN 1990 a combination follows: "6.10", "6.10a", "6.10b" or "6.11b".
inline const char* expressionName(CombinationExpression e) {
    switch (e) {
    case CombinationExpression::Eq610: return "6.10";
    case CombinationExpression::Eq610a: return "6.10a";
    case CombinationExpression::Eq610b: return "6.10b";
    case CombinationExpression::Eq611b: return "6.11b";
    }
    return "";
}

}  // namespace stavrex
