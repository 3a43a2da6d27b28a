#pragma once
// The Qt application object that the pictures and the PDF of stavrex-check need.
#include <memory>

#include <QCoreApplication>
#include <QtGlobal>

namespace stavrex::cli {

// Makes an App (QGuiApplication or QApplication) when there is no application object
// yet, offscreen unless a platform is asked for, as the checker runs without a
// display. Null when one exists already.
template <typename App>
std::unique_ptr<App> makeApplicationIfNone() {
    if (QCoreApplication::instance() != nullptr) return nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "stavrex-check";
    static char* argv[] = {name, nullptr};
    return std::make_unique<App>(argc, argv);
}

}  // namespace stavrex::cli
