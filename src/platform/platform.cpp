#include "platform/platform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>

namespace stavrex {

namespace {

// How long xdg-open may take to start, and to say that it found no program for a
// document (it answers at once when it finds none).
constexpr int kShellStartMs = 2000;
constexpr int kShellAnswerMs = 1500;

Platform* g_installed = nullptr;

QMessageBox::Icon toQtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Warning: return QMessageBox::Warning;
    // Windows shows the exclamation mark for its warning box; Qt has one sign for both.
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QWidget* dialogParent() { return QApplication::activeWindow(); }

// Gives the window that was active before a dialog its activation back when the
// dialog has closed and no window took it (some window managers, and the offscreen
// platform, leave none active), so that its focus widget gets the focus again.
class ReactivateAfter {
public:
    ReactivateAfter() : window_(QApplication::activeWindow()) {}
    ~ReactivateAfter() {
        if (window_ && window_->isVisible() && QApplication::activeWindow() == nullptr) window_->activateWindow();
    }
    ReactivateAfter(const ReactivateAfter&) = delete;
    ReactivateAfter& operator=(const ReactivateAfter&) = delete;

private:
    QPointer<QWidget> window_;
};

int runBox(const QString& text, MessageIcon icon, const QString& title, QMessageBox::StandardButtons buttons,
           QMessageBox::StandardButton defaultButton) {
    ReactivateAfter reactivate;
    QMessageBox box(toQtIcon(icon), title, text, buttons, dialogParent());
    box.setDefaultButton(defaultButton);
    box.setTextFormat(Qt::PlainText);
    return box.exec();
}

std::optional<QString> runFileDialog(const FileDialogRequest& r, bool save) {
    ReactivateAfter reactivate;
    QFileDialog dialog(dialogParent(), r.title, r.initialDirectory, r.filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : (r.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
    if (!r.defaultExtension.isEmpty()) dialog.setDefaultSuffix(r.defaultExtension);
    if (save && !r.overwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!r.initialName.isEmpty()) {
        QFileInfo info(r.initialName);
        if (info.isAbsolute() && r.initialDirectory.isEmpty()) dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.isAbsolute() ? info.fileName() : r.initialName);
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.front().isEmpty()) return std::nullopt;
    QString path = files.front();
    // A native dialog may hand back the name as typed: the default extension is added
    // here too when the user typed none.
    if (save && !r.defaultExtension.isEmpty() && QFileInfo(path).suffix().isEmpty()) {
        path += QLatin1Char('.') + r.defaultExtension;
    }
    return path;
}

}  // namespace

void QtPlatform::message(const QString& text, MessageIcon icon, const QString& title) {
    runBox(text, icon, title, QMessageBox::Ok, QMessageBox::Ok);
}

bool QtPlatform::question(const QString& text, MessageIcon icon, const QString& title) {
    return runBox(text, icon, title, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

std::optional<QString> QtPlatform::askText(const QString& prompt, const QString& initial, const QString& title) {
    ReactivateAfter reactivate;
    bool ok = false;
    const QString text = QInputDialog::getText(dialogParent(), title, prompt, QLineEdit::Normal, initial, &ok);
    if (!ok) return std::nullopt;
    return text;
}

SaveChangesAnswer QtPlatform::askSaveChanges(const SaveChangesQuestion& q) {
    ReactivateAfter reactivate;
    QMessageBox box(QMessageBox::Warning, kProgramTitle, q.text, QMessageBox::NoButton, dialogParent());
    box.setTextFormat(Qt::PlainText);
    QPushButton* save = box.addButton(q.save, QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(q.discard, QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(q.cancel, QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save) return SaveChangesAnswer::Save;
    if (box.clickedButton() == discard) return SaveChangesAnswer::Discard;
    return SaveChangesAnswer::Cancel;
}

std::optional<QString> QtPlatform::openFile(const FileDialogRequest& request) { return runFileDialog(request, false); }

std::optional<QString> QtPlatform::saveFile(const FileDialogRequest& request) { return runFileDialog(request, true); }

bool QtPlatform::printDialog(QPrinter& printer) {
    ReactivateAfter reactivate;
    QPrintDialog dialog(&printer, dialogParent());
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    return dialog.exec() == QDialog::Accepted;
}

bool QtPlatform::shellOpen(const QString& target) {
    if (target.isEmpty()) return false;
    QUrl url;
    const QString lower = target.toLower();
    if (lower.startsWith(QLatin1String("http://")) || lower.startsWith(QLatin1String("https://")) ||
        lower.startsWith(QLatin1String("mailto:")) || lower.startsWith(QLatin1String("file:"))) {
        url = QUrl(target, QUrl::TolerantMode);
    } else {
        // A plain path goes to the shell as it is, existing or not: what the user sees
        // for a missing document is what the desktop shows.
        url = QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
    }
    if (!url.isValid()) return false;
    // A document of this machine goes to xdg-open where there is one: Qt starts it and
    // reports success whatever it finds, so that a desktop without a PDF viewer showed
    // nothing (xdg-open's refusal went to standard error). It is given a moment to say
    // that it found no program; one still running then has started the viewer and is
    // left to it.
    if (url.isLocalFile()) {
        const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (!opener.isEmpty()) {
            auto* process = new QProcess(qApp);
            process->setProgram(opener);
            process->setArguments({url.toLocalFile()});
            process->setStandardOutputFile(QProcess::nullDevice());
            process->setStandardErrorFile(QProcess::nullDevice());
            QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
            QObject::connect(process, &QProcess::errorOccurred, process, &QObject::deleteLater);
            process->start();
            if (!process->waitForStarted(kShellStartMs)) return false;
            if (!process->waitForFinished(kShellAnswerMs)) return true;  // the viewer runs
            return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
        }
    }
    return QDesktopServices::openUrl(url);
}

double QtPlatform::dpiX() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

double QtPlatform::dpiY() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

QRect QtPlatform::availableScreenGeometry() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

char QtPlatform::decimalSeparator() const { return localeDecimalSeparator(); }

char localeDecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    if (point == QLatin1String(",")) return ',';
    return '.';
}

Platform& platform() {
    if (g_installed) return *g_installed;
    static QtPlatform qt;
    return qt;
}

ScopedPlatform::ScopedPlatform(Platform& p) : previous_(g_installed) { g_installed = &p; }

ScopedPlatform::~ScopedPlatform() { g_installed = previous_; }

}  // namespace stavrex
