// Stavrex: the window program. It starts with the default project and then opens
// the project file named on its command line (stavrex FILE.stvx, also what a file
// manager runs for a double-clicked project).
#include <QApplication>
#include <QStringList>

#include "calc/design_state.h"
#include "drawing/fonts.h"
#include "drawing/group_box_style.h"
#include "files/folders.h"
#include "ui/main_window.h"
#include "ui/startup.h"

int main(int argc, char** argv) {
    // Loads while the application connects to the display.
    stavrex::Preload fontConfiguration = stavrex::preloadFontConfiguration();
    QApplication app(argc, argv);
    QApplication::setStyle(new stavrex::GroupBoxBandStyle);
    // The per-user data folder becomes ~/.local/share/Stavrex.
    QCoreApplication::setApplicationName(QStringLiteral("Stavrex"));
    QCoreApplication::setApplicationVersion(QStringLiteral(STAVREX_VERSION));
    // Lets the desktop match the window to the installed stavrex.desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("stavrex"));
    // Loads while the window is built.
    stavrex::Preload preload = stavrex::preloadForStartup();
    fontConfiguration.wait();
    stavrex::registerApplicationFonts();

    stavrex::DesignState state;
    stavrex::MainWindow window(state);
    preload.wait();
    QApplication::setWindowIcon(stavrex::windowIcon());
    if (!stavrex::RunStartup(window, stavrex::ResolveFolders())) return 1;
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1) window.OpenFromOutside(arguments.at(1));
    return QApplication::exec();
}
