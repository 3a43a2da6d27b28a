// Hostile files through the readers: each case is a file that once opened without a word
// (or with the wrong word), and must now be refused or read with a warning.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "calc/inputs.h"
#include "files/action_factors_file.h"
#include "files/extension_block.h"
#include "files/project_file.h"
#include "files/save_file.h"
#include "files/section_file.h"
#include "test_support.h"

namespace stavrex {
namespace {

// A project with a fire section, so that a lost block changes what it checks.
std::string projectWithBlock() {
    ProjectFile f = test::smallProjectFile();
    f.fire.fireOn = kTrue;
    f.fire.t_fire = 60;
    return EncodeProjectFile(f);
}

TEST(HostileProjectFiles, ADamagedTagRefusesTheFileAndBytesAfterTheBlockAreWarned) {
    const std::string old = test::smallProjectBytes();
    const std::string good = projectWithBlock();
    const std::string block = good.substr(old.size());
    auto withTag = [&](const std::string& tag) { return old + tag + block.substr(kExtensionTagBytes); };
    struct Case {
        const char* name;
        std::string bytes;
        ProjectReadError error;
        bool warned;
    };
    const Case cases[] = {
        {"one byte of the tag changed", withTag("STVX-EXU"), ProjectReadError::Incompatible, false},
        {"a byte of the tag's start changed", withTag("XTVX-EXT"), ProjectReadError::Incompatible, false},
        {"three bytes changed", withTag("STAX-EYZ"), ProjectReadError::Incompatible, false},
        {"the tag in lower case", withTag("stvx-ext"), ProjectReadError::Incompatible, false},
        {"the tag's start, then other bytes", withTag("STVX\x01\x02\x03\x04"), ProjectReadError::Incompatible, false},
        {"cut after three bytes of the tag", old + "STV", ProjectReadError::Incompatible, false},
        {"cut after seven bytes of the tag", old + "STVX-EX", ProjectReadError::Incompatible, false},
        {"a second copy of the block", good + block, ProjectReadError::None, true},
        {"100 bytes of 0xFF after the block", good + std::string(100, '\xFF'), ProjectReadError::None, true},
        // What an older program leaves when it writes a shorter file over a longer one.
        {"a tail of zeros", old + std::string(300, '\0'), ProjectReadError::None, false},
        {"a tail of text", old + std::string(300, 'x'), ProjectReadError::None, false},
        {"a tail beginning with the end of a tag", old + "X-EXT" + std::string(20, '\0'), ProjectReadError::None,
         false},
    };
    for (const Case& c : cases) {
        const ProjectReadResult r = DecodeProjectFile(c.bytes);
        EXPECT_EQ(r.error, c.error) << c.name << ": " << r.detail.toStdString();
        if (c.error != ProjectReadError::None) {
            EXPECT_TRUE(r.detail.contains("tag")) << c.name << ": " << r.detail.toStdString();
            EXPECT_EQ(r.file.fire.fireOn, kFalse) << c.name;  // nothing of it is handed on
        }
        EXPECT_EQ(!r.warning.isEmpty(), c.warned) << c.name << ": " << r.warning.toStdString();
    }
    // The message names the file and the reason, in the window's language.
    const ProjectReadResult damaged = DecodeProjectFile(withTag("stvx-ext"));
    EXPECT_EQ(ProjectReadMessage(damaged, "p.stvx", false),
              "Stavrex cannot open the project file p.stvx:\nthe extension block has a damaged tag (at byte " +
                  QString::number(old.size()) + ").");
    EXPECT_EQ(ProjectReadMessage(damaged, "p.stvx", true),
              "Stavrex kan ikke åpne prosjektfilen p.stvx:\nutvidelsesblokken har et skadet merke (ved byte " +
                  QString::number(old.size()) + ").");

    const ProjectReadResult r = DecodeProjectFile(good + std::string(100, '\xFF'));
    EXPECT_EQ(r.file.fire.t_fire, 60.0f);
    EXPECT_EQ(r.warning,
              "100 bytes after the extension block (from byte " + QString::number(good.size()) + ") were not read");
    EXPECT_EQ(ProjectReadWarning(r, "p.stvx", false),
              "The project file p.stvx was opened, but not all of it was read:\n" + r.warning + ".");
}

// The table of sections: b > h refused naming its line, a repeated section left out with
// a warning, lines ended by CR alone read as lines.
TEST(HostileSectionTables, WideRowsRepeatsAndCarriageReturns) {
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t sizes;
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {"b > h",
         "T;rect;200;100\nT;rect;100;200\n",
         1,
         {"line 1: b is larger than h, which the column does not take; left out (write 100;200)"}},
        {"a repeated row",
         "T;rect;45;95\nT;circle;180\nT;rect;45,0;95\nL;rect;45;95\n",
         3,
         {"line 3: the same section as line 1; left out"}},
        {"CR line ends",
         "# sizes\rT;rect;45;95\rT;rect;95;195\rT;oval;1\r",
         2,
         {"line 4: not a section (Type;rect;b;h or Type;circle;d, in mm above 0)"}},
        {"CR LF and LF mixed", "T;rect;45;95\r\n\r\nT;rect;95;195\nT;circle;100", 3, {}},
    };
    for (const Case& c : cases) {
        const SectionTable t = ReadSectionText(c.bytes);
        EXPECT_EQ(t.sizes.size(), c.sizes) << c.name;
        EXPECT_EQ(t.warnings, c.warnings) << c.name;
        EXPECT_EQ(t.warningsNorwegian.size(), t.warnings.size()) << c.name;
        for (const SectionSize& s : t.sizes) EXPECT_TRUE(s.circle || s.b <= s.h) << c.name;
    }
}

// The second setup file is this program's own: each factor a plain number within the range
// of its rule, else the value that ships, named with the line and the reason.
TEST(HostileActionFactorsFiles, FactorsOutsideTheirRangeOrWithJunkFallBack) {
    struct Case {
        const char* values;
        std::vector<std::string> fallen;  // the fields that fell back
        const char* reason;               // in the text of the first
    };
    const Case cases[] = {
        {"1e-45;1e-40;0.0001;1e-30;6.10;",
         {"gam_Gsup", "gam_Ginf", "gam_Q", "xi"},
         "is not a partial factor from 1 to 2"},
        {"1.2abc;1;1.5;0.85;6.10;", {"gam_Gsup"}, "is not a number"},
        {"1.35;0.9 x;1.5;0.85;6.10;", {"gam_Ginf"}, "is not a number"},
        {"1.35;1;1.6e;0.85;6.10;", {"gam_Q"}, "is not a number"},
        {"1.35;1;1.5;0.8.1;6.10;", {"xi"}, "is not a number"},
        {"&H2;1;1.5;0.85;6.10;", {"gam_Gsup"}, "is not a number"},
        {"2.5;1.3;0.9;0.4;6.10;", {"gam_Gsup", "gam_Ginf", "gam_Q", "xi"}, "is not a partial factor from 1 to 2"},
        {"1e400;1;1.5;0.85;6.10;", {"gam_Gsup"}, "is not a partial factor from 1 to 2"},
        // Inside the ranges, with either separator and an exponent: kept.
        {" 1,2 ;0.8;2;5e-1;6.10ab;", {}, ""},
    };
    for (const Case& c : cases) {
        const std::string bytes = std::string("FileName:;Stavrexactions;;\r\nnames\r\n") + c.values + "\r\n";
        std::vector<ActionFactorsFallback> fallbacks;
        const ActionFactors f = ReadActionFactorsText(bytes, &fallbacks);
        std::vector<std::string> names;
        for (const ActionFactorsFallback& b : fallbacks) names.push_back(b.name);
        EXPECT_EQ(names, c.fallen) << c.values;
        for (int k = 0; k < static_cast<int>(ActionFactorId::count); ++k)
            EXPECT_TRUE(actionFactorInRange(actionFactorTable()[k], f.*actionFactorTable()[k].item)) << c.values;
        if (!fallbacks.empty()) {
            const std::string text = ActionFactorsFallbackText(fallbacks[0], false);
            EXPECT_EQ(text.rfind("line 3: " + fallbacks[0].name + ": ", 0), 0u) << text;
            EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        }
    }
}

// A symbolic link in a sticky folder that everybody may write to (as /tmp) is followed by
// a save only when it is ours or the folder owner's, as the kernel's protected_symlinks
// has it: another user's link could otherwise make a save replace any file of ours.
TEST(SharedFolderLinks, AnotherUsersLinkInAStickyFolderIsNotFollowed) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString shared = dir.path() + "/shared", mine = dir.path() + "/mine";
    ASSERT_TRUE(QDir().mkpath(shared) && QDir().mkpath(mine));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QString victim = mine + "/victim.stvx";
    test::writeBytes(victim, "precious");
    const uid_t other = ::geteuid() == 65534 ? 65533 : 65534;
    auto plant = [&](const QString& link, const QString& target, uid_t owner) {
        QFile::remove(link);
        EXPECT_TRUE(QFile::link(target, link));
        return ::lchown(QFile::encodeName(link).constData(), owner, static_cast<gid_t>(-1)) == 0;
    };
    if (!plant(shared + "/probe", victim, other)) GTEST_SKIP() << "this user cannot give a link to another user";

    struct Case {
        const char* name;
        QString link, target;
        uid_t owner;
        QString saved;  // the path the save is given
        bool written;
    };
    const Case cases[] = {
        {"another user's link", shared + "/p.stvx", victim, other, shared + "/p.stvx", false},
        {"another user's dangling link", shared + "/d.stvx", mine + "/new.stvx", other, shared + "/d.stvx", false},
        {"another user's link to a folder", shared + "/folder", mine, other, shared + "/folder/victim.stvx", false},
        {"our own link", shared + "/own.stvx", victim, ::geteuid(), shared + "/own.stvx", true},
        {"another user's link outside a shared folder", mine + "/other.stvx", victim, other, mine + "/other.stvx",
         true},
    };
    for (const Case& c : cases) {
        test::writeBytes(victim, "precious");
        QFile::remove(mine + "/new.stvx");
        ASSERT_TRUE(plant(c.link, c.target, c.owner)) << c.name;
        QString error;
        EXPECT_EQ(SaveWholeFile(c.saved, "saved", &error), c.written) << c.name << ": " << error.toStdString();
        EXPECT_EQ(test::readBytes(victim), c.written ? "saved" : "precious") << c.name;
        EXPECT_FALSE(QFileInfo::exists(mine + "/new.stvx")) << c.name;
        if (!c.written) {
            EXPECT_TRUE(error.contains("symbolic link " + c.link)) << c.name << ": " << error.toStdString();
            // The pictures' several files and the PDF export ask the same question.
            EXPECT_FALSE(SaveWholeFiles({{mine + "/a.png", "a"}, {c.saved, "b"}}, &error)) << c.name;
            EXPECT_FALSE(QFileInfo::exists(mine + "/a.png")) << c.name;
            EXPECT_TRUE(NotARegularFileReason(c.saved).has_value()) << c.name;
        }
    }
}

// A save killed before its temporary file replaced the target leaves that file behind;
// the next save of the same target removes it once its process is gone, and leaves the
// temporaries of running saves and of other users alone.
TEST(KilledSaves, TheNextSaveRemovesTheTemporaryFileTheyLeft) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.path() + "/p.stvx";
    // The start time of this process, as the name of its temporaries holds it.
    QFile stat("/proc/self/stat");
    ASSERT_TRUE(stat.open(QIODevice::ReadOnly));
    const QByteArray line = stat.readAll();
    const QByteArray start = line.mid(line.lastIndexOf(')') + 2).split(' ')[19];
    const QString self = QString::number(::getpid());
    // A child that has ended: its pid names no process (until it is used again).
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);

    struct Temporary {
        const char* name;
        QString file;
        bool removed;
    };
    const Temporary temporaries[] = {
        {"of a process that has ended", "p.stvx.stavrex-" + QString::number(child) + "-" + start + "-1.tmp", true},
        {"of a pid used again by a later process", "p.stvx.stavrex-" + self + "-1-3.tmp", true},
        {"of this process, still running", "p.stvx.stavrex-" + self + "-" + start + "-99.tmp", false},
        {"of another target", "q.stvx.stavrex-" + QString::number(child) + "-" + start + "-1.tmp", false},
        {"not of a save", "p.stvx.stavrex-notes.tmp", false},
    };
    for (const Temporary& t : temporaries) test::writeBytes(dir.path() + "/" + t.file, "half a file");
    QString error;
    ASSERT_TRUE(SaveWholeFile(target, "whole", &error)) << error.toStdString();
    EXPECT_EQ(test::readBytes(target), "whole");
    for (const Temporary& t : temporaries)
        EXPECT_EQ(QFileInfo::exists(dir.path() + "/" + t.file), !t.removed) << t.name;
    // The save left no temporary of its own (the one of "this process" above stays), and
    // the file has the permissions a new file gets.
    EXPECT_EQ(QDir(dir.path()).entryList({"p.stvx.stavrex-" + self + "-" + start + "-*"}, QDir::Files).size(), 1);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(QFileInfo(target).permissions() & QFile::WriteOther, (mask & S_IWOTH) ? 0 : QFile::WriteOther);

    // Another user's stale temporary in a shared folder is not ours to remove.
    const QString other = dir.path() + "/p.stvx.stavrex-" + QString::number(child) + "-" + start + "-2.tmp";
    test::writeBytes(other, "theirs");
    if (::chown(QFile::encodeName(other).constData(), 65534, 65534) != 0)
        GTEST_SKIP() << "this user cannot give a file to another user";
    ASSERT_TRUE(SaveWholeFile(target, "again", &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo::exists(other));
}

}  // namespace
}  // namespace stavrex
