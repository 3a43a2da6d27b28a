#pragma once
// The five help windows. Each is created when opened, shown modally, draws its
// text in the current language when it becomes active, and is destroyed by its OK
// button:
//   frm_col_wood_klima      service classes             (frmClass, Cmd_klima)
//   frmHelpLastvarighet     load-duration classes       (frmClass, Cmd_lastvar)
//   frmOpplegg              bearing perpendicular to grain (Cmd_text_søyletrykk)
//   frm_col_wood_vipp_text  kcrit, EN 1995-1-1 6.3.3    (Cmd_txt_vipping)
//   frmKnekk                buckling length             (Cmd_knekk_text)
// Geometry follows the main window as it stands when the window is loaded.
#include <string>
#include <string_view>

#include <QDialog>
#include <QRect>

#include "drawing/help_texts.h"

class QGroupBox;
class QPushButton;

namespace stavrex {

class PictureBox;

class HelpWindow : public QDialog {
    Q_OBJECT
public:
    // Load: the window's geometry and its pictures' coordinate boxes. `classDialog`
    // is the frame geometry of frmClass, below which the load-duration help stands.
    HelpWindow(HelpKind kind, const QRect& mainWindow, const QRect& classDialog = QRect(), QWidget* parent = nullptr);

    HelpKind kind() const { return kind_; }
    // The language the next activation draws in (the program's language code).
    void setLanguage(std::string_view language) { language_ = std::string(language); }
    // Activate: the title and the text in the language set.
    void Activate();

    // The text pictures (frmKnekk: Picture4 and Picture7).
    PictureBox* textPicture() const { return picture_; }
    PictureBox* secondPicture() const { return picture2_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildTextWindow(const QRect& mainWindow, const QRect& classDialog);
    void buildKnekkWindow(const QRect& mainWindow);

    HelpKind kind_;
    std::string language_ = "Nor";
    QGroupBox* frame_ = nullptr;
    PictureBox* picture_ = nullptr;
    PictureBox* picture2_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// Opens the help window modally in the given language and destroys it when it is
// closed. The load-duration help reuses the window loaded hidden at start-up, when
// there is one, so that its first showing stands where start-up placed it.
void showHelpWindow(HelpKind kind, std::string_view language, const QRect& mainWindow,
                    const QRect& classDialog = QRect(), QWidget* parent = nullptr);

// Start-up: loads frmHelpLastvarighet without showing it (its Load places it below
// frmClass as that dialog stands then; an empty `classDialog` stands for the place
// that frmClass's Load gives it). The next opening shows this window.
void preloadLoadDurationHelp(const QRect& mainWindow, const QRect& classDialog);
// The window loaded hidden at start-up and not yet shown; nullptr when none.
HelpWindow* preloadedLoadDurationHelp();
// Discards the hidden window (shutdown, tests).
void discardPreloadedLoadDurationHelp();

// Shorthands used by the dialogs.
inline void showServiceClassHelp(std::string_view language, const QRect& mainWindow, QWidget* parent = nullptr) {
    showHelpWindow(HelpKind::ServiceClass, language, mainWindow, QRect(), parent);
}
inline void showLoadDurationHelp(std::string_view language, const QRect& mainWindow, const QRect& classDialog,
                                 QWidget* parent = nullptr) {
    showHelpWindow(HelpKind::LoadDuration, language, mainWindow, classDialog, parent);
}

// The geometry a help window takes on Load (the frame's size for frmOpplegg, which
// keeps its designed geometry, centred on the main window).
QRect helpWindowGeometry(HelpKind kind, const QRect& mainWindow, const QRect& classDialog = QRect());

}  // namespace stavrex
