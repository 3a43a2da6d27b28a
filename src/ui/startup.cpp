#include "ui/startup.h"

#include <QFileInfo>
#include <QDBusConnection>
#include <QImageReader>
#include <cmath>
#include <vector>

#include "calc/design_state.h"
#include "drawing/help_windows.h"
#include "files/action_factors_file.h"
#include "files/code_set_folder.h"
#include "files/material_file.h"
#include "files/setup_file.h"
#include "platform/platform.h"
#include "ui/captions.h"
#include "ui/dialog_context.h"
#include "ui/main_window.h"

namespace stavrex {

namespace {

ColourValue gTitleColor = 0;
Folders gFolders;

QString joinFolders(const QStringList& folders) {
    QStringList shown;
    for (const QString& f : folders) shown << QStringLiteral("  ") + f;
    return shown.join(QLatin1Char('\n'));
}

// The message when no material could be loaded, in the language in force.
QString noMaterialMessage(const DesignState& s, const MaterialFileLocation& where) {
    const bool nor = s.language == "Nor";
    const QString file = QString::fromLatin1(kMaterialFileName);
    if (where.path.isEmpty()) {
        return uiText("startup.material_file_not_found", nor).arg(file, joinFolders(where.searched));
    }
    return uiText("startup.material_file_without_materials", nor).arg(where.path);
}

// Which fields of the setup file could not be read and what is used instead.
QString setupFallbackMessage(const DesignState& s, const QString& path, const std::vector<SetupFallback>& fallbacks) {
    const bool nor = s.language == "Nor";
    const char sep = platform().decimalSeparator();
    QStringList lines;
    for (const SetupFallback& f : fallbacks)
        lines << QStringLiteral("  ") + QString::fromStdString(SetupFallbackText(f, nor, sep));
    return uiText("startup.part_of_the_setup_file", nor).arg(path, lines.join(QLatin1Char('\n')));
}

// Which fields of the second setup file (factors on actions) could not be read.
QString actionFactorsFallbackMessage(const DesignState& s, const QString& path,
                                     const std::vector<ActionFactorsFallback>& fallbacks) {
    const bool nor = s.language == "Nor";
    const char sep = platform().decimalSeparator();
    QStringList lines;
    for (const ActionFactorsFallback& f : fallbacks)
        lines << QStringLiteral("  ") + QString::fromStdString(ActionFactorsFallbackText(f, nor, sep));
    return uiText("startup.part_of_the_setup_file_2", nor).arg(path, lines.join(QLatin1Char('\n')));
}

// On a screen too small for the window: as large as the screen's free area, frame
// included (known only once the window is framed), at its top left corner.
void fitToScreen(QWidget& window) {
    const QRect free = platform().availableScreenGeometry();
    if (free.isEmpty()) return;
    const QSize frame = window.frameGeometry().size() - window.size();
    const QSize room = (free.size() - frame).expandedTo(QSize(1, 1));
    if (window.width() <= room.width() && window.height() <= room.height()) return;
    window.resize(window.size().boundedTo(room));
    window.move(free.topLeft());
}

}  // namespace

ColourValue titleColor() { return gTitleColor; }

QIcon windowIcon() {
    QIcon icon;
    for (int size : {16, 32, 64, 128})
        icon.addFile(QStringLiteral(":/window_icon/app_icon_%1.png").arg(size), QSize(size, size));
    return icon;
}

Preload preloadForStartup() {
    return Preload{[] { QImageReader::supportedImageFormats(); }, [] { QDBusConnection::sessionBus(); }};
}

const Folders& startupFolders() { return gFolders; }

bool RunStartup(MainWindow& window, const Folders& folders) {
    DesignState& s = window.state();

    // 1. The colour of the product name.
    gTitleColor = (152u << 16) | (85u << 8) | 0u;

    // 2. The window's size, only in the normal state; on a screen too small for it (a
    // netbook, a large scale factor) as large as the screen's free area, and the
    // controls scroll.
    const bool normalState = window.windowState() == Qt::WindowNoState;
    if (normalState) {
        window.resize(DesignedWindowSize());
        fitToScreen(window);
    }

    // 3. Controls are filled from here on.
    s.loadingFlag = kTrue;

    // 4. Recent files in the File menu.
    window.ShowRecentFiles();

    // 5. Folders; a data file missing in the data folder is copied from the shipped
    // one, so that the setup dialog can save.
    gFolders = folders;
    SeedDataFolder(gFolders);

    // 6. The material file.
    const MaterialFileLocation where = FindMaterialFile(gFolders);
    const bool materialsRead = !where.path.isEmpty() && ReadMaterialFile(s, where.path);

    // 7.-8. The setup file and its factors and language.
    QString setupPath = gFolders.dataFolder + QString::fromLatin1(kSetupFileName);
    if (!QFileInfo::exists(setupPath)) setupPath = gFolders.shareFolder + QString::fromLatin1(kSetupFileName);
    std::vector<SetupFallback> fallbacks;
    ReadSetupFile(s, setupPath, &fallbacks);
    // The second setup file: the factors on actions and the combination expression.
    const QString actionsPath = ActionFactorsFilePath(gFolders);
    std::vector<ActionFactorsFallback> actionFallbacks;
    ReadActionFactorsFile(s, actionsPath, &actionFallbacks);
    ApplySetup(s);
    // The code set chosen in the last setup, when it is still on offer.
    ChooseRememberedCodeSet(s, gFolders);

    // Without a material the program cannot go on: say so, in the language just read.
    if (!materialsRead || s.matLast < 0) {
        platform().message(noMaterialMessage(s, where), MessageIcon::Warning);
        return false;
    }

    // 9. Captions of the language.
    window.WriteCaptions();

    // Fields of the setup file that could not be read fell back: said once, in the
    // language now in force.
    if (!fallbacks.empty()) platform().message(setupFallbackMessage(s, setupPath, fallbacks), MessageIcon::Exclamation);
    if (!actionFallbacks.empty())
        platform().message(actionFactorsFallbackMessage(s, actionsPath, actionFallbacks), MessageIcon::Exclamation);

    // 10. Title.
    s.titlePrefix = titlePrefixText();
    window.SetTitle(uiText("frmMain.new_file_2", s.language == "Nor"));

    // 11. Material lists and layout.
    window.WritefrmCboMat();
    window.WritefrmInput1();

    // 12. The default project.
    window.SetDefaultProject();

    // 13. Show; a frame that now takes the window past the screen's free area makes it
    // smaller by as much.
    window.show();
    if (normalState) fitToScreen(window);

    // 14. The coordinate boxes of the pictures; the load-duration help is loaded
    // without being shown (its own Load places it).
    window.SetPictureScales();
    preloadLoadDurationHelp(window.frameGeometry(), QRect());

    // 15. The first recalculation.
    window.Recalculate();

    // 16. Start-up is over; the default project is the unmodified start of the history.
    s.loadingFlag = kFalse;
    window.ClearHistory();
    return true;
}

}  // namespace stavrex
