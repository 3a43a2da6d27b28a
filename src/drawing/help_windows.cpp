/*
 * Builds the help dialogs and runs them modally. The constructor sets sizes, frames and pictures
 * for the kind asked for, but draws no help text: that happens when showEvent calls Activate,
 * which clears the pictures and hands them to the text routines. The language must therefore be
 * set before the window is shown. One load-duration window may wait hidden in a static slot from
 * start-up until its first opening; other openings create a new window.
 */
#include "drawing/help_windows.h"

#include <algorithm>

#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include "calc/texts.h"
#include "drawing/fonts.h"
#include "drawing/picture_box.h"

namespace stavrex {

namespace {

// Object names for the widgets of one window. The pointers refer to string literals, so a copy can
// be returned and kept freely.
struct KindNames {
    const char* window;
    const char* frame;
    const char* picture;
    const char* ok;
};

KindNames namesOf(HelpKind kind) {
    switch (kind) {
    case HelpKind::ServiceClass: return {"frm_col_wood_klima", "Fra_txt_klima", "Pic_txt_klima", "Cmd_ok"};
    case HelpKind::LoadDuration:
        return {"frmHelpLastvarighet", "Fra_txt_lastvarighet", "Pic_txt_lastvarighet", "Cmd_OK"};
    case HelpKind::SupportPressure: return {"frmOpplegg", "Fra_txt_Opplegg", "Pic_txt_opplegg", "Command1"};
    case HelpKind::Kcrit: return {"frm_col_wood_vipp_text", "Fra_txt_vipp", "pic_txt_vipp", "Cmd_ok"};
    case HelpKind::BucklingLength: return {"frmKnekk", "Frame1", "Picture4", "Command1"};
    }
    // The switch has a case for each HelpKind, so this serves only a value cast from outside the
    // enumeration.
    return {"", "", "", ""};
}

// 1000 twips below the top of the screen.
int screenTop() {
    // At 15 twips to the pixel, 1000 twips are 66.7, taken as 67 pixels. availableGeometry leaves
    // out reserved areas such as a taskbar at the top; with no screen the top counts as 0.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return (screen ? screen->availableGeometry().top() : 0) + 67;
}

// The slot for the window loaded at start-up. A QPointer turns null by itself when its window is
// destroyed, so the slot never points at a deleted one.
QPointer<HelpWindow>& preloaded() {
    static QPointer<HelpWindow> window;
    return window;
}

}  // namespace

QRect helpWindowGeometry(HelpKind kind, const QRect& main, const QRect& classDialog) {
    // Width and height are fractions of the main window, cut to whole pixels. Only the horizontal
    // place is centred; the caller gives the top. A main window at left 100 and 1000 wide with wf
    // 0.5 gives w = 500 and left = 100 + 500 - 250 = 350.
    auto centred = [&](double wf, double hf, int top) {
        const int w = static_cast<int>(wf * main.width());
        const int h = static_cast<int>(hf * main.height());
        return QRect(main.left() + main.width() / 2 - w / 2, top, w, h);
    };
    switch (kind) {
    case HelpKind::ServiceClass: return centred(0.5, 0.4, screenTop());
    case HelpKind::LoadDuration: {
        // Just below frmClass: its top + its height + 60 twips. Without frmClass's
        // geometry (start-up), below the place that its Load gives it: 0.01 of the
        // main window's height below its top, 0.32 of its height high.
        const int top = classDialog.isValid() ? classDialog.top() + classDialog.height() + 4
                                              : main.top() + static_cast<int>(0.01 * main.height()) +
                                                    static_cast<int>(0.32 * main.height()) + 4;
        // With a main window at top 0, 800 high, and no class dialog, the top is 0 + 8 + 256 + 4 =
        // 268 and the height 360.
        return centred(0.5, 0.45, top);
    }
    case HelpKind::Kcrit: return centred(0.4, 0.5, screenTop());
    case HelpKind::BucklingLength: return centred(0.4, 0.46, screenTop());
    case HelpKind::SupportPressure: {
        // As designed: a fixed size, centred on the main window.
        const QSize designed(600, 300);
        return QRect(main.left() + main.width() / 2 - designed.width() / 2,
                     main.top() + main.height() / 2 - designed.height() / 2, designed.width(), designed.height());
    }
    }
    return QRect();
}

HelpWindow::HelpWindow(HelpKind kind, const QRect& mainWindow, const QRect& classDialog, QWidget* parent)
    : QDialog(parent), kind_(kind) {
    const KindNames names = namesOf(kind);
    setObjectName(QString::fromLatin1(names.window));
    setFont(qtFont(FontSpec{}));
    frame_ = new QGroupBox(this);
    frame_->setObjectName(QString::fromLatin1(names.frame));
    ok_ = new QPushButton(this);
    ok_->setObjectName(QString::fromLatin1(names.ok));
    // A push button in a QDialog is auto-default unless told otherwise, and Enter could then press
    // it.
    ok_->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    // Both builders place frame_ and ok_ and read kind_, so these must be set by now.
    if (kind == HelpKind::BucklingLength)
        buildKnekkWindow(mainWindow);
    else
        buildTextWindow(mainWindow, classDialog);
}

// Stacks frame and button by the window's height. For H = 400 the frame runs from 4 to 363 and the
// button starts at 400 - 25 - 6 = 369, which leaves a gap of 6 pixels.
void HelpWindow::buildTextWindow(const QRect& mainWindow, const QRect& classDialog) {
    const QRect g = helpWindowGeometry(kind_, mainWindow, classDialog);
    setGeometry(g);
    const int W = g.width();
    const int H = g.height();
    const int okHeight = 25;
    frame_->setGeometry(static_cast<int>(0.015 * W), 4, static_cast<int>(0.96 * W), H - okHeight - 16);
    picture_ = new PictureBox(frame_);
    picture_->setObjectName(QString::fromLatin1(namesOf(kind_).picture));
    const int fw = frame_->width();
    picture_->setGeometry(static_cast<int>(0.02 * fw), 8, static_cast<int>(0.96 * fw), frame_->height() - 14);
    picture_->SetBackgroundColour(kWhite);
    // Left 0, top 100, right 100, bottom 0: y grows upwards and positions are percentages of the
    // picture, so they follow the window's size.
    picture_->SetScale(0, 100, 100, 0);
    ok_->setGeometry(static_cast<int>(0.45 * W), H - okHeight - 6, 75, okHeight);
}

void HelpWindow::buildKnekkWindow(const QRect& mainWindow) {
    const QRect g = helpWindowGeometry(kind_, mainWindow);
    setGeometry(g);
    const int W = g.width();
    const int H = g.height();
    frame_->setGeometry(8, 4, W - 16, H - 44);
    const int fw = frame_->width();
    const int fh = frame_->height();

    // Picture8: the column with its axes and the lengths Ly, Lz.
    auto* column = new QLabel(frame_);
    column->setObjectName(QStringLiteral("Picture8"));
    // The column takes a third of the frame, at most 120 pixels. For fw = 450, colW is 120, x is
    // 140 and textW is 302.
    const int colW = std::min(120, fw / 3);
    column->setGeometry(8, 20, colW, fh - 28);
    column->setAlignment(Qt::AlignCenter);
    // The drawing is rendered to the label's size, so the geometry has to be set first.
    column->setPixmap(svgPixmap(QStringLiteral(":/images/help_knekk_column.svg"), column->size()));

    const int x = colW + 20;
    const int textW = fw - x - 8;
    // The text pictures take the dialog's window colour, so they blend into the frame instead of
    // standing out as white sheets.
    const ColourValue background = colourValue(palette().color(QPalette::Window));

    picture_ = new PictureBox(frame_);
    picture_->setObjectName(QStringLiteral("Picture4"));
    picture_->setGeometry(x, 20, textW, 64);

    // Picture1: the buckling-length row as the main window shows it.
    auto* row = new QWidget(frame_);
    row->setObjectName(QStringLiteral("Picture1"));
    row->setGeometry(x, 92, textW, 40);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* lk = new QLabel(QStringLiteral("Lk"), row);
    lk->setObjectName(QStringLiteral("Picture2"));
    // The figures in this row are fixed texts for illustration; nothing is calculated from them,
    // and the field and button take no focus.
    auto* length = new QLineEdit(QStringLiteral("4.00"), row);
    length->setObjectName(QStringLiteral("Picture3"));
    length->setReadOnly(true);
    length->setFocusPolicy(Qt::NoFocus);
    length->setFixedWidth(46);
    auto* factor = new QPushButton(row);
    factor->setObjectName(QStringLiteral("Picture6"));
    factor->setIcon(QIcon(QStringLiteral(":/images/knekk_case2.svg")));
    factor->setIconSize(QSize(36, 30));
    factor->setFixedSize(42, 36);
    factor->setFocusPolicy(Qt::NoFocus);
    auto* result = new QLabel(QStringLiteral("4.00"), row);
    result->setObjectName(QStringLiteral("Picture1_result"));
    result->setFrameShape(QFrame::Box);
    result->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    result->setStyleSheet(QStringLiteral("background-color: #FFFFC0;"));
    result->setFixedWidth(46);
    layout->addWidget(lk);
    layout->addWidget(length);
    layout->addWidget(new QLabel(QStringLiteral("x"), row));
    layout->addWidget(factor);
    layout->addWidget(new QLabel(QStringLiteral("="), row));
    layout->addWidget(result);
    // Takes up the spare width, so that the pieces of the row stay together at the left.
    layout->addStretch(1);

    picture2_ = new PictureBox(frame_);
    picture2_->setObjectName(QStringLiteral("Picture7"));
    picture2_->setGeometry(x, 140, textW, 40);

    // The box is derived from the picture's size, so this must follow setGeometry: a picture 302
    // pixels wide gets a box 302 * 15 = 4530 units wide.
    for (PictureBox* p : {picture_, picture2_}) {
        p->SetBackgroundColour(background);
        // The platform's default box: origin at the top-left corner, y downwards, in twips.
        p->SetScale(0, 0, p->width() * 15.0, p->height() * 15.0);
    }
    ok_->setGeometry(W / 2 - 40, H - 34, 80, 25);
}

// Draws at each showing, so a window loaded hidden gets its text only now, in the language set
// since then.
void HelpWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Activate();
}

void HelpWindow::Activate() {
    setWindowTitle(QString::fromStdString(helpWindowTitle(kind_, language_)));
    ok_->setText(QString::fromStdString(textFor("dialog.ok", language_ == "Nor")));
    // Without this a second activation would add its text on top of the first.
    if (picture_) picture_->Clear();
    switch (kind_) {
    case HelpKind::ServiceClass: drawServiceClassHelp(*picture_, language_); break;
    case HelpKind::LoadDuration: drawLoadDurationHelp(*picture_, language_); break;
    case HelpKind::SupportPressure: drawSupportPressureHelp(*picture_, language_); break;
    case HelpKind::Kcrit: drawKcritHelp(*picture_, language_); break;
    case HelpKind::BucklingLength:
        frame_->setTitle(QString::fromStdString(knekkFrameCaption(language_)));
        drawLinesFromTop(*picture_, knekkEffectiveLengthLines(language_));
        // Only buildKnekkWindow creates picture2_; for the other kinds it is null, so it may be
        // used in this case alone.
        picture2_->Clear();
        drawLinesFromTop(*picture2_, knekkEndRestraintLines(language_));
        break;
    }
}

void showHelpWindow(HelpKind kind, std::string_view language, const QRect& mainWindow, const QRect& classDialog,
                    QWidget* parent) {
    HelpWindow* window = nullptr;
    // The hidden window serves one opening. The slot is emptied before exec, so a later opening
    // creates a new window and discarding the slot cannot delete this one. On this path the
    // geometry arguments are not used.
    if (kind == HelpKind::LoadDuration && preloaded()) {
        window = preloaded();
        preloaded() = nullptr;
        if (parent && window->parentWidget() != parent) {
            // The window was loaded without a parent. Passing its flags along keeps it a top-level
            // dialog, as setParent without flags would make it a child widget. The geometry is put
            // back in case the change of parent moves it.
            const QRect g = window->geometry();
            window->setParent(parent, window->windowFlags());
            window->setGeometry(g);
        }
    } else {
        window = new HelpWindow(kind, mainWindow, classDialog, parent);
    }
    window->setLanguage(language);
    // Set only here, since a hidden window belongs to the slot until it is opened. Once exec
    // returns the window has been deleted, so the pointer must not be used after it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->exec();
}

// An earlier hidden window is discarded first, so there is at most one. The new one has no parent
// to delete it: it lives until showHelpWindow takes it or it is discarded.
void preloadLoadDurationHelp(const QRect& mainWindow, const QRect& classDialog) {
    discardPreloadedLoadDurationHelp();
    preloaded() = new HelpWindow(HelpKind::LoadDuration, mainWindow, classDialog, nullptr);
}

HelpWindow* preloadedLoadDurationHelp() { return preloaded(); }

// Does nothing when the slot is empty. A window that showHelpWindow has already taken is not
// affected.
void discardPreloadedLoadDurationHelp() {
    if (preloaded()) delete preloaded().data();
    preloaded() = nullptr;
}

}  // namespace stavrex
