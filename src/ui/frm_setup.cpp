#include "ui/frm_setup.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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
    setFixedSize(340, 262);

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

    cmdSave_ = new QPushButton(QStringLiteral("Save to file"), this);
    cmdSave_->setObjectName(QStringLiteral("Cmd_save"));
    cmdSave_->setGeometry(8, 222, 130, 30);
    cmdSave_->setAutoDefault(false);
    connect(cmdSave_, &QPushButton::clicked, this, [this] { Cmd_save_Click(); });
    cmdOk_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOk_->setObjectName(QStringLiteral("Cmd_ok"));
    cmdOk_->setGeometry(242, 222, 90, 30);
    cmdOk_->setAutoDefault(false);
    connect(cmdOk_, &QPushButton::clicked, this, &FrmSetup::Cmd_ok_Click);

    setTabOrder(txtTimb_, txtLam_);
    setTabOrder(txtLam_, txtKerto_);
    setTabOrder(txtKerto_, txtKbjelke_);

    cycle_ = new FieldCycle(context_.state, context_.recalculate, this);
    cycle_->attachTable(this, setupDialogFieldTable());

    // Load.
    context_.state.loadingFlag = kTrue;
    WritefrmLanguage();
    WritefrmInput();
    context_.state.loadingFlag = kFalse;
}

void FrmSetup::WritefrmLanguage() {
    const bool eng = context_.state.language == "Eng";
    setWindowTitle(QStringLiteral("Setup"));
    fraLanguage_->setTitle(eng ? QStringLiteral("Language") : QString::fromUtf8("Språk"));
    cmdSave_->setText(eng ? QStringLiteral("Save to file") : QString::fromUtf8("Lagre på fil"));
    fraSetAnnex_->setTitle(eng ? QStringLiteral("Partial factors and language") : QString::fromUtf8("Partialfaktorer og språk"));
    fraPartFac_->setTitle(eng ? QStringLiteral("Partial factors") : QStringLiteral("Partialfaktorer"));
    lblTimb_->setText(eng ? QStringLiteral("Timber") : QStringLiteral("Trelast"));
    lblLam_->setText(eng ? QStringLiteral("Laminated") : QStringLiteral("Laminert"));
    lblKerto_->setText(QStringLiteral("Kerto"));
    lblKbjelke_->setText(QStringLiteral("K-bjelke"));
}

void FrmSetup::WritefrmInput() {
    const DesignState& s = context_.state;
    const char sep = platform().decimalSeparator();
    auto show = [sep](QLineEdit* e, float v) { e->setText(shownNumber(v, "0.00", sep)); };
    show(txtTimb_, s.gam_timb);
    show(txtLam_, s.gam_lam);
    show(txtKerto_, s.gam_kerto);
    show(txtKbjelke_, s.gam_kbjelke);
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
    accept();
}

bool FrmSetup::Cmd_save_Click() {
    CollectSetup(context_.state);
    QString reason;
    if (WriteSetupFile(context_.state, setupFilePath_, platform().decimalSeparator(), &reason)) return true;
    const bool eng = context_.state.language == "Eng";
    const QString text = eng ? QStringLiteral("The setup file could not be saved:\n%1\n\n%2")
                             : QString::fromUtf8("Oppsettfilen kunne ikke lagres:\n%1\n\n%2");
    platform().message(text.arg(setupFilePath_, reason), MessageIcon::Warning);
    return false;
}

}  // namespace stavrex
