#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "calc/recalculate.h"
#include "files/material_file.h"
#include "files/project_file.h"
#include "files/setup_file.h"
#include "test_support.h"

namespace stavrex {
namespace {

constexpr std::size_t kSelectionsAt = 4373;  // in small.stvx (see make_project_fixture.py)
constexpr std::size_t kRecordAt = 4385;

// The content of tests/fixtures/files/small.stvx, written by hand from the layout.
ProjectFile smallFixture() {
    ProjectFile f;
    f.setup.language = "Eng";
    f.setup.lines = {"FileName:;EC5setup; ;", "Language", "0;1;2;3", "gam_timb;gam_lam;gam_kerto;gam_k-bjelke", "", ""};
    f.setup.gam_timb = 1.3f;
    f.setup.gam_lam = 1.25f;
    f.setup.gam_kerto = 1.2f;
    f.setup.gam_kbjelke = 1.25f;
    auto mat = [](const char* id, const char* type, std::array<float, 7> v, float dens) {
        MaterialRecord m;
        m.Id = id;
        m.Type = type;
        m.fmk = v[0], m.fc0k = v[1], m.fc90k = v[2], m.fvk = v[3], m.E0_mean = v[4], m.E0_05 = v[5];
        m.dens = dens;
        return m;
    };
    f.materials[0] = mat("C14", "T", {14, 16, 2, 3, 7000, 4700, 0}, 290);
    f.materials[1] = mat("C16", "T", {16, 17, 2.2f, 3.2f, 8000, 5400, 0}, 310);
    f.materials[2] = mat("GL30C", "L", {30, 24.5f, 2.5f, 3.5f, 13000, 10800, 0}, 390);
    f.materials[3] = mat("Kerto-S", "Ke", {44, 35, 6, 4.1f, 13800, 11600, 0}, 510);
    f.matCol = 3, f.matLast = 3, f.matTop = 1, f.matBottom = 2;
    ProjectRecord& p = f.project;
    p.projectName = "Bru 7";
    p.columnId = "S\xC3\xB8yle 1";
    p.loadDurationClass = 4;
    p.loadDurationText = "Korttidslast";
    p.serviceClass = 2;
    p.ksys = 1.1f;
    p.sectionType = "Firk";
    p.b = 90, p.h = 135, p.d = 120, p.Ly = 4;
    p.bucklingCaseY = 3, p.beta_y = 0.85f, p.Lz = 3.5f;
    p.bucklingCaseZ = 2, p.beta_z = 1;
    p.noLTB = kTrue;
    p.L_vipp = 4, p.lef_factor = 0.9f;
    p.loadPoint = 1;
    p.N = 5, p.My = 1, p.Mz = 0.5f, p.kc90_top = 1, p.kc90_bunn = 1.5f;
    return f;
}

// A started program: shipped material and setup files, default project, recalculated.
DesignState startedState() {
    DesignState s;
    ReadMaterialFile(s, test::shippedFile(kMaterialFileName));
    ReadSetupFile(s, test::shippedFile(kSetupFileName));
    ApplySetup(s);
    SetDefaultProjectState(s);
    recalculate(s);
    return s;
}

void expectSameInputs(const DesignState& a, const DesignState& b) {
    EXPECT_EQ(a.projectName, b.projectName);
    EXPECT_EQ(a.columnId, b.columnId);
    EXPECT_EQ(a.language, b.language);
    EXPECT_EQ(a.gam_timb, b.gam_timb);
    EXPECT_EQ(a.gam_lam, b.gam_lam);
    EXPECT_EQ(a.gam_kerto, b.gam_kerto);
    EXPECT_EQ(a.gam_kbjelke, b.gam_kbjelke);
    EXPECT_EQ(a.matLast, b.matLast);
    for (int i = 0; i < kMaterialSlots; ++i) {
        EXPECT_EQ(a.materials[i].Id, b.materials[i].Id) << i;
        EXPECT_EQ(a.materials[i].fc0k, b.materials[i].fc0k) << i;
    }
    EXPECT_EQ(a.matCol, b.matCol);
    EXPECT_EQ(a.matTop, b.matTop);
    EXPECT_EQ(a.matBottom, b.matBottom);
    EXPECT_EQ(a.loadDurationClass, b.loadDurationClass);
    EXPECT_EQ(a.serviceClass, b.serviceClass);
    EXPECT_EQ(a.ksys, b.ksys);
    EXPECT_EQ(a.sectionType, b.sectionType);
    EXPECT_EQ(a.b, b.b);
    EXPECT_EQ(a.h, b.h);
    EXPECT_EQ(a.d, b.d);
    EXPECT_EQ(a.Ly, b.Ly);
    EXPECT_EQ(a.bucklingCaseY, b.bucklingCaseY);
    EXPECT_EQ(a.beta_y, b.beta_y);
    EXPECT_EQ(a.Lz, b.Lz);
    EXPECT_EQ(a.bucklingCaseZ, b.bucklingCaseZ);
    EXPECT_EQ(a.beta_z, b.beta_z);
    EXPECT_EQ(a.noLTB, b.noLTB);
    EXPECT_EQ(a.L_vipp, b.L_vipp);
    EXPECT_EQ(a.lef_factor, b.lef_factor);
    EXPECT_EQ(a.loadPoint, b.loadPoint);
    EXPECT_EQ(a.N, b.N);
    EXPECT_EQ(a.My, b.My);
    EXPECT_EQ(a.Mz, b.Mz);
    EXPECT_EQ(a.kc90_top, b.kc90_top);
    EXPECT_EQ(a.kc90_bunn, b.kc90_bunn);
}

TEST(ProjectFile, LayoutMatchesTheHandBuiltFixture) {
    const std::string expected = test::smallProjectBytes();
    ASSERT_EQ(expected.size(), 5510u);
    const std::string bytes = EncodeProjectFile(smallFixture());
    EXPECT_EQ(bytes.size(), expected.size());
    EXPECT_TRUE(bytes == expected) << "first difference at byte "
                                   << std::mismatch(bytes.begin(), bytes.end(), expected.begin()).first - bytes.begin();
    // Selections: matCol, matLast | matTop, 0 | matBottom, 0.
    EXPECT_EQ(bytes.substr(kSelectionsAt, 12), std::string("\3\0\3\0\1\0\0\0\2\0\0\0", 12));
    // The project record: 1113 + p + c bytes, beginning with the project name.
    EXPECT_EQ(bytes.size() - kRecordAt, 1113u + 5u + 7u);
    EXPECT_EQ(bytes.substr(kRecordAt, 7), std::string("\5\0Bru 7", 7));
    EXPECT_EQ(bytes.substr(kRecordAt + 7, 9), std::string("\7\0S\xF8yle 1", 9));
}

TEST(ProjectFile, ReadingTheFixtureGivesEveryField) {
    const ProjectReadResult r = ReadProjectFile(test::fixture("files/small.stvx"));
    ASSERT_TRUE(r.ok()) << r.detail.toStdString();
    const ProjectFile want = smallFixture();
    EXPECT_EQ(r.file.setup.language, "Eng");
    EXPECT_EQ(r.file.setup.lines, want.setup.lines);
    EXPECT_EQ(r.file.setup.gam_kerto, 1.2f);
    EXPECT_EQ(r.file.materials[2].Id, "GL30C");
    EXPECT_EQ(r.file.materials[3].fvk, 4.1f);
    EXPECT_EQ(r.file.materials[4].Id, "");
    EXPECT_EQ(r.file.matLast, 3);
    EXPECT_EQ(r.file.matTop, 1);
    EXPECT_EQ(r.file.matBottom, 2);
    const ProjectRecord& p = r.file.project;
    EXPECT_EQ(p.columnId, "S\xC3\xB8yle 1");
    EXPECT_EQ(p.loadDurationText, "Korttidslast   ");
    EXPECT_EQ(p.ksys, 1.1f);
    EXPECT_EQ(p.bucklingCaseY, 3);
    EXPECT_EQ(p.beta_y, 0.85f);
    EXPECT_EQ(p.noLTB, kTrue);
    EXPECT_EQ(p.loadPoint, 1);
    EXPECT_EQ(p.Mz, 0.5f);
    EXPECT_EQ(p.kc90_bunn, 1.5f);
    // Re-encoding what was read gives the same bytes.
    EXPECT_TRUE(EncodeProjectFile(r.file) == test::smallProjectBytes());
}

TEST(ProjectFile, SaveAndOpenRestoreEveryInputAndTheResults) {
    QTemporaryDir dir;
    DesignState saved = startedState();
    saved.language = "Nor";
    saved.projectName = "Hall \xC3\x86g\xC3\xA5rd";  // Hall Ægård
    saved.columnId = "S\xC3\xB8yle 1";
    saved.matCol = 25, saved.matTop = 0, saved.matBottom = 36;
    saved.loadDurationClass = 2, saved.serviceClass = 3, saved.ksys = 1.1f;
    saved.b = 115, saved.h = 315, saved.Ly = 5.5f, saved.Lz = 2.75f;
    saved.bucklingCaseY = 3, saved.beta_y = 0.85f;
    saved.bucklingCaseZ = 5, saved.beta_z = 0;
    saved.noLTB = kTrue, saved.loadPoint = 1, saved.L_vipp = 3.3f, saved.lef_factor = 0.9f;
    saved.N = 120.5f, saved.My = 7.25f, saved.Mz = 0;
    saved.kc90_top = 1.5f, saved.kc90_bunn = 1.75f;
    ASSERT_TRUE(recalculate(saved).ok());

    const QString path = dir.path() + "/column.stvx";
    const ProjectWriteResult w = WriteProjectFile(saved, path);
    ASSERT_TRUE(w.ok) << w.error.toStdString();
    EXPECT_TRUE(w.replacedFields.empty());

    DesignState opened = startedState();
    const ProjectReadResult r = ReadProjectFile(path);
    ASSERT_TRUE(r.ok()) << r.detail.toStdString();
    ApplyProjectFile(opened, r.file);
    ASSERT_TRUE(recalculate(opened).ok());
    expectSameInputs(saved, opened);
    EXPECT_EQ(opened.Uf_623, saved.Uf_623);
    EXPECT_EQ(opened.Uf_624, saved.Uf_624);
    EXPECT_EQ(opened.Uf_top, saved.Uf_top);
    EXPECT_EQ(opened.Uf_bunn, saved.Uf_bunn);
    EXPECT_EQ(opened.kc_y, saved.kc_y);
    EXPECT_EQ(opened.loadDurationText, saved.loadDurationText);

    // The circle, lateral torsional buckling on, load on the compression side.
    saved.sectionType = "Tube", saved.d = 240, saved.noLTB = kFalse, saved.loadPoint = 0;
    ASSERT_TRUE(WriteProjectFile(saved, path).ok);
    const ProjectReadResult r2 = ReadProjectFile(path);
    ASSERT_TRUE(r2.ok());
    ApplyProjectFile(opened, r2.file);
    expectSameInputs(saved, opened);
}

TEST(ProjectFile, OpeningBringsTheFilesLanguageFactorsAndTable) {
    QTemporaryDir dir;
    DesignState english = startedState();
    english.gam_timb = 1.4f;  // changed in the setup dialog, not yet collected into setupRec
    english.materials[0].Id = "C14 own";
    english.materials[0].fc0k = 15.5f;
    const QString path = dir.path() + "/english.stvx";
    ASSERT_TRUE(WriteProjectFile(english, path).ok);

    DesignState norwegian = startedState();
    norwegian.language = "Nor";
    norwegian.gam_timb = 1.3f;
    norwegian.setupRec.fileUtf8 = true;
    const ProjectReadResult r = ReadProjectFile(path);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.file.setup.language, "Eng");
    EXPECT_EQ(r.file.setup.gam_timb, 1.4f);  // the factor in force was written
    ApplyProjectFile(norwegian, r.file);
    EXPECT_EQ(norwegian.language, "Eng");
    EXPECT_EQ(norwegian.gam_timb, 1.4f);
    EXPECT_EQ(norwegian.setupRec.gam_timb, 1.4f);
    EXPECT_EQ(norwegian.setupRec.lines[0], "FileName:;EC5setup; ;");
    EXPECT_TRUE(norwegian.setupRec.fileUtf8);  // still describes the setup file on disk
    EXPECT_EQ(norwegian.materials[0].Id, "C14 own");
    EXPECT_EQ(norwegian.materials[0].fc0k, 15.5f);
}

TEST(ProjectFile, CharactersOutsideWindows1252AreNamed) {
    DesignState s = startedState();
    s.projectName = "\xCE\xB1-bru";        // alpha
    s.materials[2].Id = "C\xE2\x82\xAC";   // the euro sign is in Windows-1252
    s.materials[5].Type = "\xE2\x88\x9A";  // a square root sign is not
    std::vector<std::string> replaced;
    const std::string bytes = EncodeProjectFile(ProjectFromState(s), &replaced);
    EXPECT_EQ(replaced, (std::vector<std::string>{"materials[5].Type", "projectName"}));
    const ProjectReadResult r = DecodeProjectFile(bytes);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.file.project.projectName, "?-bru");
    EXPECT_EQ(r.file.materials[2].Id, "C\xE2\x82\xAC");
}

TEST(ProjectFile, BWiderThanHAndTailBytesStillOpen) {
    ProjectFile f = smallFixture();
    f.project.b = 200;  // b > h: the recalculation refuses it, the file is no reason to
    const std::string bytes = EncodeProjectFile(f) + std::string(300, 'x');
    const ProjectReadResult r = DecodeProjectFile(bytes);
    ASSERT_TRUE(r.ok()) << r.detail.toStdString();
    EXPECT_EQ(r.file.project.b, 200.0f);
    // An unset fixed text is written as zero bytes and read back as unset.
    f.project.loadDurationText.clear();
    const std::string zeros = EncodeProjectFile(f);
    EXPECT_EQ(zeros.substr(kRecordAt + 16 + 2, 15), std::string(15, '\0'));
    EXPECT_FALSE(DecodeProjectFile(zeros).file.project.loadDurationText.isSet());
}

// Damaged files: every one is refused as incompatible, and nothing of it is kept.
TEST(ProjectFile, ContentThatDoesNotFitTheLayoutIsRefused) {
    const std::string good = test::smallProjectBytes();
    ASSERT_TRUE(DecodeProjectFile(good).ok());

    auto putInt16 = [](std::string& b, std::size_t at, int16_t v) {
        b[at] = static_cast<char>(v & 0xFF);
        b[at + 1] = static_cast<char>((static_cast<uint16_t>(v) >> 8) & 0xFF);
    };
    auto putSingle = [](std::string& b, std::size_t at, float v) { std::memcpy(&b[at], &v, 4); };
    // Offsets inside the project record of small.stvx (project name of 5, column id of 7 bytes).
    const std::size_t r = kRecordAt;
    const std::size_t ldc = r + 16, sc = ldc + 2 + 15, ksys = sc + 2, sect = ksys + 4, bb = sect + 4, hh = bb + 4,
                      dd = hh + 4, ly = dd + 4, cy = ly + 4, lz = cy + 2 + 4, cz = lz + 4, noltb = cz + 2 + 4,
                      lvipp = noltb + 2, lef = lvipp + 4, lp = lef + 4, nn = lp + 2, my = nn + 4, mz = my + 4,
                      kct = mz + 4, kcb = kct + 4;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    struct Case {
        const char* name;
        std::function<void(std::string&)> damage;
    };
    const std::vector<Case> cases = {
        {"empty", [](std::string& b) { b.clear(); }},
        {"one byte", [](std::string& b) { b.resize(1); }},
        {"inside the setup record", [](std::string& b) { b.resize(50); }},
        {"inside the table", [](std::string& b) { b.resize(2000); }},
        {"before the selections", [](std::string& b) { b.resize(kSelectionsAt + 3); }},
        {"before the project record", [](std::string& b) { b.resize(kRecordAt); }},
        {"inside the reserved texts", [&](std::string& b) { b.resize(r + 1113 + 12 - 300); }},
        {"one byte short", [](std::string& b) { b.pop_back(); }},
        {"language length past the end", [&](std::string& b) { putInt16(b, 0, -1); }},
        {"project name length past the end", [&](std::string& b) { putInt16(b, r, 30000); }},
        {"matLast -1", [&](std::string& b) { putInt16(b, kSelectionsAt + 2, -1); }},
        {"matLast 101", [&](std::string& b) { putInt16(b, kSelectionsAt + 2, 101); }},
        {"matCol past matLast", [&](std::string& b) { putInt16(b, kSelectionsAt, 4); }},
        {"matCol negative", [&](std::string& b) { putInt16(b, kSelectionsAt, -1); }},
        {"matTop past matLast", [&](std::string& b) { putInt16(b, kSelectionsAt + 4, 50); }},
        {"matBottom past matLast", [&](std::string& b) { putInt16(b, kSelectionsAt + 8, 4); }},
        {"load-duration class 0", [&](std::string& b) { putInt16(b, ldc, 0); }},
        {"load-duration class 6", [&](std::string& b) { putInt16(b, ldc, 6); }},
        {"service class 4", [&](std::string& b) { putInt16(b, sc, 4); }},
        {"ksys 1.25", [&](std::string& b) { putSingle(b, ksys, 1.25f); }},
        {"ksys 0.9", [&](std::string& b) { putSingle(b, ksys, 0.9f); }},
        {"section Rect", [&](std::string& b) { b.replace(sect, 4, "Rect"); }},
        {"section firk", [&](std::string& b) { b.replace(sect, 4, "firk"); }},
        {"section unset", [&](std::string& b) { b.replace(sect, 4, std::string(4, '\0')); }},
        {"b 0", [&](std::string& b) { putSingle(b, bb, 0); }},
        {"h negative", [&](std::string& b) { putSingle(b, hh, -135); }},
        {"d NaN", [&](std::string& b) { putSingle(b, dd, nan); }},
        {"Ly negative", [&](std::string& b) { putSingle(b, ly, -1); }},
        {"Ly infinite", [&](std::string& b) { putSingle(b, ly, inf); }},
        {"case y 0", [&](std::string& b) { putInt16(b, cy, 0); }},
        {"case z 6", [&](std::string& b) { putInt16(b, cz, 6); }},
        // The factor must be its case's (the fixture has case 3 about y, case 2 about z):
        // beta -1 would give Lk -4 m, skip buckling and report OK.
        {"beta y -1 with case 3", [&](std::string& b) { putSingle(b, cy + 2, -1); }},
        {"beta y 1.0 with case 3", [&](std::string& b) { putSingle(b, cy + 2, 1.0f); }},
        {"beta z 0 with case 2", [&](std::string& b) { putSingle(b, cz + 2, 0); }},
        {"beta z 0.85 with case 2", [&](std::string& b) { putSingle(b, cz + 2, 0.85f); }},
        {"case y 5 with beta 0.85", [&](std::string& b) { putInt16(b, cy, 5); }},
        {"Lz negative", [&](std::string& b) { putSingle(b, lz, -0.5f); }},
        {"noLTB 1", [&](std::string& b) { putInt16(b, noltb, 1); }},
        {"L_vipp negative", [&](std::string& b) { putSingle(b, lvipp, -2); }},
        {"lef/l negative", [&](std::string& b) { putSingle(b, lef, -0.1f); }},
        {"loadPoint 2", [&](std::string& b) { putInt16(b, lp, 2); }},
        {"loadPoint -1", [&](std::string& b) { putInt16(b, lp, -1); }},
        {"N beyond a million kN", [&](std::string& b) { putSingle(b, nn, 2e6f); }},
        {"My negative", [&](std::string& b) { putSingle(b, my, -1); }},
        {"Mz NaN", [&](std::string& b) { putSingle(b, mz, nan); }},
        {"kc90 top 0", [&](std::string& b) { putSingle(b, kct, 0); }},
        {"kc90 base negative", [&](std::string& b) { putSingle(b, kcb, -1); }},
        {"partial factor 0.1", [&](std::string& b) { putSingle(b, 108 - 16, 0.1f); }},
        {"partial factor infinite", [&](std::string& b) { putSingle(b, 108 - 4, inf); }},
        {"material value NaN", [&](std::string& b) { putSingle(b, 108 + 5 + 3 + 2, nan); }},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        c.damage(bytes);
        const ProjectReadResult res = DecodeProjectFile(bytes);
        EXPECT_EQ(res.error, ProjectReadError::Incompatible) << c.name;
        EXPECT_FALSE(res.detail.isEmpty()) << c.name;
        EXPECT_EQ(res.file.matLast, -1) << c.name;  // nothing of the damaged file is handed on
        EXPECT_EQ(res.file.materials[0].Id, "") << c.name;
    }
    // Every length a truncation can give is refused, never read past.
    for (std::size_t n = 0; n < good.size(); n += 97)
        EXPECT_EQ(DecodeProjectFile(std::string_view(good).substr(0, n)).error, ProjectReadError::Incompatible) << n;
}

TEST(ProjectFile, ReadErrorsNameTheFileAndWhatIsWrong) {
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + "/folder.stvx");
    const QString damaged = dir.path() + "/damaged.stvx";
    test::writeBytes(damaged, test::smallProjectBytes().substr(0, 100));
    struct Case {
        QString path;
        ProjectReadError error;
        QString english, norwegian;
    };
    const Case cases[] = {
        {dir.path() + "/none.stvx", ProjectReadError::NotFound, "Can't find file %1", "Finner ikke filen %1"},
        {dir.path() + "/no/such/none.stvx", ProjectReadError::PathNotFound, "Path not found: %1",
         "Finner ikke mappen til %1"},
        {dir.path() + "/folder.stvx", ProjectReadError::Other, "Cannot read %1:\nit is a folder, not a file",
         "Kan ikke lese %1:\nit is a folder, not a file"},
        {damaged, ProjectReadError::Incompatible,
         "Stavrex cannot open the project file %1:\nthe file ends early in gam_kerto (at byte 100).",
         "Stavrex kan ikke åpne prosjektfilen %1:\nfilen slutter for tidlig, i gam_kerto (ved byte 100)."},
    };
    for (const Case& c : cases) {
        const ProjectReadResult r = ReadProjectFile(c.path);
        EXPECT_EQ(r.error, c.error) << c.path.toStdString();
        EXPECT_EQ(ProjectReadMessage(r, c.path, false), c.english.arg(c.path));
        EXPECT_EQ(ProjectReadMessage(r, c.path, true), c.norwegian.arg(c.path));
    }
}

TEST(ProjectFile, AFailedWriteLeavesTheOldFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/kept.stvx";
    const std::string old = test::smallProjectBytes();
    test::writeBytes(path, old);
    DesignState s = startedState();

    // A write that fails part-way: the file size limit stops it after 1000 bytes.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const ProjectWriteResult w = WriteProjectFile(s, path);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(w.ok);
    EXPECT_FALSE(w.error.isEmpty());
    EXPECT_TRUE(test::readBytes(path) == old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"kept.stvx"});  // no temporary left

    // A folder that does not exist.
    const ProjectWriteResult w2 = WriteProjectFile(s, dir.path() + "/missing/new.stvx");
    EXPECT_FALSE(w2.ok);
    EXPECT_FALSE(w2.error.isEmpty());
}

TEST(ProjectFile, ASaveReplacesALongerFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/p.stvx";
    DesignState s = startedState();
    s.projectName = std::string(400, 'P');
    ASSERT_TRUE(WriteProjectFile(s, path).ok);
    s.projectName = "P";
    ASSERT_TRUE(WriteProjectFile(s, path).ok);
    EXPECT_EQ(test::readBytes(path), EncodeProjectFile(ProjectFromState(s)));
}

}  // namespace
}  // namespace stavrex
