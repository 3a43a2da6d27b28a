// Pictures of every dialog and help window in both languages, for looking at them:
// written only when STAVREX_SCREENSHOTS names a folder, skipped otherwise.
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QMenu>
#include <QPixmap>
#include <QRadioButton>

#include "about/about_window.h"
#include "calc/load_cases.h"
#include "dialog_helpers.h"
#include "drawing/help_windows.h"
#include "main_window_fixture.h"
#include "platform/branding.h"
#include "ui/captions.h"
#include "ui/frm_class.h"
#include "ui/frm_fire.h"
#include "ui/frm_knekk.h"
#include "ui/frm_load_cases.h"
#include "ui/frm_setup.h"
#include "ui/frm_sizing.h"
#include "files/section_file.h"
#include "ui/frm_vipping_input.h"
#include "ui/main_window.h"
#include "ui/startup.h"

namespace stavrex {
namespace {

class Screenshots : public MainWindowFixture {};

TEST_F(Screenshots, EveryDialogAndHelpWindowInBothLanguages) {
    const QString folder = QString::fromLocal8Bit(qgetenv("STAVREX_SCREENSHOTS"));
    if (folder.isEmpty()) GTEST_SKIP() << "set STAVREX_SCREENSHOTS to a folder to write the pictures";
    QDir().mkpath(folder);
    startAndShow();
    const DialogContext context{state(), [this] { window().Recalculate(); }, &window()};
    auto save = [&](QWidget& w, const QString& name) {
        showActive(w);
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"))) << name.toStdString();
        w.close();
    };
    EXPECT_TRUE(window().grab().save(folder + QStringLiteral("/frmMain.png")));
    for (const char* language : {"Nor", "Eng"}) {
        state().language = language;
        // The caption routines also set the texts that the about window shows.
        if (state().language == "Nor")
            WriteNorwegianCaptions(state());
        else
            WriteEnglishCaptions(state());
        const QString suffix = QLatin1Char('_') + QString::fromLatin1(language);
        window().WriteCaptions();
        window().Recalculate();
        QApplication::processEvents();
        EXPECT_TRUE(window().grab().save(folder + QStringLiteral("/frmMain") + suffix + QStringLiteral(".png")));
        // The menus as they drop down.
        for (const char* menuName : {"mnufile", "mnuHjelp"}) {
            QMenu* menu = window().findChild<QMenu*>(QString::fromLatin1(menuName));
            ASSERT_NE(menu, nullptr) << menuName;
            menu->popup(window().mapToGlobal(QPoint(0, 0)));
            QApplication::processEvents();
            EXPECT_TRUE(menu->grab().save(folder + QLatin1Char('/') + QString::fromLatin1(menuName) + suffix +
                                          QStringLiteral(".png")));
            menu->hide();
        }
        {
            FrmClass d(context, &window());
            save(d, QStringLiteral("frmClass") + suffix);
        }
        for (BucklingAxis axis : {BucklingAxis::Y, BucklingAxis::Z}) {
            FrmColWoodKnekk d(axis, context, &window());
            save(d, d.objectName() + suffix);
        }
        {
            FrmColWoodVippingInput d(context, &window());
            save(d, d.objectName() + suffix);
        }
        {
            FrmSetup d(
                context, folders().dataFolder + QStringLiteral("Stavrexsetup.csv"), [] {}, &window());
            save(d, d.objectName() + suffix);
        }
        {
            // A value changed by hand: the set is starred.
            const float lam = state().gam_lam;
            state().gam_lam = 1.2f;
            FrmSetup d(
                context, folders().dataFolder + QStringLiteral("Stavrexsetup.csv"), [] {}, &window());
            save(d, d.objectName() + QStringLiteral("_modified") + suffix);
            state().gam_lam = lam;
        }
        {
            FrmAbout d(state(), branding(), titleColor(), &window());
            save(d, d.objectName() + suffix);
        }
        {
            // Fire design off, then on: the dialog and the main window's status line.
            state().fire.fireOn = kFalse;
            window().Recalculate();
            FrmFire off(context, &window());
            save(off, QStringLiteral("frmFire_off") + suffix);
            state().fire.fireOn = kTrue;
            window().Recalculate();
            FrmFire burnt(context, &window());
            save(burnt, QStringLiteral("frmFire_burnt") + suffix);
            EXPECT_TRUE(
                window().grab().save(folder + QStringLiteral("/frmMain_fire_burnt") + suffix + QStringLiteral(".png")));
            // A column that stands R60: 190 x 290, three faces exposed.
            const DesignState before = state();
            state().b = 190;
            state().h = 290;
            state().N = 60;
            state().My = 8;
            state().fire.exposedTop = kFalse;
            window().Recalculate();
            FrmFire on(context, &window());
            save(on, QStringLiteral("frmFire") + suffix);
            EXPECT_TRUE(
                window().grab().save(folder + QStringLiteral("/frmMain_fire") + suffix + QStringLiteral(".png")));
            state().N = 300;
            window().Recalculate();
            FrmFire failing(context, &window());
            save(failing, QStringLiteral("frmFire_failing") + suffix);
            EXPECT_TRUE(window().grab().save(folder + QStringLiteral("/frmMain_fire_failing") + suffix +
                                             QStringLiteral(".png")));
            // A circle of 260 mm chars all round.
            state().N = 60;
            state().sectionType = "Tube";
            state().d = 260;
            window().Recalculate();
            FrmFire circle(context, &window());
            save(circle, QStringLiteral("frmFire_circle") + suffix);
            static_cast<DesignInputs&>(state()) = before;
            window().Recalculate();
        }
        {
            // Load cases: four rows, the governing combination in the loads frame.
            const DesignState before = state();
            LoadCaseInputs& lc = state().loadCases;
            lc.count = 4;
            lc.rows[0] = makeLoadCase(ActionKind::Permanent, "G", 20, 0.5f, 0);
            lc.rows[1] = makeLoadCase(ActionKind::ImposedB, "B", 8, 0.2f, 0);
            lc.rows[2] = makeLoadCase(ActionKind::Snow, "snow", 10, 0, 0);
            lc.rows[3] = makeLoadCase(ActionKind::Wind, "wind", 2, 1.5f, 0.3f);
            window().control<QRadioButton>(QStringLiteral("Opt_loads_1"))->click();
            QApplication::processEvents();
            EXPECT_TRUE(
                window().grab().save(folder + QStringLiteral("/frmMain_load_cases") + suffix + QStringLiteral(".png")));
            {
                FrmLoadCases d(context, &window());
                save(d, d.objectName() + suffix);
            }
            {
                // In fire, the loads are those of the accidental combinations.
                state().fire.fireOn = kTrue;
                window().Recalculate();
                FrmFire d(context, &window());
                save(d, QStringLiteral("frmFire_load_cases") + suffix);
                state().fire.fireOn = kFalse;
            }
            window().control<QRadioButton>(QStringLiteral("Opt_loads_0"))->click();
            static_cast<DesignInputs&>(state()) = before;
            window().Recalculate();
        }
        {
            // Find section: the shipped table for the default column in fire R30, then
            // a load that nothing carries.
            SectionTable table;
            const QString path = folders().shareFolder + QString::fromLatin1(kSectionFileName);
            ASSERT_TRUE(ReadSectionFile(path, table, nullptr));
            const DesignState before = state();
            state().fire.fireOn = kTrue;
            state().fire.t_fire = 30;
            FrmSizing d(context, table.sizes, path, &window());
            save(d, QStringLiteral("frmSizing") + suffix);
            state().fire.fireOn = kFalse;
            state().N = 5000;
            FrmSizing none(context, table.sizes, path, &window());
            save(none, QStringLiteral("frmSizing_none") + suffix);
            static_cast<DesignInputs&>(state()) = before;
            window().Recalculate();
        }
        for (HelpKind kind : {HelpKind::ServiceClass, HelpKind::LoadDuration, HelpKind::SupportPressure,
                              HelpKind::Kcrit, HelpKind::BucklingLength}) {
            HelpWindow w(kind, window().frameGeometry(), FrmClass::loadGeometry(window().frameGeometry()), &window());
            w.setLanguage(language);
            save(w, w.objectName() + suffix);
        }
    }
}

// A refused h (b > h) marked while the user mends it from the side of b, lit.
TEST_F(Screenshots, ARefusedValueWhileAnotherFieldIsEdited) {
    const QString folder = QString::fromLocal8Bit(qgetenv("STAVREX_SCREENSHOTS"));
    if (folder.isEmpty()) GTEST_SKIP() << "set STAVREX_SCREENSHOTS to a folder to write the pictures";
    QDir().mkpath(folder);
    startAndShow();
    QLineEdit* h = window().control<QLineEdit>(QStringLiteral("Txt_h1"));
    QLineEdit* b = window().control<QLineEdit>(QStringLiteral("Txt_b1"));
    h->setFocus(Qt::MouseFocusReason);
    h->selectAll();
    QTest::keyClicks(h, QStringLiteral("80"));
    QTest::mouseClick(b, Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_TRUE(window().grab().save(folder + QStringLiteral("/frmMain_refused.png")));
}

}  // namespace
}  // namespace stavrex
