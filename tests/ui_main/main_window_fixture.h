#pragma once
// A started main window for tests: the shipped data of the build tree, a data
// folder of its own in a temporary directory, and a scripted platform that answers
// every dialog and records every message.
#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calc/design_state.h"
#include "files/folders.h"
#include "platform/scripted_platform.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace stavrex {

class MainWindow;
class PictureBox;

class MainWindowFixture : public ::testing::Test {
protected:
    MainWindowFixture();
    ~MainWindowFixture() override;

    // Folders for this test: shipped data from the build tree, an empty data folder.
    Folders& folders() { return folders_; }
    // Writes the shipped setup file into the data folder with `language` in line 2.
    void writeSetupLanguage(const QString& language);
    // Writes a material file with the first `rows` shipped materials into the data folder.
    void writeMaterialRows(int rows);

    // Creates the window, lets `prepare` change it, and runs the start-up; false
    // when start-up stopped.
    bool start(const std::function<void(MainWindow&)>& prepare = {});
    // start(), asserting success, then shows the window and makes it active.
    void startAndShow();

    MainWindow& window() { return *window_; }
    DesignState& state() { return state_; }
    ScriptedPlatform& platform() { return platform_; }

    QLineEdit* field(const char* name) const;
    QLabel* label(const char* name) const;
    QString text(const char* labelName) const;
    PictureBox* picture(const char* name) const;
    // Every text piece of a picture's display list, in drawing order.
    std::vector<std::string> pictureTexts(const char* name) const;
    // True when a piece of the picture is drawn in a verdict colour (green or red).
    bool pictureHasVerdictColour(const char* name) const;

    // Gives the field the focus, replaces its text by `typed` with key clicks and
    // leaves it by moving the focus to `leaveTo` (a control that does not react).
    void typeInto(const char* name, const QString& typed, const char* leaveTo = "cboMatTop");

private:
    QTemporaryDir dir_;
    Folders folders_;
    ScriptedPlatform platform_;
    ScopedPlatform use_{platform_};
    DesignState state_;
    std::unique_ptr<MainWindow> window_;
};

}  // namespace stavrex
