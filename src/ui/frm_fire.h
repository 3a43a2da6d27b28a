#pragma once
// frmFire: fire design of the column to EN 1995-1-2 (reduced cross-section
// method). The engineer switches the fire check on, types the exposure time, the
// charring rate (Table 3.1 shown beside it), the loads in fire (eta_fi x E_d or
// typed), gamma_M,fi and the buckling-length factor, and ticks the exposed faces
// around a sketch of the section with the charred layers to scale. The dialog
// shows the residual section, the design values in fire, the fire checks as
// formulas with their verdicts and the fire resistance, as the last recalculation
// left them. Every choice is stored at once and recalculated, like the other
// dialogs; the fire calculation itself is src/calc/fire.
#include <array>

#include <QDialog>
#include <QHash>

#include "ui/dialog_context.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace stavrex {

class FieldCycle;
class PictureBox;

// The four faces in the order of FireInputs' flags.
enum class FireFace { Top = 0, Bottom, Left, Right };

class FrmFire : public QDialog {
    Q_OBJECT
public:
    explicit FrmFire(const DialogContext& context, QWidget* parent = nullptr);

    // Activate: captions, the fields and choices from the design state, the results.
    void Activate();
    // Event handlers, also called by tests.
    void Check_fire_Click();
    void Check_face_Click(FireFace face);
    void Check_load_centred_Click();
    void Opt_fire_load_Click(int index);  // 0: eta_fi x E_d, 1: typed fire loads
    void Cmd_beta_n_table_Click();        // back to the rate of Table 3.1
    void Cmd_ok_Click();

    // The recalculation as the dialog's handlers run it: the main window's, then the
    // dialog's own results.
    void Recalculate();
    // Writes the results, the sketch, the check picture and the resistance from the
    // design state (the main window calls it after each of its recalculations).
    void showResults();

    FieldCycle& fieldCycle() { return *cycle_; }
    PictureBox* sectionPicture() const { return picSection_; }
    PictureBox* checkPicture() const { return picCheck_; }

    // The placement on Load, relative to the main window: 0.9 x 0.95 of its size,
    // 0.01 of its height below its top, centred on it.
    static QRect loadGeometry(const QRect& mainWindow);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void layOut();
    void showInputs();
    void enableInputs();
    QLabel* value(QWidget* parent, const char* name);

    DialogContext context_;
    FieldCycle* cycle_ = nullptr;
    QGroupBox* fraInput_ = nullptr;
    QGroupBox* fraLoads_ = nullptr;
    QGroupBox* fraFaces_ = nullptr;
    QGroupBox* fraResults_ = nullptr;
    QGroupBox* fraCheck_ = nullptr;
    QCheckBox* checkFire_ = nullptr;
    std::array<QCheckBox*, 4> checkFace_{};
    QCheckBox* checkLoadCentred_ = nullptr;  // the load follows the residual section
    std::array<QRadioButton*, 2> optLoad_{};
    QPushButton* cmdBetaTable_ = nullptr;
    QLabel* lblFacesNote_ = nullptr;
    QLabel* lblLoadsNote_ = nullptr;  // with load cases: where the loads in fire come from
    PictureBox* picSection_ = nullptr;
    PictureBox* picCheck_ = nullptr;
    QLabel* lblResistance_ = nullptr;
    QLabel* lblResistanceCaption_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
    QHash<QString, QLabel*> values_;
    QHash<QString, QLabel*> captions_;  // the caption label before each value
};

}  // namespace stavrex
