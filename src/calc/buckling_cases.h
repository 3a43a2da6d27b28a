#pragma once
// The five end-condition cases of flexural buckling and their buckling-length factors
// beta = Lk / L (Euler cases; case 5 is the column held against buckling about the axis).
#include <cstdint>
#include <optional>

#include "calc/design_state.h"

namespace stavrex {

inline constexpr int16_t kNoBucklingCase = 5;

// beta of case 1..5 as stored: 2.0 fixed-free, 1.0 pinned-pinned, 0.85 fixed-pinned,
// 0.7 fixed-fixed, 0 no buckling. Empty outside 1..5.
inline std::optional<float> bucklingLengthFactor(int caseNo) {
    constexpr float kFactors[5] = {2.0f, 1.0f, 0.85f, 0.7f, 0.0f};
    if (caseNo < 1 || caseNo > 5) return std::nullopt;
    return kFactors[caseNo - 1];
}
// The same with 0 outside 1..5.
inline float bucklingFactor(int caseNo) { return bucklingLengthFactor(caseNo).value_or(0.0f); }

// The case of an axis when its system length is typed: 0 sets case 5 and remembers the
// case it replaces in `before`; a length above 0 typed over a 0 while the axis is in
// case 5 brings that case back (case 2 when none is remembered). Other changes leave
// the case alone.
inline void followSystemLength(float length, float previousLength, int16_t& bucklingCase, float& beta,
                               int16_t& before) {
    if (length == 0) {
        if (previousLength != 0 || bucklingCase != kNoBucklingCase) before = bucklingCase;
        bucklingCase = kNoBucklingCase;
        beta = 0;
    } else if (length > 0 && previousLength == 0 && bucklingCase == kNoBucklingCase) {
        bucklingCase = bucklingLengthFactor(before) ? before : int16_t(2);
        beta = *bucklingLengthFactor(bucklingCase);
        before = 0;
    }
}

// What a typed system length does besides being stored, the same in the window, the
// checker and the batch: the length between lateral supports follows Ly, and each axis
// follows its length as followSystemLength says. `previous` is the length it replaced.
inline void afterLyTyped(DesignState& s, float previous) {
    s.L_vipp = s.Ly;
    followSystemLength(s.Ly, previous, s.bucklingCaseY, s.beta_y, s.caseBeforeZeroY);
}
inline void afterLzTyped(DesignState& s, float previous) {
    followSystemLength(s.Lz, previous, s.bucklingCaseZ, s.beta_z, s.caseBeforeZeroZ);
}

}  // namespace stavrex
