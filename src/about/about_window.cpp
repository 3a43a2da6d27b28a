/*
 * Builds a fixed-size about dialog from labels at set pixel positions and turns two of them, the
 * web and mail addresses, into links. The constructor fills the labels from the design state and
 * the branding, then installs the dialog as event filter on those that react to the mouse. A
 * pointer move over a link is consumed by the filter and underlines it, while a move that reaches
 * the dialog itself removes both underlines. A left-button release opens a link or closes the
 * dialog, depending on the label.
 */
#include "about/about_window.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

#include "about/manuals.h"
#include "calc/texts.h"
#include "drawing/fonts.h"
#include "drawing/picture_surface.h"
#include "platform/platform.h"

namespace stavrex {

namespace {

// The parent given here owns the label and deletes it, so callers keep plain pointers.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(x, y, w, h);
    return l;
}

}  // namespace

// The branding is moved into branding_ before the body runs, so the body must read branding_ and
// not the parameter.
FrmAbout::FrmAbout(const DesignState& state, AboutBranding branding, ColourValue titleColour, QWidget* parent)
    : QDialog(parent), branding_(std::move(branding)) {
    setObjectName(QStringLiteral("frmAbout"));
    setFont(qtFont(FontSpec{}));
    setFixedSize(440, 250);
    setMouseTracking(true);

    picture1_ = makeLabel(this, "Picture1", QString(), 16, 16, 90, 150);
    // The picture is rendered to the label's size, so the geometry that makeLabel sets has to come
    // first.
    picture1_->setPixmap(svgPixmap(QStringLiteral(":/images/help_knekk_column.svg"), picture1_->size()));
    picture1_->setAlignment(Qt::AlignCenter);

    ab1_ = makeLabel(this, "ab1", QStringLiteral("Stavrex"), 120, 16, 300, 36);
    QFont big = ab1_->font();
    big.setPointSize(20);
    big.setBold(true);
    ab1_->setFont(big);
    ab2_ = makeLabel(this, "ab2", QString::fromStdString(state.reportTitle), 120, 56, 300, 22);
    ab3_ = makeLabel(this, "ab3", QString::fromStdString(state.versionText), 120, 80, 300, 22);
    ab4_ = makeLabel(this, "ab4", branding_.noticeIn(state.language == "Nor"), 120, 104, 300, 40);
    ab4_->setWordWrap(true);

    auto* line1 = new QFrame(this);
    line1->setObjectName(QStringLiteral("Line1"));
    line1->setFrameShape(QFrame::HLine);
    line1->setFrameShadow(QFrame::Sunken);
    line1->setGeometry(16, 174, 408, 4);

    ab5_ = makeLabel(this, "ab5", branding_.webAddress, 120, 186, 300, 22);
    ab6_ = makeLabel(this, "ab6", branding_.mailAddress, 120, 210, 300, 22);
    picture5_ = makeLabel(this, "Picture5", QString(), 16, 184, 48, 48);
    picture5_->setPixmap(svgPixmap(QStringLiteral(":/images/app_icon.svg"), picture5_->size()));

    // Load.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        // Centres on the primary screen: at 1920 x 1080 with its origin at 0, 0 the 440 x 250
        // window goes to x = 740, y = 415. Adding left and top keeps this right for a screen whose
        // origin is elsewhere.
        move(s.left() + (s.width() - width()) / 2, s.top() + (s.height() - height()) / 2);
    }
    // Norwegian for "Nor", English for any other language.
    setWindowTitle(QString::fromStdString(textFor("frmAbout.title", state.language == "Nor")));
    for (QLabel* l : {ab1_, ab5_, ab6_}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, qtColour(titleColour));
        l->setPalette(p);
    }

    // Without tracking, Qt sends move events only while a button is held, so hovering would not
    // change the underline.
    for (QLabel* l : {ab1_, ab2_, ab3_, ab5_, ab6_, picture5_}) {
        l->setMouseTracking(true);
        l->installEventFilter(this);
    }
    for (QLabel* l : {ab5_, ab6_}) l->setCursor(Qt::PointingHandCursor);
}

bool FrmAbout::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        // Consumed, so that the window's own handler (the background) does not see it.
        if (watched == ab5_ || watched == ab6_) {
            setUnderline(static_cast<QLabel*>(watched), true);
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == ab5_) {
            ab5_Click();
            return true;
        }
        if (watched == ab6_) {
            ab6_Click();
            return true;
        }
        // The heading, the two lines below it and the icon close the dialog with the Accepted
        // result.
        if (watched == ab1_ || watched == ab2_ || watched == ab3_ || watched == picture5_) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmAbout::mouseMoveEvent(QMouseEvent* event) {
    // The pointer is over the window's background.
    setUnderline(ab5_, false);
    setUnderline(ab6_, false);
    QDialog::mouseMoveEvent(event);
}

void FrmAbout::setUnderline(QLabel* label, bool on) {
    QFont f = label->font();
    // Pointer moves come in quick succession; the font is set only when the underline really
    // changes.
    if (f.underline() == on) return;
    f.setUnderline(on);
    label->setFont(f);
}

bool FrmAbout::ab5Underlined() const { return ab5_->font().underline(); }
bool FrmAbout::ab6Underlined() const { return ab6_->font().underline(); }

void FrmAbout::ab5_Click() { openLink(branding_.webAddress); }

// Opens the link form of the address, whereas the label shows mailAddress.
void FrmAbout::ab6_Click() { openLink(branding_.mailLink()); }

void FrmAbout::openLink(const QString& target) {
    // Starts as false, so the warning appears unless the call reports success.
    bool ok = false;
    ShellExec(target, kShellNormalWindow, QStringLiteral("open"), ok);
    if (!ok)
        platform().message(QStringLiteral(" There was an error when trying to open a default browser "),
                           MessageIcon::Warning);
}

}  // namespace stavrex
