#pragma once
// The recalculation of a column with load cases: every EN 1990 combination of its
// rows is checked by the recalculation of the design loads (each with the kmod of its
// shortest-duration action), the governing one is put into the state, and with fire
// design on the fire check runs in every accidental combination (EN 1990 6.11b)
// instead of with eta_fi. All or nothing: when the governing combination cannot be
// checked, the state's results and design loads stay as they were.
#include <vector>

#include "calc/combination_check.h"
#include "calc/combinations.h"
#include "calc/design_state.h"

namespace stavrex {

struct FireCombinationOutcome {
    FireStatus status;
    int16_t resistance = -1;  // minutes, -1 when not computed
    float UfMax = 0;          // the largest fire utilisation at the fire time
};

struct CombinationResults {
    std::vector<Combination> list;
    std::vector<CombinationOutcome> outcome;  // of each of list
    int governing = -1;
    // With fire design on: the accidental combinations and the fire check in each.
    std::vector<Combination> accidental;
    std::vector<FireCombinationOutcome> fireOutcome;
    int fireGoverning = -1;
};

// The recalculation with load cases (recalculate() calls it when they are used).
RecalcStatus RecalculateLoadCases(DesignState& s);

// Switches between design loads and load cases, keeping the design loads as typed: on,
// they are saved; off, they are put back into N, My, Mz and the class.
void SetUseLoadCases(DesignState& s, bool use);

// The governing combination of the last recalculation, or nullptr.
const Combination* governingCombination(const DesignState& s);

}  // namespace stavrex
