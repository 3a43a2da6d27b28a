#include "about/manuals.h"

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

void openUserTheoryManual(const QString& helpFolder) {
    bool ok = false;
    ShellExec(manualPath(helpFolder, kUserTheoryManual), kShellNormalWindow, QStringLiteral("open"), ok);
}

void openUpdateInformation(const QString& helpFolder) {
    bool ok = false;
    ShellExec(manualPath(helpFolder, kUpdateInformation), kShellNormalWindow, QStringLiteral("open"), ok);
}

}  // namespace stavrex
