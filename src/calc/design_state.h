#pragma once
// The design state of the one column that Stavrex checks: every input, every
// looked-up material value, every factor and every result, under the engineering
// symbols used throughout the program. Units: forces kN, moments kNm, member
// lengths m, section dimensions mm, stresses and strengths MPa, density kg/m3.
//
// Types follow the stored layout: float for Single, int16_t for Integer, flags
// as int16_t holding -1 (true) / 0 (false), fixed texts as FixedString<N>.
//
// The state is split into two plain aggregates that DesignState inherits, so that
// every field is reached by its own name (state.kc_y) while the recalculation can
// snapshot and commit the results as a whole without touching the inputs.
#include <array>
#include <cstdint>
#include <string>

#include "calc/fixed_string.h"

namespace stavrex {

constexpr int16_t kTrue = -1;
constexpr int16_t kFalse = 0;
constexpr int kMaterialSlots = 101;  // indices 0..100

struct MaterialRecord {
    std::string Id;        // strength class, e.g. "C24"
    std::string Type;      // "T" solid timber, "L" glulam, "Ke" Kerto, "K" K-bjelke
    std::string Standard;  // "S" / "NS"; not filled by the material file reader
    float fmk = 0;         // MPa
    float fc0k = 0;        // MPa
    float fc90k = 0;       // MPa
    float fvk = 0;         // MPa
    float E0_mean = 0;     // MPa
    float E0_05 = 0;       // MPa
    float G = 0;           // MPa
    float dens = 0;        // kg/m3
    float s_fac = 0;       // -
};

using MaterialTable = std::array<MaterialRecord, kMaterialSlots>;

// Image of the setup file "Stavrexsetup.csv", also stored in every project file.
struct SetupRecord {
    std::string language;            // language field of line 2 as read (not cut)
    std::array<std::string, 6> lines;  // 0: line 1, 1: label of line 2, 2: line 3, 3: line 4, 4-5 empty
    float gam_timb = 0;
    float gam_lam = 0;
    float gam_kerto = 0;
    float gam_kbjelke = 0;
    // Not part of the stored image: whether the setup file's text was UTF-8 (true) or
    // Windows-1252 (false), so that its kept lines are written back the same way.
    bool fileUtf8 = false;
};

// Which member-check group the last completed recalculation computed.
enum class MemberGroup : int16_t { None = 0, Eq619_620 = 619, Eq623_624 = 623 };

// How the last recalculation ended.
enum class RecalcOutcome : int16_t {
    NotRun = 0,    // no recalculation yet
    Completed,     // every step ran; results are current
    Refused,       // a guard or an unknown code refused the state; results unchanged
    Fault,         // a step produced a non-finite value; results unchanged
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
    MaterialIndex,       // matCol / matTop / matBottom outside 0..matLast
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
};

struct RecalcStatus {
    RecalcOutcome outcome = RecalcOutcome::NotRun;
    RecalcReason reason = RecalcReason::None;
    bool ok() const { return outcome == RecalcOutcome::Completed; }
};

// ---- inputs, identity, setup and window control -------------------------------
struct DesignInputs {
    // 1. Project identity and files
    std::string projectName;  // txtprosjekt
    std::string columnId;     // txtid
    std::string fileName;     // full path, or "Ny Fil" / "New File" before the first save
    std::string titlePrefix;  // "Stavrex: "
    FixedString<3> language;  // "Nor" or "Eng"
    std::string reportTitle;
    std::string versionText;  // "Version  1.3.0"

    // 2. Partial factors gamma M
    float gam_timb = 0;     // "T"
    float gam_lam = 0;      // "L"
    float gam_kerto = 0;    // "Ke"
    float gam_kbjelke = 0;  // "K"

    // 3. Materials
    MaterialTable materials{};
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

    // Setup record
    SetupRecord setupRec;

    // 10. Control of the window
    int16_t loadingFlag = kFalse;
};

// ---- everything the recalculation writes -----------------------------------------
struct DesignResults {
    // Copied from the material table
    float fmk = 0, fc0k = 0, fc90k = 0, E0_05 = 0, dens = 0;
    int16_t isTimber = kFalse;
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
    float sigma_mcrit = 0;  // MPa
    float lambda_rel_m = 0, kcrit = 0;
    // Checks
    float u619_c = 0, u619_my = 0, u619_mz = 0, Uf_619 = 0;
    float u620_c = 0, u620_my = 0, u620_mz = 0, Uf_620 = 0;
    float u623_c = 0, u623_my = 0, u623_mz = 0, Uf_623 = 0;
    float u624_c = 0, u624_my = 0, u624_mz = 0, Uf_624 = 0;
    float u635_m = 0, u635_c = 0, Uf_635 = 0;
    float Uf_top = 0, Uf_bunn = 0;

    // What the last completed recalculation computed, so that pictures, report and
    // checker show only values that belong to the current inputs.
    MemberGroup memberGroup = MemberGroup::None;
    bool kcritComputed = false;    // sigma_mcrit, lambda_rel_m, kcrit of this column
    bool ltbCheckComputed = false; // u635_m, u635_c, Uf_635 of this column

    float codeY = 0;  // vertical reference of the code-check picture
};

struct DesignState : DesignInputs, DesignResults {
    // How the last recalculation ended; the window greys stale results and the
    // report refuses to print while it is not Completed.
    RecalcStatus lastRecalc;
    // The buckling case each axis had before its length was typed as 0 (which chose
    // case 5), so that a length above 0 brings it back; 0 when none. Not stored in files.
    int16_t caseBeforeZeroY = 0;
    int16_t caseBeforeZeroZ = 0;
};

// True when lateral torsional buckling is checked for this state: a rectangle with
// the check switched on.
inline bool ltbActive(const DesignInputs& s) { return s.sectionType != "Tube" && s.noLTB == kFalse; }

}  // namespace stavrex
