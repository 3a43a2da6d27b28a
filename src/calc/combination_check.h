#pragma once
// Checking a column in every load combination: each combination is a full
// recalculation with its design loads and the kmod of its shortest-duration action
// (EN 1995-1-1 3.1.3(2)); the governing one is the combination with the largest
// utilisation of any check, or the first that could not be checked at all.
#include <array>
#include <cstdint>
#include <string_view>

#include "calc/combinations.h"
#include "calc/design_state.h"

namespace stavrex {

enum class CheckId : int16_t { None = 0, Eq619, Eq620, Eq623, Eq624, Eq63Top, Eq63Base, Eq635 };

// "6.19", "6.20", "6.23", "6.24", "6.3 top", "6.3 base", "6.35"; empty for None.
std::string_view checkName(CheckId id);

struct LargestCheck {
    CheckId check = CheckId::None;
    float Uf = 0;  // infinity when a utilisation is negative or not finite (never proven)
};

// The check with the largest utilisation among those the last completed recalculation
// of r computed.
LargestCheck largestCheck(const DesignResults& r);

struct CombinationOutcome {
    RecalcStatus status;
    float kmod = 0;
    LargestCheck largest;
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
