// One QApplication for the whole test program (offscreen platform under CTest),
// with the settings and data folders of Qt's test mode.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

#include "drawing/fonts.h"

namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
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
    }

private:
    QApplication* app_ = nullptr;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
