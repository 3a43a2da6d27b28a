#include "ui/frm_setup.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>

#include "calc/inputs.h"
#include "files/action_factors_file.h"
#include "files/setup_file.h"
#include "platform/platform.h"
#include "ui/field_cycle.h"
#include "ui/shown_number.h"

namespace stavrex {

namespace {

QLabel* label(QWidget* parent, const char* name, const char* caption, int row) {
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(12, 26 + row * 34, 84, 22);
    return l;
}

QLineEdit* field(QWidget* parent, const char* name, int row) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(100, 26 + row * 34, 70, 22);
    return e;
}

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
    return &(s.loadCases.factors.*Item);
}

template <ActionFactorId Id, float ActionFactors::*Item>
NumericFieldSpec actionRow(const char* name, const char* next) {
    const ActionFactorDef& rule = actionFactorDef(Id);
    const FieldMessage message{std::string(rule.fieldMessage.english), std::string(rule.fieldMessage.norwegian),
                               MessageIcon::Warning};
    NumericFieldSpec fieldDef;
    fieldDef.objectName = name;
    fieldDef.locate = &actionItem<Item>;
    fieldDef.format = "0.00";
    fieldDef.check = [message](const DesignState& s) -> std::optional<FieldMessage> {
        if (actionFactorInRange(actionFactorDef(Id), s.loadCases.factors.*Item)) return std::nullopt;
        return message;
    };
    fieldDef.emptyMessage = message;
    fieldDef.successor = next;
    fieldDef.order = FieldOrder::FormatFirst;
    fieldDef.focusBackOnReadFailure = false;
    return fieldDef;
}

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

bool sameFactors(const ActionFactors& a, const ActionFactors& b) {
    return a.gammaGsup == b.gammaGsup && a.gammaGinf == b.gammaGinf && a.gammaQ == b.gammaQ && a.xi == b.xi &&
           a.rule == b.rule;
}

}  // namespace

FrmSetup::FrmSetup(const DialogContext& context, QString setupFilePath, std::function<void()> writeMainCaptions,
                   QWidget* parent)
    : QDialog(parent),
      context_(context),
      setupFilePath_(std::move(setupFilePath)),
      writeMainCaptions_(std::move(writeMainCaptions)) {
    setObjectName(QStringLiteral("frmSetup"));
    setFont(formFont());
    setWindowTitle(QStringLiteral("Setup"));
    setFixedSize(540, 262);

    fraSetAnnex_ = new QGroupBox(QStringLiteral("Material Factors and language"), this);
    fraSetAnnex_->setObjectName(QStringLiteral("Fra_set_annex"));
    fraSetAnnex_->setGeometry(8, 6, 324, 206);

    fraLanguage_ = new QGroupBox(QStringLiteral("Language"), fraSetAnnex_);
    fraLanguage_->setObjectName(QStringLiteral("Fra_language"));
    fraLanguage_->setGeometry(10, 24, 112, 74);
    cmdEng_ = flagButton(fraLanguage_, "Cmd_eng", ":/images/flag_eng.svg", 8);
    cmdNor_ = flagButton(fraLanguage_, "Cmd_nor", ":/images/flag_nor.svg", 58);
    cmdEng_->setToolTip(QStringLiteral("English"));
    cmdNor_->setToolTip(QStringLiteral("Norsk"));
    connect(cmdEng_, &QPushButton::clicked, this, &FrmSetup::Cmd_eng_Click);
    connect(cmdNor_, &QPushButton::clicked, this, &FrmSetup::Cmd_nor_Click);

    fraPartFac_ = new QGroupBox(QStringLiteral("Partialfactors"), fraSetAnnex_);
    fraPartFac_->setObjectName(QStringLiteral("Fra_part_fac"));
    fraPartFac_->setGeometry(130, 24, 184, 172);
    lblTimb_ = label(fraPartFac_, "Lbl_gamma_timb", "timber =", 0);
    txtTimb_ = field(fraPartFac_, "Txt_gamma_timb", 0);
    lblLam_ = label(fraPartFac_, "Lbl_gamma_lam", "lam =", 1);
    txtLam_ = field(fraPartFac_, "Txt_gamma_lam", 1);
    lblKerto_ = label(fraPartFac_, "Lbl_gamma_kerto", "Kerto =", 2);
    txtKerto_ = field(fraPartFac_, "Txt_gamma_kerto", 2);
    lblKbjelke_ = label(fraPartFac_, "Lbl_gamma_k_bjelke", "K-bjelke =", 3);
    txtKbjelke_ = field(fraPartFac_, "Txt_gamma_k_bjelke", 3);

    // The partial factors on actions and the expression of the combinations (EN 1990).
    fraActions_ = new QGroupBox(QStringLiteral("Load combinations (EN 1990)"), this);
    fraActions_->setObjectName(QStringLiteral("Fra_actions"));
    fraActions_->setGeometry(340, 6, 192, 206);
    lblGsup_ = label(fraActions_, "Lbl_gamma_G_sup", "\xCE\xB3G,sup =", 0);
    txtGsup_ = field(fraActions_, "Txt_gamma_G_sup", 0);
    lblGinf_ = label(fraActions_, "Lbl_gamma_G_inf", "\xCE\xB3G,inf =", 1);
    txtGinf_ = field(fraActions_, "Txt_gamma_G_inf", 1);
    lblQ_ = label(fraActions_, "Lbl_gamma_Q", "\xCE\xB3Q =", 2);
    txtQ_ = field(fraActions_, "Txt_gamma_Q", 2);
    lblXi_ = label(fraActions_, "Lbl_xi", "\xCE\xBE =", 3);
    txtXi_ = field(fraActions_, "Txt_xi", 3);
    opt610_ = new QRadioButton(QStringLiteral("6.10"), fraActions_);
    opt610_->setObjectName(QStringLiteral("Opt_eq_6_10"));
    opt610_->setGeometry(12, 26 + 4 * 34, 70, 22);
    opt610ab_ = new QRadioButton(QStringLiteral("6.10a/b"), fraActions_);
    opt610ab_->setObjectName(QStringLiteral("Opt_eq_6_10ab"));
    opt610ab_->setGeometry(90, 26 + 4 * 34, 90, 22);
    auto chooseRule = [this](CombinationRule rule) {
        DesignState& s = context_.state;
        if (s.loadingFlag != kFalse || s.loadCases.factors.rule == rule) return;
        s.loadCases.factors.rule = rule;
        context_.Recalculate();
    };
    connect(opt610_, &QRadioButton::toggled, this, [chooseRule](bool on) {
        if (on) chooseRule(CombinationRule::Eq610);
    });
    connect(opt610ab_, &QRadioButton::toggled, this, [chooseRule](bool on) {
        if (on) chooseRule(CombinationRule::Eq610ab);
    });

    cmdSave_ = new QPushButton(QStringLiteral("Save to file"), this);
    cmdSave_->setObjectName(QStringLiteral("Cmd_save"));
    cmdSave_->setGeometry(8, 222, 130, 30);
    cmdSave_->setAutoDefault(false);
    connect(cmdSave_, &QPushButton::clicked, this, [this] { Cmd_save_Click(); });
    cmdOk_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOk_->setObjectName(QStringLiteral("Cmd_ok"));
    cmdOk_->setGeometry(442, 222, 90, 30);
    cmdOk_->setAutoDefault(false);
    connect(cmdOk_, &QPushButton::clicked, this, &FrmSetup::Cmd_ok_Click);

    setTabOrder(txtTimb_, txtLam_);
    setTabOrder(txtLam_, txtKerto_);
    setTabOrder(txtKerto_, txtKbjelke_);
    setTabOrder(txtKbjelke_, txtGsup_);
    setTabOrder(txtGsup_, txtGinf_);
    setTabOrder(txtGinf_, txtQ_);
    setTabOrder(txtQ_, txtXi_);
    setTabOrder(txtXi_, opt610_);
    setTabOrder(opt610_, opt610ab_);

    cycle_ = new FieldCycle(context_.state, context_.recalculate, this);
    cycle_->attachTable(this, setupDialogFieldTable());
    cycle_->attachTable(this, actionFieldTable());
    actionsAtOpen_ = context_.state.loadCases.factors;

    // Load.
    context_.state.loadingFlag = kTrue;
    WritefrmLanguage();
    WritefrmInput();
    context_.state.loadingFlag = kFalse;
}

void FrmSetup::WritefrmLanguage() {
    const bool eng = context_.state.language == "Eng";
    setWindowTitle(eng ? QStringLiteral("Setup") : QStringLiteral("Oppsett"));
    fraLanguage_->setTitle(eng ? QStringLiteral("Language") : QString::fromUtf8("Språk"));
    cmdSave_->setText(eng ? QStringLiteral("Save to file") : QString::fromUtf8("Lagre på fil"));
    fraSetAnnex_->setTitle(eng ? QStringLiteral("Partial factors and language")
                               : QString::fromUtf8("Partialfaktorer og språk"));
    fraPartFac_->setTitle(eng ? QStringLiteral("Partial factors") : QStringLiteral("Partialfaktorer"));
    lblTimb_->setText(eng ? QStringLiteral("Timber") : QStringLiteral("Trelast"));
    lblLam_->setText(eng ? QStringLiteral("Laminated") : QStringLiteral("Laminert"));
    lblKerto_->setText(QStringLiteral("Kerto"));
    lblKbjelke_->setText(QStringLiteral("K-bjelke"));
    fraActions_->setTitle(eng ? QStringLiteral("Load combinations (EN 1990)")
                              : QStringLiteral("Lastkombinasjoner (EN 1990)"));
    const QString gammaTip = eng ? QStringLiteral("Partial factor on actions, EN 1990 Table A1.2(B)")
                                 : QStringLiteral("Partialfaktor for laster, EN 1990 tabell A1.2(B)");
    for (QLineEdit* e : {txtGsup_, txtGinf_, txtQ_}) e->setToolTip(gammaTip);
    txtXi_->setToolTip(eng ? QStringLiteral("Reduction factor of the permanent actions in expression 6.10b")
                           : QString::fromUtf8("Reduksjonsfaktor for permanente laster i uttrykk 6.10b"));
    opt610_->setToolTip(eng ? QStringLiteral("Expression 6.10") : QStringLiteral("Uttrykk 6.10"));
    opt610ab_->setToolTip(eng ? QStringLiteral("The less favourable of expressions 6.10a and 6.10b")
                              : QStringLiteral("Den ugunstigste av uttrykkene 6.10a og 6.10b"));
}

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
}

QString FrmSetup::actionsFilePath() const {
    return QFileInfo(setupFilePath_).absolutePath() + QLatin1Char('/') + QString::fromLatin1(kActionFactorsFileName);
}

bool FrmSetup::writeActionsFile(const char* failureEng, const char* failureNor) {
    DesignState& s = context_.state;
    s.setupRec.actions = s.loadCases.factors;  // what a new project starts with from now on
    QString reason;
    const QString path = actionsFilePath();
    if (WriteActionFactorsFile(s.loadCases.factors, path, platform().decimalSeparator(), &reason)) {
        actionsAtOpen_ = s.loadCases.factors;
        return true;
    }
    const bool eng = s.language == "Eng";
    const QString text = QString::fromUtf8(eng ? failureEng : failureNor) + QStringLiteral(":\n%1\n\n%2");
    platform().message(text.arg(path, reason), MessageIcon::Warning);
    return false;
}

void FrmSetup::Cmd_eng_Click() {
    context_.state.language = "Eng";
    WritefrmLanguage();
    if (writeMainCaptions_) writeMainCaptions_();
}

void FrmSetup::Cmd_nor_Click() {
    context_.state.language = "Nor";
    WritefrmLanguage();
    if (writeMainCaptions_) writeMainCaptions_();
}

void FrmSetup::Cmd_ok_Click() {
    CollectSetup(context_.state);
    context_.Recalculate();
    // Factors on actions changed here are kept in the second setup file; a file that
    // cannot be written is said and the dialog stays open.
    if (!sameFactors(context_.state.loadCases.factors, actionsAtOpen_) &&
        !writeActionsFile("The setup file of the load factors could not be saved",
                          "Oppsettfilen for lastfaktorer kunne ikke lagres"))
        return;
    accept();
}

bool FrmSetup::Cmd_save_Click() {
    CollectSetup(context_.state);
    QString reason;
    if (!WriteSetupFile(context_.state, setupFilePath_, platform().decimalSeparator(), &reason)) {
        const bool eng = context_.state.language == "Eng";
        const QString text = eng ? QStringLiteral("The setup file could not be saved:\n%1\n\n%2")
                                 : QString::fromUtf8("Oppsettfilen kunne ikke lagres:\n%1\n\n%2");
        platform().message(text.arg(setupFilePath_, reason), MessageIcon::Warning);
        return false;
    }
    return writeActionsFile("The setup file of the load factors could not be saved",
                            "Oppsettfilen for lastfaktorer kunne ikke lagres");
}

}  // namespace stavrex
