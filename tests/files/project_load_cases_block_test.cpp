// The load-cases section of the project file's extension block.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "calc/fire.h"
#include "files/extension_block.h"
#include "files/project_file.h"
#include "test_support.h"

namespace stavrex {
namespace {

LoadCaseInputs typedLoadCases() {
    LoadCaseInputs lc;
    lc.useLoadCases = kTrue;
    lc.count = 3;
    lc.rows[0] = makeLoadCase(ActionKind::Permanent, "Egenlast", 40.5f, 1.25f, 0);
    lc.rows[1] = makeLoadCase(ActionKind::Snow, "Sn\xC3\xB8 p\xC3\xA5 tak", 30, 0.5f, -0.25f);
    lc.rows[2] = makeLoadCase(ActionKind::Wind, "wind", -2, 4.75f, 0.125f);
    lc.rows[2].psi0 = 0.55f;
    lc.rows[2].loadDurationClass = 5;
    lc.factors.gammaGsup = 1.2f;
    lc.factors.gammaGinf = 0.9f;
    lc.factors.gammaQ = 1.4f;
    lc.factors.xi = 0.89f;
    lc.factors.rule = CombinationRule::Eq610ab;
    lc.psi1Fire = kTrue;
    lc.designN = 12.5f;
    lc.designMy = 3;
    lc.designMz = 0.5f;
    lc.designClass = 2;
    return lc;
}

void expectSame(const LoadCaseInputs& a, const LoadCaseInputs& b, const char* where) {
    EXPECT_EQ(a.useLoadCases, b.useLoadCases) << where;
    ASSERT_EQ(a.count, b.count) << where;
    for (int i = 0; i < a.count; ++i) {
        const LoadCase& x = a.rows[static_cast<std::size_t>(i)];
        const LoadCase& y = b.rows[static_cast<std::size_t>(i)];
        EXPECT_EQ(x.name.str(), y.name.str()) << where << " row " << i;
        EXPECT_EQ(x.kind, y.kind) << where << " row " << i;
        EXPECT_EQ(x.N, y.N) << where << " row " << i;
        EXPECT_EQ(x.My, y.My) << where << " row " << i;
        EXPECT_EQ(x.Mz, y.Mz) << where << " row " << i;
        EXPECT_EQ(x.psi0, y.psi0) << where << " row " << i;
        EXPECT_EQ(x.psi1, y.psi1) << where << " row " << i;
        EXPECT_EQ(x.psi2, y.psi2) << where << " row " << i;
        EXPECT_EQ(x.loadDurationClass, y.loadDurationClass) << where << " row " << i;
    }
    EXPECT_EQ(a.factors.gammaGsup, b.factors.gammaGsup) << where;
    EXPECT_EQ(a.factors.gammaGinf, b.factors.gammaGinf) << where;
    EXPECT_EQ(a.factors.gammaQ, b.factors.gammaQ) << where;
    EXPECT_EQ(a.factors.xi, b.factors.xi) << where;
    EXPECT_EQ(a.factors.rule, b.factors.rule) << where;
    EXPECT_EQ(a.psi1Fire, b.psi1Fire) << where;
    EXPECT_EQ(a.designN, b.designN) << where;
    EXPECT_EQ(a.designMy, b.designMy) << where;
    EXPECT_EQ(a.designMz, b.designMz) << where;
    EXPECT_EQ(a.designClass, b.designClass) << where;
}

std::string u16(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string single(float v) {
    std::string s(4, '\0');
    std::memcpy(s.data(), &v, 4);  // little-endian host
    return s;
}

TEST(ProjectLoadCasesBlock, RoundTripKeepsEveryRowTheChoiceTheFactorsAndTheTypedDesignLoads) {
    const std::string old = test::smallProjectBytes();
    ProjectFile f = test::smallProjectFile();
    f.loadCases = typedLoadCases();
    f.fire.fireOn = kTrue;  // both sections in one block
    const std::string bytes = EncodeProjectFile(f);
    ASSERT_GT(bytes.size(), old.size());
    EXPECT_EQ(bytes.substr(0, old.size()), old);  // old readers stop here

    const ProjectReadResult r = DecodeProjectFile(bytes);
    ASSERT_TRUE(r.ok()) << r.detail.toStdString();
    EXPECT_TRUE(r.file.loadCasesStored);
    expectSame(r.file.loadCases, typedLoadCases(), "decoded");
    EXPECT_EQ(r.file.fire.fireOn, kTrue);

    DesignState s;
    s.setupRec.actions.gammaQ = 1.6f;  // the setup file's factors give way to the project's
    ApplyProjectFile(s, r.file);
    expectSame(s.loadCases, typedLoadCases(), "applied");
    EXPECT_EQ(s.loadCases.rows[1].name.str(), "Sn\xC3\xB8 p\xC3\xA5 tak" + std::string(10, ' '));
    EXPECT_EQ(EncodeProjectFile(ProjectFromState(s)).substr(old.size()), bytes.substr(old.size()));
}

TEST(ProjectLoadCasesBlock, WithoutLoadCasesTheFileIsAsBeforeAndOldFilesOpenWithTheDesignLoads) {
    const std::string old = test::smallProjectBytes();
    ProjectFile f = test::smallProjectFile();
    EXPECT_FALSE(f.loadCasesStored);
    // Other factors alone do not make a section: without rows they change nothing.
    f.loadCases.factors.gammaQ = 1.6f;
    EXPECT_EQ(EncodeProjectFile(f), old);
    // Rows typed while the design loads are in force are kept.
    f.loadCases.count = 1;
    EXPECT_GT(EncodeProjectFile(f).size(), old.size());
    f.loadCases.count = 0;
    f.loadCases.psi1Fire = kTrue;
    EXPECT_GT(EncodeProjectFile(f).size(), old.size());

    // A project with load cases in the state, then an old file opened: no load case,
    // the design loads of the file, the factors of the second setup file.
    DesignState s;
    s.loadCases = typedLoadCases();
    s.setupRec.actions.gammaGsup = 1.25f;
    const ProjectReadResult r = DecodeProjectFile(old);
    ASSERT_TRUE(r.ok());
    ApplyProjectFile(s, r.file);
    EXPECT_EQ(s.loadCases.useLoadCases, kFalse);
    EXPECT_EQ(s.loadCases.count, 0);
    EXPECT_EQ(s.loadCases.psi1Fire, kFalse);
    EXPECT_EQ(s.loadCases.factors.gammaGsup, 1.25f);
    EXPECT_EQ(s.N, r.file.project.N);
}

// Each value that breaks its rule refuses the whole file, with the reason.
TEST(ProjectLoadCasesBlock, DamagedSectionRefusesTheFile) {
    const std::string old = test::smallProjectBytes();
    ProjectFile f = test::smallProjectFile();
    f.loadCases = typedLoadCases();
    const std::string good = EncodeProjectFile(f);
    // tag 8 + version 2 + length 4 + section header 8; CRC 4 at the end
    const std::string content = good.substr(old.size() + 22, good.size() - old.size() - 26);
    auto patched = [&](std::size_t offset, const std::string& bytes, std::size_t replaced = std::string::npos) {
        std::string c = content;
        c.replace(offset, replaced == std::string::npos ? bytes.size() : replaced, bytes);
        return old + EncodeExtensionBlock({ExtensionSection{static_cast<int16_t>(ExtensionId::LoadCases), 1, c}});
    };
    // Row 1 begins at 38: the name "Egenlast" (2 + 8 bytes), kind at 48, N at 50,
    // psi0 at 62, class at 74.
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"useLoadCases 1", patched(0, u16(1)), "useLoadCases is neither -1 nor 0"},
        {"nine rows", patched(2, u16(9)), "count is outside 0 to 8"},
        {"gamma_Q 0", patched(12, single(0)), "gammaQ is not above 0 and at most 10"},
        {"xi 1.5", patched(16, single(1.5f)), "xi is not above 0 and at most 1"},
        {"rule 2", patched(20, u16(2)), "rule is outside 0 to 1"},
        {"typed N 0", patched(24, single(0)), "designN is not above 0"},
        {"typed class 6", patched(36, u16(6)), "designClass is outside 1 to 5"},
        {"empty name", patched(38, u16(0), 10), "load case 1: the name is missing"},
        {"name of 21 characters", patched(38, u16(21) + std::string(21, 'a'), 10), "load case 1: the name"},
        {"name not UTF-8", patched(40, "Egen\xC3la"), "load case 1: the name"},
        {"kind 10", patched(48, u16(10)), "load case 1: kind is outside 0 to 9"},
        {"N NaN", patched(50, single(std::nanf(""))), "load case 1: N is missing or not finite"},
        {"psi0 1.5", patched(62, single(1.5f)), "load case 1: psi0 is not from 0 to 1"},
        {"class 0", patched(74, u16(0)), "load case 1: loadDurationClass is outside 1 to 5"},
        {"the last row cut short", patched(content.size() - 3, "", 3), "load case 3:"},
    };
    for (const Case& c : cases) {
        const ProjectReadResult r = DecodeProjectFile(c.bytes);
        EXPECT_EQ(r.error, ProjectReadError::Incompatible) << c.name;
        EXPECT_NE(r.detail.indexOf(QStringLiteral("load-cases section")), -1)
            << c.name << ": " << r.detail.toStdString();
        EXPECT_NE(r.detail.indexOf(QString::fromUtf8(c.reason)), -1) << c.name << ": " << r.detail.toStdString();
        EXPECT_FALSE(r.file.loadCasesStored) << c.name;  // nothing of it is kept
    }
    // A later version with a field added at the end is read.
    const ProjectReadResult later = DecodeProjectFile(
        old +
        EncodeExtensionBlock({ExtensionSection{static_cast<int16_t>(ExtensionId::LoadCases), 2, content + "later"}}));
    ASSERT_TRUE(later.ok()) << later.detail.toStdString();
    expectSame(later.file.loadCases, typedLoadCases(), "later version");
}

}  // namespace
}  // namespace stavrex
