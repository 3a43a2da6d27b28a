#pragma once
// One pass of the recalculation in three parts, by what each part reads: the column
// alone (the materials, the section and its size factors, slenderness and kc, lef and
// kcrit), the load-duration class (kmod and the design strengths that take it), and the
// loads (the stresses and the code checks). recalculateDesignLoads() makes the three
// parts of one pass; ColumnRecalculation makes the column's part once for a run of load
// sets on the same column (the combinations of its load cases) and the class's part once
// per class.
//
// Each part computes into its own values and records what refused it or which step gave a
// non-finite value; the pass writes the results only when every step has completed, so a
// pass that does not complete changes no result (there is nothing to put back).
#include <array>
#include <cstdint>

#include "calc/design_state.h"
#include "calc/ec5_formulas.h"

namespace stavrex {

namespace pass_detail {

// The steps that read the column alone (step numbers of recalculate.cpp): the guards and
// the codes, 2 and 4 the materials, 8 the partial factors, 9, 10 and 12 the section, its
// size factors and km, 15, 17 and 18 flexural buckling, 20 lef, 21 kcrit.
struct ColumnPart {
    // What refused the column: a guard or a material index (read before the load-duration
    // class), or any other code or material value (read after it).
    RecalcStatus refusedBeforeClass{RecalcOutcome::Completed, RecalcReason::None};
    RecalcStatus refusedAfterClass{RecalcOutcome::Completed, RecalcReason::None};
    // The first step of the column that gave a non-finite value: StepSection, or one of
    // the steps after the stresses (StepBucklingY, StepBucklingZ, StepLef, StepKcrit).
    RecalcReason sectionFault = RecalcReason::None;
    RecalcReason bucklingFault = RecalcReason::None;

    const MaterialRecord* mat = nullptr;  // the column's material
    float gammaTop = 0, gammaBottom = 0;  // the partial factors of the members above and below
    bool rectangle = true;
    bool ltb = false;  // lateral torsional buckling is checked

    // The values of the steps, set as far as the part got (left unset before, as a pass
    // reads only those of a part that completed).
    // Step 2 and 4: the column's material and the members' fc,90,k at top and base.
    float fmk, fc0k, fc90k, E0_05, dens, ft0k, G0_05;
    int16_t isTimber;
    bool ltbByTorsion;
    float fc90k_top, fc90k_bunn;
    float gammaM;
    ec5::SectionProperties section;
    float kh_y, kh_z, km;
    float Lk_y, Lk_z, beta_c;
    ec5::AxisBuckling y, z;
    float lef;
    float I_tor, sigma_mcrit, lambda_rel_m, kcrit;  // while ltb
    // The size factor of the tension strength, made when a pass in tension first asks.
    float kh_t = 0;
    bool khtMade = false;
};

// The steps that read the load-duration class besides the column: 5 its name, 7 kmod,
// 13 the design strengths, 22 the bearing strengths.
struct ClassPart {
    int16_t loadDurationClass = 0;  // 0: not made
    float kmod = 0;
    const FixedString<15>* durationText = nullptr;
    float fmd_y = 0, fmd_z = 0, fc0d = 0, fc90d = 0;
    float fc90d_top = 0, fc90d_bunn = 0;
    bool strengthsFinite = false, bearingFinite = false;
};

}  // namespace pass_detail

// The recalculation of one column with many sets of design loads, each pass the same as
// recalculateDesignLoads() would make it, with the column's steps made once and the
// class's once per load-duration class.
class ColumnRecalculation {
public:
    // Makes the column's part from s (its loads and class are not read).
    explicit ColumnRecalculation(const DesignState& s);

    // recalculateDesignLoads(s), where s is the state this was made from, changed since
    // in its design loads (N, My, Mz, Vy, Vz) and load-duration class only.
    RecalcStatus recalculate(DesignState& s);

private:
    pass_detail::ColumnPart column_;
    std::array<pass_detail::ClassPart, 5> classes_{};
};

}  // namespace stavrex
