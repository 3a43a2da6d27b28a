/*
 * Builds and runs the setup dialog, which edits the partial factors, the language, the load
 * combination expression and the code set directly in the shared DesignState. Typed numbers pass
 * through FieldCycle, driven by tables of NumericFieldSpec, while the radio buttons and code set
 * buttons write the state themselves; both routes end in recalculateAndMark. Filling the fields
 * from the state is done with loadingFlag raised, so that the radio buttons do not take it for
 * input. offered_ and the rows of the combo box must stay in step, because a row number is used as
 * an index into offered_. Files are written on saving, or on OK when the action factors have
 * changed.
 */
#include "ui/frm_setup.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>

#include "calc/inputs.h"
#include "files/action_factors_file.h"
#include "files/setup_file.h"
#include "calc/texts.h"
#include "layout/captions.h"
#include "platform/platform.h"
#include "ui/field_cycle.h"
#include "ui/shown_number.h"
#include "ui/startup.h"

namespace stavrex {

namespace {

// Rows are 34 pixels apart, so row 3 lies at 26 + 3 * 34 = 128. The caption is read as UTF-8,
// which lets callers pass Greek letters as byte escapes.
QLabel* label(QWidget* parent, const char* name, const char* caption, int row) {
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(12, 26 + row * 34, 84, 22);
    return l;
}

// Uses the same row formula as label(), so a field lines up with its caption. The caption ends at
// 12 + 84 = 96 and the field begins at 100.
QLineEdit* field(QWidget* parent, const char* name, int row) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(100, 26 + row * 34, 70, 22);
    return e;
}

// Auto default is switched off because a QDialog otherwise lets the Enter key press such a button,
// and Enter in a number field would then switch the language.
QPushButton* flagButton(QWidget* parent, const char* name, const char* image, int left) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(QIcon(QString::fromLatin1(image)));
    b->setIconSize(QSize(36, 20));
    b->setGeometry(left, 28, 44, 30);
    b->setAutoDefault(false);
    return b;
}

// The fields of the factors on actions: the same cycle as the four factors above
// (format first, a refused value replaced by the previous one), each with its rule.
template <float ActionFactors::*Item>
float* actionItem(DesignState& s) {
    // The member is a template argument, so each instance is a plain function whose address can be
    // stored in locate. These factors lie nested in loadCases.factors, out of reach of the
    // DesignInputs member pointer that codeFactorRow uses.
    return &(s.loadCases.factors.*Item);
}

// A factor's field in the setup dialog's cycle: two decimals, format first, the message
// of its rule also for an empty field.
NumericFieldSpec factorField(const char* name, const FieldMessage& message, const char* next) {
    // The result is not complete: the caller must still say where the value lies, by locate or
    // item, and supply the check. `next` is the object name of another field.
    NumericFieldSpec fieldDef;
    fieldDef.objectName = name;
    fieldDef.format = "0.00";
    fieldDef.emptyMessage = message;
    fieldDef.successor = next;
    fieldDef.order = FieldOrder::FormatFirst;
    fieldDef.focusBackOnReadFailure = false;
    return fieldDef;
}

// Id and Item must name the same factor. The types do not tie them together, so a mixed pair would
// compile and test one factor's value by another factor's rule.
template <ActionFactorId Id, float ActionFactors::*Item>
NumericFieldSpec actionRow(const char* name, const char* next) {
    const ActionFactorDef& rule = actionFactorDef(Id);
    // Both languages go into the message, because the table is built once while the language can
    // be switched as long as the dialog is open.
    const FieldMessage message{std::string(rule.fieldMessage.english()), std::string(rule.fieldMessage.norwegian()),
                               MessageIcon::Warning};
    NumericFieldSpec fieldDef = factorField(name, message, next);
    fieldDef.locate = &actionItem<Item>;
    // The check outlives this call, so it holds its own copy of the message. An empty result means
    // the value is accepted; otherwise the message is what the user is told.
    fieldDef.check = [message](const DesignState& s) -> std::optional<FieldMessage> {
        if (actionFactorInRange(actionFactorDef(Id), s.loadCases.factors.*Item)) return std::nullopt;
        return message;
    };
    return fieldDef;
}

// Built on the first call and kept for the rest of the run. The successors form a ring: G_sup,
// G_inf, Q, xi and back to G_sup. The names must equal the object names given in the constructor,
// so rename both together.
const std::vector<NumericFieldSpec>& actionFieldTable() {
    static const std::vector<NumericFieldSpec> t = [] {
        // The rules of the table of inputs, which the second setup file is read by.
        std::vector<NumericFieldSpec> v;
        v.push_back(
            actionRow<ActionFactorId::gammaGsup, &ActionFactors::gammaGsup>("Txt_gamma_G_sup", "Txt_gamma_G_inf"));
        v.push_back(actionRow<ActionFactorId::gammaGinf, &ActionFactors::gammaGinf>("Txt_gamma_G_inf", "Txt_gamma_Q"));
        v.push_back(actionRow<ActionFactorId::gammaQ, &ActionFactors::gammaQ>("Txt_gamma_Q", "Txt_xi"));
        v.push_back(actionRow<ActionFactorId::xi, &ActionFactors::xi>("Txt_xi", "Txt_gamma_G_sup"));
        return v;
    }();
    return t;
}

// gamma_d (K_FI) and gamma_3 of the code set: the rule of a set file, 0.5 to 1.5.
NumericFieldSpec codeFactorRow(const char* name, float DesignInputs::*item, FieldMessage message, const char* next) {
    // Here the member pointer is an ordinary argument, so the check captures it along with the
    // message. Setting item takes the place of the locate function used for the action factors.
    NumericFieldSpec fieldDef = factorField(name, message, next);
    fieldDef.item = item;
    fieldDef.check = [message, item](const DesignState& s) -> std::optional<FieldMessage> {
        if (codeFactorOk(s.*item)) return std::nullopt;
        return message;
    };
    return fieldDef;
}

// The two fields name each other as successor, a ring of two. The texts are fetched once for both
// languages, English with false and Norwegian with true.
const std::vector<NumericFieldSpec>& codeFactorFieldTable() {
    static const std::vector<NumericFieldSpec> t = {
        codeFactorRow("Txt_gamma_d", &DesignInputs::gamma_d,
                      FieldMessage{textFor("frmSetup.gamma_d_range", false), textFor("frmSetup.gamma_d_range", true),
                                   MessageIcon::Warning},
                      "Txt_gamma_3"),
        codeFactorRow("Txt_gamma_3", &DesignInputs::gamma_3,
                      FieldMessage{textFor("frmSetup.gamma_3_range", false), textFor("frmSetup.gamma_3_range", true),
                                   MessageIcon::Warning},
                      "Txt_gamma_d"),
    };
    return t;
}

// Exact comparison of floats is enough, since the question is whether a value was changed after it
// was copied, not whether two results are close. A member added to ActionFactors must be added
// here too, or Cmd_ok_Click would not notice a change in it.
bool sameFactors(const ActionFactors& a, const ActionFactors& b) {
    return a.gammaGsup == b.gammaGsup && a.gammaGinf == b.gammaGinf && a.gammaQ == b.gammaQ && a.xi == b.xi &&
           a.rule == b.rule;
}

}  // namespace

// The widgets are made first, then the field tables are attached, since those refer to fields by
// object name. Last the state is loaded into the fields. Each widget has the dialog or one of its
// group boxes as parent, and Qt deletes it with that parent.
FrmSetup::FrmSetup(const DialogContext& context, QString setupFilePath, std::function<void()> writeMainCaptions,
                   QWidget* parent)
    : QDialog(parent),
      context_(context),
      setupFilePath_(std::move(setupFilePath)),
      writeMainCaptions_(std::move(writeMainCaptions)) {
    setObjectName(QStringLiteral("frmSetup"));
    setFont(formFont());
    // The title and the captions in the language: WritefrmLanguage, from the table of texts.
    setFixedSize(540, 368);

    fraSetAnnex_ = new QGroupBox(this);
    fraSetAnnex_->setObjectName(QStringLiteral("Fra_set_annex"));
    fraSetAnnex_->setGeometry(8, 6, 324, 206);

    fraLanguage_ = new QGroupBox(fraSetAnnex_);
    fraLanguage_->setObjectName(QStringLiteral("Fra_language"));
    fraLanguage_->setGeometry(10, 24, 112, 74);
    cmdEng_ = flagButton(fraLanguage_, "Cmd_eng", ":/images/flag_eng.svg", 8);
    cmdNor_ = flagButton(fraLanguage_, "Cmd_nor", ":/images/flag_nor.svg", 58);
    connect(cmdEng_, &QPushButton::clicked, this, &FrmSetup::Cmd_eng_Click);
    connect(cmdNor_, &QPushButton::clicked, this, &FrmSetup::Cmd_nor_Click);

    fraPartFac_ = new QGroupBox(fraSetAnnex_);
    fraPartFac_->setObjectName(QStringLiteral("Fra_part_fac"));
    fraPartFac_->setGeometry(130, 24, 184, 172);
    // The captions of these four rows stand only until WritefrmLanguage, called at the end of the
    // constructor, replaces them from the table of texts.
    lblTimb_ = label(fraPartFac_, "Lbl_gamma_timb", "timber =", 0);
    txtTimb_ = field(fraPartFac_, "Txt_gamma_timb", 0);
    lblLam_ = label(fraPartFac_, "Lbl_gamma_lam", "lam =", 1);
    txtLam_ = field(fraPartFac_, "Txt_gamma_lam", 1);
    lblKerto_ = label(fraPartFac_, "Lbl_gamma_kerto", "Kerto =", 2);
    txtKerto_ = field(fraPartFac_, "Txt_gamma_kerto", 2);
    lblKbjelke_ = label(fraPartFac_, "Lbl_gamma_k_bjelke", "K-bjelke =", 3);
    txtKbjelke_ = field(fraPartFac_, "Txt_gamma_k_bjelke", 3);

    // The partial factors on actions and the expression of the combinations (EN 1990).
    fraActions_ = new QGroupBox(this);
    fraActions_->setObjectName(QStringLiteral("Fra_actions"));
    fraActions_->setGeometry(340, 6, 192, 206);
    // These captions serve both languages, and WritefrmLanguage leaves them alone. The escapes are
    // the UTF-8 bytes of the Greek letters; a G after an escape is no hexadecimal digit, so the
    // escape ends where it should.
    lblGsup_ = label(fraActions_, "Lbl_gamma_G_sup", "\xCE\xB3G,sup =", 0);
    txtGsup_ = field(fraActions_, "Txt_gamma_G_sup", 0);
    lblGinf_ = label(fraActions_, "Lbl_gamma_G_inf", "\xCE\xB3G,inf =", 1);
    txtGinf_ = field(fraActions_, "Txt_gamma_G_inf", 1);
    lblQ_ = label(fraActions_, "Lbl_gamma_Q", "\xCE\xB3Q =", 2);
    txtQ_ = field(fraActions_, "Txt_gamma_Q", 2);
    lblXi_ = label(fraActions_, "Lbl_xi", "\xCE\xBE =", 3);
    txtXi_ = field(fraActions_, "Txt_xi", 3);
    // The buttons stand on the fifth row, at 26 + 4 * 34 = 162. Sharing fraActions_ as parent
    // makes them exclusive, so checking one clears the other.
    opt610_ = new QRadioButton(QStringLiteral("6.10"), fraActions_);
    opt610_->setObjectName(QStringLiteral("Opt_eq_6_10"));
    opt610_->setGeometry(12, 26 + 4 * 34, 70, 22);
    opt610ab_ = new QRadioButton(QStringLiteral("6.10a/b"), fraActions_);
    opt610ab_->setObjectName(QStringLiteral("Opt_eq_6_10ab"));
    opt610ab_->setGeometry(90, 26 + 4 * 34, 90, 22);
    // The first test ignores the toggles that WritefrmInput causes while it loads the state. The
    // second spares a recalculation when the rule is already in force.
    auto chooseRule = [this](CombinationRule rule) {
        DesignState& s = context_.state;
        if (s.loadingFlag != kFalse || s.loadCases.factors.rule == rule) return;
        s.loadCases.factors.rule = rule;
        recalculateAndMark();
    };
    // One click makes both buttons emit toggled, one with false and one with true. Acting on true
    // alone gives a single recalculation per change.
    connect(opt610_, &QRadioButton::toggled, this, [chooseRule](bool on) {
        if (on) chooseRule(CombinationRule::Eq610);
    });
    connect(opt610ab_, &QRadioButton::toggled, this, [chooseRule](bool on) {
        if (on) chooseRule(CombinationRule::Eq610ab);
    });

    // The code set: chosen by name, saved from the values in force, opened, deleted.
    fraCodeSet_ = new QGroupBox(this);
    fraCodeSet_->setObjectName(QStringLiteral("Fra_code_set"));
    fraCodeSet_->setGeometry(8, 218, 524, 100);
    cboCodeSet_ = new QComboBox(fraCodeSet_);
    cboCodeSet_->setObjectName(QStringLiteral("Cbo_code_set"));
    cboCodeSet_->setGeometry(10, 28, 210, 24);
    // activated is emitted when the user picks a row, not when the code sets the current index, so
    // refilling the list in showCodeSets does not choose a set.
    connect(cboCodeSet_, qOverload<int>(&QComboBox::activated), this, &FrmSetup::Cbo_code_set_Click);
    auto codeButton = [this](const char* name, int left, int width) {
        auto* b = new QPushButton(fraCodeSet_);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(left, 26, width, 28);
        b->setAutoDefault(false);
        return b;
    };
    cmdCodeSetSave_ = codeButton("Cmd_code_set_save", 228, 104);
    cmdCodeSetOpen_ = codeButton("Cmd_code_set_open", 336, 104);
    cmdCodeSetDelete_ = codeButton("Cmd_code_set_delete", 444, 70);
    auto codeLabel = [this](const char* name, int left, int width) {
        auto* l = new QLabel(fraCodeSet_);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(left, 64, width, 22);
        return l;
    };
    lblGammaD_ = codeLabel("Lbl_gamma_d", 12, 78);
    txtGammaD_ = new QLineEdit(fraCodeSet_);
    txtGammaD_->setObjectName(QStringLiteral("Txt_gamma_d"));
    txtGammaD_->setGeometry(92, 64, 56, 22);
    lblGamma3_ = codeLabel("Lbl_gamma_3", 160, 40);
    txtGamma3_ = new QLineEdit(fraCodeSet_);
    txtGamma3_->setObjectName(QStringLiteral("Txt_gamma_3"));
    txtGamma3_->setGeometry(200, 64, 56, 22);
    lblCodeSetNote_ = codeLabel("Lbl_code_set_note", 270, 244);
    connect(cmdCodeSetSave_, &QPushButton::clicked, this, [this] { Cmd_code_set_save_Click(); });
    connect(cmdCodeSetOpen_, &QPushButton::clicked, this, [this] { Cmd_code_set_open_Click(); });
    connect(cmdCodeSetDelete_, &QPushButton::clicked, this, [this] { Cmd_code_set_delete_Click(); });

    cmdSave_ = new QPushButton(this);
    cmdSave_->setObjectName(QStringLiteral("Cmd_save"));
    cmdSave_->setGeometry(8, 328, 130, 30);
    cmdSave_->setAutoDefault(false);
    connect(cmdSave_, &QPushButton::clicked, this, [this] { Cmd_save_Click(); });
    cmdOk_ = new QPushButton(this);
    cmdOk_->setObjectName(QStringLiteral("Cmd_ok"));
    cmdOk_->setGeometry(442, 328, 90, 30);
    cmdOk_->setAutoDefault(false);
    connect(cmdOk_, &QPushButton::clicked, this, &FrmSetup::Cmd_ok_Click);

    // Each call links two widgets, and each begins where the one before ended. To put a new field
    // into the chain, split the pair it goes between, otherwise the chain breaks there.
    setTabOrder(txtTimb_, txtLam_);
    setTabOrder(txtLam_, txtKerto_);
    setTabOrder(txtKerto_, txtKbjelke_);
    setTabOrder(txtKbjelke_, txtGsup_);
    setTabOrder(txtGsup_, txtGinf_);
    setTabOrder(txtGinf_, txtQ_);
    setTabOrder(txtQ_, txtXi_);
    setTabOrder(txtXi_, opt610_);
    setTabOrder(opt610_, opt610ab_);
    setTabOrder(opt610ab_, cboCodeSet_);
    setTabOrder(cboCodeSet_, txtGammaD_);
    setTabOrder(txtGammaD_, txtGamma3_);

    // The cycle is given recalculateAndMark rather than the bare recalculation, so a typed factor
    // also brings the star in the code set list up to date.
    cycle_ = new FieldCycle(
        context_.state, [this] { recalculateAndMark(); }, this);
    cycle_->attachTable(this, setupDialogFieldTable());
    cycle_->attachTable(this, actionFieldTable());
    cycle_->attachTable(this, codeFactorFieldTable());
    // The factors before any edit. Cmd_ok_Click compares with this copy, and writeActionsFile
    // moves it forward after each successful write.
    actionsAtOpen_ = context_.state.loadCases.factors;

    // Load.
    context_.state.loadingFlag = kTrue;
    // The sets must be read before WritefrmInput, which ends by listing offered_. In the other
    // order the list would show just the chosen set.
    readCodeSets();
    WritefrmLanguage();
    WritefrmInput();
    context_.state.loadingFlag = kFalse;
}

FrmSetup::~FrmSetup() {
    // QDialog's destructor hides the dialog and the field with the focus loses it: the
    // field cycle would then recalculate and mark the set on members already destroyed.
    delete cycle_;
    cycle_ = nullptr;
    // The child widgets live on until the base class destructors run, when the members of this
    // class are gone. Cutting their connections to the dialog keeps a late signal from calling
    // into it.
    for (QObject* c : findChildren<QObject*>()) QObject::disconnect(c, nullptr, this, nullptr);
}

// Changes texts and tooltips but no values, so the language buttons can call it without raising
// loadingFlag. The table of texts takes a flag for Norwegian, hence !eng throughout.
void FrmSetup::WritefrmLanguage() {
    const bool eng = context_.state.language == "Eng";
    setWindowTitle(uiText("frmSetup.setup", !eng));
    fraLanguage_->setTitle(uiText("frmSetup.language", !eng));
    cmdSave_->setText(uiText("frmSetup.save_to_file", !eng));
    cmdOk_->setText(uiText("dialog.ok", !eng));
    fraSetAnnex_->setTitle(uiText("frmSetup.partial_factors_and_language", !eng));
    fraPartFac_->setTitle(uiText("frmSetup.partial_factors", !eng));
    lblTimb_->setText(uiText("frmSetup.timber", !eng));
    lblLam_->setText(uiText("frmSetup.laminated", !eng));
    lblKerto_->setText(uiText("frmSetup.kerto", !eng));
    lblKbjelke_->setText(uiText("frmSetup.k_bjelke", !eng));
    // Each language's button is named in its own language.
    cmdEng_->setToolTip(uiText("frmSetup.english", !eng));
    cmdNor_->setToolTip(uiText("frmSetup.norsk", !eng));
    fraActions_->setTitle(uiText("frmSetup.load_combinations_en_1990", !eng));
    const QString gammaTip = uiText("frmSetup.partial_factor_on_actions_en", !eng);
    for (QLineEdit* e : {txtGsup_, txtGinf_, txtQ_}) e->setToolTip(gammaTip);
    txtXi_->setToolTip(uiText("frmSetup.reduction_factor_of_the_permanent", !eng));
    opt610_->setToolTip(uiText("frmSetup.expression_6_10", !eng));
    opt610ab_->setToolTip(uiText("frmSetup.the_less_favourable_of_expressions", !eng));
    fraCodeSet_->setTitle(uiText("frmSetup.code_set_national_annex", !eng));
    cmdCodeSetSave_->setText(uiText("frmSetup.save_as_set", !eng));
    cmdCodeSetOpen_->setText(uiText("frmSetup.open_set_file", !eng));
    cmdCodeSetDelete_->setText(uiText("frmSetup.delete", !eng));
    // The literal is split because a hexadecimal escape takes in every hexadecimal digit that
    // follows it. Joined, the d here, and the 3 of the next label, would become part of the
    // escape.
    lblGammaD_->setText(
        QString::fromUtf8("\xCE\xB3"
                          "d, KFI ="));
    lblGamma3_->setText(
        QString::fromUtf8("\xCE\xB3"
                          "3 ="));
    txtGammaD_->setToolTip(uiText("frmSetup.a_factor_on_every_design", !eng));
    txtGamma3_->setToolTip(uiText("frmSetup.a_factor_on_gamma_m", !eng));
    cboCodeSet_->setToolTip(uiText("frmSetup.the_set_whose_values_are", !eng));
}

// Callers raise loadingFlag first, because checking a radio button emits toggled. The two decimals
// concern the shown text alone; the state keeps its full value. With a comma as separator 1.35 is
// shown as 1,35.
void FrmSetup::WritefrmInput() {
    const DesignState& s = context_.state;
    const char sep = platform().decimalSeparator();
    auto show = [sep](QLineEdit* e, float v) { e->setText(shownNumber(v, "0.00", sep)); };
    show(txtTimb_, s.gam_timb);
    show(txtLam_, s.gam_lam);
    show(txtKerto_, s.gam_kerto);
    show(txtKbjelke_, s.gam_kbjelke);
    const ActionFactors& f = s.loadCases.factors;
    show(txtGsup_, f.gammaGsup);
    show(txtGinf_, f.gammaGinf);
    show(txtQ_, f.gammaQ);
    show(txtXi_, f.xi);
    (f.rule == CombinationRule::Eq610ab ? opt610ab_ : opt610_)->setChecked(true);
    show(txtGammaD_, s.gamma_d);
    show(txtGamma3_, s.gamma_3);
    showCodeSets();
}

// absolutePath gives the folder without a closing slash, so one is added. A relative setup path is
// resolved against the current directory.
QString FrmSetup::actionsFilePath() const {
    return QFileInfo(setupFilePath_).absolutePath() + QLatin1Char('/') + QString::fromLatin1(kActionFactorsFileName);
}

// setupRec is set before the write and keeps the new factors even if the write fails. After a
// success actionsAtOpen_ follows, so pressing OK straight after saving does not write the same
// factors again.
bool FrmSetup::writeActionsFile(const char* failureKey) {
    DesignState& s = context_.state;
    s.setupRec.actions = s.loadCases.factors;  // what a new project starts with from now on
    QString reason;
    const QString path = actionsFilePath();
    if (WriteActionFactorsFile(s.loadCases.factors, path, platform().decimalSeparator(), &reason)) {
        actionsAtOpen_ = s.loadCases.factors;
        return true;
    }
    // The text from the table comes first, then the path and the reason. Both are filled in by one
    // arg call, so a percent sign in the path is not mistaken for the second placeholder.
    const QString text = say(failureKey) + QStringLiteral(":\n%1\n\n%2");
    platform().message(text.arg(path, reason), MessageIcon::Warning);
    return false;
}

// The closing slash matters to the startsWith tests that decide whether a set is the user's own: a
// file in /data/codes-old/ does not match /data/codes/.
QString FrmSetup::codeSetFolder() const { return QFileInfo(setupFilePath_).absolutePath() + QStringLiteral("/codes/"); }

// A set without a file has an empty path, which does not start with the code set folder, so such a
// set is not taken for one of the user's own.
QString pathOf(const CodeSetEntry& e) { return QString::fromStdString(e.path); }

QString FrmSetup::say(const char* key) const { return uiText(key, context_.state.language != "Eng"); }

// Reads the folder afresh and carries over the sets opened from elsewhere. Entries from the user's
// folder are not carried over, so a deleted file drops out of the list. If a carried set has the
// same name as a listed one, the listed one stays.
void FrmSetup::readCodeSets() {
    // The data folder is replaced by the folder of the setup file, so that sets are looked for
    // beside the same file that codeSetFolder starts from.
    Folders folders = startupFolders();
    folders.dataFolder = QFileInfo(setupFilePath_).absolutePath() + QLatin1Char('/');
    const CodeSetCatalogue c = ListCodeSets(folders);
    std::vector<CodeSetEntry> opened;
    for (const CodeSetEntry& e : offered_)
        if (!e.readOnly && !e.path.empty() && !pathOf(e).startsWith(codeSetFolder())) opened.push_back(e);
    offered_ = c.sets;
    for (CodeSetEntry& e : opened)
        if (!c.find(e.set.name)) offered_.push_back(std::move(e));
}

// Row i of the combo box is offered_[i], and the choose and delete handlers rely on this. Whoever
// changes offered_ must call this method before the user can pick a row again.
void FrmSetup::showCodeSets() {
    const DesignState& s = context_.state;
    const CodeSet& chosen = chosenCodeSet(s);
    // A set that is not on offer (a project's, whose file is elsewhere) is listed as it was chosen.
    bool listed = false;
    for (const CodeSetEntry& e : offered_) listed |= e.set.name == chosen.name;
    // The entry has no path, so it cannot be deleted and readCodeSets does not carry it over. It
    // is added again here for as long as it remains the chosen set.
    if (!listed) offered_.push_back(CodeSetEntry{std::string(), chosen, false});
    // While this is set Cbo_code_set_Click returns at once, so a half-filled list cannot put
    // another set in force.
    fillingCodeSets_ = true;
    cboCodeSet_->clear();
    const bool modified = codeSetModified(s);
    for (std::size_t i = 0; i < offered_.size(); ++i) {
        const CodeSet& set = offered_[i].set;
        const bool current = set.name == chosen.name;
        // The star belongs to the shown text alone. Names are taken from offered_ or from the
        // state, not read back from the combo box, so the star does not end up in a set's name.
        cboCodeSet_->addItem(QString::fromStdString(set.name) +
                             (current && modified ? QStringLiteral(" *") : QString()));
        cboCodeSet_->setItemData(static_cast<int>(i), QString::fromStdString(set.note), Qt::ToolTipRole);
        if (current) cboCodeSet_->setCurrentIndex(static_cast<int>(i));
    }
    fillingCodeSets_ = false;
    const QString note = QString::fromStdString(chosen.note);
    // A long note is cut with an ellipsis to fit the label; the tooltip gives it whole.
    lblCodeSetNote_->setText(lblCodeSetNote_->fontMetrics().elidedText(note, Qt::ElideRight, lblCodeSetNote_->width()));
    lblCodeSetNote_->setToolTip(note);
    const int i = cboCodeSet_->currentIndex();
    // The same conditions as in Cmd_code_set_delete_Click. The index is tested first, since an
    // empty selection gives -1 and must not be used on offered_.
    cmdCodeSetDelete_->setEnabled(i >= 0 && !offered_[static_cast<std::size_t>(i)].readOnly &&
                                  pathOf(offered_[static_cast<std::size_t>(i)]).startsWith(codeSetFolder()));
}

// The common end of every change of values: a typed factor, the expression, or a set chosen, saved
// or opened. A single changed factor can add or remove the star, which is why the list is filled
// again each time.
void FrmSetup::recalculateAndMark() {
    context_.Recalculate();
    showCodeSets();
}

// Choosing a set overwrites the values in force, including edits that were not saved as a set. The
// fields are refilled under loadingFlag and one recalculation follows for all the values together.
void FrmSetup::Cbo_code_set_Click(int index) {
    if (fillingCodeSets_ || index < 0 || index >= static_cast<int>(offered_.size())) return;
    // A copy, which stays valid even if offered_ grows; showCodeSets can add an entry when it is
    // called through WritefrmInput.
    const CodeSet set = offered_[static_cast<std::size_t>(index)].set;
    applyCodeSet(context_.state, set);
    context_.state.loadingFlag = kTrue;
    WritefrmInput();
    context_.state.loadingFlag = kFalse;
    recalculateAndMark();
}

// Asks for the name and the note, settles the file, writes it, and only then makes the set the
// chosen one. A cancelled question or a failure returns before the state is touched.
bool FrmSetup::Cmd_code_set_save_Click() {
    DesignState& s = context_.state;
    CodeSet set = codeSetInForce(s);
    // When the shipped set is chosen the questions start empty, since its name would be refused
    // below. For another set its own name and note are offered, which makes saving it again quick.
    const bool fromShipped = set.name == kRecommendedCodeSetName;
    const std::optional<QString> name = platform().askText(say("frmSetup.name_of_the_code_set"),
                                                           fromShipped ? QString() : QString::fromStdString(set.name));
    if (!name) return false;
    const std::string n = name->trimmed().toStdString();
    // The name is tested after trimming. The shipped set's name is refused with a text of its own,
    // so that two different sets cannot go by that name.
    if (const std::string fault = codeSetNameFault(n); !fault.empty() || n == kRecommendedCodeSetName) {
        platform().message(n == kRecommendedCodeSetName ? say("frmSetup.the_name_en_recommended_values")
                                                        : say("frmSetup.the_name_of_a_code"),
                           MessageIcon::Warning);
        return false;
    }
    const std::optional<QString> note = platform().askText(say("frmSetup.note_the_annex_and_edition"),
                                                           fromShipped ? QString() : QString::fromStdString(set.note));
    if (!note) return false;
    const std::string t = note->trimmed().toStdString();
    if (!codeSetNoteFault(t).empty()) {
        platform().message(say("frmSetup.the_note_has_at_most"), MessageIcon::Warning);
        return false;
    }
    set.name = n;
    set.note = t;
    // A set of this name already in the folder is replaced once the user agrees.
    QString path;
    // Only a file in the user's own folder is replaced. If a set opened from elsewhere has this
    // name, its file is left alone and a new one is made in the folder.
    for (const CodeSetEntry& e : offered_)
        if (e.set.name == n && pathOf(e).startsWith(codeSetFolder())) path = pathOf(e);
    if (!path.isEmpty() &&
        !platform().question(say("frmSetup.replace_the_code_set_1").arg(*name), MessageIcon::Exclamation))
        return false;
    if (path.isEmpty()) {
        const QString base = CodeSetFileNameFor(n);
        path = codeSetFolder() + base;
        // Another set's file may already have the name derived from this one. chopped(8) takes off
        // the eight characters of .stvcode, so when annex.stvcode exists annex-2.stvcode is tried,
        // then annex-3.stvcode.
        for (int k = 2; QFileInfo::exists(path); ++k)
            path = codeSetFolder() + base.chopped(8) + QStringLiteral("-%1.stvcode").arg(k);
    }
    QString reason;
    // mkpath also succeeds when the folder is already there. If it fails nothing is written and
    // the reason stays empty, so the message names the folder instead.
    if (!QDir().mkpath(codeSetFolder()) || !WriteCodeSetFile(set, path, &reason)) {
        platform().message(
            say("frmSetup.the_code_set_could_not").arg(path, reason.isEmpty() ? codeSetFolder() : reason),
            MessageIcon::Warning);
        return false;
    }
    // The folder is read before the list is filled, so the new set is found with its path;
    // otherwise showCodeSets would add an entry without one. The number fields need no refill, as
    // the set was made from the values in force.
    applyCodeSet(s, set);
    readCodeSets();
    recalculateAndMark();
    return true;
}

// The file stays where it is and is not copied into the user's folder; offered_ just keeps its
// path. It is read into a local set first, so an unreadable file leaves the state as it was.
bool FrmSetup::Cmd_code_set_open_Click() {
    FileDialogRequest request;
    request.title = say("frmSetup.open_code_set");
    request.filter = say("frmSetup.code_sets_stvcode_all_files");
    request.defaultExtension = QStringLiteral("stvcode");
    request.mustExist = true;
    const std::optional<QString> path = platform().openFile(request);
    if (!path) return false;
    CodeSet set;
    CodeSetFault fault;
    if (!ReadCodeSetFile(*path, set, &fault)) {
        platform().message(
            say("frmSetup.the_code_set_1_cannot").arg(*path, QString::fromStdString(CodeSetFaultText(fault))),
            MessageIcon::Warning);
        return false;
    }
    // showCodeSets finds the chosen set by its name, so a name that already belongs to a set from
    // another file is refused.
    for (const CodeSetEntry& e : offered_) {
        if (e.set.name == set.name && pathOf(e) != *path) {
            platform().message(say("frmSetup.a_code_set_named_1").arg(QString::fromStdString(set.name)),
                               MessageIcon::Warning);
            return false;
        }
    }
    // The entry is added before WritefrmInput, so that showCodeSets finds the chosen set on offer
    // and does not add one without a path.
    offered_.push_back(CodeSetEntry{path->toStdString(), set, false});
    applyCodeSet(context_.state, set);
    context_.state.loadingFlag = kTrue;
    WritefrmInput();
    context_.state.loadingFlag = kFalse;
    recalculateAndMark();
    return true;
}

// Deletes the file of the selected row but leaves the values in force. If that set is still the
// chosen one, readCodeSets drops it and showCodeSets lists it again without a path, so its delete
// button is then disabled.
bool FrmSetup::Cmd_code_set_delete_Click() {
    const int i = cboCodeSet_->currentIndex();
    if (i < 0 || i >= static_cast<int>(offered_.size())) return false;
    const CodeSetEntry e = offered_[static_cast<std::size_t>(i)];
    // Tested again although the button is disabled in these cases, because the method is public
    // and can be called without the button.
    if (e.readOnly || !pathOf(e).startsWith(codeSetFolder())) {
        platform().message(say("frmSetup.only_a_code_set_of").arg(codeSetFolder()), MessageIcon::Warning);
        return false;
    }
    const QString name = QString::fromStdString(e.set.name);
    if (!platform().question(say("frmSetup.delete_the_code_set_1").arg(name, pathOf(e)), MessageIcon::Exclamation))
        return false;
    if (!QFile::remove(pathOf(e))) {
        platform().message(say("frmSetup.the_code_set_could_not_2").arg(pathOf(e)), MessageIcon::Warning);
        return false;
    }
    readCodeSets();
    showCodeSets();
    return true;
}

// The captions function may be empty, and calling an empty std::function throws, hence the test.
// No recalculation is made, since only the language changes.
void FrmSetup::Cmd_eng_Click() {
    context_.state.language = "Eng";
    WritefrmLanguage();
    if (writeMainCaptions_) writeMainCaptions_();
}

// The exact spelling matters: the captions here compare the language with "Eng", while the sizing
// dialog compares it with "Nor".
void FrmSetup::Cmd_nor_Click() {
    context_.state.language = "Nor";
    WritefrmLanguage();
    if (writeMainCaptions_) writeMainCaptions_();
}

// The first setup file is not written here; that is left to Cmd_save_Click. The dialog closes when
// the action factors are unchanged or their file was written.
void FrmSetup::Cmd_ok_Click() {
    CollectSetup(context_.state);
    RememberCodeSetName(chosenCodeSet(context_.state).name);
    context_.Recalculate();
    // Factors on actions changed here are kept in the second setup file; a file that
    // cannot be written is said and the dialog stays open.
    if (!sameFactors(context_.state.loadCases.factors, actionsAtOpen_) &&
        !writeActionsFile("frmSetup.the_setup_file_of_the"))
        return;
    accept();
}

// True when both files were written. If the first fails the second is not tried. The action
// factors are written here without asking whether they changed, and the dialog stays open in
// either case.
bool FrmSetup::Cmd_save_Click() {
    CollectSetup(context_.state);
    RememberCodeSetName(chosenCodeSet(context_.state).name);
    QString reason;
    if (!WriteSetupFile(context_.state, setupFilePath_, platform().decimalSeparator(), &reason)) {
        const bool eng = context_.state.language == "Eng";
        const QString text = uiText("frmSetup.the_setup_file_could_not", !eng);
        platform().message(text.arg(setupFilePath_, reason), MessageIcon::Warning);
        return false;
    }
    return writeActionsFile("frmSetup.the_setup_file_of_the");
}

}  // namespace stavrex
