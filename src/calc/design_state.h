#pragma once
// The design state of the one column that Stavrex checks: every input, every
// looked-up material value, every factor and every result, under the engineering
// symbols used throughout the program. Units: forces kN, moments kNm, member
// lengths m, section dimensions mm, stresses and strengths MPa, density kg/m3.
//
// Types follow the stored layout: float for Single, int16_t for Integer, flags
// as int16_t holding -1 (true) / 0 (false), fixed texts as FixedString<N>.
//
// The state is split into plain aggregates that DesignState inherits, so that every
// field is reached by its own name (state.kc_y) while the recalculation can snapshot
// and commit the results as a whole without touching the inputs, and the batch checker
// can reset a row without copying the texts.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "calc/code_set.h"
#include "calc/combinations.h"
#include "calc/fixed_string.h"
#include "calc/material_table.h"

namespace stavrex {

constexpr int16_t kTrue = -1;
constexpr int16_t kFalse = 0;
// Image of the setup file "Stavrexsetup.csv", also stored in every project file.
struct SetupRecord {
    std::string language;              // language field of line 2 as read (not cut)
    std::array<std::string, 6> lines;  // 0: line 1, 1: label of line 2, 2: line 3, 3: line 4, 4-5 empty
    float gam_timb = 0;
    float gam_lam = 0;
    float gam_kerto = 0;
    float gam_kbjelke = 0;
    // Not part of the stored image: whether the setup file's text was UTF-8 (true) or
    // Windows-1252 (false), so that its kept lines are written back the same way.
    bool fileUtf8 = false;
    // Not part of the stored image either: the factors on actions and the combination
    // expression of the second setup file, which a new project starts with.
    ActionFactors actions;
};

// Which member-check group the last completed recalculation computed.
// 611: bending alone (N = 0), 617: tension with bending (N < 0), 619 and 623: compression.
enum class MemberGroup : int16_t { None = 0, Eq611_612 = 611, Eq617_618 = 617, Eq619_620 = 619, Eq623_624 = 623 };

// ---- fire design, EN 1995-1-2 (src/calc/fire.h computes it) -------------------------
// The fire inputs of the column. Stored in the extension block of the project file; a
// file without the block opens with these defaults (fire design off).
struct FireInputs {
    int16_t fireOn = kFalse;  // fire design switched on
    float t_fire = 60;        // fire exposure time, min (0 < t <= 240)
    // Exposed faces of the rectangle. Left and right are the faces of width h, which
    // reduce b; top and bottom are the faces of width b, which reduce h.
    int16_t exposedLeft = kTrue, exposedRight = kTrue, exposedTop = kTrue, exposedBottom = kTrue;
    int16_t betaNTyped = kFalse;           // beta_n typed by the engineer instead of Table 3.1
    float beta_n = 0.8f;                   // mm/min, used only while betaNTyped
    float eta_fi = 0.6f;                   // reduction factor for the loads in fire, 2.4.2
    int16_t fireLoadsTyped = kFalse;       // N_fi, My_fi, Mz_fi typed instead of eta_fi x E_d
    float N_fi = 0, My_fi = 0, Mz_fi = 0;  // kN, kNm
    float gammaM_fi = 1.0f;                // partial factor in fire, 2.3
    float lengthFactor_fi = 1.0f;          // buckling-length factor in fire, on Lk of the normal check
    // The load follows the residual section (a bearing that centres it): no N_fi x e from
    // charring on one face of a pair.
    int16_t loadCentred = kFalse;

    bool operator==(const FireInputs& o) const {
        return fireOn == o.fireOn && t_fire == o.t_fire && exposedLeft == o.exposedLeft &&
               exposedRight == o.exposedRight && exposedTop == o.exposedTop && exposedBottom == o.exposedBottom &&
               betaNTyped == o.betaNTyped && beta_n == o.beta_n && eta_fi == o.eta_fi &&
               fireLoadsTyped == o.fireLoadsTyped && N_fi == o.N_fi && My_fi == o.My_fi && Mz_fi == o.Mz_fi &&
               gammaM_fi == o.gammaM_fi && lengthFactor_fi == o.lengthFactor_fi && loadCentred == o.loadCentred;
    }
    bool operator!=(const FireInputs& o) const { return !(*this == o); }
};

enum class FireFamily : int16_t {
    NotCovered = 0,
    SolidSoftwood,  // Type "T", Id not starting with "D", density >= 290
    SolidHardwood,  // Type "T", Id starting with "D", density >= 290
    Glulam,         // Type "L", density >= 290
    Lvl,            // Type "Ke"
};

enum class FireReason : int16_t {
    None = 0,
    KBjelkeNotCovered,  // Type "K": no charring rate in EN 1995-1-2
    LowDensity,         // characteristic density below 290 kg/m3
    UnknownMaterial,    // a Type the program does not know
    TimeOutOfRange,     // t not within 0 < t <= 240
    BetaNOutOfRange,
    EtaOutOfRange,
    GammaOutOfRange,
    LengthFactorOutOfRange,
    FireLoadOutOfRange,
    FaceCountOutOfRange,
    BurntThrough,  // a residual dimension of 0 or less
    // Steps that can give a non-finite value
    StepSection,
    StepStrengths,
    StepStresses,
    StepBuckling,
    StepKcrit,
    StepChecks,
    InTension,  // in tension in fire, and the material table holds no f_t,0,k: not checked
};

enum class FireOutcome : int16_t { Off = 0, Completed, BurntThrough, Refused, Fault };

struct FireStatus {
    FireOutcome outcome = FireOutcome::Off;
    FireReason reason = FireReason::None;
};

struct FireResults {
    FireStatus status;
    float t = 0;  // the exposure time these results belong to, min

    // Material and charring
    FireFamily family = FireFamily::NotCovered;
    float beta_n_table = 0;  // mm/min, Table 3.1
    float beta_n = 0;        // mm/min, the rate used (typed or from the table)
    float d_char = 0;        // d_char,n, mm
    float k0 = 0;
    float d_ef = 0;            // mm
    int16_t n_b = 0, n_h = 0;  // exposed faces that reduce b and that reduce h

    // Residual section (mm, mm2, mm4, mm3); b_fi, h_fi for the rectangle, d_fi for the circle
    bool rectangle = true;
    float b_fi = 0, h_fi = 0, d_fi = 0;
    float A_fi = 0, Iy_fi = 0, Iz_fi = 0, Wy_fi = 0, Wz_fi = 0, iy_fi = 0, iz_fi = 0;

    // Design values in fire (MPa)
    float k_fi = 0, gammaM_fi = 0, km = 0;
    float fc0d_fi = 0, fmd_y_fi = 0, fmd_z_fi = 0, E_fi = 0;
    // Loads in fire (kN, kNm) and stresses (MPa)
    float Nd_fi = 0, Myd_fi = 0, Mzd_fi = 0;  // with the moments of the eccentricity below
    // Eccentricity of N_fi from the residual section's centroid when one face of a pair chars
    // (mm; e_y_fi from the top and bottom faces, bending about y; e_z_fi from left and right),
    // and the moments N_fi x e it adds to Myd_fi and Mzd_fi (kNm); 0 while the load is centred.
    float e_y_fi = 0, e_z_fi = 0, My_e_fi = 0, Mz_e_fi = 0;
    float sigma_c0d_fi = 0, sigma_myd_fi = 0, sigma_mzd_fi = 0;

    // Flexural buckling in fire
    float Lk_y_fi = 0, Lk_z_fi = 0;  // m
    float lambda_y_fi = 0, lambda_z_fi = 0, lambda_rel_y_fi = 0, lambda_rel_z_fi = 0;
    float k_y_fi = 0, k_z_fi = 0, kc_y_fi = 0, kc_z_fi = 0;
    // Lateral torsional buckling in fire
    float lef_fi = 0, sigma_mcrit_fi = 0, lambda_rel_m_fi = 0, kcrit_fi = 0;

    // Checks: terms as in the normal check, sums Uf_*_fi
    float u619_c_fi = 0, u619_my_fi = 0, u619_mz_fi = 0, Uf_619_fi = 0;
    float u620_c_fi = 0, u620_my_fi = 0, u620_mz_fi = 0, Uf_620_fi = 0;
    float u623_c_fi = 0, u623_my_fi = 0, u623_mz_fi = 0, Uf_623_fi = 0;
    float u624_c_fi = 0, u624_my_fi = 0, u624_mz_fi = 0, Uf_624_fi = 0;
    float u635_m_fi = 0, u635_c_fi = 0, Uf_635_fi = 0;
    // Without compression in fire: tension with bending (6.17, 6.18), bending alone (6.11,
    // 6.12) and 6.33, on the residual section with f_t,0,d,fi = k_fi f_t,0,k / gamma_M,fi.
    float ft0d_fi = 0, sigma_t0d_fi = 0;
    float u617_t_fi = 0, u617_my_fi = 0, u617_mz_fi = 0, Uf_617_fi = 0;
    float u618_t_fi = 0, u618_my_fi = 0, u618_mz_fi = 0, Uf_618_fi = 0;
    float u611_my_fi = 0, u611_mz_fi = 0, Uf_611_fi = 0;
    float u612_my_fi = 0, u612_mz_fi = 0, Uf_612_fi = 0;
    float Uf_633_fi = 0;
    bool ltbBendingComputed = false;
    // Shear on the residual section, 6.1.7 with f_v,d,fi (MPa), V in fire (kN), tau (MPa)
    float fvd_fi = 0, Vyd_fi = 0, Vzd_fi = 0, tau_y_fi = 0, tau_z_fi = 0, Uf_613_y_fi = 0, Uf_613_z_fi = 0;
    bool shearYComputed = false, shearZComputed = false;
    MemberGroup memberGroup = MemberGroup::None;  // which member check was computed
    bool kcritComputed = false;
    bool ltbCheckComputed = false;

    // Fire resistance: the largest whole minute (0..240) for which every fire check
    // passes; -1 when it was not computed (fire off, refused or a fault).
    int16_t resistance = -1;
};

// How the last recalculation ended.
enum class RecalcOutcome : int16_t {
    NotRun = 0,  // no recalculation yet
    Completed,   // every step ran; results are current
    Refused,     // a guard or an unknown code refused the state; results unchanged
    Fault,       // a step produced a non-finite value; results unchanged
};

// Identifies what refused or faulted. Guards 1..5 in their order, then unknown codes.
enum class RecalcReason : int16_t {
    None = 0,
    GuardHPositive,      // 1: h > 0
    GuardHNotBelowB,     // 2: h >= b
    GuardDPositive,      // 3: d > 0
    GuardLyNotNegative,  // 4: Ly >= 0
    GuardLzNotNegative,  // 5: Lz >= 0
    UnknownSectionType,
    UnknownMaterialType,
    UnknownLoadDurationClass,
    MaterialIndex,  // matCol / matTop / matBottom outside 0..matLast
    // Steps that can produce a non-finite value
    StepSection,
    StepStrengths,
    StepStresses,
    StepBucklingY,
    StepBucklingZ,
    StepLef,
    StepKcrit,
    StepSupportStrengths,
    StepMemberCheck,
    StepSupportCheck,
    StepLTBCheck,
    // Load cases
    NoLoadCases,   // load cases are used but none is entered
    LoadCaseRule,  // a load case or a factor on actions breaks its rule
    // Material values that cannot be timber (fmk, fc0k, fc90k or E0_05 not above 0)
    MaterialColumnNotPositive,
    MaterialTopNotPositive,
    MaterialBottomNotPositive,
    UnknownMaterialTypeTop,     // the member above has a Type without a partial factor
    UnknownMaterialTypeBottom,  // the member below, likewise
    // A value typed in the window that its field refused (the window holds the
    // recalculation back until it is mended)
    InputRefused,
    // Lateral torsional buckling by (6.31) needs G0_05 (or G_mean and E0_mean) of the
    // column's material, which the material table does not hold
    MaterialNoShearModulus,
    // A shear force is given but the material table holds no f_v,k (above 0) for the column
    MaterialNoShearStrength,
    StepShearCheck,
};

struct RecalcStatus {
    RecalcOutcome outcome = RecalcOutcome::NotRun;
    RecalcReason reason = RecalcReason::None;
    bool ok() const { return outcome == RecalcOutcome::Completed; }
};

struct CombinationResults;  // calc/load_cases.h

// ---- inputs, identity, setup and window control -------------------------------
// The texts of the project's identity and the setup record: set at start-up, by the
// setup and the default project, and by opening or saving a file. No input of the
// column (a field, an option, a batch column) and no recalculation writes them, so
// that the batch checker's rows can share them instead of copying them for each row.
struct DesignTexts {
    // 1. Project identity and files
    std::string projectName;  // txtprosjekt
    std::string columnId;     // txtid
    std::string fileName;     // full path, or "Ny Fil" / "New File" before the first save
    std::string titlePrefix;  // "Stavrex: "
    std::string reportTitle;
    std::string versionText;  // "Version  1.3.0"

    // Setup record
    SetupRecord setupRec;
};

// Every other input: the values of the column, the partial factors, the materials,
// the fire inputs and the load cases.
struct DesignValues {
    FixedString<3> language;  // "Nor" or "Eng"

    // 2. Partial factors gamma M
    float gam_timb = 0;     // "T"
    float gam_lam = 0;      // "L"
    float gam_kerto = 0;    // "Ke"
    float gam_kbjelke = 0;  // "K"

    // 3. Materials: shared between copies of the state until one of them writes it
    SharedMaterialTable materials;
    int16_t matLast = -1;
    int16_t matCol = 3;
    int16_t matTop = 3;
    int16_t matBottom = 3;

    // 4. Classes and factors
    int16_t loadDurationClass = 3;  // 1..5
    int16_t serviceClass = 1;       // 1..3
    float ksys = 1.0f;

    // 5. Section (mm)
    FixedString<4> sectionType{"Firk"};  // "Firk" rectangle, "Tube" circle
    float b = 90;
    float h = 135;
    float d = 120;

    // 6. Buckling
    float Ly = 4;  // m
    int16_t bucklingCaseY = 2;
    float beta_y = 1.0f;
    float Lz = 4;  // m
    int16_t bucklingCaseZ = 2;
    float beta_z = 1.0f;

    // 7. Lateral torsional buckling
    int16_t noLTB = kFalse;
    float L_vipp = 4;  // m
    float lef_factor = 1;
    int16_t loadPoint = 0;  // 0 compression side, 1 tension side

    // 8. Loads (kN, kNm) and support factors
    float N = 5;
    float My = 1;
    float Mz = 0;
    float kc90_top = 1;
    float kc90_bunn = 1;
    // Design shear forces (kN): Vy along b (with Mz), Vz along h (with My); 0 checks no shear.
    float Vy = 0;
    float Vz = 0;

    // 10. Control of the window
    int16_t loadingFlag = kFalse;

    // Fire design, EN 1995-1-2
    FireInputs fire;

    // Load cases and their EN 1990 combinations (calc/load_cases.h)
    LoadCaseInputs loadCases;

    // The code set (calc/code_set.h): the chosen set as it was read (nullptr: the
    // recommended values), and its two factors that no other input holds: gamma_d / K_FI
    // on the design actions of the combinations, gamma_3 on gamma_M.
    std::shared_ptr<const CodeSet> codeSet;
    float gamma_d = 1.0f;
    float gamma_3 = 1.0f;
    // kcr of EN 1995-1-1 6.1.7(2) of the code set: solid timber ("T"), glued laminated
    // timber and the glued K-bjelke ("L", "K"), LVL ("Ke"); kcrOf() picks the column's.
    float kcr_timber = 0.67f;
    float kcr_glulam = 0.67f;
    float kcr_lvl = 1.0f;
};

// Every input; a field belongs in one of the two parts, never here.
struct DesignInputs : DesignTexts, DesignValues {};

// ---- everything the recalculation writes -----------------------------------------
struct DesignResults {
    // Copied from the material table
    float fmk = 0, fc0k = 0, fc90k = 0, E0_05 = 0, dens = 0;
    int16_t isTimber = kFalse;
    float ft0k = 0;  // MPa, 0 when the material table holds none
    // Lateral torsional buckling by (6.31) (LVL, hardwood) rather than (6.32), with G0_05
    // (MPa: declared, else G_mean x E0_05 / E0_mean; 0 when neither is known).
    bool ltbByTorsion = false;
    float G0_05 = 0;
    float fc90k_top = 0, fc90k_bunn = 0;

    FixedString<15> loadDurationText{"Halvårslast"};

    // Factors
    float kmod = 0, gammaM = 0, km = 0, kh_y = 0, kh_z = 0, beta_c = 0;
    // Section (mm2, mm4, mm3, mm)
    float A = 0, Iy = 0, Iz = 0, Wy = 0, Wz = 0, iy = 0, iz = 0;
    // Strengths (MPa)
    float fmd_y = 0, fmd_z = 0, fc0d = 0, fc90d = 0, fc90d_top = 0, fc90d_bunn = 0;
    // Stresses (MPa)
    float sigma_c0d = 0, sigma_myd = 0, sigma_mzd = 0;
    // Buckling
    float Lk_y = 0, Lk_z = 0;  // m
    float lambda_y = 0, lambda_z = 0, lambda_rel_y = 0, lambda_rel_z = 0;
    float k_y = 0, k_z = 0, kc_y = 0, kc_z = 0;
    // Lateral torsional buckling
    float lef = 0;          // m
    float I_tor = 0;        // mm4, torsional constant of the rectangle, (6.31) only
    float sigma_mcrit = 0;  // MPa
    float lambda_rel_m = 0, kcrit = 0;
    // Checks
    float u619_c = 0, u619_my = 0, u619_mz = 0, Uf_619 = 0;
    float u620_c = 0, u620_my = 0, u620_mz = 0, Uf_620 = 0;
    float u623_c = 0, u623_my = 0, u623_mz = 0, Uf_623 = 0;
    float u624_c = 0, u624_my = 0, u624_mz = 0, Uf_624 = 0;
    float u635_m = 0, u635_c = 0, Uf_635 = 0;
    float Uf_top = 0, Uf_bunn = 0;
    // Without compression: tension with bending, 6.2.3 (6.17, 6.18), bending alone, 6.1.6
    // (6.11, 6.12), and lateral torsional buckling of the bending part, 6.3.3 (6.33).
    float kh_t = 0;       // size factor of the tension strength, 3.2(3), 3.3(3) or kl of LVL, 3.4(4)
    float ft0d = 0;       // MPa
    float sigma_t0d = 0;  // MPa, the tension stress -N / A
    float u617_t = 0, u617_my = 0, u617_mz = 0, Uf_617 = 0;
    float u618_t = 0, u618_my = 0, u618_mz = 0, Uf_618 = 0;
    float u611_my = 0, u611_mz = 0, Uf_611 = 0;
    float u612_my = 0, u612_mz = 0, Uf_612 = 0;
    float Uf_633 = 0;
    // Shear, 6.1.7 (with a shear force): kcr, f_v,d (MPa), the largest shear stresses (MPa) of
    // the design shear forces Vy, Vz (by their size) and (6.13) about each axis.
    float kcr = 0, fvd = 0, tau_y = 0, tau_z = 0, Uf_613_y = 0, Uf_613_z = 0;
    bool shearYComputed = false, shearZComputed = false;  // (6.13) with Vy > 0, with Vz > 0

    // What the last completed recalculation computed, so that pictures, report and
    // checker show only values that belong to the current inputs.
    MemberGroup memberGroup = MemberGroup::None;
    // N < 0: the column is in tension (6.17, 6.18 instead of the compression checks); N = 0:
    // bending alone (6.11, 6.12). No bearing check (6.3) is made on either.
    bool inTension = false;
    // In tension, but the material table holds no f_t,0,k: no member check was made, and
    // the verdict is "not checked".
    bool tensionStrengthMissing = false;
    bool ltbBendingComputed = false;  // Uf_633 of this column
    bool kcritComputed = false;       // sigma_mcrit, lambda_rel_m, kcrit of this column
    bool ltbCheckComputed = false;    // u635_m, u635_c, Uf_635 of this column

    float codeY = 0;  // vertical reference of the code-check picture
};

// What the state keeps of the last recalculation besides its results.
struct DesignOutcome {
    // How the last recalculation ended; the window greys stale results and the
    // report refuses to print while it is not Completed.
    RecalcStatus lastRecalc;
    // The buckling case each axis had before its length was typed as 0 (which chose
    // case 5), so that a length above 0 brings it back; 0 when none. Not stored in files.
    int16_t caseBeforeZeroY = 0;
    int16_t caseBeforeZeroZ = 0;
    // The fire check of the last completed recalculation (its own all-or-nothing rule).
    FireResults fireResults;
    // With load cases: every combination, how each ended and which governs, of the last
    // completed recalculation (shared, never changed once made); null with design loads.
    std::shared_ptr<const CombinationResults> combinations;
};

// The whole state. It has no members of its own, so that assigning its parts one by one
// (as the batch checker resets a row: everything but the texts) leaves nothing out.
struct DesignState : DesignInputs, DesignResults, DesignOutcome {};

namespace detail {
// Converts to any type: the initializer that a member of an aggregate would take.
struct AnyValue {
    template <typename T>
    operator T() const;  // NOLINT: implicit by design; never defined
};
// Whether T can be brace-initialized from its parts and one more value, that is whether
// it has a member besides its bases.
template <typename T, typename Void, typename... Parts>
struct HasOwnMember : std::false_type {};
template <typename T, typename... Parts>
struct HasOwnMember<T, std::void_t<decltype(T{std::declval<Parts>()..., AnyValue{}})>, Parts...> : std::true_type {};
}  // namespace detail
static_assert(std::is_aggregate_v<DesignInputs> &&
                  !detail::HasOwnMember<DesignInputs, void, DesignTexts, DesignValues>::value,
              "DesignInputs has a member of its own: put it in DesignTexts or DesignValues");
static_assert(std::is_aggregate_v<DesignState> &&
                  !detail::HasOwnMember<DesignState, void, DesignInputs, DesignResults, DesignOutcome>::value,
              "DesignState has a member of its own: put it in DesignOutcome");

// kcr of 6.1.7(2) for a material Type ("T", "L", "Ke", "K"), from the code set in force.
inline float kcrOf(const DesignValues& s, std::string_view type) {
    if (type == "Ke") return s.kcr_lvl;
    if (type == "T") return s.kcr_timber;
    return s.kcr_glulam;
}

// True when lateral torsional buckling is checked for this state: a rectangle with
// the check switched on.
inline bool ltbActive(const DesignInputs& s) { return s.sectionType != "Tube" && s.noLTB == kFalse; }

}  // namespace stavrex
