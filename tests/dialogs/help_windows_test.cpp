// The help windows: titles and texts in both languages, the pieces at their
// positions, and the placement of the load-duration help below frmClass.
#include <QGroupBox>
#include <QPushButton>

#include "calc/pictures/recording_surface.h"
#include "dialog_helpers.h"
#include "drawing/help_windows.h"
#include "drawing/picture_box.h"
#include "main_window_fixture.h"
#include "ui/frm_class.h"
#include "ui/frm_vipping_input.h"

namespace stavrex {
namespace {

std::vector<std::string> texts(const RecordingSurface& s) {
    std::vector<std::string> out;
    for (const RecordedText& t : s.texts()) out.push_back(t.text);
    return out;
}

TEST(HelpTitles, InBothLanguages) {
    struct Case {
        HelpKind kind;
        const char* english;
        const char* norwegian;
    };
    const Case cases[] = {
        {HelpKind::ServiceClass, "Service class", "Klimaklasse"},
        {HelpKind::LoadDuration, "Load-duration class", "Lastvarighetsklasse"},
        {HelpKind::SupportPressure, "Design bearing strength perpendicular to grain ",
         "Tillatt trykkfasthet på tverrs av fiberretningen"},
        {HelpKind::Kcrit, "Torsional buckling", "Vipping"},
        {HelpKind::BucklingLength, "Buckling length about y-, z-axis", "Knekklengde om y-, z-akse"},
    };
    const QRect main(0, 0, 1024, 737);
    for (const Case& c : cases) {
        for (const char* language : {"Eng", "Nor"}) {
            HelpWindow w(c.kind, main, FrmClass::loadGeometry(main));
            w.setLanguage(language);
            showActive(w);
            const char* expected = std::string_view(language) == "Nor" ? c.norwegian : c.english;
            EXPECT_EQ(w.windowTitle(), QString::fromUtf8(expected)) << language;
            ASSERT_NE(w.textPicture(), nullptr);
            EXPECT_FALSE(w.textPicture()->surface().items().empty()) << expected;
        }
    }
}

TEST(HelpTexts, ServiceClassesPutLabelsAndTextInTheirColumns) {
    RecordingSurface s;
    s.SetScale(0, 100, 100, 0);
    drawServiceClassHelp(s, "Eng");
    const RecordedText* heading = s.find("Definition of service classes :");
    ASSERT_NE(heading, nullptr);
    EXPECT_TRUE(heading->font.bold);
    EXPECT_EQ(heading->x, 2);
    EXPECT_EQ(heading->y, 95);
    ASSERT_NE(s.at(2, 59), nullptr);
    EXPECT_EQ(s.at(2, 59)->text, "Class 2 :");
    ASSERT_NE(s.at(18, 17), nullptr);
    EXPECT_EQ(s.at(18, 17)->text, "in the National annex. ");
    EXPECT_FALSE(s.at(18, 17)->font.bold);

    RecordingSurface n;
    n.SetScale(0, 100, 100, 0);
    drawServiceClassHelp(n, "Nor");
    ASSERT_NE(n.at(18, 47), nullptr);
    EXPECT_EQ(n.at(18, 47)->text, "og bolteforbindelser i friluft som er beskyttet mot regn.");
    EXPECT_EQ(n.texts().size(), 11u);
}

TEST(HelpTexts, LoadDurationNoteIsBlue) {
    struct Case {
        void (*draw)(DrawingSurface&);
        const char* lastClass;
        const char* note;
    };
    const Case cases[] = {
        {&Text_lastvarighet_eng, "Instantaneous :", "with the shortest duration for calculating kmod"},
        {&Text_lastvarighet_nor, "Øyeblikkslast :", "kortest varighet for beregning av kmod"}};
    for (const Case& c : cases) {
        RecordingSurface s;
        s.SetScale(0, 100, 100, 0);
        c.draw(s);
        const RecordedText* last = s.find(c.lastClass);
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->colour, kBlack);
        EXPECT_EQ(last->y, 38);
        const RecordedText* nb = s.find("NB :");
        ASSERT_NE(nb, nullptr);
        EXPECT_EQ(nb->colour, kBlue);
        EXPECT_EQ(nb->y, 29);
        const RecordedText* note = s.find(c.note);
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->colour, kBlue);
        EXPECT_EQ(note->x, 30);
        EXPECT_EQ(note->y, 17);
        EXPECT_EQ(s.textColour(), kBlack);  // the colour goes back afterwards
    }
}

TEST(HelpTexts, SupportPressureInEitherLanguage) {
    RecordingSurface eng, nor;
    eng.SetScale(0, 100, 100, 0);
    nor.SetScale(0, 100, 100, 0);
    drawSupportPressureHelp(eng, "Eng");
    drawSupportPressureHelp(nor, "Nor");
    ASSERT_EQ(eng.texts().size(), 7u);
    ASSERT_EQ(nor.texts().size(), 7u);
    EXPECT_EQ(eng.at(0, 17)->text, "it can be calculated according to EC5 6.1.5 and given as input.");
    EXPECT_EQ(nor.at(0, 95)->text, "fc90d_t, fc90d_b = Tillatt trykkspenning ved topp og bunn av søyle");
    EXPECT_EQ(nor.at(0, 43)->text, "av fiberretningen.");
}

TEST(HelpTexts, KcritFormulasAreTheSameInBothLanguagesButTheHeading) {
    RecordingSurface eng, nor;
    eng.SetScale(0, 100, 100, 0);
    nor.SetScale(0, 100, 100, 0);
    drawKcritHelp(eng, "Eng");
    drawKcritHelp(nor, "Nor");
    std::vector<std::string> e = texts(eng), n = texts(nor);
    ASSERT_EQ(e.size(), n.size());
    EXPECT_EQ(e.front(), "Calculation of kcrit :");
    EXPECT_EQ(n.front(), "Beregning av kcrit, Ref. EC5 6.3.3   :");
    e.erase(e.begin());
    n.erase(n.begin());
    EXPECT_EQ(e, n);
    // Lambda is the letter "l" of the Symbol font at 12 points, six times.
    int lambdas = 0;
    for (const RecordedText& t : eng.texts())
        if (t.text == "l" && t.font.name == "Symbol" && t.font.size == 12) ++lambdas;
    EXPECT_EQ(lambdas, 6);
    for (const char* eq : {"Eq. 6.32", "Eq. 6.30", "Eq. 6.34"}) {
        const RecordedText* t = eng.find(eq);
        ASSERT_NE(t, nullptr) << eq;
        EXPECT_TRUE(t->font.bold);
        EXPECT_EQ(t->x, 70);
    }
    ASSERT_NE(eng.at(32, 71), nullptr);
    EXPECT_EQ(eng.at(32, 71)->text, "0.5");
    EXPECT_EQ(eng.at(32, 71)->font.name, "Tahoma");
}

TEST(HelpTexts, BucklingLengthLinesStepDownFromTheTop) {
    RecordingSurface s(300, 64);
    s.SetScale(0, 0, 4500, 960);
    drawLinesFromTop(s, knekkEffectiveLengthLines("Nor"));
    ASSERT_EQ(s.texts().size(), 4u);
    EXPECT_EQ(s.texts()[0].text, " Effektive knekklengde");
    EXPECT_EQ(s.texts()[0].y, 0);
    EXPECT_GT(s.texts()[1].y, s.texts()[0].y);  // y grows downwards in this box
    EXPECT_EQ(s.texts()[3].text, "knekking om respektive y-, z-akse");
    EXPECT_EQ(knekkEndRestraintLines("Eng"),
              (std::vector<std::string>{"Effect of end restraints", "upon effective length"}));
    EXPECT_EQ(knekkEndRestraintLines("xyz"), knekkEndRestraintLines("Eng"));
    EXPECT_EQ(knekkFrameCaption("Nor"), "Definisjon av knekklengde, Lk");
}

TEST(HelpGeometry, FollowsTheMainWindow) {
    const QRect main(100, 50, 1000, 700);
    const QRect klasse = FrmClass::loadGeometry(main);
    EXPECT_EQ(klasse, QRect(100 + 500 - 150, 57, 300, 224));
    const QRect load = helpWindowGeometry(HelpKind::LoadDuration, main, klasse);
    EXPECT_EQ(load.top(), klasse.top() + klasse.height() + 4);  // 60 twips below frmClass
    EXPECT_EQ(load.size(), QSize(500, 315));
    EXPECT_EQ(load.center().x(), main.center().x());
    // Without frmClass's geometry: below the place its Load gives it.
    EXPECT_EQ(helpWindowGeometry(HelpKind::LoadDuration, main).top(), load.top());
    EXPECT_EQ(helpWindowGeometry(HelpKind::ServiceClass, main).size(), QSize(500, 280));
    EXPECT_EQ(helpWindowGeometry(HelpKind::Kcrit, main).size(), QSize(400, 350));
    EXPECT_EQ(helpWindowGeometry(HelpKind::BucklingLength, main).size(), QSize(400, 322));
}

TEST(HelpWindows, KnekkShowsItsPicturesAndTheFactorButton) {
    HelpWindow w(HelpKind::BucklingLength, QRect(0, 0, 1024, 737));
    w.setLanguage("Eng");
    showActive(w);
    EXPECT_EQ(child<QGroupBox>(w, "Frame1")->title(), QStringLiteral("Definition of buckling length Lk"));
    EXPECT_EQ(child<QLineEdit>(w, "Picture3")->text(), QStringLiteral("4.00"));
    EXPECT_FALSE(child<QPushButton>(w, "Picture6")->icon().isNull());
    ASSERT_NE(w.secondPicture(), nullptr);
    ASSERT_EQ(w.secondPicture()->surface().items().size(), 2u);
    EXPECT_EQ(w.secondPicture()->surface().items()[0].text, "Effect of end restraints");
    QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}

TEST(HelpWindows, LoadDurationHelpLoadedAtStartUpIsShownOnceThenLoadedAfresh) {
    const QRect main(0, 0, 1024, 737);
    const QRect klasse = FrmClass::loadGeometry(main);
    preloadLoadDurationHelp(main, klasse);
    HelpWindow* hidden = preloadedLoadDurationHelp();
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(hidden->objectName(), QStringLiteral("frmHelpLastvarighet"));
    const QRect startupGeometry = hidden->geometry();

    QWidget* shown = nullptr;
    QRect shownGeometry;
    whileModal([&] { showLoadDurationHelp("Nor", main, QRect(0, 300, 300, 100)); },
               [&](QWidget* w) {
                   shown = w;
                   shownGeometry = w ? w->geometry() : QRect();
               });
    EXPECT_EQ(shown, hidden);
    EXPECT_EQ(shownGeometry.top(), startupGeometry.top());
    EXPECT_EQ(preloadedLoadDurationHelp(), nullptr);

    // The next opening loads the window afresh below frmClass as it stands now.
    whileModal([&] { showLoadDurationHelp("Nor", main, QRect(0, 300, 300, 100)); },
               [&](QWidget* w) { shownGeometry = w ? w->geometry() : QRect(); });
    EXPECT_EQ(shownGeometry.top(), 404);
}

TEST(LtbPictures, TableAndLegendAsDesigned) {
    RecordingSurface eng, nor;
    for (RecordingSurface* s : {&eng, &nor}) s->SetScale(0, 100, 100, 0);
    drawLtbTable(eng, "Eng");
    drawLtbTable(nor, "Nor");
    for (RecordingSurface* s : {&eng, &nor}) {
        ASSERT_EQ(s->lines().size(), 5u);
        EXPECT_EQ(s->lines()[0].y1, 84);
        EXPECT_EQ(s->lines()[0].x2, 101);
        EXPECT_EQ(s->lines()[3].x1, 26);
        EXPECT_EQ(s->lines()[4].x1, 76);
        std::vector<std::string> factors;
        for (const RecordedText& t : s->texts())
            if (t.x == 86) factors.push_back(t.text);
        EXPECT_EQ(factors, (std::vector<std::string>{"lef / l ", "1.0", "0.9", "0.8", "0.5", "0.8"}));
    }
    EXPECT_EQ(nor.at(34, 37.8)->text, "Punktlast ved fri ende ");
    EXPECT_EQ(eng.at(4, 68.6)->text, "supported ");
    EXPECT_EQ(eng.at(34, 33.6)->text, "the free end");
    EXPECT_EQ(nor.at(4, 14)->text, "for en søyle med gaffellagrede opplegg ");
    EXPECT_EQ(eng.at(4, 14)->text, "for a column with torsionally restrained supports ");
    EXPECT_EQ(nor.at(4, 74.2)->text, "Fritt opplagt ");

    RecordingSurface legend;
    legend.SetScale(0, 100, 100, 0);
    drawLtbLegend(legend, "Nor");
    ASSERT_EQ(legend.texts().size(), 5u);
    for (const RecordedText& t : legend.texts()) {
        EXPECT_EQ(t.colour, kBlue);
        EXPECT_EQ(t.x, 2);
    }
    RecordingSurface english;
    english.SetScale(0, 100, 100, 0);
    drawLtbLegend(english, "Eng");
    ASSERT_EQ(english.texts().size(), 6u);
    // The tension side shortens lef (6.3.3, Table 6.1 note), and both languages say so.
    EXPECT_EQ(english.at(2, 15.5)->text, "If load is applied at the tension side, lef is reduced by 0.5 x h ");
    EXPECT_EQ(legend.at(2, 32)->text, "Ved last på strekkside av søyle reduseres lef med 0.5 x h");
}

}  // namespace
}  // namespace stavrex
