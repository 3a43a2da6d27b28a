// Stavrex: the window program. It starts with the default project and then opens
// the project file named on its command line (stavrex FILE.stvx, also what a file
// manager runs for a double-clicked project). The command line is read before the
// application connects to a display, so that --help and --version need none.
#include <QApplication>
#include <QFile>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/window_command_line.h"

#include "calc/design_state.h"
#include "drawing/fonts.h"
#include "drawing/group_box_style.h"
#include "files/folders.h"
#include "ui/main_window.h"
#include "ui/startup.h"

namespace {

// Whether Qt will find a display: Qt ends the process with an abort when it finds none,
// so that case is said here in one line. A platform chosen by -platform or
// QT_QPA_PLATFORM (offscreen, wayland, ...) is left to Qt.
bool displayAvailable(const stavrex::WindowCommandLine& cl) {
    if (cl.platformGiven || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
    const stavrex::WindowCommandLine cl =
        stavrex::parseWindowCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (cl.action) {
    case stavrex::WindowCommandLine::Action::Help:
        std::cout << stavrex::windowHelpText() << std::flush;
        return std::cout ? stavrex::kWindowExitOk : stavrex::kWindowExitUsage;
    case stavrex::WindowCommandLine::Action::Version:
        std::cout << stavrex::windowVersionText(STAVREX_VERSION) << std::flush;
        return std::cout ? stavrex::kWindowExitOk : stavrex::kWindowExitUsage;
    case stavrex::WindowCommandLine::Action::Usage:
        std::cerr << "stavrex: " << cl.message << "\n" << stavrex::windowUsageText();
        return stavrex::kWindowExitUsage;
    case stavrex::WindowCommandLine::Action::Run: break;
    }
    if (!displayAvailable(cl)) {
        std::cerr << "stavrex: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set); run it "
                     "under xvfb-run, or check columns with stavrex-check\n";
        return stavrex::kWindowExitStartup;
    }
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
    if (!stavrex::RunStartup(window, stavrex::ResolveFolders())) return stavrex::kWindowExitStartup;
    if (!cl.file.empty()) window.OpenFromOutside(QFile::decodeName(QByteArray::fromStdString(cl.file)));
    return QApplication::exec();
}
