// The readable output shows the control characters of names escaped: a project file's
// name, column Id, material Id or load-case name cannot set the terminal's title, move
// its cursor or split a line of the table. (The JSON escapes them by its own rules.)
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <sstream>
#include <string>

#include "cli/check_options.h"
#include "cli/project_checks.h"
#include "cli/terminal_text.h"
#include "calc/recalculate.h"
#include "files/project_file.h"

namespace stavrex {
namespace {

TEST(TerminalText, ControlCharactersAreEscaped) {
    struct Case {
        std::string in, shown;
    };
    const Case cases[] = {
        {"Hall 3", "Hall 3"},
        {"S\xC3\xB8yle \xC3\x86", "S\xC3\xB8yle \xC3\x86"},  // letters beyond ASCII stay
        {"\x1b]0;title\x07", "\\x1b]0;title\\x07"},
        {"a\nb\rc\td", "a\\x0ab\\x0dc\\x09d"},
        {"del\x7f", "del\\x7f"},
        {"c1 \xC2\x9B"
         "2J",
         "c1 \\u009b2J"},  // the one-character CSI
        {"rtl \xE2\x80\xAE"
         "gpj.exe",
         "rtl \\u202egpj.exe"},              // a direction override
        {"bad \xFF\xC3", "bad \\xff\\xc3"},  // not UTF-8
        {std::string("nul\0x", 5), "nul\\x00x"},
    };
    for (const Case& c : cases) EXPECT_EQ(cli::terminalText(c.in), c.shown) << c.shown;
}

TEST(TerminalText, TheTextOutputOfAProjectFileShowsItsNamesEscaped) {
    cli::CheckData data;
    std::string error;
    ASSERT_TRUE(cli::loadCheckData(qEnvironmentVariable("STAVREX_SOURCE_DIR").toStdString() + "/data", data, &error))
        << error;
    DesignState s;
    cli::prepareCheckState(data, s);
    SetDefaultProjectState(s);
    s.projectName = "\x1b]0;owned\x07Hall";
    s.columnId = "S1\nResult: OK";
    s.materials[static_cast<std::size_t>(s.matCol)].Id = "C24\x1b[2J";  // the file's own table
    s.loadCases.useLoadCases = kTrue;
    s.loadCases.count = 1;
    s.loadCases.rows[0] = makeLoadCase(ActionKind::Permanent, "G", 20, 0, 0);
    QTemporaryDir dir;
    const QString path = dir.filePath("names.stvx");
    ASSERT_TRUE(WriteProjectFile(s, path).ok);

    std::ostringstream out, err;
    cli::checkProjectFiles(data, cli::parseCommandLine({path.toStdString()}), out, err);
    const std::string text = out.str();
    EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
    EXPECT_EQ(text.find('\x07'), std::string::npos) << text;
    EXPECT_NE(text.find("\\x1b]0;owned\\x07Hall, S1\\x0aResult: OK\n"), std::string::npos) << text;
    EXPECT_NE(text.find("C24\\x1b[2J"), std::string::npos) << text;
}

// Standard error repeats what was typed or read: escaped as well.
TEST(TerminalText, MessagesOnStandardErrorAreEscaped) {
    QProcess p;
    p.start(qEnvironmentVariable("STAVREX_BIN_DIR") + "/stavrex-check",
            {"--load-case", QString::fromUtf8("G:1:0:0:3:a\x1b]0;x\x07")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 2);
    const QByteArray err = p.readAllStandardError();
    EXPECT_FALSE(err.contains('\x1b')) << err.constData();
    EXPECT_TRUE(err.contains("G:1:0:0:3:a\\x1b]0;x\\x07: NAME must not hold a control character")) << err.constData();
}

}  // namespace
}  // namespace stavrex
