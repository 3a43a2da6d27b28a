#include "ui/frm_fire.h"

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "calc/fire.h"
#include "calc/inputs.h"
#include "calc/pictures/code_check_picture.h"
#include "calc/pictures/fire_check_picture.h"
#include "calc/pictures/fire_section_sketch.h"
#include "calc/texts.h"
#include "drawing/picture_box.h"
#include "platform/platform.h"
#include "ui/captions.h"
#include "ui/field_cycle.h"
#include "ui/main_window_widgets.h"
#include "ui/shown_number.h"
#include "ui/tab_order.h"

namespace stavrex {

namespace {

struct FaceControl {
    const char* name;
    FireFlagId flag;
};

// In the order of FireFace.
constexpr FaceControl kFaces[4] = {
    {"Check_fire_top", FireFlagId::exposedTop},
    {"Check_fire_bottom", FireFlagId::exposedBottom},
    {"Check_fire_left", FireFlagId::exposedLeft},
    {"Check_fire_right", FireFlagId::exposedRight},
};

// The fire inputs' fields: objectName and the caption label before it.
struct InputRow {
    const char* field;
    const char* label;
};

constexpr InputRow kInputRows[] = {
    {"Txt_fire_time", "Lbl_fire_time"},
    {"Txt_beta_n", "Lbl_beta_n"},
    {"Txt_gamma_fi", "Lbl_gamma_fi"},
    {"Txt_fire_length_factor", "Lbl_fire_length_factor"},
};

// The value labels of the results: objectName and caption, in two columns.
struct ResultRow {
    const char* name;  // the caption's label is name + "_1"
};

constexpr ResultRow kResultsLeft[] = {
    {"Lbl_d_char"},
    {"Lbl_k0"},
    {"Lbl_d_ef"},
    {"Lbl_b_fi"},
    {"Lbl_h_fi"},
    {"Lbl_A_fi"},
    {"Lbl_Iy_fi"},
    {"Lbl_Iz_fi"},
    {"Lbl_Wy_fi"},
    {"Lbl_Wz_fi"},
    {"Lbl_iy_fi"},
    {"Lbl_iz_fi"},
    {"Lbl_Lk_y_fi"},
    {"Lbl_Lk_z_fi"},
    // The eccentricity of N_fi from the residual centroid and the moments it adds.
    {"Lbl_e_y_fi"},
    {"Lbl_e_z_fi"},
    {"Lbl_My_e_fi"},
    {"Lbl_Mz_e_fi"},
};

constexpr ResultRow kResultsRight[] = {
    {"Lbl_k_fi"},         {"Lbl_fc0d_fi"},         {"Lbl_fmd_y_fi"},        {"Lbl_fmd_z_fi"},     {"Lbl_E_fi"},
    {"Lbl_N_d_fi"},       {"Lbl_My_d_fi"},         {"Lbl_Mz_d_fi"},         {"Lbl_sigma_c0d_fi"}, {"Lbl_sigma_myd_fi"},
    {"Lbl_sigma_mzd_fi"}, {"Lbl_lambda_rel_y_fi"}, {"Lbl_lambda_rel_z_fi"}, {"Lbl_kc_y_fi"},      {"Lbl_kc_z_fi"},
    {"Lbl_kcrit_fi"},
};

constexpr int kRowHeight = 20;  // pixels of a field or value label
constexpr int kFieldWidth = 56;

bool isNorwegian(const DesignState& s) { return s.language == "Nor"; }

// The rate of Table 3.1 for the column's material (0 where it is not covered).
float tableBetaN(const DesignState& s) {
    if (s.matCol < 0 || s.matCol >= kMaterialSlots) return 0;
    const MaterialRecord& m = s.materials[static_cast<std::size_t>(s.matCol)];
    return fireMaterialOf(m.Type, m.Id, m.dens).beta_n;
}

QLabel* captionLabel(QWidget* parent, const char* name, const char* caption) {
    auto* l = new CaptionLabel(QString::fromUtf8(caption), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QLineEdit* field(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

}  // namespace

FrmFire::FrmFire(const DialogContext& context, QWidget* parent) : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("frmFire"));
    setFont(formFont());
    // The title and the captions in the language are rows of the table of texts (applyCaptions).
    build();

    cycle_ = new FieldCycle(
        context_.state, [this] { Recalculate(); }, this);
    cycle_->attachTable(this, fireDialogFieldTable());

    // Load: size and place after the main window, then the controls.
    setGeometry(loadGeometry(context_.mainGeometry()));
    layOut();
}

QLabel* FrmFire::value(QWidget* parent, const char* name) {
    QLabel* l = makeValueLabel(parent, QString::fromLatin1(name));
    values_.insert(l->objectName(), l);
    return l;
}

void FrmFire::build() {
    fraInput_ = new QGroupBox(this);
    fraInput_->setObjectName(QStringLiteral("Fra_fire_input"));
    checkFire_ = new QCheckBox(fraInput_);
    checkFire_->setObjectName(QStringLiteral("Check_fire"));
    connect(checkFire_, &QCheckBox::clicked, this, [this] { Check_fire_Click(); });
    for (const InputRow& r : kInputRows) {
        captionLabel(fraInput_, r.label, nullptr);
        field(fraInput_, r.field);
    }
    captionLabel(fraInput_, "Lbl_beta_n_table_1", nullptr);
    value(fraInput_, "Lbl_beta_n_table");
    cmdBetaTable_ = new QPushButton(fraInput_);
    cmdBetaTable_->setObjectName(QStringLiteral("Cmd_beta_n_table"));
    cmdBetaTable_->setAutoDefault(false);
    connect(cmdBetaTable_, &QPushButton::clicked, this, &FrmFire::Cmd_beta_n_table_Click);

    fraLoads_ = new QGroupBox(fraInput_);
    fraLoads_->setObjectName(QStringLiteral("Fra_fire_loads"));
    // The options' captions are rows of the table of texts (the first one a formula).
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(fraLoads_);
        o->setObjectName(QStringLiteral("Opt_fire_load_%1").arg(i));
        connect(o, &QRadioButton::clicked, this, [this, i] { Opt_fire_load_Click(i); });
        optLoad_[static_cast<std::size_t>(i)] = o;
    }
    field(fraLoads_, "Txt_eta_fi");
    captionLabel(fraLoads_, "Lbl_N_fi", nullptr);
    field(fraLoads_, "Txt_N_fi");
    captionLabel(fraLoads_, "Lbl_My_fi", nullptr);
    field(fraLoads_, "Txt_My_fi");
    captionLabel(fraLoads_, "Lbl_Mz_fi", nullptr);
    field(fraLoads_, "Txt_Mz_fi");
    // In place of the two choices while the load cases are in force (a frame's title
    // has one line).
    lblLoadsNote_ = captionLabel(fraLoads_, "Lbl_fire_loads_note", "");
    lblLoadsNote_->setWordWrap(true);
    lblLoadsNote_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblLoadsNote_->hide();

    fraFaces_ = new QGroupBox(this);
    fraFaces_->setObjectName(QStringLiteral("Fra_fire_faces"));
    for (int i = 0; i < 4; ++i) {
        auto* c = new QCheckBox(fraFaces_);
        c->setObjectName(QString::fromLatin1(kFaces[i].name));
        connect(c, &QCheckBox::clicked, this, [this, i] { Check_face_Click(static_cast<FireFace>(i)); });
        checkFace_[static_cast<std::size_t>(i)] = c;
    }
    checkLoadCentred_ = new QCheckBox(fraFaces_);
    checkLoadCentred_->setObjectName(QStringLiteral("Check_fire_load_centred"));
    connect(checkLoadCentred_, &QCheckBox::clicked, this, [this] { Check_load_centred_Click(); });
    picSection_ = new PictureBox(fraFaces_);
    picSection_->setObjectName(QStringLiteral("Pic_fire_section"));
    picSection_->SetBackgroundColour(kWhite);
    lblFacesNote_ = captionLabel(fraFaces_, "Lbl_fire_faces_note", "");
    lblFacesNote_->setWordWrap(true);
    lblFacesNote_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    fraResults_ = new QGroupBox(this);
    fraResults_->setObjectName(QStringLiteral("Fra_fire_results"));
    for (const auto* rows : {&kResultsLeft[0], &kResultsRight[0]}) {
        const std::size_t n = rows == kResultsLeft ? std::size(kResultsLeft) : std::size(kResultsRight);
        for (std::size_t k = 0; k < n; ++k) {
            const std::string captionName = std::string(rows[k].name) + "_1";
            captions_.insert(QString::fromLatin1(rows[k].name),
                             captionLabel(fraResults_, captionName.c_str(), nullptr));
            value(fraResults_, rows[k].name);
        }
    }

    fraCheck_ = new QGroupBox(this);
    fraCheck_->setObjectName(QStringLiteral("Fra_fire_check"));
    picCheck_ = new PictureBox(fraCheck_);
    picCheck_->setObjectName(QStringLiteral("Pic_fire_check"));
    picCheck_->SetBackgroundColour(kWhite);

    lblResistanceCaption_ = captionLabel(this, "Lbl_fire_resistance_1", nullptr);
    lblResistance_ = value(this, "Lbl_fire_resistance");
    lblResistance_->setAlignment(Qt::AlignCenter);
    QFont big = lblResistance_->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() + 2);
    lblResistance_->setFont(big);

    cmdOk_ = new QPushButton(this);
    cmdOk_->setObjectName(QStringLiteral("Cmd_ok"));
    cmdOk_->setAutoDefault(false);
    connect(cmdOk_, &QPushButton::clicked, this, &FrmFire::Cmd_ok_Click);
}

QRect FrmFire::loadGeometry(const QRect& main) { return centredOver(main, 0.90, 0.95, 0.01); }

void FrmFire::layOut() {
    const double W = width();
    const double H = height();
    auto child = [](QWidget* parent, const char* name) {
        return parent->findChild<QWidget*>(QString::fromLatin1(name));
    };

    // ---- inputs ----
    placeAt(fraInput_, 0.01 * W, 0.01 * H, 0.34 * W, 0.58 * H);
    const double iw = fraInput_->width();
    const double labelW = 0.64 * iw;
    const double fieldX = 0.66 * iw;
    placeAt(checkFire_, 0.03 * iw, 22, 0.94 * iw, kRowHeight);
    double y = 52;
    for (const InputRow& r : kInputRows) {
        placeAt(child(fraInput_, r.label), 0.03 * iw, y + 2, labelW, kRowHeight);
        placeAt(child(fraInput_, r.field), fieldX, y, kFieldWidth, kRowHeight);
        y += 28;
        if (std::string_view(r.field) == "Txt_beta_n") {
            // The rate of Table 3.1 under the typed one, with the button that takes it.
            placeAt(child(fraInput_, "Lbl_beta_n_table_1"), 0.03 * iw, y + 2, 0.22 * iw, kRowHeight);
            placeAt(values_.value(QStringLiteral("Lbl_beta_n_table")), 0.25 * iw, y, 0.14 * iw, kRowHeight);
            placeAt(cmdBetaTable_, 0.42 * iw, y - 1, 0.54 * iw, kRowHeight + 2);
            y += 30;
        }
    }
    placeAt(fraLoads_, 0.02 * iw, y + 4, 0.96 * iw, fraInput_->height() - y - 10);
    const double lw = fraLoads_->width();
    placeAt(optLoad_[0], 0.03 * lw, 24, 0.66 * lw, kRowHeight);
    placeAt(child(fraLoads_, "Txt_eta_fi"), 0.70 * lw, 24, kFieldWidth, kRowHeight);
    placeAt(optLoad_[1], 0.03 * lw, 54, 0.94 * lw, kRowHeight);
    placeAt(lblLoadsNote_, 0.03 * lw, 22, 0.94 * lw, 54 + kRowHeight - 22);
    const char* const loadLabels[3] = {"Lbl_N_fi", "Lbl_My_fi", "Lbl_Mz_fi"};
    const char* const loadFields[3] = {"Txt_N_fi", "Txt_My_fi", "Txt_Mz_fi"};
    for (int k = 0; k < 3; ++k) {
        const double ly = 82 + 26 * k;
        placeAt(child(fraLoads_, loadLabels[k]), 0.12 * lw, ly + 2, 0.5 * lw, kRowHeight);
        placeAt(child(fraLoads_, loadFields[k]), 0.70 * lw, ly, kFieldWidth, kRowHeight);
    }

    // ---- exposed faces around the sketch ----
    placeAt(fraFaces_, fraInput_->x() + fraInput_->width() + 6, 0.01 * H, 0.26 * W, 0.58 * H);
    const double fw = fraFaces_->width();
    const double fh = fraFaces_->height();
    const double side = 64;  // room for the left and right check boxes
    const double picTop = 50;
    const double picH = std::max(40.0, fh - picTop - 110);
    placeAt(picSection_, side, picTop, fw - 2 * side, picH);
    placeAt(checkFace_[0], fw / 2 - 30, picTop - 26, 80, kRowHeight);
    placeAt(checkFace_[1], fw / 2 - 30, picTop + picH + 6, 80, kRowHeight);
    placeAt(checkFace_[2], 4, picTop + picH / 2 - kRowHeight / 2, side - 4, kRowHeight);
    placeAt(checkFace_[3], fw - side + 4, picTop + picH / 2 - kRowHeight / 2, side - 6, kRowHeight);
    placeAt(checkLoadCentred_, 8, picTop + picH + 30, fw - 16, kRowHeight);
    placeAt(lblFacesNote_, 8, picTop + picH + 54, fw - 16, fh - (picTop + picH + 58));
    picSection_->SetScale(0, 100, 100, 0);

    // ---- results in two columns ----
    placeAt(fraResults_, fraFaces_->x() + fraFaces_->width() + 6, 0.01 * H, W - (fraFaces_->x() + fw + 6) - 0.01 * W,
            0.58 * H);
    const double rw = fraResults_->width();
    const double rowCount = static_cast<double>(std::max(std::size(kResultsLeft), std::size(kResultsRight)));
    const double pitch = std::min(26.0, (fraResults_->height() - 30) / rowCount);
    auto column = [&](const ResultRow* rows, std::size_t n, double x, double captionW, double valueW) {
        for (std::size_t k = 0; k < n; ++k) {
            const double ry = 24 + k * pitch;
            placeAt(captions_.value(QString::fromLatin1(rows[k].name)), x, ry + 2, captionW, kRowHeight);
            placeAt(values_.value(QString::fromLatin1(rows[k].name)), x + captionW + 2, ry, valueW, kRowHeight - 2);
        }
    };
    column(kResultsLeft, std::size(kResultsLeft), 0.02 * rw, 0.25 * rw, 0.21 * rw);
    column(kResultsRight, std::size(kResultsRight), 0.51 * rw, 0.26 * rw, 0.21 * rw);

    // ---- the fire checks, the resistance and OK ----
    placeAt(fraCheck_, 0.01 * W, 0.60 * H, 0.80 * W, 0.385 * H);
    const double cw = fraCheck_->width();
    const double ch = fraCheck_->height();
    placeAt(picCheck_, 0.012 * cw, 20, 0.976 * cw, ch - 26);
    picCheck_->SetScale(0, 100, 100, 0);
    const double rx = fraCheck_->x() + cw + 10;
    const double rWidth = W - rx - 0.01 * W;
    placeAt(lblResistanceCaption_, rx, 0.62 * H, rWidth, kRowHeight);
    placeAt(lblResistance_, rx, 0.62 * H + 24, rWidth, 34);
    placeAt(cmdOk_, rx + (rWidth - twips(1215)) / 2, 0.9 * H, twips(1215), twips(375));
    // Tab goes as the controls stand: the table's rate button right after beta_n.
    setTabOrderAsOnScreen(this);
}

void FrmFire::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Activate();
}

void FrmFire::Activate() {
    const bool nor = isNorwegian(context_.state);
    applyCaptions(this, "frmFire", nor);
    showInputs();
    showResults();
}

void FrmFire::showInputs() {
    const DesignState& s = context_.state;
    const FireInputs& f = s.fire;
    checkFire_->setChecked(f.fireOn != kFalse);
    for (int i = 0; i < 4; ++i)
        checkFace_[static_cast<std::size_t>(i)]->setChecked(f.*fireFlagDef(kFaces[i].flag).item != kFalse);
    checkLoadCentred_->setChecked(f.loadCentred != kFalse);
    optLoad_[f.fireLoadsTyped != kFalse ? 1 : 0]->setChecked(true);
    for (const NumericFieldSpec& row : fireDialogFieldTable())
        if (QLineEdit* e = findChild<QLineEdit*>(QString::fromStdString(row.objectName))) cycle_->showValue(e);
    enableInputs();
}

void FrmFire::enableInputs() {
    const DesignState& s = context_.state;
    const bool on = s.fire.fireOn != kFalse;
    const bool typedLoads = s.fire.fireLoadsTyped != kFalse;
    const bool rectangle = s.sectionType != "Tube";
    for (const InputRow& r : kInputRows) {
        findChild<QWidget*>(QString::fromLatin1(r.field))->setEnabled(on);
        findChild<QWidget*>(QString::fromLatin1(r.label))->setEnabled(on);
    }
    // With load cases the loads in fire are those of the accidental combinations.
    const bool cases = s.loadCases.useLoadCases != kFalse;
    // The frame keeps its title; a note in place of the two choices says so.
    fraLoads_->setEnabled(on);
    const bool nor = isNorwegian(s);
    fraLoads_->setTitle(captionFor("frmFire", "Fra_fire_loads", nor));
    lblLoadsNote_->setText(cases ? uiText("frmFire.loads_in_fire_from_the", nor) : QString());
    lblLoadsNote_->setVisible(cases);
    QWidget* eta = findChild<QWidget*>(QStringLiteral("Txt_eta_fi"));
    for (QWidget* choice : {static_cast<QWidget*>(optLoad_[0]), static_cast<QWidget*>(optLoad_[1]), eta}) {
        choice->setVisible(!cases);
        choice->setEnabled(on && !cases);
    }
    eta->setEnabled(on && !cases && !typedLoads);
    for (const char* name : {"Txt_N_fi", "Txt_My_fi", "Txt_Mz_fi", "Lbl_N_fi", "Lbl_My_fi", "Lbl_Mz_fi"})
        findChild<QWidget*>(QString::fromLatin1(name))->setEnabled(on && !cases && typedLoads);
    // A circle chars all round: its faces are not chosen.
    for (QCheckBox* c : checkFace_) c->setEnabled(on && rectangle);
    checkLoadCentred_->setEnabled(on && rectangle);
    cmdBetaTable_->setEnabled(on && s.fire.betaNTyped != kFalse && tableBetaN(s) > 0);
}

void FrmFire::showResults() {
    const DesignState& s = context_.state;
    const bool nor = isNorwegian(s);
    const char sep = platform().decimalSeparator();
    const FireResults& r = s.fireResults;
    const bool on = s.fire.fireOn != kFalse;
    // While the column's own check is refused, the fire results belong to earlier
    // inputs: none is shown, the picture names the fault.
    const bool current = s.lastRecalc.ok();
    const bool completed = on && current && r.status.outcome == FireOutcome::Completed;
    const bool burnt = on && current && r.status.outcome == FireOutcome::BurntThrough;

    const float table = tableBetaN(s);
    values_.value(QStringLiteral("Lbl_beta_n_table"))->setText(table > 0 ? shownNumber(table, "0.00", sep) : "-");
    // While the rate follows the table, the field shows the table's value.
    if (on && s.fire.betaNTyped == kFalse && table > 0) {
        QLineEdit* beta = findChild<QLineEdit*>(QStringLiteral("Txt_beta_n"));
        if (!beta->hasFocus()) beta->setText(shownNumber(table, "0.00", sep));
    }

    // The charring and the residual dimensions belong to a burnt-through section
    // too; the section's properties and everything after them only to a completed check.
    auto set = [&](const char* name, bool shown, double v, const char* pattern, const char* unit = "") {
        QLabel* l = values_.value(QString::fromLatin1(name));
        if (!l) return;
        if (!shown || !std::isfinite(v)) {
            l->setText(shown ? QStringLiteral("-") : QString());
            return;
        }
        l->setText(shownNumber(v, pattern, sep) + QString::fromUtf8(unit));
    };
    const bool charred = completed || burnt;
    set("Lbl_d_char", charred, r.d_char, "0.0", " mm");
    set("Lbl_k0", charred, r.k0, "0.00");
    set("Lbl_d_ef", charred, r.d_ef, "0.0", " mm");
    const bool rect = r.rectangle;
    captions_.value(QStringLiteral("Lbl_b_fi"))
        ->setText(uiText(rect || !charred ? "frmFire.b_fi" : "frmFire.d_fi", isNorwegian(context_.state)));
    captions_.value(QStringLiteral("Lbl_h_fi"))->setVisible(rect || !charred);
    values_.value(QStringLiteral("Lbl_h_fi"))->setVisible(rect || !charred);
    set("Lbl_b_fi", charred, rect ? r.b_fi : r.d_fi, "0.0", " mm");
    set("Lbl_h_fi", charred && rect, r.h_fi, "0.0", " mm");
    set("Lbl_A_fi", completed, r.A_fi, "0");
    set("Lbl_Iy_fi", completed, r.Iy_fi, "0.00E+00");
    set("Lbl_Iz_fi", completed, r.Iz_fi, "0.00E+00");
    set("Lbl_Wy_fi", completed, r.Wy_fi, "0.00E+00");
    set("Lbl_Wz_fi", completed, r.Wz_fi, "0.00E+00");
    set("Lbl_iy_fi", completed, r.iy_fi, "0.0");
    set("Lbl_iz_fi", completed, r.iz_fi, "0.0");
    set("Lbl_Lk_y_fi", completed, r.Lk_y_fi, "0.00", " m");
    set("Lbl_Lk_z_fi", completed, r.Lk_z_fi, "0.00", " m");
    const bool eccentricity = completed && rect;
    set("Lbl_e_y_fi", eccentricity, r.e_y_fi, "0.0", " mm");
    set("Lbl_e_z_fi", eccentricity, r.e_z_fi, "0.0", " mm");
    set("Lbl_My_e_fi", eccentricity, r.My_e_fi, "0.00", " kNm");
    set("Lbl_Mz_e_fi", eccentricity, r.Mz_e_fi, "0.00", " kNm");
    set("Lbl_k_fi", completed, r.k_fi, "0.00");
    set("Lbl_fc0d_fi", completed, r.fc0d_fi, "0.00");
    set("Lbl_fmd_y_fi", completed, r.fmd_y_fi, "0.00");
    set("Lbl_fmd_z_fi", completed, r.fmd_z_fi, "0.00");
    set("Lbl_E_fi", completed, r.E_fi, "0");
    set("Lbl_N_d_fi", completed, r.Nd_fi, "0.00");
    set("Lbl_My_d_fi", completed, r.Myd_fi, "0.00");
    set("Lbl_Mz_d_fi", completed, r.Mzd_fi, "0.00");
    set("Lbl_sigma_c0d_fi", completed, r.sigma_c0d_fi, "0.00");
    set("Lbl_sigma_myd_fi", completed, r.sigma_myd_fi, "0.00");
    set("Lbl_sigma_mzd_fi", completed, r.sigma_mzd_fi, "0.00");
    set("Lbl_lambda_rel_y_fi", completed, r.lambda_rel_y_fi, "0.00");
    set("Lbl_lambda_rel_z_fi", completed, r.lambda_rel_z_fi, "0.00");
    set("Lbl_kc_y_fi", completed, r.kc_y_fi, "0.00");
    set("Lbl_kc_z_fi", completed, r.kc_z_fi, "0.00");
    // kcrit where lateral torsional buckling is checked, "-" otherwise.
    set("Lbl_kcrit_fi", completed, r.kcritComputed ? r.kcrit_fi : std::nanf(""), "0.00");

    // The sketch: the section as it is, the layers of the last check to scale.
    FireSectionSketch sketch;
    sketch.rectangle = s.sectionType != "Tube";
    sketch.b = s.b;
    sketch.h = s.h;
    sketch.d = s.d;
    sketch.d_ef = charred ? r.d_ef : 0;
    sketch.top = s.fire.exposedTop != kFalse;
    sketch.bottom = s.fire.exposedBottom != kFalse;
    sketch.left = s.fire.exposedLeft != kFalse;
    sketch.right = s.fire.exposedRight != kFalse;
    picSection_->Clear();
    const double aspect = picSection_->width() > 0 ? double(picSection_->height()) / picSection_->width() : 1.0;
    // The section's size above the sketch, the residual one below it.
    const double textRoom = picSection_->height() > 0 ? 1600.0 / picSection_->height() : 8;  // ~16 px in units
    DrawFireSectionSketch(*picSection_, sketch, 0, 100 - textRoom, 100, 100 - 2 * textRoom, aspect);
    picSection_->SetFont("Tahoma", 7);
    picSection_->SetFontBold(false);
    picSection_->SetTextColour(kBlack);
    const QString original = sketch.rectangle ? shownNumber(s.b, "0", sep) + " x " + shownNumber(s.h, "0", sep)
                                              : "d " + shownNumber(s.d, "0", sep);
    picSection_->TextAt(2, 99, (original + " mm").toStdString());
    if (burnt) {
        // No residual section: no size of it (its b fi or h fi would read negative).
        picSection_->TextAt(2, textRoom - 1, textFor("frmFire.burnt_through", nor));
    } else if (charred) {
        const QString residual = r.rectangle ? shownNumber(r.b_fi, "0.0", sep) + " x " + shownNumber(r.h_fi, "0.0", sep)
                                             : "d fi " + shownNumber(r.d_fi, "0.0", sep);
        picSection_->TextAt(2, textRoom - 1, (residual + " mm").toStdString());
    }
    lblFacesNote_->setText(sketch.rectangle ? uiText("frmFire.left_and_right_reduce_b", nor)
                                            : uiText("frmFire.a_circular_section_chars_all", nor));

    if (current)
        DrawFireChecks(s, *picCheck_, sep);
    else
        DrawStaleNotice(s, *picCheck_);

    const std::string resistance = current ? FireResistanceText(r, nor) : std::string();
    lblResistance_->setText(on && !resistance.empty() ? QString::fromStdString(resistance) : QStringLiteral("-"));
    QPalette pal = lblResistance_->palette();
    const QColor ink =
        !on || resistance.empty() ? QColor(Qt::black) : (fireVerdictOk(r) ? QColor(0, 0x80, 0) : QColor(0xFF, 0, 0));
    pal.setColor(QPalette::Active, QPalette::WindowText, ink);
    pal.setColor(QPalette::Inactive, QPalette::WindowText, ink);
    lblResistance_->setPalette(pal);
    enableInputs();
}

void FrmFire::Recalculate() {
    context_.Recalculate();
    showResults();
}

void FrmFire::Check_fire_Click() {
    if (context_.state.loadingFlag != kFalse) return;
    context_.state.fire.fireOn = checkFire_->isChecked() ? kTrue : kFalse;
    Recalculate();
}

void FrmFire::Check_face_Click(FireFace face) {
    if (context_.state.loadingFlag != kFalse) return;
    const int i = static_cast<int>(face);
    context_.state.fire.*fireFlagDef(kFaces[i].flag).item =
        checkFace_[static_cast<std::size_t>(i)]->isChecked() ? kTrue : kFalse;
    Recalculate();
}

void FrmFire::Check_load_centred_Click() {
    if (context_.state.loadingFlag != kFalse) return;
    context_.state.fire.loadCentred = checkLoadCentred_->isChecked() ? kTrue : kFalse;
    Recalculate();
}

void FrmFire::Opt_fire_load_Click(int index) {
    DesignState& s = context_.state;
    if (s.loadingFlag != kFalse) return;
    const bool typed = index == 1;
    s.fire.fireLoadsTyped = typed ? kTrue : kFalse;
    if (typed && !(s.fire.N_fi > 0)) {
        // The typed loads start from eta_fi x E_d, so that switching over keeps the
        // check as it was until the engineer types his own.
        s.fire.N_fi = s.fire.eta_fi * s.N;
        s.fire.My_fi = s.fire.eta_fi * s.My;
        s.fire.Mz_fi = s.fire.eta_fi * s.Mz;
        for (const char* name : {"Txt_N_fi", "Txt_My_fi", "Txt_Mz_fi"})
            cycle_->showValue(findChild<QLineEdit*>(QString::fromLatin1(name)));
    }
    Recalculate();
}

void FrmFire::Cmd_beta_n_table_Click() {
    DesignState& s = context_.state;
    const float table = tableBetaN(s);
    if (!(table > 0)) return;
    s.fire.betaNTyped = kFalse;
    s.fire.beta_n = table;
    cycle_->showValue(findChild<QLineEdit*>(QStringLiteral("Txt_beta_n")));
    Recalculate();
}

void FrmFire::Cmd_ok_Click() { accept(); }

}  // namespace stavrex
