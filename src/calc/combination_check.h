#pragma once
// Checking a column in every load combination: each combination is a full
// recalculation with its design loads and the kmod of its shortest-duration action
// (EN 1995-1-1 3.1.3(2)); the governing one is the combination with the largest
// utilisation of any check, or the first that could not be checked at all. The loads
// of a combination reach the checks as normalised load effects (calc/load_effects.h).
#include <array>
#include <cstdint>
#include <string_view>

#include "calc/checks.h"
#include "calc/combinations.h"
#include "calc/design_state.h"

namespace stavrex {

struct CombinationOutcome {
    RecalcStatus status;
    float kmod = 0;
    LargestCheck largest;  // check None when no check could be made (in tension without f_t,0,k)
};

struct CombinationCheck {
    int count = 0;
    int governing = -1;  // -1 while there is no combination
    std::array<CombinationOutcome, kMaxCombinations> outcome{};
};

// Recalculates s with the loads and class of each of list[0..count), records how each
// ended and its largest check, and leaves s recalculated with the governing
// combination's loads and class (s keeps its own when count is 0). Allocates nothing.
void checkCombinations(DesignState& s, const CombinationList& list, int count, CombinationCheck& out);

}  // namespace stavrex
