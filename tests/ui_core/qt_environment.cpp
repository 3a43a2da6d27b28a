// One QApplication for the whole test program (offscreen platform under CTest).
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "stavrex_ui_core_test";
        static char* argv[] = {name, nullptr};
        QStandardPaths::setTestModeEnabled(true);
        if (QApplication::instance() == nullptr) app_ = new QApplication(argc, argv);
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
