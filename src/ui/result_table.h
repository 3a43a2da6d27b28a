#pragma once
// The value labels of frmMain as one table: every row names a label (its
// objectName), the result of the design state it shows and the pattern it is shown
// in. The window binds the table to its labels once, at construction, so that a
// row whose label does not exist stops the construction instead of leaving a label
// silently unwritten; each recalculation then writes the bound labels step by step.
#include <vector>

#include <QString>

#include "calc/design_state.h"

class QLabel;
class QWidget;

namespace stavrex {

struct ResultRow {
    const char* control = "";                                              // the value label's objectName
    int step = 0;                                                          // the step of Recalculate that writes it
    float DesignState::*number = nullptr;                                  // the result shown, or nullptr for `text`
    const char* format = "";                                               // the display pattern of the number
    const char* unit = "";                                                 // written after the number
    QString (*text)(const DesignState&, char decimalSeparator) = nullptr;  // a result that is not one number
};

// Every value label of the main window, in the order of the steps that write them.
const std::vector<ResultRow>& mainWindowResultTable();

// The label's text for `row` from the state, with the decimal separator in force.
QString resultText(const ResultRow& row, const DesignState& state, char decimalSeparator);

struct BoundResult {
    const ResultRow* row = nullptr;
    QLabel* label = nullptr;
};

// Finds the QLabel of every row under `root` by objectName. Throws std::logic_error,
// naming the control, for a row that matches no label: a misspelt name in the table
// is a fault of the program, and the window refuses to be built with it.
std::vector<BoundResult> bindResultTable(const QWidget& root, const std::vector<ResultRow>& table);

}  // namespace stavrex
