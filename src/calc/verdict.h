#pragma once
// The one verdict of the column. OK only when every check that applies is proven
// (0 <= Uf <= 1, finite): in the design loads or in every load combination, and in fire
// when fire design is asked for. A check that could not be made (fire of K-bjelke, a
// column in tension) is never OK. The window's verdict line, the report, the checker's
// text, JSON and exit status, the batch and sizing all ask this one function.
#include <string>
#include <string_view>

#include "calc/checks.h"
#include "calc/design_state.h"

namespace stavrex {

enum class Verdict : int16_t { Ok = 0, NotOk, NotChecked, Refused };

// Why the column, or its fire design, was not checked.
enum class VerdictReason : int16_t {
    None = 0,
    Recalculation,          // the recalculation did not complete (recalcReason says why)
    NoTensionStrength,      // in tension, and the material table holds no f_t,0,k (materialId)
    CombinationNotChecked,  // a load combination could not be checked (combination), for the same reason
    NoCheck,                // no check applied
    FireNotChecked,         // fire design asked for but not checked (fireReason)
};

struct ColumnVerdict {
    Verdict verdict = Verdict::Refused;
    LargestCheck normal;       // governing check of the normal design (of the governing combination)
    LargestCheck fire;         // governing check in fire; None when fire is off or not checked
    bool fireAsked = false;    // fire design is on
    bool fireDecides = false;  // the verdict's cause lies in the fire design
    VerdictReason reason = VerdictReason::None;
    RecalcReason recalcReason = RecalcReason::None;
    FireReason fireReason = FireReason::None;
    int combination = -1;         // the combination not checked (0-based), with CombinationNotChecked
    std::string_view materialId;  // the column's material; valid while the state lives
    bool ok() const { return verdict == Verdict::Ok; }
};

ColumnVerdict columnVerdict(const DesignState& s);

// "OK", "NOT OK", "not checked", "refused": the JSON and batch words.
const char* verdictName(Verdict v);

// Why a check was not made, in English or Norwegian; empty when nothing is missing
// ("the column is in tension (EN 1995-1-1 6.1.2)", "fire: K-bjelke is not covered ...").
std::string verdictReasonText(const ColumnVerdict& v, bool norwegian);

// The window's verdict line: "Column: NOT OK, EC5 Eq. 6.35, Uf = 2.20",
// "Column: OK, largest Uf 0.47 (Eq. 6.24)", "Column: not checked, <reason>" (Norwegian:
// "Søyle: ...").
std::string verdictLine(const ColumnVerdict& v, bool norwegian, char decimalSeparator);

// A utilisation as shown: two decimals, or as many more as it takes for a Uf above 1
// never to read "1.00" (1.0003 -> "1.0003"); "-" where it has no value.
std::string FormatUf(float uf, char decimalSeparator = '.');

}  // namespace stavrex
