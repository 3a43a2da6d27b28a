#include "app/window_command_line.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace stavrex {
namespace {

// The options that QGuiApplication, QApplication and the X11 and Wayland platforms take
// from the command line (Qt's documentation of QGuiApplication and QApplication), with
// whether each takes a value. Qt accepts them with one dash or two.
struct QtOption {
    std::string_view name;
    bool value;
};
constexpr std::array<QtOption, 20> kQtOptions = {{
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"reverse", false},
    {"session", true},
    {"style", true},
    {"stylesheet", true},
    {"widgetcount", false},
    {"display", true},
    {"geometry", true},
    {"name", true},
    {"title", true},
    {"visual", true},
    {"nograb", false},
    {"dograb", false},
    {"sync", false},
}};

// The row of a Qt option written as -name, --name or -name=value; nullptr for another.
const QtOption* qtOption(std::string_view arg, bool* inlineValue) {
    if (arg.size() < 2 || arg[0] != '-') return nullptr;
    std::string_view name = arg.substr(arg[1] == '-' ? 2 : 1);
    const std::size_t eq = name.find('=');
    *inlineValue = eq != std::string_view::npos;
    if (*inlineValue) name = name.substr(0, eq);
    for (const QtOption& o : kQtOptions)
        if (o.name == name) return &o;
    return nullptr;
}

WindowCommandLine refused(std::string message) {
    WindowCommandLine cl;
    cl.action = WindowCommandLine::Action::Usage;
    cl.message = std::move(message);
    return cl;
}

}  // namespace

WindowCommandLine parseWindowCommandLine(const std::vector<std::string>& args) {
    WindowCommandLine cl;
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "-h" || arg == "--help") {
            cl.action = WindowCommandLine::Action::Help;
            return cl;
        }
        if (arg == "--version") {
            cl.action = WindowCommandLine::Action::Version;
            return cl;
        }
        bool inlineValue = false;
        if (const QtOption* q = qtOption(arg, &inlineValue)) {
            if (q->name == "platform") cl.platformGiven = true;
            if (q->value && !inlineValue) {
                if (i + 1 >= args.size()) return refused(arg + ": a value is needed");
                ++i;
            }
            continue;
        }
        return refused(arg + ": unknown option (a file whose name begins with '-' goes after --)");
    }
    if (files.size() > 1) return refused(files[1] + ": one project file at a time");
    if (!files.empty()) {
        if (files.front().empty()) return refused("\"\": a file name is needed");
        if (files.front() == "-") return refused("-: the window opens project files, not standard input");
        cl.file = files.front();
    }
    return cl;
}

std::string windowHelpText() {
    return "Usage: stavrex [OPTION]... [--] [FILE.stvx]\n"
           "Opens the Stavrex window, which checks one timber column to EN 1995-1-1\n"
           "(Eurocode 5). Given a project file, it opens that file after start-up;\n"
           "without one, it starts with the default project.\n"
           "\nOptions:\n"
           "  -h, --help     print this help and exit (no display is needed)\n"
           "  --version      print the program's name and version and exit\n"
           "  --             end the options: the argument after it is the project file,\n"
           "                 also one whose name begins with '-'\n"
           "Qt's own options (such as -platform NAME, -style NAME, -reverse) are passed to\n"
           "Qt. The command-line checker of the same columns is stavrex-check.\n"
           "\nExit status:\n"
           "  0  the window was closed, or the help or the version was printed\n"
           "  1  the program could not start (no data folder, no material file, no\n"
           "     display)\n"
           "  2  usage error: an option or argument was refused\n";
}

std::string windowVersionText(const std::string& version) { return "stavrex " + version + "\n"; }

std::string windowUsageText() {
    return "Usage: stavrex [OPTION]... [--] [FILE.stvx]\n"
           "Try 'stavrex --help' for more information.\n";
}

}  // namespace stavrex
