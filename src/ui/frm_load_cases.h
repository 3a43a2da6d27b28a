#pragma once
// frmLoadCases: the load cases of the column and their EN 1990 combinations. Up to
// eight rows, each a name, a kind (whose recommended psi values and load-duration
// class are filled in when it is chosen), the characteristic N, My and Mz and its
// psi values and class; the choice of psi1 for the leading action in fire; and the
// table of every combination of the rows as they stand, with its loads, class, kmod
// and largest utilisation, the governing one marked.
//
// The dialog works on a copy of the design state: every accepted field recalculates
// the copy and the table follows at once, while the project stays as it was. OK puts
// the rows into the project and uses them (one step of the history); Cancel changes
// nothing.
#include <array>

#include <QDialog>

#include "calc/design_state.h"
#include "ui/dialog_context.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace stavrex {

class FieldCycle;
class CombinationTableModel;

class FrmLoadCases : public QDialog {
    Q_OBJECT
public:
    explicit FrmLoadCases(const DialogContext& context, QWidget* parent = nullptr);
    ~FrmLoadCases() override;

    // Event handlers, also called by tests.
    void Cbo_kind_Click(int row);  // the kind's psi values and class are filled in
    void Cbo_class_Click(int row);
    // False (after the message) when the name is refused; the field shows the name in force.
    bool Txt_name_LostFocus(int row);
    void Cmd_add_Click();
    void Cmd_remove_Click(int row);
    void Check_psi1_fire_Click();
    void Cmd_ok_Click();
    void Cmd_cancel_Click();

    // The dialog's copy of the design state, recalculated with its rows.
    const DesignState& working() const { return work_; }
    FieldCycle& fieldCycle() { return *cycle_; }
    QTableView* combinationTable() const { return table_; }
    // The text of one cell of the combinations table (row and column from 0).
    QString combinationCell(int row, int column) const;
    int combinationRows() const;

    // The placement on Load: 0.92 x 0.92 of the main window, centred on it.
    static QRect loadGeometry(const QRect& mainWindow);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void layOut();
    void writeCaptions();
    void showRows();
    void recalculate();
    bool commitEdits();

    DialogContext context_;
    DesignState work_;
    FieldCycle* cycle_ = nullptr;
    QGroupBox* fraRows_ = nullptr;
    QGroupBox* fraCombinations_ = nullptr;
    std::array<QLabel*, 11> heads_{};
    struct RowControls {
        QLineEdit* name = nullptr;
        QComboBox* kind = nullptr;
        std::array<QLineEdit*, 8> numbers{};  // N, My, Mz, psi0, psi1, psi2, Vy, Vz (as LoadCaseInputId)
        QComboBox* loadClass = nullptr;
        QPushButton* remove = nullptr;
    };
    std::array<RowControls, kMaxLoadCases> rows_{};
    QPushButton* cmdAdd_ = nullptr;
    QCheckBox* checkPsi1Fire_ = nullptr;
    QLabel* lblFactors_ = nullptr;
    QLabel* lblGoverning_ = nullptr;
    QLabel* lblFire_ = nullptr;  // the accidental combination that governs in fire
    QTableView* table_ = nullptr;
    CombinationTableModel* model_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    bool filling_ = false;  // the controls are being filled from the copy
};

}  // namespace stavrex
