// One QApplication for the whole test program (offscreen platform under CTest),
// with the settings and data folders of Qt's test mode under a home folder of the
// process's own: CTest runs the tests side by side, and Qt's test mode alone puts every
// process's settings in the same ~/.qttest (one test's remembered choice was another's).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include "drawing/fonts.h"

namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // Before Qt reads HOME; the checker processes that tests start inherit it.
        std::string home = QDir::tempPath().toStdString() + "/stavrex-test-home-XXXXXX";
        if (mkdtemp(home.data()) != nullptr) {
            home_ = QString::fromStdString(home);
            setenv("HOME", home.c_str(), 1);
            for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) unsetenv(name);
        }
        static int argc = 1;
        static char name[] = "stavrex_test";
        static char* argv[] = {name, nullptr};
        QStandardPaths::setTestModeEnabled(true);
        if (QApplication::instance() == nullptr) app_ = new QApplication(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Stavrex"));
        stavrex::registerApplicationFonts();
    }
    void TearDown() override {
        delete app_;
        app_ = nullptr;
        if (!home_.isEmpty()) QDir(home_).removeRecursively();
    }

private:
    QApplication* app_ = nullptr;
    QString home_;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
