#pragma once
// Frm_col_wood_vipping_input: the data of the lateral torsional buckling check of
// a rectangular column: the length l between lateral supports, the factor lef / l
// of EC5 table 6.1 (drawn in the dialog for reference) and the side on which the
// load acts. The effective length lef is shown as the last recalculation left it.
#include <array>
#include <string_view>

#include <QDialog>

#include "drawing/surface.h"
#include "ui/dialog_context.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace stavrex {

class FieldCycle;
class PictureBox;

// The legend of Pic_txt_input (blue text) and EC5 table 6.1 of Pic_eff_lengde, on
// (0,100)-(100,0) surfaces; Norwegian when language is "Nor", English otherwise.
void drawLtbLegend(DrawingSurface& s, std::string_view language);
void drawLtbTable(DrawingSurface& s, std::string_view language);

class FrmColWoodVippingInput : public QDialog {
    Q_OBJECT
public:
    explicit FrmColWoodVippingInput(const DialogContext& context, QWidget* parent = nullptr);

    // Activate: captions, fields, option and focus from the design state, then both pictures.
    void Activate();
    void Opt_angrepspunkt_Click(int index);
    void Cmd_ok_Click();

    FieldCycle& fieldCycle() { return *cycle_; }
    PictureBox* legendPicture() const { return picTxtInput_; }
    PictureBox* tablePicture() const { return picEffLengde_; }

    // The recalculation as the dialog's handlers run it: the main window's, then lef
    // into Lbl_leff.
    void Recalculate();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void layOut();
    void fitOptions();
    void showLef();

    DialogContext context_;
    FieldCycle* cycle_ = nullptr;
    QGroupBox* fraVipping_ = nullptr;
    QWidget* picVipp_ = nullptr;
    QLabel* lblAvstandStag_ = nullptr;
    QLineEdit* txtLStag_ = nullptr;
    QLabel* lblEffVippFak_ = nullptr;
    QLineEdit* txtLeFak_ = nullptr;
    QLabel* lblEffVipp_ = nullptr;
    QLabel* lblLeff_ = nullptr;
    QGroupBox* fraAngrepspunkt_ = nullptr;
    std::array<QRadioButton*, 2> optAngrepspunkt_{};
    PictureBox* picTxtInput_ = nullptr;
    QGroupBox* fraEffLengde_ = nullptr;
    PictureBox* picEffLengde_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
};

}  // namespace stavrex
