#pragma once
// The verdict of a utilisation and the list of the code checks that a completed
// recalculation selected, shared by the window's picture, the report and the checker.
#include <cmath>

#include "calc/design_state.h"

namespace stavrex {

// A check is proven only by a utilisation from 0 to 1.0: a negative or non-finite
// Uf (impossible material values, a broken input) never counts as OK.
inline bool UtilisationOk(float uf) { return std::isfinite(uf) && uf >= 0.0f && uf <= 1.0f; }

// One code check of the column: its EN 1995-1-1 equation and its utilisation.
struct SelectedCheck {
    const char* equation;  // "6.19", "6.20", "6.23", "6.24", "6.3 top", "6.3 base", "6.35"
    float Uf;
};

// Calls f(SelectedCheck) for every check that the last completed recalculation of s
// computed, in the order in which they are shown: the member group, the bearing at
// top and base, and 6.35 when it was computed.
template <typename F>
void ForEachSelectedCheck(const DesignState& s, F&& f) {
    if (s.memberGroup == MemberGroup::Eq619_620) {
        f(SelectedCheck{"6.19", s.Uf_619});
        f(SelectedCheck{"6.20", s.Uf_620});
    } else {
        f(SelectedCheck{"6.23", s.Uf_623});
        f(SelectedCheck{"6.24", s.Uf_624});
    }
    f(SelectedCheck{"6.3 top", s.Uf_top});
    f(SelectedCheck{"6.3 base", s.Uf_bunn});
    if (s.ltbCheckComputed) f(SelectedCheck{"6.35", s.Uf_635});
}

}  // namespace stavrex
