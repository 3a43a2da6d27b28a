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
    // The size-effect exponent of Kerto-S is kept for its kh; Standard and G are not stored.
    EXPECT_EQ(kerto.s_fac, 0.12f);
    EXPECT_EQ(s.materials[3].s_fac, 0.0f);
    EXPECT_EQ(kerto.Standard, "");
    EXPECT_EQ(kerto.G, 0.0f);
    EXPECT_EQ(s.materials[36].Id, "K-bjelke");
    EXPECT_EQ(s.materials[36].Type, "K");
    EXPECT_EQ(s.materials[37].Id, "");
}

TEST(MaterialFile, ShippedFileIsCrLfWithSevenHeaderLines) {
    const std::string bytes = test::readBytes(test::shippedFile(kMaterialFileName));
    ASSERT_FALSE(bytes.empty());
    std::size_t crlf = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
        if (bytes[i] == '\r' && bytes[i + 1] == '\n') ++crlf;
    EXPECT_EQ(crlf, 7u + 37u);
    EXPECT_EQ(bytes.find('\n'), bytes.find('\r') + 1);
    EXPECT_NE(bytes.find("\r\nC14;T;S ;14;16;2;3;7000;4700;440;290;0\r\n"), std::string::npos);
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
