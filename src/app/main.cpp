// Stavrex: the window program. It starts with the default project and then opens
// the project file named on its command line (stavrex FILE.stvx, also what a file
// manager runs for a double-clicked project).
#include <QApplication>
#include <QIcon>
#include <QStringList>

#include "calc/design_state.h"
#include "drawing/fonts.h"
#include "files/folders.h"
#include "ui/main_window.h"
#include "ui/startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The per-user data folder becomes ~/.local/share/Stavrex.
    QCoreApplication::setApplicationName(QStringLiteral("Stavrex"));
    QCoreApplication::setApplicationVersion(QStringLiteral(STAVREX_VERSION));
    // Lets the desktop match the window to the installed stavrex.desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("stavrex"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/app_icon.svg")));
    stavrex::registerApplicationFonts();

    stavrex::DesignState state;
    stavrex::MainWindow window(state);
    if (!stavrex::RunStartup(window, stavrex::ResolveFolders())) return 1;
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1) window.OpenFromOutside(arguments.at(1));
    return QApplication::exec();
}
