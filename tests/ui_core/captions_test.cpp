// The language captions written onto small widget trees named like the windows.
#include <gtest/gtest.h>

#include <memory>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/branding.h"
#include "ui/captions.h"

namespace stavrex {
namespace {

// A few controls of frmMain of each kind the table writes, plus one it leaves alone.
struct MainTree {
    MainTree() : window(std::make_unique<QWidget>()) {
        window->setObjectName(QStringLiteral("frmMain"));
        auto* layout = new QVBoxLayout(window.get());
        auto* menuBar = new QMenuBar(window.get());
        layout->setMenuBar(menuBar);
        auto* file = menuBar->addMenu(QStringLiteral("&File"));
        file->setObjectName(QStringLiteral("mnufile"));
        saveAs = file->addAction(QStringLiteral("&Lagre som"));
        saveAs->setObjectName(QStringLiteral("mnufileitem_3"));
        exportPdf = file->addAction(QStringLiteral("x"));
        exportPdf->setObjectName(QStringLiteral("mnuExportPdf"));
        help = menuBar->addMenu(QStringLiteral("&Hjelp"));
        help->setObjectName(QStringLiteral("mnuHjelp"));
        about = help->addAction(QStringLiteral("&Om Stavrex"));
        about->setObjectName(QStringLiteral("mnuabout"));
        theory = help->addAction(QStringLiteral("&User && Theory Manual"));
        theory->setObjectName(QStringLiteral("mmuTheory"));

        codesjekk = new QGroupBox(QStringLiteral("design"), window.get());
        codesjekk->setObjectName(QStringLiteral("Fra_codesjekk"));
        layout->addWidget(codesjekk);
        auto* inner = new QVBoxLayout(codesjekk);
        bh = new QLabel(QStringLiteral("design"), codesjekk);
        bh->setObjectName(QStringLiteral("Lbl_b_h"));
        inner->addWidget(bh);
        check = new QCheckBox(QStringLiteral("ja"), codesjekk);
        check->setObjectName(QStringLiteral("Check_vipping"));
        inner->addWidget(check);
        lastvar2 = new QLabel(QStringLiteral("Halvårslast"), window.get());
        lastvar2->setObjectName(QStringLiteral("Lbl_lastvar_2"));
        layout->addWidget(lastvar2);
    }
    std::unique_ptr<QWidget> window;
    QAction *saveAs, *exportPdf, *about, *theory;
    QMenu* help;
    QGroupBox* codesjekk;
    QLabel *bh, *lastvar2;
    QCheckBox* check;
};

TEST(Captions, BothLanguagesOnTheMainWindow) {
    MainTree tree;
    DesignState s;

    WriteEnglishCaptions(s);
    EXPECT_EQ(tree.codesjekk->title(), QStringLiteral("Stress and stability control"));
    EXPECT_EQ(tree.bh->text(), QStringLiteral("b < h , y-axis is strong axis"));
    EXPECT_EQ(tree.check->text(), QStringLiteral("Yes"));
    EXPECT_EQ(tree.help->title(), QStringLiteral("&About"));
    EXPECT_EQ(tree.about->text(), QStringLiteral("&Stavrex"));
    EXPECT_EQ(tree.saveAs->text(), QStringLiteral("Save &as"));
    EXPECT_EQ(tree.exportPdf->text(), QStringLiteral("&Export PDF..."));
    EXPECT_EQ(tree.theory->text(), QStringLiteral("User && Theory &Manual"));
    EXPECT_EQ(s.reportTitle, "Calculation of columns according to EC5");
    EXPECT_EQ(s.versionText, "Version  1.3.0");

    WriteNorwegianCaptions(s);
    EXPECT_EQ(tree.codesjekk->title(), QStringLiteral("Spennings- og stabilitetskontroll"));
    EXPECT_EQ(tree.bh->text(), QStringLiteral("b < h , y-akse er sterk akse"));
    EXPECT_EQ(tree.check->text(), QStringLiteral("Ja"));
    EXPECT_EQ(tree.help->title(), QStringLiteral("O&m"));
    EXPECT_EQ(tree.about->text(), QStringLiteral("&Stavrex"));
    EXPECT_EQ(tree.saveAs->text(), QStringLiteral("Lagre &som"));
    EXPECT_EQ(tree.exportPdf->text(), QStringLiteral("&Eksporter PDF..."));
    EXPECT_EQ(tree.theory->text(), QStringLiteral("&Bruker- og teorimanual"));
    EXPECT_EQ(s.reportTitle, "Beregning av søyler ifølge EC5");

    // Controls the table does not name keep their captions in both languages.
    EXPECT_EQ(tree.lastvar2->text(), QStringLiteral("Halvårslast"));
    // A caption with "<" is shown as it is written.
    EXPECT_EQ(tree.bh->textFormat(), Qt::PlainText);
}

TEST(Captions, TheClassesWindowIsWrittenWhenItExists) {
    MainTree tree;
    DesignState s;
    WriteNorwegianCaptions(s);  // no frmClass yet: skipped

    QDialog frmClass;
    frmClass.setObjectName(QStringLiteral("frmClass"));
    auto* group = new QGroupBox(&frmClass);
    group->setObjectName(QStringLiteral("Fra_lastvar"));
    auto* instant = new QRadioButton(group);
    instant->setObjectName(QStringLiteral("Opt_Lastvarighet_4"));
    auto* ksy = new QGroupBox(&frmClass);
    ksy->setObjectName(QStringLiteral("Fra_ksy"));

    WriteNorwegianCaptions(s);
    EXPECT_EQ(frmClass.windowTitle(), QStringLiteral("Klasser/faktorer"));
    EXPECT_EQ(group->title(), QStringLiteral("Lastvarighetsklasse"));
    EXPECT_EQ(instant->text(), QStringLiteral("Øyeblikkslast"));
    EXPECT_EQ(ksy->title(), QStringLiteral("Systemfasthetsfaktor"));

    // The dialog's own call on creation: one window's rows on a given tree.
    EXPECT_EQ(applyCaptions(&frmClass, "frmClass", false), 4);
    EXPECT_EQ(frmClass.windowTitle(), QStringLiteral("Classes/factors"));
    EXPECT_EQ(instant->text(), QStringLiteral("Instantaneous action"));
    // frmMain rows never land on frmClass.
    EXPECT_EQ(tree.codesjekk->title(), QStringLiteral("Spennings- og stabilitetskontroll"));
}

TEST(Captions, OnlyTheExactCodeNorSelectsNorwegian) {
    MainTree tree;
    struct Case {
        const char* code;
        const char* help;
    } cases[] = {{"Nor", "O&m"}, {"Eng", "&About"}, {"NOR", "&About"}, {"", "&About"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        DesignState s;
        s.language = c.code;
        WriteCaptionsForLanguage(s);
        EXPECT_EQ(tree.help->title(), QString::fromUtf8(c.help));
    }
}

TEST(Captions, TheTableHoldsThePartsRowsInOrder) {
    const auto& t = captionTable();
    // The design's rows and the later ones, then the main window's 41 symbols, then the
    // dialogs' 43 symbols and OK buttons.
    ASSERT_EQ(t.size(), 188u);
    EXPECT_EQ(t[104].control, "Lbl_fc0k1");
    EXPECT_EQ(t.front().control, "mnuklasse");
    EXPECT_EQ(t[49].control, "Fra_codesjekk");
    EXPECT_EQ(t[50].control, "mnuExportPdf");
    // The fire design's rows follow: the menu item, then the fire dialog.
    EXPECT_EQ(t[51].control, "mnufire");
    EXPECT_EQ(captionFor("frmFire", kWindowTitle, false), QStringLiteral("Fire design"));
    EXPECT_EQ(t[73].control, "mnuredo");
    // The load cases' rows follow.
    EXPECT_EQ(t[74].control, "Opt_loads_0");
    EXPECT_EQ(captionFor("frmMain", "Opt_loads_1", true), QStringLiteral("Lasttilfeller"));
    // Then the search for a section.
    EXPECT_EQ(t[84].control, "mnusizing");
    EXPECT_EQ(captionFor("frmSizing", kWindowTitle, true), QStringLiteral("Finn tverrsnitt"));
    EXPECT_EQ(captionFor("frmClass", kWindowTitle, true), QStringLiteral("Klasser/faktorer"));
    EXPECT_EQ(captionFor("frmMain", "Fra_yakse", true), QStringLiteral("Om y-akse"));
    EXPECT_EQ(captionFor("frmMain", "mnufile", true), QStringLiteral("&Fil"));
    EXPECT_EQ(captionFor("frmMain", "mnufoo", true), QString());
    for (const CaptionRow& r : t) {
        EXPECT_TRUE(r.window == "frmMain" || r.window == "frmClass" || r.window == "frmFire" ||
                    r.window == "frmLoadCases" || r.window == "frmSizing")
            << r.control;
        EXPECT_FALSE(r.english.empty()) << r.control;
        EXPECT_FALSE(r.norwegian.empty()) << r.control;
    }
}

TEST(Captions, TitleAndVersionTexts) {
    EXPECT_EQ(titlePrefixText() + " New file", "Stavrex:  New file");
    EXPECT_EQ(versionTextValue(), "Version  1.3.0");
}

TEST(Branding, TheShippedResourceGivesNeutralAddresses) {
    const Branding& b = branding();
    EXPECT_FALSE(b.notice.isEmpty());
    EXPECT_TRUE(b.webAddress.startsWith(QStringLiteral("https://"))) << b.webAddress.toStdString();
    EXPECT_TRUE(b.webAddress.contains(QStringLiteral("example.org")));
    EXPECT_TRUE(b.mailAddress.endsWith(QStringLiteral("@example.org")));
    EXPECT_EQ(b.mailLink(), QStringLiteral("mailto:") + b.mailAddress);
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/branding/branding.ini")));
    EXPECT_EQ(makerNotice(false), b.notice);
    EXPECT_EQ(makerNotice(true), b.noticeNor);
    EXPECT_FALSE(b.noticeNor.isEmpty());
}

TEST(Branding, ADistributorsFileReplacesTheKeysItHas) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("branding.ini"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "# ours\n[Maker]\nNotice = Levert av Trebyrå AS, Bergen; = tegn beholdes\r\nMail = "
        "mailto:post@trebyra.example\n");
    f.close();
    const Branding b = readBranding(path);
    EXPECT_EQ(b.notice, QStringLiteral("Levert av Trebyrå AS, Bergen; = tegn beholdes"));
    EXPECT_EQ(b.mailAddress, QStringLiteral("post@trebyra.example"));
    EXPECT_EQ(b.webAddress, defaultBranding().webAddress);

    const Branding missing = readBranding(dir.filePath(QStringLiteral("none.ini")));
    EXPECT_EQ(missing.notice, defaultBranding().notice);
}

}  // namespace
}  // namespace stavrex
