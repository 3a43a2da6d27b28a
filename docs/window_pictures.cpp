// Makes the pictures of the manual and the README from the real window, at build time,
// so that they show the window as it is: the main window with the default project and
// the Find section dialog (the default column in fire R30), in English.
// Usage: stavrex_window_pictures SHARE_FOLDER OUT_FOLDER (run on the offscreen platform).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

#include "drawing/fonts.h"
#include "drawing/group_box_style.h"
#include "files/folders.h"
#include "files/section_file.h"
#include "platform/scripted_platform.h"
#include "ui/dialog_context.h"
#include "ui/frm_sizing.h"
#include "ui/main_window.h"
#include "ui/startup.h"

namespace {

bool save(QWidget& w, const QString& path) {
    w.show();
    QApplication::processEvents();
    if (w.grab().save(path)) return true;
    std::fprintf(stderr, "stavrex_window_pictures: cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(new stavrex::GroupBoxBandStyle);
    QCoreApplication::setApplicationName(QStringLiteral("Stavrex"));
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: stavrex_window_pictures SHARE_FOLDER OUT_FOLDER\n");
        return 2;
    }
    // Nothing of the person building: a data folder and settings of their own, and the
    // answers of the scripted platform for any message.
    QTemporaryDir home;
    if (!home.isValid()) return 1;
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
    stavrex::ScriptedPlatform scripted;
    stavrex::ScopedPlatform installed(scripted);
    stavrex::registerApplicationFonts();

    stavrex::Folders folders;
    folders.shareFolder = QDir::cleanPath(args.at(1)) + QLatin1Char('/');
    folders.helpFolder = folders.shareFolder;
    folders.appFolder = QCoreApplication::applicationDirPath();
    folders.dataFolder = home.path() + QStringLiteral("/data/");
    const QString out = QDir::cleanPath(args.at(2)) + QLatin1Char('/');
    QDir().mkpath(out);

    stavrex::DesignState state;
    stavrex::MainWindow window(state);
    if (!stavrex::RunStartup(window, folders)) {
        std::fprintf(stderr, "stavrex_window_pictures: the window could not start from %s\n",
                     qPrintable(folders.shareFolder));
        return 1;
    }
    if (!save(window, out + QStringLiteral("main_window.png"))) return 1;

    stavrex::SectionTable table;
    const QString sections = folders.shareFolder + QString::fromLatin1(stavrex::kSectionFileName);
    if (!stavrex::ReadSectionFile(sections, table, nullptr)) {
        std::fprintf(stderr, "stavrex_window_pictures: cannot read %s\n", qPrintable(sections));
        return 1;
    }
    state.fire.fireOn = stavrex::kTrue;
    state.fire.t_fire = 30;
    window.Recalculate();
    // The table's path as a user's data folder has it, not the build's.
    stavrex::FrmSizing sizing(stavrex::DialogContext{state, [&window] { window.Recalculate(); }, &window}, table.sizes,
                              sections, &window);
    return save(sizing, out + QStringLiteral("frm_sizing.png")) ? 0 : 1;
}
