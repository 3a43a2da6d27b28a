#include <gtest/gtest.h>

#include <string>

#include "files/material_file.h"
#include "test_support.h"

namespace stavrex {
namespace {

const std::string kHeader =
    "Timber:;T;EN 338;;;;;;;;;\r\n"
    "Laminate:;L;EN 14080;;;;;;;;;\r\n"
    "Kerto: ;Ke;\"note\";;;;;;;;;\r\n"
    "K-bjelke:;K;\"note\";;;;;;;;;\r\n"
    "Standard:;S = Standard, NS = Not Standard;;;;;;;;;;\r\n"
    "0;1;2;3;4;5;6;7;8;9;10;11\r\n"
    "Id;Type;Standard;fmk;fc0k;fc90k;fvk;E0_mean;E0_05;G;dens;s_fac\r\n";

std::string row(const std::string& id, const std::string& standard, const std::string& fmk = "24") {
    return id + ";T;" + standard + ";" + fmk + ";21;2.5;4;11000;7400;690;350;0\r\n";
}

DesignState junkTable() {
    DesignState s;
    for (auto& m : s.materials) {
        m.Id = "old";
        m.fmk = 99;
    }
    s.matLast = 100;
    return s;
}

TEST(MaterialFile, ShippedFileGivesTheThirtySevenClassesInOrder) {
    DesignState s;
    ASSERT_TRUE(ReadMaterialFile(s, test::shippedFile(kMaterialFileName)));
    EXPECT_EQ(s.matLast, 36);
    EXPECT_EQ(s.materials[0].Id, "C14");
    EXPECT_EQ(s.materials[3].Id, "C20");
    EXPECT_EQ(s.materials[34].Id, "CE L40c");
    const MaterialRecord& kerto = s.materials[35];
    EXPECT_EQ(kerto.Id, "Kerto-S");
    EXPECT_EQ(kerto.Type, "Ke");
    EXPECT_EQ(kerto.fmk, 44.0f);
    EXPECT_EQ(kerto.fc0k, 35.0f);
    EXPECT_EQ(kerto.fc90k, 6.0f);
    EXPECT_EQ(kerto.fvk, 4.1f);
    EXPECT_EQ(kerto.E0_mean, 13800.0f);
    EXPECT_EQ(kerto.E0_05, 11600.0f);
    EXPECT_EQ(kerto.dens, 510.0f);
    // The size-effect exponent of Kerto-S is kept for its kh; Standard and the record's G are
    // not stored (the mean shear modulus goes to G_mean).
    EXPECT_EQ(kerto.s_fac, 0.12f);
    EXPECT_EQ(s.materials[3].s_fac, 0.0f);
    EXPECT_EQ(kerto.Standard, "");
    EXPECT_EQ(kerto.G, 0.0f);
    EXPECT_EQ(s.materials[36].Id, "K-bjelke");
    EXPECT_EQ(s.materials[36].Type, "K");
    EXPECT_EQ(s.materials[37].Id, "");
}

// The later columns f_t,0,k and G0,05 (and G_mean from column 9): read where a row has
// them; a file of twelve columns, as older versions shipped, reads as before with 0 for them.
// A comment row (first field '#') takes no slot and is no short row.
TEST(MaterialFile, LaterColumnsAreReadWhereGivenAndOldFilesReadAsBefore) {
    const std::string text = kHeader + "# a source;;;\r\n" + row("OLD", "S ") +
                             "NEW;Ke;S ;44;35;6;4.1;13800;11600;600;510;0.12;35;400\r\n" +
                             "HALF;T;S ;24;21;2.5;4;11000;7400;690;350;0;14.5\r\n";
    DesignState s;
    MaterialReadNotes notes;
    ReadMaterialText(s, text, &notes);
    ASSERT_EQ(s.matLast, 2);
    EXPECT_TRUE(notes.shortRows.empty());
    const MaterialRecord& old = s.materials[0];
    EXPECT_EQ(old.Id, "OLD");
    EXPECT_EQ(old.G_mean, 690.0f);
    EXPECT_EQ(old.ft0k, 0.0f);
    EXPECT_EQ(old.G0_05, 0.0f);
    EXPECT_EQ(old.G, 0.0f);  // the record's G stays as older versions stored it
    EXPECT_EQ(s.materials[1].ft0k, 35.0f);
    EXPECT_EQ(s.materials[1].G0_05, 400.0f);
    EXPECT_EQ(s.materials[2].ft0k, 14.5f);
    EXPECT_EQ(s.materials[2].G0_05, 0.0f);
}

// A few rows of the shipped table against their sources (EN 338:2016 Tables 1 and 3,
// EN 14080:2013 Table 5, the Kerto-S declaration); a row without a source has no f_t,0,k.
TEST(MaterialFile, ShippedRowsFollowTheirStandards) {
    DesignState s;
    ASSERT_TRUE(ReadMaterialFile(s, test::shippedFile(kMaterialFileName)));
    struct Row {
        const char* id;
        float ft0k, G0_05, dens, fc0k, fc90k;
    };
    const Row rows[] = {
        {"C24", 14.5f, 0, 350, 21, 2.5f}, {"C30", 19, 0, 380, 24, 2.7f},        {"D35", 21, 0, 540, 25, 5.4f},
        {"D70", 42, 0, 800, 36, 12},      {"GL24H", 19.2f, 540, 385, 24, 2.5f}, {"GL30C", 19.5f, 540, 390, 24.5f, 2.5f},
        {"Kerto-S", 35, 400, 510, 35, 6}, {"K-bjelke", 0, 0, 460, 21, 2.5f},
    };
    for (const Row& r : rows) {
        const MaterialRecord* m = nullptr;
        for (int i = 0; i <= s.matLast; ++i)
            if (s.materials[static_cast<std::size_t>(i)].Id == r.id) m = &s.materials[static_cast<std::size_t>(i)];
        ASSERT_NE(m, nullptr) << r.id;
        EXPECT_EQ(m->ft0k, r.ft0k) << r.id;
        EXPECT_EQ(m->G0_05, r.G0_05) << r.id;
        EXPECT_EQ(m->dens, r.dens) << r.id;
        EXPECT_EQ(m->fc0k, r.fc0k) << r.id;
        EXPECT_EQ(m->fc90k, r.fc90k) << r.id;
    }
}

TEST(MaterialFile, ShippedFileIsCrLfWithSevenHeaderLines) {
    const std::string bytes = test::readBytes(test::shippedFile(kMaterialFileName));
    ASSERT_FALSE(bytes.empty());
    std::size_t crlf = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
        if (bytes[i] == '\r' && bytes[i + 1] == '\n') ++crlf;
    std::size_t comments = 0;
    for (std::size_t at = bytes.find("\r\n#"); at != std::string::npos; at = bytes.find("\r\n#", at + 1)) ++comments;
    EXPECT_GE(comments, 5u);  // the rows that name the sources
    EXPECT_EQ(crlf, 7u + 37u + comments);
    EXPECT_EQ(bytes.find('\n'), bytes.find('\r') + 1);
    EXPECT_NE(bytes.find("\r\nC14;T;S ;14;16;2;3;7000;4700;440;290;0;7.2;\r\n"), std::string::npos);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
}

TEST(MaterialFile, OnlyRowsWhoseStandardBeginsWithCapitalSTakeASlot) {
    const std::string text = kHeader + row("A", "S ") + row("B", "NS") + row("C", "s") + row("D", " S") +
                             row("E", "S") + row("F", "") + row("G", "Sx");
    DesignState s = junkTable();
    ReadMaterialText(s, text);
    EXPECT_EQ(s.matLast, 2);
    EXPECT_EQ(s.materials[0].Id, "A");
    EXPECT_EQ(s.materials[1].Id, "E");
    EXPECT_EQ(s.materials[2].Id, "G");
    // The table was cleared first.
    EXPECT_EQ(s.materials[3].Id, "");
    EXPECT_EQ(s.materials[100].fmk, 0.0f);
}

TEST(MaterialFile, NumbersGoThroughReadNumber) {
    const std::string text = kHeader + "X;L;S ;2,5; 21.5;abc;4e1;1E39;7400;690;3,5E2;0\r\n";
    DesignState s;
    ReadMaterialText(s, text);
    ASSERT_EQ(s.matLast, 0);
    const MaterialRecord& m = s.materials[0];
    EXPECT_EQ(m.fmk, 2.5f);
    EXPECT_EQ(m.fc0k, 21.5f);
    EXPECT_EQ(m.fc90k, 0.0f);
    EXPECT_EQ(m.fvk, 40.0f);
    EXPECT_EQ(m.E0_mean, 0.0f);  // too large for a Single: skipped, stays 0
    EXPECT_EQ(m.E0_05, 7400.0f);
    EXPECT_EQ(m.dens, 350.0f);
}

TEST(MaterialFile, IdAndTypeStandAsWritten) {
    const std::string text = kHeader + " C 24 ;\"T\";S ;24;21;2.5;4;11000;7400;690;350;0\r\n";
    DesignState s;
    ReadMaterialText(s, text);
    ASSERT_EQ(s.matLast, 0);
    EXPECT_EQ(s.materials[0].Id, " C 24 ");
    EXPECT_EQ(s.materials[0].Type, "\"T\"");
}

TEST(MaterialFile, HeaderOnlyShortFilesAndShortRowsLoadNothing) {
    const std::string shortRows = kHeader + "\r\n" + "A;T;S ;24;21;2.5;4;11000;7400;690;350\r\n" + "B;T;S \r\n";
    const std::string cases[] = {"", kHeader, kHeader.substr(0, 60), row("A", "S ") + row("B", "S "), shortRows};
    for (const std::string& text : cases) {
        DesignState s = junkTable();
        ReadMaterialText(s, text);
        EXPECT_EQ(s.matLast, -1) << text;
        EXPECT_EQ(s.materials[0].Id, "") << text;
    }
    // Seven lines are skipped by count, whatever they hold: a data row among them is lost.
    DesignState s;
    ReadMaterialText(s, row("H", "S ") + kHeader.substr(kHeader.find('\n') + 1) + row("A", "S "));
    EXPECT_EQ(s.matLast, 0);
    EXPECT_EQ(s.materials[0].Id, "A");
}

TEST(MaterialFile, RowsBeyondTheHundredAndFirstAreIgnored) {
    std::string text = kHeader;
    for (int i = 0; i < 130; ++i) text += row("M" + std::to_string(i), "S ");
    DesignState s;
    ReadMaterialText(s, text);
    EXPECT_EQ(s.matLast, 100);
    EXPECT_EQ(s.materials[100].Id, "M100");
}

TEST(MaterialFile, Windows1252AndUtf8IdsBothReadAsUtf8) {
    DesignState a;
    ReadMaterialText(a, kHeader + row("Gran\xF8y", "S "));  // Windows-1252 ø
    ASSERT_EQ(a.matLast, 0);
    EXPECT_EQ(a.materials[0].Id, "Gran\xC3\xB8y");
    DesignState b;
    ReadMaterialText(b, kHeader + row("Gran\xC3\xB8y", "S "));  // UTF-8 ø
    ASSERT_EQ(b.matLast, 0);
    EXPECT_EQ(b.materials[0].Id, "Gran\xC3\xB8y");
}

TEST(MaterialFile, OtherLineEndsAndNoFinalLineEnd) {
    std::string lf = kHeader + row("A", "S ") + row("B", "S ");
    for (std::size_t p; (p = lf.find('\r')) != std::string::npos;) lf.erase(p, 1);
    lf.pop_back();  // no line end after the last row
    DesignState s;
    ReadMaterialText(s, lf);
    EXPECT_EQ(s.matLast, 1);
    EXPECT_EQ(s.materials[1].Id, "B");
    EXPECT_EQ(s.materials[1].dens, 350.0f);
}

TEST(MaterialFile, MissingFileEmptiesTheTable) {
    QTemporaryDir dir;
    DesignState s = junkTable();
    EXPECT_FALSE(ReadMaterialFile(s, dir.path() + "/none.csv"));
    EXPECT_EQ(s.matLast, -1);
    EXPECT_EQ(s.materials[0].Id, "");
    EXPECT_EQ(s.materials[100].fmk, 0.0f);
}

}  // namespace
}  // namespace stavrex
