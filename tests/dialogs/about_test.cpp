// The about window and the Help menu's manual items.
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>

#include "about/about_window.h"
#include "about/manuals.h"
#include "dialog_helpers.h"
#include "main_window_fixture.h"
#include "ui/main_window.h"

namespace stavrex {
namespace {

class AboutTest : public MainWindowFixture {
protected:
    std::unique_ptr<FrmAbout> open() {
        auto about = std::make_unique<FrmAbout>(
            state(),
            Branding{QStringLiteral("Notice"), QString(), QStringLiteral("https://example.org/x"),
                     QStringLiteral("someone@example.org")},
            0x985500, &window());
        showActive(*about);
        return about;
    }
};

TEST_F(AboutTest, TitleAndDescriptionFollowTheLanguage) {
    struct Case {
        const char* setup;
        const char* title;
        const char* description;
        const char* version;
    };
    const Case cases[] = {{"Nor", "Om Stavrex", "Beregning av søyler ifølge EC5", "Versjon  1.3.0"},
                          {"Eng", "About Stavrex", "Calculation of columns according to EC5", "Version  1.3.0"}};
    for (const Case& c : cases) {
        writeSetupLanguage(QString::fromLatin1(c.setup));
        startAndShow();
        auto about = open();
        EXPECT_EQ(about->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(child<QLabel>(*about, "ab2")->text(), QString::fromUtf8(c.description));
        EXPECT_EQ(child<QLabel>(*about, "ab3")->text(), QString::fromUtf8(c.version));
        EXPECT_EQ(child<QLabel>(*about, "ab1")->palette().color(QPalette::WindowText), QColor(0, 85, 152));
    }
}

TEST_F(AboutTest, LinksUnderlineOnHoverAndOpenThroughTheShell) {
    startAndShow();
    auto about = open();
    auto* web = child<QLabel>(*about, "ab5");
    // The pointer's moves, delivered as the window system would to the widget under it.
    auto move = [](QWidget* w) {
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    move(web);
    EXPECT_TRUE(about->ab5Underlined());
    EXPECT_FALSE(about->ab6Underlined());
    move(about.get());  // the window's background
    EXPECT_FALSE(about->ab5Underlined());
    move(child<QLabel>(*about, "ab6"));
    EXPECT_TRUE(about->ab6Underlined());
    move(child<QLabel>(*about, "ab2"));  // a label that is no link passes the move on to the window
    EXPECT_FALSE(about->ab6Underlined());

    platform().clearRecords();
    QTest::mouseClick(web, Qt::LeftButton);
    QTest::mouseClick(child<QLabel>(*about, "ab6"), Qt::LeftButton);
    EXPECT_EQ(platform().shellTargets(), (std::vector<QString>{QStringLiteral("https://example.org/x"),
                                                               QStringLiteral("mailto:someone@example.org")}));
    EXPECT_TRUE(platform().messages().empty());
    EXPECT_TRUE(about->isVisible());

    platform().setShellResult(false);
    QTest::mouseClick(child<QLabel>(*about, "ab6"), Qt::LeftButton);
    ASSERT_NE(platform().lastMessage(), nullptr);
    EXPECT_EQ(platform().lastMessage()->text,
              QStringLiteral(" There was an error when trying to open a default browser "));
    EXPECT_EQ(platform().lastMessage()->icon, MessageIcon::Warning);
}

TEST_F(AboutTest, ClickOnTheNameDescriptionVersionOrPictureCloses) {
    startAndShow();
    for (const char* name : {"ab1", "ab2", "ab3", "Picture5"}) {
        auto about = open();
        QTest::mouseClick(child<QLabel>(*about, name), Qt::LeftButton);
        EXPECT_FALSE(about->isVisible()) << name;
    }
    auto about = open();
    QTest::mouseClick(child<QLabel>(*about, "ab4"), Qt::LeftButton);
    EXPECT_TRUE(about->isVisible());
}

// The manuals go to the shell; one that is missing, or that no program opens (no PDF
// viewer), is said in a message in the program's language.
TEST_F(AboutTest, ManualItemsHandTheManualsToTheShellAndSayWhenTheyCannot) {
    QTemporaryDir help;
    folders().helpFolder = help.path() + QLatin1Char('/');
    startAndShow();
    const QString theory = folders().helpFolder + QStringLiteral("Stavrex User & Theory Manual.pdf");
    const QString update = folders().helpFolder + QStringLiteral("Stavrex Update Information.pdf");
    EXPECT_EQ(manualPath(QStringLiteral("/opt/help"), kUpdateInformation),
              QStringLiteral("/opt/help/Stavrex Update Information.pdf"));

    // Missing: a message naming the file, nothing handed to the shell.
    platform().clearRecords();
    window().mmuTheory_Click();
    EXPECT_TRUE(platform().shellTargets().empty());
    ASSERT_EQ(platform().messages().size(), 1u);
    EXPECT_TRUE(platform().messages()[0].text.contains(theory)) << platform().messages()[0].text.toStdString();

    for (const QString& f : {theory, update}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n");
    }
    struct Case {
        bool shellOpens;
        const char* language;
        const char* said;  // empty: no message
    };
    const Case cases[] = {{true, "Eng", ""}, {false, "Eng", "no PDF viewer"}, {false, "Nor", "ingen PDF-leser"}};
    for (const Case& c : cases) {
        platform().clearRecords();
        platform().setShellResult(c.shellOpens);
        state().language = c.language;
        window().mmuTheory_Click();
        window().mmuUpdate_Click();
        EXPECT_EQ(platform().shellTargets(), (std::vector<QString>{theory, update}));
        if (*c.said == '\0') {
            EXPECT_TRUE(platform().messages().empty());
        } else {
            ASSERT_EQ(platform().messages().size(), 2u);
            EXPECT_TRUE(platform().messages()[1].text.contains(QString::fromUtf8(c.said)));
            EXPECT_TRUE(platform().messages()[1].text.contains(update));
        }
    }
}

// The manuals are built with the program: both exist where the Help menu looks for
// them, and the theory manual covers the clauses the program checks.
TEST(Manuals, AreBuiltIntoTheHelpFolderAndCoverTheChecks) {
    const QString share = QString::fromLocal8Bit(qgetenv("STAVREX_BUILD_SHARE")) + QLatin1Char('/');
    for (const QString& name : {kUserTheoryManual, kUpdateInformation}) {
        QFile f(share + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_TRUE(f.read(5) == "%PDF-") << name.toStdString();
    }
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {share + kUserTheoryManual, QStringLiteral("-")});
    if (!text.waitForFinished(20000) || text.exitCode() != 0) GTEST_SKIP() << "pdftotext is not available";
    const QString body = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* term : {"kmod",  "γM",    "kh,y",   "fc,0,d",           "6.3.2",           "6.3.3",  "kcrit",
                             "lef",   "(6.3)", "(6.19)", "(6.20)",           "(6.23)",          "(6.24)", "(6.35)",
                             "kc,90", "3.14",  "0.5 h",  "Stavrexsetup.csv", "EC5Material.csv", ".stvx"})
        EXPECT_TRUE(body.contains(QString::fromUtf8(term))) << term;
}

// No page of the manual ends with a heading whose text follows on the next page.
TEST(Manuals, NoPageEndsWithAHeading) {
    const QString source =
        QString::fromLocal8Bit(qgetenv("STAVREX_SOURCE_DIR")) + QStringLiteral("/docs/user_theory_manual.md");
    QFile md(source);
    ASSERT_TRUE(md.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList headings;
    for (const QString& line : QString::fromUtf8(md.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1Char('#'))) headings << line.section(QLatin1Char(' '), 1).trimmed();
    ASSERT_GT(headings.size(), 10);

    const QString pdf = QString::fromLocal8Bit(qgetenv("STAVREX_BUILD_SHARE")) + QLatin1Char('/') + kUserTheoryManual;
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!text.waitForFinished(20000) || text.exitCode() != 0) GTEST_SKIP() << "pdftotext is not available";
    // Pages are separated by form feeds; the last line of a page is its number.
    const QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'));
    std::vector<QStringList> lines;
    for (const QString& page : pages) {
        QStringList l;
        // Compatibility forms: the ligatures of the PDF ("ﬁ") read as their letters.
        for (const QString& line : page.split(QLatin1Char('\n')))
            l << line.normalized(QString::NormalizationForm_KC).trimmed();
        l.removeAll(QString());
        lines.push_back(l);
    }
    auto occurrences = [&](const QString& line, std::size_t pagesUpTo) {
        qsizetype n = 0;
        for (std::size_t i = 0; i < pagesUpTo; ++i) n += lines[i].count(line);
        return n;
    };
    int checked = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        QStringList& l = lines[i];
        const QString last =
            l.size() > 1 && l.last().toInt() > 0 ? l.at(l.size() - 2) : (l.isEmpty() ? QString() : l.last());
        if (last.isEmpty()) continue;
        ++checked;
        // The contents list repeats the chapter titles; the heading is their last occurrence.
        const bool heading = headings.contains(last) && occurrences(last, i + 1) == occurrences(last, lines.size());
        EXPECT_FALSE(heading) << "page " << i + 1 << " ends with " << last.toStdString();
    }
    EXPECT_GT(checked, 5);
}

}  // namespace
}  // namespace stavrex
