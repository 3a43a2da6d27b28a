#pragma once
// The one recalculation of the column. Pure: it computes every result from the
// inputs of the design state and reports how it ended; the window publishes the
// labels and pictures afterwards.
#include <string>

#include "calc/design_state.h"

namespace stavrex {

// Runs the five guards, then every step in its fixed order. All-or-nothing: on a
// refused guard, an unknown code or a non-finite value the results stay exactly as
// they were and the status says why. On completion loadingFlag is cleared and
// lastRecalc records the outcome (it is recorded in every case).
// With load cases (s.loadCases.useLoadCases) every combination is checked instead and
// the governing one is left in the state (calc/load_cases.h).
RecalcStatus recalculate(DesignState& s);

// One recalculation with the design loads of the state (N, My, Mz and the load-duration
// class), whatever s.loadCases says: what each load combination runs.
RecalcStatus recalculateDesignLoads(DesignState& s);

// The state part of the default project (no controls): identity texts by language,
// materials 3, classes, section, buckling, lateral torsional buckling and loads.
void SetDefaultProjectState(DesignState& s);

// Short text naming why results are stale, in the language of the state,
// e.g. "b > h: results not updated" / "b > h: resultatene er ikke oppdatert".
std::string RecalcNoticeText(const RecalcStatus& status, bool norwegian);

// Name of the guard, code or step for the command-line checker and messages
// (English, e.g. "guard 2: h >= b", "unknown section type", "step: buckling about y").
std::string RecalcReasonName(RecalcReason reason);

}  // namespace stavrex
