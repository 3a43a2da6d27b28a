#pragma once
// The two manuals of the Help menu and the hand-over of documents and links to the
// user's default programs.
#include <QString>

namespace stavrex {

inline const QString kUserTheoryManual = QStringLiteral("Stavrex User & Theory Manual.pdf");
inline const QString kUpdateInformation = QStringLiteral("Stavrex Update Information.pdf");

// Window styles of the hand-over; only the normal window is used.
constexpr int kShellNormalWindow = 1;

// Hands `target` (a path, a web address or a "mailto:" link) with the operation
// ("open") to the shell through the platform seam; `ok` becomes true when the
// shell took it over.
void ShellExec(const QString& target, int windowStyle, const QString& operation, bool& ok);

// helpFolder followed by the file name (a separator is put between them when the
// folder has none at its end).
QString manualPath(const QString& helpFolder, const QString& fileName);

// mmuTheory / mmuUpdate: the manual is handed to the shell; a manual that is not
// there, or that no program on the desktop opens (no PDF viewer), is said in a
// message in the program's language instead of failing silently.
void openUserTheoryManual(const QString& helpFolder, bool norwegian);
void openUpdateInformation(const QString& helpFolder, bool norwegian);

}  // namespace stavrex
