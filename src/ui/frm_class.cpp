#include "ui/frm_class.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "drawing/help_windows.h"
#include "platform/platform.h"
#include "ui/captions.h"
#include "ui/field_cycle.h"
#include "ui/rendered_images.h"
#include "ui/shown_number.h"

namespace stavrex {

namespace {

QPushButton* helpButton(QWidget* parent, const char* name) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(helpIcon());
    b->setIconSize(kClassesHelpIconSize);
    b->setFixedSize(34, 22);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

FrmClass::FrmClass(const DialogContext& context, QWidget* parent) : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("frmClass"));
    setFont(formFont());
    // The title and the captions are rows of the table of texts (WriteCaptions, below).

    fraLastvar_ = new QGroupBox(this);
    fraLastvar_->setObjectName(QStringLiteral("Fra_lastvar"));
    for (int i = 0; i < kLoadDurationClasses; ++i) {
        auto* o = new QRadioButton(fraLastvar_);
        o->setObjectName(QStringLiteral("Opt_Lastvarighet_%1").arg(i));
        connect(o, &QRadioButton::clicked, this, [this, i] { Opt_Lastvarighet_Click(i); });
        optLastvar_[static_cast<std::size_t>(i)] = o;
    }
    cmdLastvar_ = helpButton(fraLastvar_, "Cmd_lastvar");
    connect(cmdLastvar_, &QPushButton::clicked, this, &FrmClass::Cmd_lastvar_Click);

    fraKlima_ = new QGroupBox(this);
    fraKlima_->setObjectName(QStringLiteral("Fra_klimaklasse"));
    for (int i = 0; i < kServiceClasses; ++i) {
        auto* o = new QRadioButton(QString::number(i + 1), fraKlima_);
        o->setObjectName(QStringLiteral("Opt_klimaklasse_%1").arg(i));
        connect(o, &QRadioButton::clicked, this, [this, i] { Opt_klimaklasse_Click(i); });
        optKlima_[static_cast<std::size_t>(i)] = o;
    }
    cmdKlima_ = helpButton(fraKlima_, "Cmd_klima");
    connect(cmdKlima_, &QPushButton::clicked, this, &FrmClass::Cmd_klima_Click);

    fraKsy_ = new QGroupBox(this);
    fraKsy_->setObjectName(QStringLiteral("Fra_ksy"));
    label1_ = new QLabel(fraKsy_);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setGeometry(twips(120), twips(240), twips(615), twips(255));
    txtKsy_ = new QLineEdit(fraKsy_);
    txtKsy_->setObjectName(QStringLiteral("Txt_ksy"));
    txtKsy_->setGeometry(twips(960), twips(240), twips(735), twips(300));

    cmdOk_ = new QPushButton(this);
    cmdOk_->setObjectName(QStringLiteral("Cmd_ok"));
    cmdOk_->setAutoDefault(false);
    connect(cmdOk_, &QPushButton::clicked, this, &FrmClass::Cmd_ok_Click);

    cycle_ = new FieldCycle(context_.state, context_.recalculate, this);
    cycle_->attachTable(this, classDialogFieldTable());

    // Load: size and place after the main window.
    setGeometry(loadGeometry(context_.mainGeometry()));
    WriteCaptions(context_.state.language == "Nor");
}

QRect FrmClass::loadGeometry(const QRect& main) { return centredOver(main, 0.30, 0.32, 0.01); }

void FrmClass::WriteCaptions(bool norwegian) { applyCaptions(this, "frmClass", norwegian); }

void FrmClass::Opt_Lastvarighet_Click(int index) {
    if (context_.state.loadingFlag != kFalse) return;
    if (context_.state.loadCases.useLoadCases != kFalse) return;  // the governing combination's class
    chooseInput(context_.state, ChoiceInputId::loadDurationClass, static_cast<int16_t>(index + 1));
    context_.Recalculate();
}

void FrmClass::Opt_klimaklasse_Click(int index) {
    if (context_.state.loadingFlag != kFalse) return;
    chooseInput(context_.state, ChoiceInputId::serviceClass, static_cast<int16_t>(index + 1));
    context_.Recalculate();
}

void FrmClass::Cmd_lastvar_Click() {
    showLoadDurationHelp(context_.state.language.view(), context_.mainGeometry(), frameGeometry(), this);
}

void FrmClass::Cmd_klima_Click() {
    showServiceClassHelp(context_.state.language.view(), context_.mainGeometry(), this);
}

void FrmClass::Cmd_ok_Click() { accept(); }

void FrmClass::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    layOut();
    showState();
}

void FrmClass::layOut() {
    const QRect main = context_.mainGeometry();
    resize(static_cast<int>(0.36 * main.width()), height());
    const double W = width();
    const double H = height();
    placeAt(fraLastvar_, 0.02 * W, 0.02 * H, 0.48 * W, 0.85 * H);
    const double fw = fraLastvar_->width();
    const double fh = fraLastvar_->height();
    for (int i = 0; i < 5; ++i)
        placeAt(optLastvar_[static_cast<std::size_t>(i)], 0.05 * fw, 0.12 * fh + i * twips(450), fw * 0.9, twips(300));
    cmdLastvar_->move(static_cast<int>(0.35 * fw), static_cast<int>(0.85 * fh));

    placeAt(fraKlima_, fraLastvar_->x() + fw + twips(100), fraLastvar_->y(), 0.92 * fw, fh / 2.5);
    const double kw = fraKlima_->width();
    const double kh = fraKlima_->height();
    for (int i = 0; i < 3; ++i)
        placeAt(optKlima_[static_cast<std::size_t>(i)], 0.1 * kw + i * twips(600), 0.3 * kh, twips(600), twips(300));

    placeAt(fraKsy_, fraKlima_->x(), fraKlima_->y() + kh + twips(50), kw, twips(735));
    cmdKlima_->move(static_cast<int>(0.35 * kw), static_cast<int>(0.6 * kh));
    cmdOk_->setGeometry(static_cast<int>(0.65 * W), static_cast<int>(0.65 * H), twips(1215), twips(375));
}

void FrmClass::showState() {
    const DesignState& s = context_.state;
    // Selecting an option from code acts like the user's click: it stores the same
    // value and recalculates.
    const int ld = s.loadDurationClass - 1;
    // With load cases the class is that of the governing combination: shown, not chosen.
    const bool chosen = s.loadCases.useLoadCases == kFalse;
    for (QRadioButton* o : optLastvar_) o->setEnabled(chosen);
    if (ld >= 0 && ld < 5) {
        optLastvar_[static_cast<std::size_t>(ld)]->setChecked(true);
        Opt_Lastvarighet_Click(ld);
    }
    const int sc = s.serviceClass - 1;
    if (sc >= 0 && sc < 3) {
        optKlima_[static_cast<std::size_t>(sc)]->setChecked(true);
        Opt_klimaklasse_Click(sc);
    }
    txtKsy_->setText(shownNumber(s.ksys, "0.00 "));
}

}  // namespace stavrex
