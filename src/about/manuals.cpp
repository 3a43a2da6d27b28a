#include "about/manuals.h"

#include <QFileInfo>

#include "calc/texts.h"
#include "platform/platform.h"

namespace stavrex {

void ShellExec(const QString& target, int windowStyle, const QString& operation, bool& ok) {
    (void)windowStyle;  // every hand-over opens a normal window
    (void)operation;    // "open": the only operation the program uses
    ok = platform().shellOpen(target);
}

QString manualPath(const QString& helpFolder, const QString& fileName) {
    if (helpFolder.isEmpty() || helpFolder.endsWith(QLatin1Char('/')) || helpFolder.endsWith(QLatin1Char('\\')))
        return helpFolder + fileName;
    return helpFolder + QLatin1Char('/') + fileName;
}

namespace {

void openManual(const QString& path, bool norwegian) {
    if (!QFileInfo::exists(path)) {
        platform().message(QString::fromStdString(textFor("about.manual_not_found", norwegian)).arg(path),
                           MessageIcon::Warning);
        return;
    }
    bool ok = false;
    ShellExec(path, kShellNormalWindow, QStringLiteral("open"), ok);
    if (!ok)
        platform().message(QString::fromStdString(textFor("about.manual_without_viewer", norwegian)).arg(path),
                           MessageIcon::Warning);
}

}  // namespace

void openUserTheoryManual(const QString& helpFolder, bool norwegian) {
    openManual(manualPath(helpFolder, kUserTheoryManual), norwegian);
}

void openUpdateInformation(const QString& helpFolder, bool norwegian) {
    openManual(manualPath(helpFolder, kUpdateInformation), norwegian);
}

}  // namespace stavrex
