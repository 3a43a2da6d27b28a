// The scripted platform that every window test uses in place of real dialogs.
#include <gtest/gtest.h>

#include <QLocale>
#include <QPrinter>

#include "platform/scripted_platform.h"

namespace stavrex {
namespace {

TEST(ScriptedPlatform, AnswersEachKindOfDialogFromItsOwnQueueThenCancels) {
    ScriptedPlatform p;
    p.queueOpenAnswer(QStringLiteral("/tmp/a.stvx"));
    p.queueSaveAnswer(std::nullopt);
    p.queueSaveAnswer(QStringLiteral("/tmp/b.stvx"));
    p.queuePrintAnswer(true);
    p.queueQuestionAnswer(true);

    FileDialogRequest save;
    save.filter = QStringLiteral("Stavrex (*.stvx)");
    save.defaultExtension = QStringLiteral("stvx");
    save.overwritePrompt = true;

    EXPECT_EQ(p.saveFile(save), std::nullopt);  // the first save answer: cancelled
    EXPECT_EQ(p.openFile({}), QStringLiteral("/tmp/a.stvx"));
    EXPECT_EQ(p.saveFile(save), QStringLiteral("/tmp/b.stvx"));
    EXPECT_EQ(p.saveFile(save), std::nullopt);  // queue empty
    QPrinter printer;
    EXPECT_TRUE(p.printDialog(printer));
    EXPECT_FALSE(p.printDialog(printer));
    EXPECT_TRUE(p.question(QStringLiteral("Replace?"), MessageIcon::Exclamation, kProgramTitle));
    EXPECT_FALSE(p.question(QStringLiteral("Again?"), MessageIcon::None, kProgramTitle));

    ASSERT_EQ(p.requests().size(), 8u);
    EXPECT_EQ(p.requests()[0].kind, RequestKind::SaveFile);
    EXPECT_TRUE(p.requests()[0].file.overwritePrompt);
    EXPECT_EQ(p.requests()[0].file.defaultExtension, QStringLiteral("stvx"));
    EXPECT_EQ(p.requests()[1].kind, RequestKind::OpenFile);
    EXPECT_EQ(p.requests()[4].kind, RequestKind::Print);
    EXPECT_EQ(p.messages().size(), 2u);
    EXPECT_TRUE(p.messages()[0].question);
    EXPECT_EQ(p.messages()[0].icon, MessageIcon::Exclamation);
}

TEST(ScriptedPlatform, MessagesThroughTheInterfaceCarryTheProgramTitle) {
    ScriptedPlatform p;
    ScopedPlatform use(p);
    platform().message(QStringLiteral("Ingen aksialkraft"), MessageIcon::Warning);
    platform().message(QStringLiteral("Number is <= 0.1 "));
    ASSERT_EQ(p.messages().size(), 2u);
    EXPECT_EQ(p.messages()[0].title, QStringLiteral("Stavrex"));
    EXPECT_EQ(p.messages()[1].icon, MessageIcon::None);
    EXPECT_FALSE(p.messages()[1].question);
}

TEST(ScriptedPlatform, ShellTargetsAndTheirResult) {
    ScriptedPlatform p;
    EXPECT_TRUE(p.shellOpen(QStringLiteral("https://www.example.org/stavrex")));
    p.setShellResult(false);
    EXPECT_FALSE(p.shellOpen(QStringLiteral("mailto:stavrex@example.org")));
    EXPECT_EQ(p.shellTargets(), (std::vector<QString>{QStringLiteral("https://www.example.org/stavrex"),
                                                      QStringLiteral("mailto:stavrex@example.org")}));
}

TEST(ScriptedPlatform, ScreenAndRegionalSettings) {
    ScriptedPlatform p;
    EXPECT_EQ(p.dpiX(), 96);
    p.setDpi(120, 144);
    EXPECT_EQ(p.dpiY(), 144);

    QLocale::setDefault(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
    EXPECT_EQ(p.decimalSeparator(), ',');
    EXPECT_EQ(localeDecimalSeparator(), ',');
    p.setDecimalSeparator('.');
    EXPECT_EQ(p.decimalSeparator(), '.');
    QLocale::setDefault(QLocale::c());
    p.useLocaleDecimalSeparator();
    EXPECT_EQ(p.decimalSeparator(), '.');
}

TEST(Platform, AScopedPlatformIsUndoneAtTheEndOfItsScope) {
    Platform* qt = &platform();
    {
        ScriptedPlatform outer;
        ScopedPlatform useOuter(outer);
        {
            ScriptedPlatform inner;
            ScopedPlatform useInner(inner);
            EXPECT_EQ(&platform(), &inner);
        }
        EXPECT_EQ(&platform(), &outer);
    }
    EXPECT_EQ(&platform(), qt);
    EXPECT_NE(dynamic_cast<QtPlatform*>(qt), nullptr);
}

}  // namespace
}  // namespace stavrex
