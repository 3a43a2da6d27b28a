/*
 * Builds and runs the dialog for the lateral torsional buckling data, and draws its legend and its
 * table of length factors. The constructor creates and names the widgets, ties the text fields to
 * the design state through a field cycle and places everything; each show then refills the dialog
 * from that state. Edits and option clicks end in the dialog's Recalculate, which runs the main
 * window's calculation and then copies the resulting length into the label. The two drawing
 * functions depend only on a surface and a language, and expect that surface to be scaled from
 * (0,100) at the top left to (100,0) at the bottom right.
 */
#include "ui/frm_vipping_input.h"

#include <algorithm>
#include <iterator>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "calc/inputs.h"
#include "drawing/picture_box.h"
#include "layout/captions.h"
#include "platform/platform.h"
#include "ui/field_cycle.h"
#include "ui/main_window_widgets.h"
#include "ui/shown_number.h"

namespace stavrex {

namespace {

// The match is exact and case-sensitive: "nor" or an empty string selects English.
bool isNorwegian(std::string_view language) { return language == "Nor"; }

// The font of both pictures: Tahoma, one point below the dialog's, so that the
// longest lines of the legend and the table fit their columns.
constexpr double kPictureFontSize = 7;

}  // namespace

// Lines stand 16.5 units apart, from 98 downwards. The text colour goes back to black at the end,
// so that later drawing on the surface does not inherit the blue.
void drawLtbLegend(DrawingSurface& s, std::string_view language) {
    s.SetFont("Tahoma", kPictureFontSize);
    s.SetFontBold(false);
    s.SetTextColour(kBlue);
    // Each language breaks the legend where its picture does: line `line` of row `key`.
    struct Line {
        // The height on the surface, where a larger y is further up.
        double y;
        const char* key;
        // Which line of a text with several lines to draw, counted from 0.
        int line;
    };
    static const Line nor[] = {
        {98, "frmVipping.legend_l", 0},       {81.5, "frmVipping.legend_factor", 0},
        {65, "frmVipping.legend_lef", 0},     {48.5, "frmVipping.legend_compression", 0},
        {32, "frmVipping.legend_tension", 0},
    };
    // The English text on the compression side takes two lines, at 48.5 and 32, which moves the
    // tension line down one step to 15.5. The Norwegian one takes a single line, so its tension
    // line stands at 32.
    static const Line eng[] = {
        {98, "frmVipping.legend_l", 0},           {81.5, "frmVipping.legend_factor", 0},
        {65, "frmVipping.legend_lef", 0},         {48.5, "frmVipping.legend_compression", 0},
        {32, "frmVipping.legend_compression", 1}, {15.5, "frmVipping.legend_tension", 0},
    };
    if (isNorwegian(language)) {
        for (const Line& l : nor) s.TextAt(2, l.y, textLine(l.key, true, l.line));
    } else {
        for (const Line& l : eng) s.TextAt(2, l.y, textLine(l.key, false, l.line));
    }
    s.SetTextColour(kBlack);
}

// The grid is fixed: vertical rules at x = 26 and 76 part the support type, the loading and the
// factor, and horizontal rules at y = 84, 49 and 25.2 part the heading, the simply supported
// cases, the cantilever cases and the notes. Moving a rule means moving the texts placed against
// it.
void drawLtbTable(DrawingSurface& s, std::string_view language) {
    const bool nor = isNorwegian(language);
    s.SetTextColour(kBlack);
    s.SetLineWidth(1);
    s.SetFont("Tahoma", kPictureFontSize);
    s.SetFontBold(false);
    // One unit beyond the right edge at 100, so that the horizontal rules run right across the
    // picture. The factors then start at 101 - 15 = 86, inside the column that begins at 76.
    constexpr double w = 101;
    constexpr double factorX = w - 15;

    s.TextAt(4, 96, textFor("frmVipping.column_type", nor));
    s.TextAt(41, 96, textFor("frmVipping.loading_type", nor));
    s.TextAt(factorX, 96, "lef / l ");
    s.DrawLine(0, 84, w, 84);

    // The cases' texts, each line where its language's table places it.
    struct Cell {
        double x, y;
        const char* key;
        int line;
    };
    static const Cell simpleNor[] = {
        {4, 74.2, "frmVipping.simply_supported", 0},
        {34, 84, "frmVipping.constant_moment", 0},
        {34, 74.2, "frmVipping.uniform_load_on_the_span", 0},
        {34, 64.4, "frmVipping.point_load_at_midspan", 0},
    };
    // English wraps two of these texts, so their second lines get entries of their own. The first
    // lines keep the same heights as in Norwegian (84, 74.2 and 64.4), because both languages
    // share the factors drawn at those heights.
    static const Cell simpleEng[] = {
        {4, 74.2, "frmVipping.simply_supported", 0},       {4, 68.6, "frmVipping.simply_supported", 1},
        {34, 84, "frmVipping.constant_moment", 0},         {34, 74.2, "frmVipping.uniform_load_on_the_span", 0},
        {34, 64.4, "frmVipping.point_load_at_midspan", 0}, {34, 58.1, "frmVipping.point_load_at_midspan", 1},
    };
    static const Cell cantileverNor[] = {
        {34, 49, "frmVipping.uniform_load_on_the_cantilever", 0},
        {34, 37.8, "frmVipping.point_load_at_the_free_end", 0},
    };
    static const Cell cantileverEng[] = {
        {34, 49, "frmVipping.uniform_load_on_the_cantilever", 0},
        {34, 40.6, "frmVipping.point_load_at_the_free_end", 0},
        {34, 33.6, "frmVipping.point_load_at_the_free_end", 1},
    };
    // The number of cells is passed separately because an array handed over as a pointer loses its
    // length, and the four tables hold 4, 6, 2 and 3 cells.
    const auto draw = [&s, nor](const Cell* cells, std::size_t n) {
        for (std::size_t k = 0; k < n; ++k)
            s.TextAt(cells[k].x, cells[k].y, textLine(cells[k].key, nor, cells[k].line));
    };
    if (nor)
        draw(simpleNor, std::size(simpleNor));
    else
        draw(simpleEng, std::size(simpleEng));
    // Each factor stands at the height of the first line of its loading case: 1.0 for constant
    // moment, 0.9 for uniform load and 0.8 for the point load at midspan.
    s.TextAt(factorX, 84, "1.0");
    s.TextAt(factorX, 74.2, "0.9");
    s.TextAt(factorX, 64.4, "0.8");
    s.DrawLine(0, 49, w, 49);

    s.TextAt(4, 40.6, textFor("frmVipping.cantilever", nor));
    if (nor)
        draw(cantileverNor, std::size(cantileverNor));
    else
        draw(cantileverEng, std::size(cantileverEng));
    s.TextAt(factorX, 49, "0.5");
    s.TextAt(factorX, 40.6, "0.8");
    s.DrawLine(0, 25.2, w, 25.2);

    s.TextAt(4, 23.8, textFor("frmVipping.the_ratio_between_the_effective", nor));
    s.TextAt(4, 14, textFor("frmVipping.for_a_column_with_torsionally", nor));
    // The vertical rules stop at 25.2, so that the two notes below can use the full width.
    s.DrawLine(26, 101, 26, 25.2);
    s.DrawLine(76, 101, 76, 25.2);
}

// The order matters: the fields get their object names before the field cycle is attached to the
// dialog, and layOut comes last because it places widgets that must already exist. Every widget
// has a parent within the dialog, so Qt deletes them with it.
FrmColWoodVippingInput::FrmColWoodVippingInput(const DialogContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("Frm_col_wood_vipping_input"));
    setFont(formFont());

    // The captions in the language are rows of the table of texts, written by Activate().
    fraVipping_ = new QGroupBox(this);
    fraVipping_->setObjectName(QStringLiteral("Fra_vipping"));
    picVipp_ = new QWidget(fraVipping_);
    picVipp_->setObjectName(QStringLiteral("Pic_vipp"));
    lblAvstandStag_ = new QLabel(picVipp_);
    lblAvstandStag_->setObjectName(QStringLiteral("lbl_avstand_stag"));
    txtLStag_ = new QLineEdit(picVipp_);
    txtLStag_->setObjectName(QStringLiteral("Txt_l_stag"));
    lblEffVippFak_ = new QLabel(picVipp_);
    lblEffVippFak_->setObjectName(QStringLiteral("Lbl_eff_vipp_fak"));
    txtLeFak_ = new QLineEdit(picVipp_);
    txtLeFak_->setObjectName(QStringLiteral("Txt_le_fak"));
    lblEffVipp_ = new QLabel(picVipp_);
    lblEffVipp_->setObjectName(QStringLiteral("Lbl_eff_vipp"));
    lblLeff_ = new QLabel(picVipp_);
    lblLeff_->setObjectName(QStringLiteral("Lbl_leff"));
    lblLeff_->setFrameShape(QFrame::Box);
    lblLeff_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A label does not paint its own background unless told to, so the palette colour set below
    // would not show without this.
    lblLeff_->setAutoFillBackground(true);
    QPalette yellow = lblLeff_->palette();
    yellow.setColor(QPalette::Window, valueLabelColour());
    lblLeff_->setPalette(yellow);

    fraAngrepspunkt_ = new QGroupBox(this);
    fraAngrepspunkt_->setObjectName(QStringLiteral("Fra_angrepspunkt"));
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(fraAngrepspunkt_);
        o->setObjectName(QStringLiteral("Opt_angrepspunkt_%1").arg(i));
        // The signal is clicked and not toggled, so setChecked from code does not reach the
        // handler; Activate calls it explicitly. The index doubles as the stored value: 0 for the
        // compression side, 1 for the tension side.
        connect(o, &QRadioButton::clicked, this, [this, i] { Opt_angrepspunkt_Click(i); });
        optAngrepspunkt_[static_cast<std::size_t>(i)] = o;
    }

    picTxtInput_ = new PictureBox(this);
    picTxtInput_->setObjectName(QStringLiteral("Pic_txt_input"));
    // Enter in Txt_le_fak moves the focus here.
    picTxtInput_->setFocusPolicy(Qt::StrongFocus);

    fraEffLengde_ = new QGroupBox(this);
    fraEffLengde_->setObjectName(QStringLiteral("Fra_eff_lengde"));
    picEffLengde_ = new PictureBox(fraEffLengde_);
    picEffLengde_->setObjectName(QStringLiteral("Pic_eff_lengde"));

    cmdOk_ = new QPushButton(this);
    cmdOk_->setObjectName(QStringLiteral("Cmd_ok"));
    // Push buttons in a QDialog are auto-default, so Enter in a text field would otherwise press
    // OK and close the dialog instead of only moving on to the next field.
    cmdOk_->setAutoDefault(false);
    connect(cmdOk_, &QPushButton::clicked, this, &FrmColWoodVippingInput::Cmd_ok_Click);

    // The cycle calls the dialog's own Recalculate and not the context's, so that an accepted
    // field value also refreshes the length shown.
    cycle_ = new FieldCycle(
        context_.state, [this] { Recalculate(); }, this);
    cycle_->attachTable(this, ltbDialogFieldTable());

    layOut();
}

// Sizes follow the main window, and the dialog is centred on it horizontally: a main window 1000
// wide at left 0 gives a width of 320 and a left edge of 500 - 160 = 340. The top is a fixed
// distance from the screen's origin, not from the main window. Many placements read the position
// or size of a widget placed earlier, so the calls cannot be reordered freely.
void FrmColWoodVippingInput::layOut() {
    const QRect main = context_.mainGeometry();
    const double W = static_cast<int>(0.32 * main.width());
    const double H = static_cast<int>(0.7 * main.height());
    setGeometry(static_cast<int>(main.left() + main.width() / 2 - W / 2), twips(1000), static_cast<int>(W),
                static_cast<int>(H));

    placeAt(fraVipping_, 0.02 * W, 0.02 * H, 0.46 * W, 0.18 * H);
    const double fw = fraVipping_->width();
    const double fh = fraVipping_->height();
    // The designed height of Fra_angrepspunkt (1575 twips) at this moment.
    placeAt(picVipp_, 0.02 * fw, 0.15 * twips(1575), 0.9 * fw, 0.75 * fh);
    // Its width reaches to the right margin (0.02 W) rather than stopping at the
    // width of Fra_vipping, so that "Compression side of column" is not cut off.
    const double angrepLeft = fraVipping_->x() + fw + twips(50);
    // The max keeps this frame at least as wide as the one on its left when the room up to the
    // margin is smaller.
    placeAt(fraAngrepspunkt_, angrepLeft, fraVipping_->y(), std::max(fw, 0.98 * W - angrepLeft), fh);
    const double aw = fraAngrepspunkt_->width();
    const double ah = fraAngrepspunkt_->height();
    QRadioButton* opt0 = optAngrepspunkt_[0];
    placeAt(opt0, 0.05 * aw, 0.15 * ah, 0.95 * aw - 3, twips(300));
    placeAt(optAngrepspunkt_[1], opt0->x(), opt0->y() + opt0->height() + twips(100), opt0->width(), twips(300));

    const double pw = picVipp_->width();
    const double ph = picVipp_->height();
    placeAt(lblAvstandStag_, 0.03 * pw, 0.02 * ph, twips(1000), twips(300));
    placeAt(txtLStag_, lblAvstandStag_->x() + lblAvstandStag_->width(), lblAvstandStag_->y(), twips(800), twips(300));
    placeAt(lblEffVippFak_, lblAvstandStag_->x(), lblAvstandStag_->y() + lblAvstandStag_->height() + twips(20),
            lblAvstandStag_->width(), lblAvstandStag_->height());
    placeAt(txtLeFak_, txtLStag_->x(), lblEffVippFak_->y(), txtLStag_->width(), lblEffVippFak_->height());
    placeAt(lblEffVipp_, lblEffVippFak_->x(), lblEffVippFak_->y() + lblEffVippFak_->height() + twips(20),
            lblEffVippFak_->width(), twips(300));
    placeAt(lblLeff_, txtLStag_->x(), lblEffVipp_->y(), txtLStag_->width(), txtLStag_->height());

    placeAt(picTxtInput_, fraVipping_->x(), fraAngrepspunkt_->y() + ah + twips(100), 0.95 * W, 0.2 * H);
    placeAt(fraEffLengde_, fraVipping_->x(), picTxtInput_->y() + picTxtInput_->height(), 0.93 * W, 0.39 * H);
    const double ew = fraEffLengde_->width();
    const double eh = fraEffLengde_->height();
    placeAt(picEffLengde_, 0.02 * ew, 0.07 * eh, 0.95 * ew, 0.88 * eh);
    placeAt(cmdOk_, 0.35 * W, fraEffLengde_->y() + eh + twips(450), twips(1215), twips(375));

    // Left, top, right and bottom of the coordinates that both drawing functions assume; y grows
    // upwards.
    for (PictureBox* p : {picTxtInput_, picEffLengde_}) p->SetScale(0, 100, 100, 0);
}

// Needs the captions in place, since the size hints depend on them. If the wider option needs 150
// and has 120, both options become 150 wide and the frame and the dialog each grow by 30. It never
// shrinks anything, and a repeated call with the same captions returns early.
void FrmColWoodVippingInput::fitOptions() {
    // Where the captions of the language need more room than the layout gives, the
    // frame and the dialog grow to the right so that no caption is cut off.
    QRadioButton* opt0 = optAngrepspunkt_[0];
    int needed = 0;
    for (QRadioButton* o : optAngrepspunkt_) needed = std::max(needed, o->sizeHint().width());
    if (needed <= opt0->width()) return;
    const int grow = needed - opt0->width();
    fraAngrepspunkt_->resize(fraAngrepspunkt_->width() + grow, fraAngrepspunkt_->height());
    for (QRadioButton* o : optAngrepspunkt_) o->resize(needed, o->height());
    resize(width() + grow, height());
}

// Qt also sends a show event when a minimised window is restored, so Activate has to tolerate
// running more than once on the same dialog.
void FrmColWoodVippingInput::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Activate();
}

void FrmColWoodVippingInput::Activate() {
    txtLStag_->clear();
    txtLeFak_->clear();
    lblLeff_->clear();

    const std::string_view language = context_.state.language.view();
    const bool nor = isNorwegian(language);
    fraVipping_->setTitle(uiText("frmVipping.effective_length", nor));
    cmdOk_->setText(uiText("dialog.ok", nor));
    lblAvstandStag_->setText(uiText("frmVipping.l", nor));
    lblEffVipp_->setText(uiText("frmVipping.lef", nor));
    fraAngrepspunkt_->setTitle(uiText("frmVipping.location_of_load", nor));
    lblEffVippFak_->setText(uiText("frmVipping.lef_factor", nor));
    optAngrepspunkt_[0]->setText(uiText("frmVipping.compression_side_of_column", nor));
    optAngrepspunkt_[1]->setText(uiText("frmVipping.tension_side_of_column", nor));
    fraEffLengde_->setTitle(uiText("frmVipping.table_6_1_ec5_6", nor));
    // Called only after both option captions are set, as it measures them.
    fitOptions();

    const DesignState& s = context_.state;
    txtLStag_->setText(shownNumber(s.L_vipp, "0.00"));
    txtLeFak_->setText(shownNumber(s.lef_factor, "0.00"));
    showLef();

    // Selecting the option from code acts like a click: the same value is stored
    // and the column recalculated.
    const int option = s.loadPoint != 0 ? 1 : 0;
    optAngrepspunkt_[static_cast<std::size_t>(option)]->setChecked(true);
    Opt_angrepspunkt_Click(option);

    txtLStag_->setFocus(Qt::OtherFocusReason);

    setWindowTitle(uiText("frmVipping.lateral_torsional_buckling", nor));
    // Cleared first, so that a second activation, perhaps in another language, does not draw over
    // the earlier text.
    picTxtInput_->Clear();
    drawLtbLegend(*picTxtInput_, language);
    picEffLengde_->Clear();
    drawLtbTable(*picEffLengde_, language);
}

void FrmColWoodVippingInput::Opt_angrepspunkt_Click(int index) {
    // While the loading flag is set, a click neither stores the side nor recalculates.
    if (context_.state.loadingFlag != kFalse) return;
    chooseInput(context_.state, ChoiceInputId::loadPoint, static_cast<int16_t>(index));
    Recalculate();
}

void FrmColWoodVippingInput::Cmd_ok_Click() {
    // No field is read here: the option handler and the field cycle deal with the values as they
    // are entered. The dialog is hidden first and the context's recalculation is called directly,
    // since the label no longer needs refreshing.
    accept();
    context_.Recalculate();
}

void FrmColWoodVippingInput::Recalculate() {
    // This must come first, or the label would show the length from before the change.
    context_.Recalculate();
    showLef();
}

// Shows the length held in the design state instead of multiplying the two fields, so the label
// agrees with what the calculation left there.
void FrmColWoodVippingInput::showLef() { lblLeff_->setText(shownNumber(context_.state.lef, "0.00 ")); }

}  // namespace stavrex
