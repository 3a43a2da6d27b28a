// Find section... against a started main window, over the small table of
// tests/fixtures/sizing (its answers are worked in tests/files/section_file_test.cpp):
// the list, Use and a double-click through the main window's fields as one step of
// the history, Cancel that changes nothing, and the case where nothing passes.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

#include "dialog_helpers.h"
#include "main_window_fixture.h"
#include "ui/frm_sizing.h"
#include "ui/main_window.h"

namespace stavrex {
namespace {

class SizingDialogTest : public MainWindowFixture {
protected:
    // The fixture's table as the data folder's, then the column of the fixture test:
    // C20, Ly = Lz = 3 m, N = n kN, no moment.
    void startWithColumn(const char* n = "30") {
        QDir().mkpath(folders().dataFolder);
        ASSERT_TRUE(QFile::copy(QString::fromLocal8Bit(qgetenv("STAVREX_FIXTURES")) + "/sizing/sections.csv",
                                folders().dataFolder + "EC5Sections.csv"));
        startAndShow();
        typeInto("Txt_Ly", "3");
        typeInto("Txt_Lz", "3");
        typeInto("Txt_N", n);
        typeInto("Txt_My", "0");
    }
    // Opens Find section... and hands the dialog to `act` while it is up; `act` closes it.
    void withDialog(const std::function<void(FrmSizing&)>& act) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<FrmSizing*>(QApplication::activeModalWidget());
            seen = d != nullptr;
            if (!d) return;
            act(*d);
            if (d->isVisible()) d->reject();
        });
        window().mnusizing_Click();
        EXPECT_TRUE(seen) << "Find section... showed no dialog";
    }
    static QStringList row(QTreeWidget* list, int i) {
        QStringList t;
        for (int c = 0; c < list->columnCount(); ++c) t << list->topLevelItem(i)->text(c);
        return t;
    }
};

TEST_F(SizingDialogTest, UsePutsTheSectionInAsOneStep) {
    startWithColumn();
    const bool undoBefore = window().canUndo();
    withDialog([&](FrmSizing& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Find section"));
        QTreeWidget* list = child<QTreeWidget>(d, "Lst_sizing");
        ASSERT_EQ(list->topLevelItemCount(), 5);
        EXPECT_TRUE(list->isColumnHidden(5));  // no fire resistance without fire design
        EXPECT_EQ(row(list, 0).mid(0, 5), (QStringList{"C20", "130 x 180", "7.72", "6.3 top", "0.906"}));
        EXPECT_EQ(row(list, 3)[1], QStringLiteral("d 180"));
        EXPECT_TRUE(child<QLabel>(d, "Lbl_sizing_result")->text().startsWith("5 of 8 sections pass every check"));
        // The search leaves the main window's column alone.
        EXPECT_EQ(state().b, 90.0f);
        list->setCurrentItem(list->topLevelItem(1));
        QTest::mouseClick(child<QPushButton>(d, "Cmd_use"), Qt::LeftButton);
    });
    EXPECT_EQ(state().b, 120.0f);
    EXPECT_EQ(state().h, 195.0f);
    EXPECT_EQ(field("Txt_b1")->text(), QStringLiteral("120"));
    EXPECT_EQ(field("Txt_h1")->text(), QStringLiteral("195"));
    EXPECT_TRUE(state().lastRecalc.ok());
    EXPECT_NEAR(state().Uf_top, 0.906f, 1e-3);
    EXPECT_TRUE(window().canUndo() || undoBefore);
    // One undo takes the whole section back: b and h together.
    window().Undo();
    EXPECT_EQ(state().b, 90.0f);
    EXPECT_EQ(state().h, 135.0f);
    EXPECT_EQ(field("Txt_h1")->text(), QStringLiteral("135"));
    EXPECT_NEAR(state().N, 30.0f, 0);  // the step before was the typed load
}

// The list as it is drawn: a mass stands apart from the governing check after it, and
// the caption of the last column (Uf without fire design, the fire resistance with it)
// stands over its values, not at the far side of a stretched column.
TEST_F(SizingDialogTest, TheListsNumbersStandApartAndUnderTheirCaptions) {
    startWithColumn();
    // The left and right ends of the dark pixels of `image` in the columns [x0, x1) at row y.
    auto ink = [](const QImage& image, int x0, int x1, int yTop, int yBottom) {
        int first = -1, last = -1;
        for (int x = std::max(0, x0); x < std::min(x1, image.width()); ++x)
            for (int y = std::max(0, yTop); y <= std::min(yBottom, image.height() - 1); ++y)
                if (qGray(image.pixel(x, y)) < 128) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        return std::pair{first, last};
    };
    for (const bool fire : {false, true}) {
        SCOPED_TRACE(fire ? "fire design on" : "fire design off");
        state().fire.fireOn = fire ? kTrue : kFalse;
        state().fire.t_fire = 15;
        withDialog([&](FrmSizing& d) {
            QTreeWidget* list = child<QTreeWidget>(d, "Lst_sizing");
            ASSERT_GE(list->topLevelItemCount(), 2);
            list->clearSelection();
            list->setCurrentItem(nullptr);
            QApplication::processEvents();
            const QImage cells = list->viewport()->grab().toImage();
            const QImage captions = list->header()->grab().toImage();
            const QRect row = list->visualItemRect(list->topLevelItem(1));
            auto columnSpan = [&](int c) {
                const int x = list->header()->sectionViewportPosition(c);
                return std::pair{x, x + list->header()->sectionSize(c)};
            };
            // Mass, then the governing check: a blank of an em and a half between them.
            const auto [m0, m1] = columnSpan(2);
            const auto [g0, g1] = columnSpan(3);
            const int massEnd = ink(cells, m0, m1, row.top(), row.bottom()).second;
            const int checkStart = ink(cells, g0, g1, row.top(), row.bottom()).first;
            ASSERT_GE(massEnd, 0);
            ASSERT_GE(checkStart, 0);
            EXPECT_GE(checkStart - massEnd, list->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 3 / 2);
            // The last column's caption ends where its values end.
            const int last = fire ? 5 : 4;
            const auto [l0, l1] = columnSpan(last);
            const int valuesEnd = ink(cells, l0, l1, row.top(), row.bottom()).second;
            const int captionEnd = ink(captions, l0, l1, 2, captions.height() - 3).second;
            ASSERT_GE(valuesEnd, 0);
            ASSERT_GE(captionEnd, 0);
            EXPECT_LE(std::abs(captionEnd - valuesEnd), list->fontMetrics().horizontalAdvance(QLatin1Char('M')))
                << "caption ends at " << captionEnd << ", values at " << valuesEnd;
        });
    }
}

TEST_F(SizingDialogTest, ADoubleClickUsesACircle) {
    startWithColumn();
    withDialog([&](FrmSizing& d) {
        QTreeWidget* list = child<QTreeWidget>(d, "Lst_sizing");
        ASSERT_EQ(list->topLevelItemCount(), 5);
        QTreeWidgetItem* circle = list->topLevelItem(3);
        const QRect r = list->visualItemRect(circle);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
    });
    EXPECT_EQ(state().sectionType, "Tube");
    EXPECT_EQ(state().d, 180.0f);
    EXPECT_TRUE(window().findChild<QRadioButton*>("Opt_circle")->isChecked());
    EXPECT_EQ(field("Txt_d")->text(), QStringLiteral("180"));
    EXPECT_TRUE(state().lastRecalc.ok());
    EXPECT_NEAR(state().Uf_top, 0.833f, 1e-3);
}

TEST_F(SizingDialogTest, CancelChangesNothing) {
    startWithColumn();
    const bool modified = window().isModified();
    const bool undo = window().canUndo();
    const QString title = window().windowTitle();
    withDialog([&](FrmSizing& d) {
        // Ticking another material searches again, on a copy of the column.
        QListWidget* materials = child<QListWidget>(d, "Lst_sizing_materials");
        ASSERT_GT(materials->count(), 1);
        EXPECT_EQ(materials->item(0)->text(), QStringLiteral("C20"));
        EXPECT_FALSE(materials->item(0)->flags() & Qt::ItemIsEnabled);  // the column's own stays in
        const QList<QListWidgetItem*> glulam = materials->findItems("GL30C", Qt::MatchExactly);
        ASSERT_EQ(glulam.size(), 1);
        glulam.front()->setCheckState(Qt::Checked);
        EXPECT_EQ(d.sizingResult().candidates, 9);  // the glulam row joins
        child<QTreeWidget>(d, "Lst_sizing")->setCurrentItem(child<QTreeWidget>(d, "Lst_sizing")->topLevelItem(2));
        QTest::mouseClick(child<QPushButton>(d, "Cmd_cancel"), Qt::LeftButton);
    });
    EXPECT_EQ(state().b, 90.0f);
    EXPECT_EQ(state().h, 135.0f);
    EXPECT_EQ(state().matCol, 3);
    EXPECT_EQ(window().isModified(), modified);
    EXPECT_EQ(window().canUndo(), undo);
    EXPECT_EQ(window().windowTitle(), title);
}

// Ten times the load: the dialog says so and names the best failing section.
TEST_F(SizingDialogTest, NothingPassesShowsTheBestFailing) {
    startWithColumn("300");
    withDialog([&](FrmSizing& d) {
        EXPECT_EQ(child<QTreeWidget>(d, "Lst_sizing")->topLevelItemCount(), 0);
        EXPECT_FALSE(child<QPushButton>(d, "Cmd_use")->isEnabled());
        const QString text = child<QLabel>(d, "Lbl_sizing_result")->text();
        EXPECT_TRUE(text.startsWith("No section in the table passes")) << text.toStdString();
        EXPECT_TRUE(text.endsWith("C20 170 x 170, 9.54 kg/m, 6.3 top Uf = 7.334")) << text.toStdString();
    });
    EXPECT_EQ(state().b, 90.0f);
}

}  // namespace
}  // namespace stavrex
