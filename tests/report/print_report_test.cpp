// The page frame of the report: header box, headings, separators, no colour.
#include <gtest/gtest.h>

#include <string>

#include "report_fixture.h"

namespace stavrex {
namespace {

using test::fixedContext;
using test::newPage;
using test::printed;
using test::shippedDefaultProject;

// The text drawn at (x, y); "<none>" when nothing was.
std::string textAt(const RecordingSurface& page, double x, double y) {
    const RecordedText* t = page.at(x, y);
    return t ? t->text : std::string("<none>");
}

TEST(ReportHeader, ElevenRulesOfWidthSixFrameTheHeaderBox) {
    const RecordingSurface page = printed(shippedDefaultProject());
    struct L {
        double x1, y1, x2, y2;
    };
    const L expected[] = {
        {15, 290, 185, 290},      {77, 282, 185, 282},    {15, 275, 185, 275},  {15, 271, 185, 271},
        {162, 278.5, 185, 278.5}, {15, 284.5, 77, 284.5}, {15, 271, 15, 290},   {77, 275, 77, 290},
        {162, 275, 162, 282},     {173, 290, 173, 282},   {185, 290, 185, 271},
    };
    std::vector<RecordedLine> wide;
    for (const RecordedLine& l : page.lines())
        if (l.width == 6) wide.push_back(l);
    ASSERT_EQ(wide.size(), 11u);
    for (std::size_t i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(wide[i].x1, expected[i].x1, 1e-9);
        EXPECT_NEAR(wide[i].y1, expected[i].y1, 1e-9);
        EXPECT_NEAR(wide[i].x2, expected[i].x2, 1e-9);
        EXPECT_NEAR(wide[i].y2, expected[i].y2, 1e-9);
        EXPECT_EQ(wide[i].colour, kBlack);
    }
}

TEST(ReportHeader, TextsStandInTheirCellsInBothLanguages) {
    struct Case {
        const char* language;
        const char* project;
        const char* page;
        const char* ident;
        const char* date;
        const char* time;
        const char* title;
        const char* file;
    };
    const Case cases[] = {
        {"Eng", "Project:", "Page:", "Identification:", "Date:", "Time:", "Calculation of columns according to EC5",
         "New File"},
        {"Nor", "Prosjekt:", "Side:", "Identifikasjon:", "Dato:", "Tid:", "Beregning av søyler ifølge EC5", "Ny Fil"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const RecordingSurface page = printed(shippedDefaultProject(c.language));
        EXPECT_EQ(textAt(page, 16, 289.8), "Stavrex");
        EXPECT_TRUE(page.at(16, 289.8)->font.bold);
        EXPECT_EQ(page.at(16, 289.8)->font.size, 11);
        EXPECT_EQ(page.at(16, 289.8)->font.name, "arial");
        EXPECT_EQ(textAt(page, 16, 284.2), c.title);
        EXPECT_EQ(textAt(page, 16, 281.3), "Version  1.3.0");
        EXPECT_EQ(textAt(page, 16, 278.2), "Maker's notice");
        EXPECT_EQ(textAt(page, 78, 289.2), c.project);
        EXPECT_EQ(textAt(page, 174, 289.3), c.page);
        EXPECT_EQ(textAt(page, 174, 286), " 1");
        EXPECT_EQ(textAt(page, 177, 286), "/ 1");
        EXPECT_EQ(textAt(page, 78, 281.3), c.ident);
        EXPECT_EQ(textAt(page, 96, 281.3), "Søyle 1");
        EXPECT_EQ(textAt(page, 96, 278), "");
        EXPECT_EQ(textAt(page, 16, 274.3), std::string(c.language) == "Nor" ? "Fil:" : "File:");
        // A project that was never saved shows its placeholder as the path.
        EXPECT_EQ(textAt(page, 23, 274.3), c.file);
        EXPECT_EQ(textAt(page, 163, 281.3), c.date);
        EXPECT_EQ(textAt(page, 163, 278), c.time);
        EXPECT_EQ(page.at(163, 278)->font.size, 7);

        // Date and time follow the width of the English words, whatever the language.
        RecordingSurface m = newPage();
        m.SetScale(0, 290, 200, 0);
        m.SetFont("arial", 7);
        const RecordedText* date = page.find("31.12.2026");
        const RecordedText* time = page.find("04:35:02");
        ASSERT_NE(date, nullptr);
        ASSERT_NE(time, nullptr);
        EXPECT_NEAR(date->x, 163 + m.TextWidth("Date:") + 2, 1e-9);
        EXPECT_NEAR(date->y, 281.3, 1e-9);
        EXPECT_NEAR(time->x, 163 + m.TextWidth("Time:") + 2, 1e-9);
        EXPECT_NEAR(time->y, 278, 1e-9);
    }
}

TEST(ReportHeader, ProjectNameAndIdentificationAreSplitByCharacters) {
    // Names with letters of two bytes, so that cutting counts characters, not bytes.
    auto repeat = [](const std::string& unit, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += unit;
        return out;
    };
    struct Case {
        std::string name, first, second;
    };
    const std::string a37 = repeat("å", 37);
    const Case projects[] = {
        {"Hall", "Hall", ""},
        {a37 + "xyz", a37, "xyz"},                                        // 40 characters
        {a37 + repeat("b", 60) + repeat("c", 23), a37, repeat("b", 60)},  // 120: 98..120 are lost
    };
    for (const Case& c : projects) {
        DesignState s = shippedDefaultProject();
        s.projectName = c.name;
        const RecordingSurface page = printed(s);
        EXPECT_EQ(textAt(page, 90, 289.2), c.first);
        EXPECT_EQ(textAt(page, 90, 286), c.second);
    }

    const std::string d50 = repeat("ø", 50);
    const Case ids[] = {
        {d50, d50, ""},
        {d50 + repeat("e", 80) + "zz", d50, repeat("e", 80)},
    };
    for (const Case& c : ids) {
        DesignState s = shippedDefaultProject();
        s.columnId = c.name;
        const RecordingSurface page = printed(s);
        EXPECT_EQ(textAt(page, 96, 281.3), c.first);
        EXPECT_EQ(textAt(page, 96, 278), c.second);
    }
}

TEST(ReportHeader, LongTextsShrinkOrAreCutInsideTheirCells) {
    // A distributor's notice, a long path or identification never runs across the
    // rule that closes its cell; a text that fits keeps its size and its letters.
    auto repeat = [](const std::string& unit, std::size_t n) {
        std::string out;
        for (std::size_t i = 0; i < n; ++i) out += unit;
        return out;
    };
    const std::string longNotice = "Distributed by Example Engineering AS, Oslo: no warranty, check every result.";
    const std::string endless = repeat("W", 400);
    const std::string longPath = "/home/engineer/" + repeat("Prosjekter/", 14) + "Hall A.stvx";
    const std::string longId = repeat("ø", 50) + repeat("e", 80);
    enum class Fit { Kept, Shrunk, Cut };
    struct Case {
        const char* what;
        std::string noticeLine, fileName, columnId;
        double x, y, cellRight;
        std::string whole;  // the text the cell would hold without fitting
        Fit fit;
    };
    const Case cases[] = {
        {"short notice", "No warranty", "New File", "Søyle 1", 16, 278.2, 77, "No warranty", Fit::Kept},
        {"long notice", longNotice, "New File", "Søyle 1", 16, 278.2, 77, longNotice, Fit::Shrunk},
        {"endless notice", endless, "New File", "Søyle 1", 16, 278.2, 77, endless, Fit::Cut},
        {"long path", "", longPath, "Søyle 1", 23, 274.3, 185, longPath, Fit::Shrunk},
        {"identification, second line", "", "New File", longId, 96, 278, 162, repeat("e", 80), Fit::Shrunk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DesignState s = shippedDefaultProject();
        s.fileName = c.fileName;
        s.columnId = c.columnId;
        ReportContext ctx = fixedContext();
        ctx.noticeLine = c.noticeLine;
        const RecordingSurface page = printed(s, ctx);
        const RecordedText* t = page.at(c.x, c.y);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->font.name, "arial");
        EXPECT_LE(t->x + test::widthOf(*t), c.cellRight);
        EXPECT_GE(t->font.size, 4);
        EXPECT_EQ(t->font.size == 8, c.fit == Fit::Kept);
        if (c.fit != Fit::Cut) {
            EXPECT_EQ(t->text, c.whole);
        } else {
            const std::string ellipsis = "\u2026";
            ASSERT_GT(t->text.size(), ellipsis.size());
            const std::string kept = t->text.substr(0, t->text.size() - ellipsis.size());
            EXPECT_EQ(t->text.substr(kept.size()), ellipsis);
            EXPECT_EQ(c.whole.substr(0, kept.size()), kept);
        }
    }
    // The two lines of one value share their size.
    DesignState s = shippedDefaultProject();
    s.columnId = longId;
    const RecordingSurface page = printed(s);
    ASSERT_NE(page.at(96, 281.3), nullptr);
    ASSERT_NE(page.at(96, 278), nullptr);
    EXPECT_EQ(page.at(96, 281.3)->font.size, page.at(96, 278)->font.size);
}

TEST(ReportFrame, HeadingsAndRulesStandAtTheirPlaces) {
    struct Heading {
        double y;
        const char* eng;
        const char* nor;
    };
    const Heading headings[] = {
        {270, "1.0  General data  ", "1.0  Generelle data "},
        {245, "2.0  Profile ", "2.0  Profil     "},
        {204, "3.0 Loadings and design stresses  (kN ,kNm, MPa) ", "3.0 Laster og påførte spenninger (kN, kNm, MPa)"},
        {187, "4.0  Column data", "4.0 Søyledata "},
        {121, "5.0 Support pressure perpendicular against grain", "5.0 Opplagstrykk på tverrs av fiberretning "},
        {87, "6.0 Stress and stability control ", "6.0 Spennings- og stabilitetskontroll"},
    };
    for (const char* language : {"Eng", "Nor"}) {
        SCOPED_TRACE(language);
        const RecordingSurface page = printed(shippedDefaultProject(language));
        for (const Heading& h : headings) {
            const RecordedText* t = page.at(15, h.y);
            ASSERT_NE(t, nullptr) << h.y;
            EXPECT_EQ(t->text, std::string(language) == "Nor" ? h.nor : h.eng);
            EXPECT_EQ(t->font.name, "Times New Roman");
            EXPECT_EQ(t->font.size, 9);
            EXPECT_TRUE(t->font.bold);
            EXPECT_TRUE(t->font.italic);
        }
        struct Rule {
            double y;
            std::string text;
        };
        for (const Rule& r : {Rule{191.5, std::string(95, '_')}, Rule{125.5, std::string(95, '_')},
                              Rule{91, std::string(87, '=')}, Rule{20, std::string(86, '=')}}) {
            const RecordedText* t = page.at(15, r.y);
            ASSERT_NE(t, nullptr) << r.y;
            EXPECT_EQ(t->text, r.text);
            EXPECT_EQ(t->font.name, "Times New Roman");
            EXPECT_FALSE(t->font.bold);
            EXPECT_FALSE(t->font.italic);
        }
    }
}

TEST(ReportFrame, ThePageCarriesNoColourAndPrintingTwiceGivesTheSamePage) {
    DesignState s = shippedDefaultProject();
    s.My = 30;  // utilisations above 1.0 are red on the window, never on the page
    recalculate(s);
    const RecordingSurface first = printed(s);
    for (const RecordedText& t : first.texts()) EXPECT_EQ(t.colour, kBlack) << t.text;
    for (const RecordedLine& l : first.lines()) EXPECT_EQ(l.colour, kBlack);

    const RecordingSurface second = printed(s);
    ASSERT_EQ(first.texts().size(), second.texts().size());
    for (std::size_t i = 0; i < first.texts().size(); ++i) {
        EXPECT_EQ(first.texts()[i].text, second.texts()[i].text);
        EXPECT_EQ(first.texts()[i].x, second.texts()[i].x);
        EXPECT_EQ(first.texts()[i].y, second.texts()[i].y);
    }
}

TEST(ReportFrame, MaterialIndexOutsideTheTableIsRefusedBeforeDrawing) {
    for (int16_t DesignInputs::*field : {&DesignInputs::matCol, &DesignInputs::matTop, &DesignInputs::matBottom}) {
        for (int16_t bad : {int16_t(-1), int16_t(101)}) {
            DesignState s = shippedDefaultProject();
            s.*field = bad;
            RecordingSurface page = newPage();
            EXPECT_THROW(PrintReport(s, page, fixedContext()), ReportRangeError);
            EXPECT_TRUE(page.texts().empty());
            EXPECT_TRUE(page.lines().empty());
        }
    }
}

}  // namespace
}  // namespace stavrex
