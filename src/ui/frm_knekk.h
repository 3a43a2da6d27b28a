#pragma once
// frm_col_wood_knekky / frm_col_wood_knekkz: the end condition of the column for
// flexural buckling about one axis. Five case buttons (knekky1..knekky5 or
// knekkz1..knekkz5) store the case and its buckling-length factor at once and
// recalculate; the dialog stays open until Command3.
#include <array>

#include <QDialog>

#include "calc/buckling_cases.h"
#include "calc/inputs.h"
#include "ui/buckling_case_images.h"
#include "ui/dialog_context.h"

class QPushButton;

namespace stavrex {

class FrmColWoodKnekk : public QDialog {
    Q_OBJECT
public:
    FrmColWoodKnekk(BucklingAxis axis, const DialogContext& context, QWidget* parent = nullptr);

    BucklingAxis axis() const { return axis_; }
    // A click on the case button 1..5.
    void caseClick(int caseNo);
    void Command3_Click();

protected:
    void showEvent(QShowEvent* event) override;  // Activate: centre on the main window

private:
    int currentCase() const;
    // Checks the button of the case in force, and only that one.
    void showCase();

    BucklingAxis axis_;
    DialogContext context_;
    std::array<QPushButton*, kBucklingCases> buttons_{};
};

}  // namespace stavrex
