// frmMain: construction of every frame, label, field, option, list, picture and
// menu (their captions are rows of the table of texts), and the wiring of their events.
#include "ui/main_window.h"

#include <utility>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

#include "drawing/backdrop_panel.h"
#include "drawing/help_windows.h"
#include "drawing/picture_box.h"
#include "ui/caption_writer.h"
#include "ui/dialog_context.h"
#include "ui/field_cycle.h"
#include "ui/main_window_widgets.h"
#include "ui/rendered_images.h"

namespace stavrex {

namespace {

constexpr char kSectionRect[] = ":/images/section_rect.svg";
constexpr char kSectionCircle[] = ":/images/section_circle.svg";

// Builders: each control gets its name as objectName; its caption is the row of the
// table of texts that names it (applyCaptions, once every control exists).
template <class Widget, class... Args>
Widget* named(const char* name, Args&&... args) {
    auto* w = new Widget(std::forward<Args>(args)...);
    w->setObjectName(QString::fromUtf8(name));
    return w;
}

QGroupBox* frame(QWidget* parent, const char* name) { return named<QGroupBox>(name, parent); }

// A panel of fields in a group box: what is beneath it is kept, so that a field's
// repaint does not repaint the group boxes.
QWidget* panel(QWidget* parent, const char* name) { return named<BackdropPanel>(name, parent); }

QLabel* label(QWidget* parent, const char* name) { return named<CaptionLabel>(name, QString(), parent); }

QLineEdit* edit(QWidget* parent, const char* name) { return named<QLineEdit>(name, parent); }

QComboBox* combo(QWidget* parent, const char* name) { return named<QComboBox>(name, parent); }

QPushButton* button(QWidget* parent, const char* name) {
    auto* w = named<QPushButton>(name, parent);
    w->setAutoDefault(false);
    return w;
}

QPushButton* helpButton(QWidget* parent, const char* name) {
    QPushButton* w = button(parent, name);
    w->setIcon(helpIcon());
    w->setIconSize(kHelpIconSize);
    return w;
}

PictureBox* pictureBox(QWidget* parent, const char* name) { return named<PictureBox>(name, parent); }

QAction* action(QObject* parent, const QString& name, const QString& caption = QString()) {
    auto* a = new QAction(caption, parent);
    a->setObjectName(name);
    return a;
}

}  // namespace

MainWindow::MainWindow(DesignState& state, QWidget* parent) : QMainWindow(parent), state_(state) {
    setObjectName(QStringLiteral("frmMain"));
    buildControls();
    // Every row of the result table finds its label, or the window is not built.
    results_ = bindResultTable(*this, mainWindowResultTable());
    buildMenus();
    // Every caption from the table of texts, in the language of the state (start-up
    // writes them again once it has read the setup file's language).
    applyCaptions(this, "frmMain", state_.language == "Nor");
    wireControls();
    attachFieldCycles();
    applyDesignedGeometry();
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow() {
    if (qApp) qApp->removeEventFilter(this);
    discardPreloadedLoadDurationHelp();
}

PictureBox* MainWindow::picture(const QString& name) const { return findChild<PictureBox*>(name); }

QList<QLabel*> MainWindow::valueLabels() const { return valueLabels_; }

void MainWindow::buildControls() {
    // The form that holds every control, in a scroll area that shows it whole at the
    // designed size and scrolls where the window is smaller (a small screen).
    scroll_ = named<QScrollArea>("frmMain_scroll", this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(false);
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("frmMain_client"));
    client_ = form;
    scroll_->setWidget(form);
    setCentralWidget(scroll_);
    form->setFont(formFont());
    auto value = [this](QWidget* parent, const char* name, Qt::Alignment align = Qt::AlignRight) {
        QLabel* l = makeValueLabel(parent, QString::fromUtf8(name), align);
        valueLabels_.append(l);
        return l;
    };

    // ---------------- input side ----------------
    QGroupBox* fraInput = frame(form, "Fra_input");

    QWidget* picId = panel(fraInput, "Pic_id");
    label(picId, "lbl_prosjekt");
    txtprosjekt_ = edit(picId, "txtprosjekt");
    label(picId, "lbl_col_id");
    txtid_ = edit(picId, "txtid");

    QGroupBox* fraMaterial = frame(fraInput, "Fra_material");
    cboMat_ = combo(fraMaterial, "cboMat");
    label(fraMaterial, "Lbl_fc0k1");
    label(fraMaterial, "Lbl_fmk1");
    label(fraMaterial, "Lbl_fc90k1");
    label(fraMaterial, "Lbl_e051");
    label(fraMaterial, "Lbl_dens1");
    value(fraMaterial, "Lbl_fc0k");
    value(fraMaterial, "Lbl_fmk");
    value(fraMaterial, "Lbl_fc90k");
    value(fraMaterial, "Lbl_E05");
    value(fraMaterial, "Lbl_dens");

    QGroupBox* fraKlasser = frame(fraInput, "Fra_klasser");
    label(fraKlasser, "Lbl_lastvar_1");
    value(fraKlasser, "Lbl_lastvar_2", Qt::AlignHCenter);
    label(fraKlasser, "Lbl_klima_1");
    value(fraKlasser, "Lbl_klima_2", Qt::AlignHCenter);
    label(fraKlasser, "Lbl_kmod_1");
    value(fraKlasser, "Lbl_kmod_2", Qt::AlignHCenter);
    label(fraKlasser, "Lbl_ksy_1");
    value(fraKlasser, "Lbl_ksy_2", Qt::AlignHCenter);
    label(fraKlasser, "Lbl_km_1");
    value(fraKlasser, "Lbl_km_2", Qt::AlignHCenter);
    label(fraKlasser, "Lbl_gam_1");
    value(fraKlasser, "Lbl_gam_2", Qt::AlignHCenter);

    QGroupBox* fraDimMat = frame(fraInput, "Fra_dim_mat");
    label(fraDimMat, "Lbl_fc0d1");
    label(fraDimMat, "Lbl_fmdy1");
    label(fraDimMat, "Lbl_fmdz1");
    label(fraDimMat, "Lbl_fc90d1");
    value(fraDimMat, "Lbl_fc0d");
    value(fraDimMat, "Lbl_fmdy");
    value(fraDimMat, "Lbl_fmdz");
    value(fraDimMat, "Lbl_fc90d");

    QGroupBox* fraColumn = frame(fraInput, "Fra_column_data");
    QGroupBox* fraDim = frame(fraColumn, "Fra_dimensjoner");
    // Pic_dim is a picture that holds the section's fields; it gets its coordinate
    // box at start-up like the formula pictures, in the colour of the frame.
    picDim_ = pictureBox(fraDim, "Pic_dim");
    picDim_->SetBackgroundColour(colourValue(fraDim->palette().color(QPalette::Window)));
    QWidget* picDim = picDim_;
    optRect_ = named<QRadioButton>("Opt_rect", picDim);
    optCircle_ = named<QRadioButton>("Opt_circle", picDim);
    label(picDim, "Lbl_b");
    label(picDim, "Lbl_h");
    label(picDim, "Lbl_d");
    edit(picDim, "Txt_b1");
    edit(picDim, "Txt_h1");
    edit(picDim, "Txt_d");
    lblBH_ = label(picDim, "Lbl_b_h");
    lblBH_->setWordWrap(true);
    lblBH_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picProfFirk_ = named<SvgPicture>("Pic_prof_firk", QString::fromLatin1(kSectionRect), fraDim);
    picProfTube_ = named<SvgPicture>("Pic_prof_tube", QString::fromLatin1(kSectionCircle), fraDim);

    QGroupBox* fraKnekk = frame(fraColumn, "Fra_knekk_lengder");
    helpButton(fraKnekk, "Cmd_knekk_text");
    QGroupBox* fraY = frame(fraKnekk, "Fra_y_knekk");
    QWidget* picKnekkY = panel(fraY, "Pic_Knekk_y");
    cmdKnekkY_ = button(picKnekkY, "Cmd_knekk_y");
    label(picKnekkY, "Lbl_ky1");
    label(picKnekkY, "Lbl_x1");
    edit(picKnekkY, "Txt_Ly");
    label(picKnekkY, "Lbl_lik1");
    value(picKnekkY, "Lbl_ky");
    QGroupBox* fraZ = frame(fraKnekk, "Fra_z_knekk");
    QWidget* picKnekkZ = panel(fraZ, "Pic_knekk_z");
    cmdKnekkZ_ = button(picKnekkZ, "Cmd_knekk_z");
    label(picKnekkZ, "Lbl_kz1");
    label(picKnekkZ, "Lbl_x2");
    edit(picKnekkZ, "Txt_Lz");
    label(picKnekkZ, "Lbl_lik2");
    value(picKnekkZ, "Lbl_kz");
    for (QPushButton* b : {cmdKnekkY_, cmdKnekkZ_}) b->setIconSize(QSize(36, 30));

    QGroupBox* fraVipp = frame(fraColumn, "Fra_vipp_lengder");
    checkVipping_ = named<QCheckBox>("Check_vipping", fraVipp);
    cmdInputVipp_ = button(fraVipp, "Cmd_input_vipp");
    picMainVip_ = pictureBox(fraVipp, "Pic_main_vip");
    lblLeff1_ = label(fraVipp, "Lbl_leff_1");
    lblLeff2_ = value(fraVipp, "Lbl_leff_2");

    QGroupBox* fraLaster = frame(fraInput, "Fra_laster");
    // Typed design loads (as always, the default) or load cases, whose governing
    // combination then fills the three fields.
    optLoads_[0] = named<QRadioButton>("Opt_loads_0", fraLaster);
    optLoads_[1] = named<QRadioButton>("Opt_loads_1", fraLaster);
    optLoads_[0]->setChecked(true);
    button(fraLaster, "Cmd_load_cases");
    lblLoadCaseNote_ = named<QLabel>("Lbl_load_case_note", QString(), fraLaster);
    lblLoadCaseNote_->setTextFormat(Qt::PlainText);
    QWidget* picLaster = panel(fraLaster, "Pic_laster");
    label(picLaster, "Lbl_N");
    label(picLaster, "Lbl_Momy");
    label(picLaster, "Lbl_Momz");
    edit(picLaster, "Txt_N");
    edit(picLaster, "Txt_My");
    edit(picLaster, "Txt_Mz");
    label(picLaster, "Lbl_Vy");
    label(picLaster, "Lbl_Vz");
    edit(picLaster, "Txt_Vy");
    edit(picLaster, "Txt_Vz");

    // ---------------- result side ----------------
    QGroupBox* fraRes = frame(form, "Fra_resultater");

    QGroupBox* fraTv = frame(fraRes, "fra_tverrsnitt");
    label(fraTv, "Lbl_areal_1");
    value(fraTv, "Lbl_area");
    label(fraTv, "Lbl_Iyy_1");
    value(fraTv, "Lbl_iyy");
    label(fraTv, "Lbl_Izz_1");
    value(fraTv, "Lbl_izz");
    label(fraTv, "Lbl_Wyy_1");
    value(fraTv, "Lbl_wyy");
    label(fraTv, "Lbl_Wzz_1");
    value(fraTv, "lbl_wzz");
    label(fraTv, "Lbl_tregy_1");
    value(fraTv, "Lbl_itreg_y");
    label(fraTv, "Lbl_tregz_1");
    value(fraTv, "Lbl_itreg_z");
    label(fraTv, "Lbl_khy_1");
    value(fraTv, "Lbl_khy", Qt::AlignHCenter);
    label(fraTv, "Lbl_khz_1");
    value(fraTv, "Lbl_khz", Qt::AlignHCenter);
    label(fraTv, "Lbl_beta_c_1");
    value(fraTv, "Lbl_beta_c", Qt::AlignHCenter);

    QGroupBox* fraSp = frame(fraRes, "Fra_spenning");
    label(fraSp, "Lbl_sigma_c0d_1");
    value(fraSp, "Lbl_sigma_c0d_3");
    label(fraSp, "Lbl_sigma_myd_1");
    value(fraSp, "Lbl_sigma_myd_3");
    label(fraSp, "Lbl_sigma_mzd_1");
    value(fraSp, "Lbl_sigma_mzd_3");

    QGroupBox* fraKc = frame(fraRes, "Fra_kcy_kcz");
    QGroupBox* fraYakse = frame(fraKc, "Fra_yakse");
    picKcy_ = pictureBox(fraYakse, "Pic_kcy");
    QGroupBox* fraZakse = frame(fraKc, "Fra_zakse");
    picKcz_ = pictureBox(fraZakse, "Pic_kcz");

    QGroupBox* fraVipping = frame(fraRes, "Fra_vipping");
    helpButton(fraVipping, "Cmd_txt_vipping");
    picVipping_ = pictureBox(fraVipping, "Pic_vipping");
    lblNovipping_ = label(picVipping_, "Lbl_novipping");

    QGroupBox* fraTrykk = frame(fraRes, "Fra_søyletrykk");
    helpButton(fraTrykk, "Cmd_text_søyletrykk");
    QGroupBox* fraTop = frame(fraTrykk, "Fra_trykk_top");
    cboMatTop_ = combo(fraTop, "cboMatTop");
    edit(fraTop, "Txt_kc_trykk_top");
    label(fraTop, "Lbl_kc_trykk_top");
    label(fraTop, "lbl_fc90d_trykk_top_1");
    value(fraTop, "lbl_fc90d_trykk_top_2");
    QGroupBox* fraBunn = frame(fraTrykk, "Fra_trykk_bunn");
    cboMatBottom_ = combo(fraBunn, "cboMatBottom");
    edit(fraBunn, "Txt_kc_trykk_bunn");
    label(fraBunn, "Lbl_kc_trykk_bunn");
    label(fraBunn, "lbl_fc90d_trykk_bunn_1");
    value(fraBunn, "lbl_fc90d_trykk_bunn_2");

    QGroupBox* fraCode = frame(fraRes, "Fra_codesjekk");
    picCodesjekk_ = pictureBox(fraCode, "Pic_codesjekk");

    // The fire verdict in one line under the frames (the fire dialog holds the rest).
    lblFireStatus_ = named<QLabel>("Lbl_fire_status", QString(), form);
    lblFireStatus_->setTextFormat(Qt::PlainText);
    QFont statusFont = lblFireStatus_->font();
    statusFont.setBold(true);
    lblFireStatus_->setFont(statusFont);
    // The column's one verdict beside it (calc/verdict.h).
    lblVerdict_ = named<QLabel>("Lbl_verdict", QString(), form);
    lblVerdict_->setTextFormat(Qt::PlainText);
    lblVerdict_->setFont(statusFont);
    // It fills its box with the window's colour itself, so that a new verdict repaints
    // the label alone and not the window behind it (it overlaps no other control).
    lblVerdict_->setAutoFillBackground(true);

    // The formula pictures are white.
    for (PictureBox* p : {picKcy_, picKcz_, picVipping_, picMainVip_, picCodesjekk_}) p->SetBackgroundColour(kWhite);
    lblNovipping_->setAlignment(Qt::AlignCenter);
    lblNovipping_->hide();
    lblNovipping_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The help buttons stand in front of the pictures whose edge they overlap.
    for (const char* help : {"Cmd_knekk_text", "Cmd_txt_vipping", "Cmd_text_søyletrykk"})
        control<QPushButton>(QString::fromUtf8(help))->raise();
}

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("frmMain_menubar"));
    // The status line, at the right end of the menu bar (the strip under the frames
    // holds the fire verdict): what the last file command did.
    status_ = named<QLabel>("Lbl_status", bar);
    status_->setTextFormat(Qt::PlainText);
    status_->setContentsMargins(0, 0, 8, 0);
    bar->setCornerWidget(status_, Qt::TopRightCorner);

    QMenu* mnufile = bar->addMenu(QString());
    mnufile->setObjectName(QStringLiteral("mnufile"));
    mnufile->menuAction()->setObjectName(QStringLiteral("mnufile_action"));
    mnufile->setSeparatorsCollapsible(false);  // on a first run both separators stand, one above the other
    QAction* mnunew = action(this, QStringLiteral("mnunew"));
    mnunew->setShortcut(QKeySequence::New);
    mnufile->addAction(mnunew);
    connect(mnunew, &QAction::triggered, this, [this] { NewProject(); });
    const QKeySequence fileKeys[] = {QKeySequence(QKeySequence::Open), QKeySequence(QKeySequence::Save),
                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)};
    for (int i = 1; i <= 3; ++i) {
        QAction* a = action(this, QStringLiteral("mnufileitem_%1").arg(i));
        a->setShortcut(fileKeys[i - 1]);
        mnufile->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { FileCommand(i); });
    }
    QAction* pdf = action(this, QStringLiteral("mnuExportPdf"));
    pdf->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    mnufile->addAction(pdf);
    connect(pdf, &QAction::triggered, this, [this] { ExportPdfCommand(); });

    // mnurecentfile 0 and 4 are separators (caption "-" in the form's design; a Qt
    // separator draws its text, so it carries none); 1 to 3 wait hidden until filled.
    // Item 4 becomes the fourth entry once there is one (it then stops being a separator).
    for (int i = 0; i <= 4; ++i) {
        QString caption = (i == 0 || i == 4) ? QString() : QStringLiteral("&oldfile%1").arg(i);
        QAction* a = action(this, QStringLiteral("mnurecentfile_%1").arg(i), caption);
        if (i == 0 || i == 4) a->setSeparator(true);
        if (i >= 1 && i <= 3) a->setVisible(false);
        mnufile->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { OpenRecent(i); });
    }
    QAction* exitAction = action(this, QStringLiteral("mnuexit"));
    exitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    mnufile->addAction(exitAction);
    connect(exitAction, &QAction::triggered, this, [this] { mnuexit_Click(); });

    // Edit: undo and redo of the project's accepted changes.
    QMenu* mnuedit = bar->addMenu(QString());
    mnuedit->setObjectName(QStringLiteral("mnuedit"));
    mnuedit->menuAction()->setObjectName(QStringLiteral("mnuedit_action"));
    QAction* undo = action(this, QStringLiteral("mnuundo"));
    undo->setShortcut(QKeySequence::Undo);
    undo->setEnabled(false);
    mnuedit->addAction(undo);
    connect(undo, &QAction::triggered, this, [this] { Undo(); });
    QAction* redo = action(this, QStringLiteral("mnuredo"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    redo->setEnabled(false);
    mnuedit->addAction(redo);
    connect(redo, &QAction::triggered, this, [this] { Redo(); });

    QAction* setup = action(this, QStringLiteral("mnusetup"));
    bar->addAction(setup);
    connect(setup, &QAction::triggered, this, [this] { mnusetup_Click(); });
    QAction* klasse = action(this, QStringLiteral("mnuklasse"));
    bar->addAction(klasse);
    connect(klasse, &QAction::triggered, this, [this] { mnuklasse_Click(); });
    // Beside the classes and factors: the search for the lightest section that passes.
    QAction* sizing = action(this, QStringLiteral("mnusizing"));
    bar->addAction(sizing);
    connect(sizing, &QAction::triggered, this, [this] { mnusizing_Click(); });
    QAction* fire = action(this, QStringLiteral("mnufire"));
    bar->addAction(fire);
    connect(fire, &QAction::triggered, this, [this] { mnufire_Click(); });
    QAction* loadCases = action(this, QStringLiteral("mnuloadcases"));
    bar->addAction(loadCases);
    connect(loadCases, &QAction::triggered, this, [this] { mnuloadcases_Click(); });
    QAction* print = action(this, QStringLiteral("mnuutskrift"));
    print->setShortcut(QKeySequence::Print);
    bar->addAction(print);
    // The same command in the File menu, where its key is shown, above Export PDF.
    mnufile->insertAction(pdf, print);
    connect(print, &QAction::triggered, this, [this] { PrintCommand(); });

    QMenu* help = bar->addMenu(QString());
    help->setObjectName(QStringLiteral("mnuHjelp"));
    help->menuAction()->setObjectName(QStringLiteral("mnuHjelp_action"));
    QAction* update = action(this, QStringLiteral("mmuUpdate"));
    help->addAction(update);
    connect(update, &QAction::triggered, this, [this] { mmuUpdate_Click(); });
    QAction* theory = action(this, QStringLiteral("mmuTheory"));
    theory->setShortcut(QKeySequence::HelpContents);
    help->addAction(theory);
    connect(theory, &QAction::triggered, this, [this] { mmuTheory_Click(); });
    // The design's caption "-" makes it a separator; a Qt separator would draw the text.
    QAction* div = action(this, QStringLiteral("mnudiv"));
    div->setSeparator(true);
    help->addAction(div);
    QAction* about = action(this, QStringLiteral("mnuabout"));
    help->addAction(about);
    connect(about, &QAction::triggered, this, [this] { mnuabout_Click(); });
}

void MainWindow::wireControls() {
    // A list index set from code raises the handler like a user's choice; code that
    // must not raise it blocks the signals.
    connect(cboMat_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { cboMat_Click(); });
    connect(cboMatTop_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { cboMatTop_Click(); });
    connect(cboMatBottom_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { cboMatBottom_Click(); });
    // An option's Click comes when it becomes selected, also from code.
    connect(optRect_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Opt_rect_Click();
    });
    connect(optCircle_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Opt_circle_Click();
    });
    for (int i = 0; i < 2; ++i)
        connect(optLoads_[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) Opt_loads_Click(i);
        });
    // The check box's Click comes with every change of its value, also from code.
    connect(checkVipping_, &QCheckBox::toggled, this, [this] { Check_vipping_Click(); });

    connect(cmdKnekkY_, &QPushButton::clicked, this, [this] { Cmd_knekk_y_Click(); });
    connect(cmdKnekkZ_, &QPushButton::clicked, this, [this] { Cmd_knekk_z_Click(); });
    connect(cmdInputVipp_, &QPushButton::clicked, this, [this] { Cmd_input_vipp_Click(); });
    connect(control<QPushButton>(QStringLiteral("Cmd_load_cases")), &QPushButton::clicked, this,
            [this] { mnuloadcases_Click(); });
    connect(control<QPushButton>(QStringLiteral("Cmd_knekk_text")), &QPushButton::clicked, this,
            [this] { Cmd_knekk_text_Click(); });
    connect(control<QPushButton>(QStringLiteral("Cmd_txt_vipping")), &QPushButton::clicked, this,
            [this] { Cmd_txt_vipping_Click(); });
    connect(control<QPushButton>(QStringLiteral("Cmd_text_søyletrykk")), &QPushButton::clicked, this,
            [this] { Cmd_text_soyletrykk_Click(); });
    // A control that takes the focus (Tab, the field cycle's next field, a refused value
    // lit again) is scrolled into view where the window is smaller than its form.
    // The whole control with a little room about it (ensureWidgetVisible would show only
    // a text field's cursor).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now || !client_->isAncestorOf(now)) return;
        constexpr int kRoom = 12;
        const QPoint centre = now->mapTo(client_, now->rect().center());
        scroll_->ensureVisible(centre.x(), centre.y(), now->width() / 2 + kRoom, now->height() / 2 + kRoom);
    });
}

void MainWindow::attachFieldCycles() {
    cycle_ = new FieldCycle(
        state_, [this] { Recalculate(); }, this);
    // The ten numeric fields with their rules and successors, and the two texts.
    cycle_->attachTable(this, mainWindowFieldTable());
    cycle_->attachTable(this, mainWindowTextFieldTable());
    cycle_->setOnTextStored([this] { noteChange(); });
    cycle_->setOnRefused([this] { holdForRefusedField(); });
}

}  // namespace stavrex
