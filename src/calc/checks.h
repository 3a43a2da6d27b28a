#pragma once
// The one table of code checks. Every code check of the column is a row: its id, its
// name as shown, its clause, the result key of its utilisation, its family, when it
// applies and the results it reads. The verdict, the combinations, sizing, the fire
// check, the window, the report, the checker's text and JSON, and the batch walk it.
// Adding a check is a row here, its formula function (ec5_formulas.h) and its piece of
// the pictures and the report.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "calc/design_state.h"

namespace stavrex {

enum class CheckId : int16_t {
    None = 0,
    Eq619,
    Eq620,
    Eq623,
    Eq624,
    Eq63Top,
    Eq63Base,
    Eq635,
    Eq619Fire,
    Eq620Fire,
    Eq623Fire,
    Eq624Fire,
    Eq635Fire,
};

enum class CheckFamily : int16_t { Member, Bearing, Stability, Fire };

// How the terms of a check are shown: "a + b + c" (a sum of utilisations) or
// "sigma / f" (a stress over a strength).
enum class TermForm : int16_t { Sum, Ratio };

// The numbers of one check: its utilisation and the terms it is formed from.
struct CheckValues {
    float Uf = 0;
    std::array<float, 3> term{};
    int16_t terms = 0;
};

// What a check reads: the normal results and the fire results of the same column.
struct CheckSource {
    const DesignResults& normal;
    const FireResults& fire;
};

struct CheckRow {
    CheckId id;
    const char* name;    // as shown: "6.23", "6.3 top", "6.35 fire"
    const char* clause;  // of EN 1995-1-1 (the fire rows by EN 1995-1-2 4.2.2)
    const char* ufKey;   // the utilisation's result name (JSON, batch column): "Uf_623", "Uf_623_fi"
    CheckFamily family;
    TermForm form;
    bool (*applies)(const CheckSource&);
    CheckValues (*values)(const CheckSource&);
};

constexpr int kCheckCount = 12;
// The rows in the order in which every output shows them: the member check, the
// bearing at top and base, lateral torsional buckling, then the same in fire.
const std::array<CheckRow, kCheckCount>& checkTable();
const CheckRow& checkRow(CheckId id);  // id must not be None

// "6.19", ..., "6.35 fire"; empty for None.
std::string_view checkName(CheckId id);

// A check is proven only by a utilisation from 0 to 1.0: a negative or non-finite Uf
// (impossible material values, a broken input, a burnt-through section) never counts.
inline bool UtilisationOk(float uf) { return std::isfinite(uf) && uf >= 0.0f && uf <= 1.0f; }

// The value by which checks are ranked: an unproven utilisation ranks above every other.
inline float rankingUf(float uf) {
    return (std::isfinite(uf) && uf >= 0) ? uf : std::numeric_limits<float>::infinity();
}

// Calls f(row, values) for every row of the families asked for that applies to the
// results, in the table's order.
enum class CheckScope : int16_t { Normal, Fire, All };
template <typename F>
void forEachCheck(const DesignResults& normal, const FireResults& fire, CheckScope scope, F&& f) {
    const CheckSource src{normal, fire};
    for (const CheckRow& row : checkTable()) {
        const bool isFire = row.family == CheckFamily::Fire;
        if ((scope == CheckScope::Normal && isFire) || (scope == CheckScope::Fire && !isFire)) continue;
        if (row.applies(src)) f(row, row.values(src));
    }
}

struct LargestCheck {
    CheckId check = CheckId::None;
    float Uf = 0;     // rankingUf of the check's utilisation (infinity when unproven)
    float shown = 0;  // its utilisation as computed (NaN where burnt through)
};

// The governing check (largest Uf, an unproven one first) of a scope; check None when
// no check applies.
LargestCheck largestCheck(const DesignResults& normal, const FireResults& fire, CheckScope scope);
// Of the normal design of a recalculated state.
LargestCheck largestCheck(const DesignResults& r);

}  // namespace stavrex
