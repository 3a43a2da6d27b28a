#pragma once
// The platform seam: every message box, common dialog, printer dialog, shell
// hand-over, screen metric and regional setting that the program uses goes
// through this one small interface. QtPlatform realises it with Qt; tests install
// a ScriptedPlatform (platform/scripted_platform.h) that records every request and
// answers every dialog from a queue, so that no real dialog is ever shown.
#include <optional>

#include <QRect>
#include <QString>

class QPrinter;

namespace stavrex {

enum class MessageIcon { None, Warning, Exclamation, Information };

// The three answers to "Save changes to ...?".
enum class SaveChangesAnswer { Save, Discard, Cancel };

// The question and its three buttons, in the program's language.
struct SaveChangesQuestion {
    QString text;     // "Save changes to column.stvx?"
    QString save;     // "Save" / "Lagre"
    QString discard;  // "Don't save" / "Ikke lagre"
    QString cancel;   // "Cancel" / "Avbryt"
};

// The program's title, carried by every message box that names no other.
inline const QString kProgramTitle = QStringLiteral("Stavrex");

// One open or save dialog.
struct FileDialogRequest {
    QString title;                 // window title; empty: the toolkit's default
    QString filter;                // Qt filter text, e.g. "Stavrex files (*.stvx);;All files (*)"
    QString initialName;           // file name or full path preselected in the dialog
    QString initialDirectory;      // folder to start in; empty: the toolkit's choice
    QString defaultExtension;      // without the dot ("stvx"); added when the user types none
    bool mustExist = false;        // open: the chosen file has to exist
    bool overwritePrompt = false;  // save: ask before replacing an existing file
};

class Platform {
public:
    virtual ~Platform() = default;

    // A message box with an OK button.
    virtual void message(const QString& text, MessageIcon icon = MessageIcon::None,
                         const QString& title = kProgramTitle) = 0;
    // A message box with Yes and No buttons; true when the answer is Yes.
    virtual bool question(const QString& text, MessageIcon icon = MessageIcon::None,
                          const QString& title = kProgramTitle) = 0;

    // The question before unsaved changes would be lost; closing the box is Cancel.
    virtual SaveChangesAnswer askSaveChanges(const SaveChangesQuestion& question) = 0;

    // A line of text typed by the user (a name), starting from `initial`; nothing when the
    // user cancels. Not pure, so that other platforms need not answer it.
    virtual std::optional<QString> askText(const QString& prompt, const QString& initial,
                                           const QString& title = kProgramTitle) {
        (void)prompt;
        (void)title;
        return initial;
    }

    // The chosen path, or nothing when the user cancels.
    virtual std::optional<QString> openFile(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFile(const FileDialogRequest& request) = 0;

    // The printer dialog on `printer` (no selection, no print-to-file box).
    // True when the user accepts; the chosen settings are then in `printer`.
    virtual bool printDialog(QPrinter& printer) = 0;

    // Opens a document path, a web address or a "mailto:" link with the user's
    // default program. True when the hand-over succeeded.
    virtual bool shellOpen(const QString& target) = 0;

    // Logical dots per inch of the screen the windows are on.
    virtual double dpiX() const = 0;
    virtual double dpiY() const = 0;
    // The part of the screen that windows may take (the desktop's panels left out), in
    // logical pixels; an empty rectangle when it is not known (no limit then).
    virtual QRect availableScreenGeometry() const { return QRect(); }

    // The decimal separator of the user's regional settings ('.' or ',').
    virtual char decimalSeparator() const = 0;
};

// The Qt realisation: QMessageBox, QFileDialog, QPrintDialog, QDesktopServices,
// QScreen and QLocale (the default locale, so QLocale::setDefault is honoured).
class QtPlatform : public Platform {
public:
    void message(const QString& text, MessageIcon icon, const QString& title) override;
    bool question(const QString& text, MessageIcon icon, const QString& title) override;
    SaveChangesAnswer askSaveChanges(const SaveChangesQuestion& question) override;
    std::optional<QString> askText(const QString& prompt, const QString& initial, const QString& title) override;
    std::optional<QString> openFile(const FileDialogRequest& request) override;
    std::optional<QString> saveFile(const FileDialogRequest& request) override;
    bool printDialog(QPrinter& printer) override;
    bool shellOpen(const QString& target) override;
    double dpiX() const override;
    double dpiY() const override;
    QRect availableScreenGeometry() const override;
    char decimalSeparator() const override;
};

// The decimal separator of the default QLocale as one ASCII character; '.' when the
// locale's separator is not ',' or '.'.
char localeDecimalSeparator();

// The process-wide platform: the one a ScopedPlatform installed, else a QtPlatform.
Platform& platform();

// Installs a platform for the lifetime of a scope (tests).
class ScopedPlatform {
public:
    explicit ScopedPlatform(Platform& p);
    ~ScopedPlatform();
    ScopedPlatform(const ScopedPlatform&) = delete;
    ScopedPlatform& operator=(const ScopedPlatform&) = delete;

private:
    Platform* previous_;
};

}  // namespace stavrex
