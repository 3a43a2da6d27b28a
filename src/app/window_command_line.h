#pragma once
// The command line of the window program: stavrex [OPTION]... [--] [FILE.stvx].
// Read before the application connects to a display, so that --help and --version work
// on a machine without one. Pure C++: no Qt.
#include <string>
#include <vector>

namespace stavrex {

struct WindowCommandLine {
    enum class Action { Run, Help, Version, Usage };
    Action action = Action::Run;
    std::string file;            // the project file to open; empty: the default project
    std::string message;         // Usage: what was refused, without the program's name
    bool platformGiven = false;  // Qt's -platform option was given
};

// The exit statuses of the window program, as --help and the man page list them.
inline constexpr int kWindowExitOk = 0;
inline constexpr int kWindowExitStartup = 1;  // start-up failed (no data folder, no material file)
inline constexpr int kWindowExitUsage = 2;    // an option or argument was refused

// args: argv[1..]. The options of Qt itself (-platform NAME, -style NAME, -reverse, ...;
// also written with "--") are left for Qt and pass here with their values.
WindowCommandLine parseWindowCommandLine(const std::vector<std::string>& args);

// The --help text; no line is longer than 80 columns.
std::string windowHelpText();
// The --version text: "stavrex VERSION", one line.
std::string windowVersionText(const std::string& version);
// The lines that follow a refusal on standard error: the synopsis and where help is.
std::string windowUsageText();

}  // namespace stavrex
