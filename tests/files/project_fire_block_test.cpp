// The extension block of the project file with the fire design inputs.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "calc/fire.h"
#include "files/extension_block.h"
#include "files/project_file.h"
#include "test_support.h"

namespace stavrex {
namespace {

FireInputs typedFire() {
    FireInputs f;
    f.fireOn = kTrue;
    f.t_fire = 90;
    f.exposedLeft = kTrue;
    f.exposedRight = kFalse;
    f.exposedTop = kTrue;
    f.exposedBottom = kFalse;
    f.betaNTyped = kTrue;
    f.beta_n = 0.65f;
    f.eta_fi = 0.7f;
    f.fireLoadsTyped = kTrue;
    f.N_fi = 42.5f;
    f.My_fi = 3.25f;
    f.Mz_fi = 0.5f;
    f.gammaM_fi = 1.1f;
    f.lengthFactor_fi = 0.7f;
    return f;
}

std::string u16(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string single(float v) {
    std::string s(4, '\0');
    std::memcpy(s.data(), &v, 4);  // little-endian host
    return s;
}

TEST(ExtensionBlock, Crc32IsTheCommonOne) {
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);  // the check value of CRC-32/ISO-HDLC
    EXPECT_EQ(Crc32(""), 0u);
}

TEST(ProjectFireBlock, RoundTripKeepsEveryFireInputAfterTheOldLayout) {
    const std::string old = test::smallProjectBytes();
    ProjectFile f = test::smallProjectFile();
    f.fire = typedFire();
    const std::string bytes = EncodeProjectFile(f);
    // The old layout comes first, unchanged: readers of it stop there.
    ASSERT_GT(bytes.size(), old.size());
    EXPECT_EQ(bytes.substr(0, old.size()), old);
    EXPECT_EQ(bytes.substr(old.size(), kExtensionTagBytes), "STVX-EXT");
    // tag 8 + version 2 + length 4 + section header 8 + fire 46 + CRC 4
    EXPECT_EQ(bytes.size() - old.size(), 72u);

    const ProjectReadResult r = DecodeProjectFile(bytes);
    ASSERT_TRUE(r.ok()) << r.detail.toStdString();
    EXPECT_TRUE(r.file.fire == typedFire());
    DesignState s;
    ApplyProjectFile(s, r.file);
    EXPECT_TRUE(s.fire == typedFire());
    EXPECT_EQ(EncodeProjectFile(ProjectFromState(s)).substr(old.size()), bytes.substr(old.size()));
}

TEST(ProjectFireBlock, WithoutFireTheFileIsAsBeforeAndOldFilesOpenWithFireOff) {
    const std::string old = test::smallProjectBytes();
    ProjectFile f = test::smallProjectFile();
    EXPECT_TRUE(f.fire == FireInputs{});
    EXPECT_EQ(EncodeProjectFile(f), old);  // byte for byte
    // Switched on and off again, with every other fire input as new: no block.
    f.fire.fireOn = kTrue;
    f.fire.fireOn = kFalse;
    EXPECT_EQ(EncodeProjectFile(f), old);
    // Fire off but a time typed: kept, so the block is written.
    f.fire.t_fire = 30;
    EXPECT_GT(EncodeProjectFile(f).size(), old.size());

    // An old file with the tail an older program left behind opens, fire off.
    DesignState s;
    s.fire = typedFire();
    const ProjectReadResult r = DecodeProjectFile(old + std::string(300, 'x'));
    ASSERT_TRUE(r.ok());
    ApplyProjectFile(s, r.file);
    EXPECT_EQ(s.fire.fireOn, kFalse);
    EXPECT_TRUE(s.fire == FireInputs{});
}

// Each damage of a block that begins with the tag refuses the whole file.
TEST(ProjectFireBlock, DamagedBlockRefusesTheFile) {
    const std::string old = test::smallProjectBytes();
    ProjectFile f = test::smallProjectFile();
    f.fire = typedFire();
    const std::string good = EncodeProjectFile(f);
    const std::size_t at = old.size();  // first byte of the block
    const std::string goodFire = good.substr(at + 22, 46);
    auto withSections = [&](std::vector<ExtensionSection> sections) { return old + EncodeExtensionBlock(sections); };
    auto fire = [](std::string content, int16_t version = 1) {
        return ExtensionSection{static_cast<int16_t>(ExtensionId::Fire), version, std::move(content)};
    };
    auto patched = [&](std::size_t offset, const std::string& bytes) {
        std::string c = goodFire;
        c.replace(offset, bytes.size(), bytes);
        return withSections({fire(c)});
    };
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string flippedCrc = good;
    flippedCrc.back() ^= 0x01;
    std::string flippedValue = good;
    flippedValue[at + 22 + 3] ^= 0x10;  // inside t_fire, CRC left as it was
    std::string longLength = good;
    longLength[at + 10] = static_cast<char>(0x7F);
    std::string version2 = good;
    version2.replace(at + 8, 2, u16(2));
    const Case cases[] = {
        {"CRC flipped", flippedCrc},
        {"a value flipped", flippedValue},
        {"cut by one byte", good.substr(0, good.size() - 1)},
        {"cut inside the header", good.substr(0, at + 11)},
        {"length past the end", longLength},
        {"a later layout version", version2},
        {"fire section too short", withSections({fire(goodFire.substr(0, 20))})},
        {"the same section twice", withSections({fire(goodFire), fire(goodFire)})},
        {"section version 0", withSections({fire(goodFire, 0)})},
        {"fire time 0", patched(2, single(0))},
        {"fire time 241", patched(2, single(241))},
        {"fire time NaN", patched(2, single(std::nanf("")))},
        {"a face flag 1", patched(6, u16(1))},
        {"eta_fi 0", patched(20, single(0))},
        {"gamma_M,fi 0.5", patched(38, single(0.5f))},
        {"typed N_fi 0", patched(26, single(0))},
    };
    for (const Case& c : cases) {
        const ProjectReadResult r = DecodeProjectFile(c.bytes);
        EXPECT_EQ(r.error, ProjectReadError::Incompatible) << c.name;
        EXPECT_TRUE(r.file.fire == FireInputs{}) << c.name;  // nothing of it is kept
    }
}

// The switch "the load follows the residual section" (fire section version 2, written only
// while it is on) and the material values the record has no room for (materials section):
// both come back; a table without such values writes no section; a negative value refuses.
TEST(ProjectFireBlock, LoadCentredAndMaterialValuesComeBack) {
    const std::string old = test::smallProjectBytes();
    ProjectFile f = test::smallProjectFile();
    EXPECT_EQ(EncodeProjectFile(f), old);  // no value of the materials section: as before
    f.fire = typedFire();
    f.fire.loadCentred = kTrue;
    f.materials[0].G_mean = 690;
    f.materials[0].ft0k = 14.5f;
    f.materials[2].G0_05 = 400;
    const std::string bytes = EncodeProjectFile(f);
    // tag 8 + version 2 + length 4 + fire 8 + 48 + materials 8 + 2 + 3 x 12 + CRC 4
    EXPECT_EQ(bytes.size() - old.size(), 8u + 2 + 4 + 8 + 48 + 8 + 2 + 36 + 4);
    ProjectReadResult r = DecodeProjectFile(bytes);
    ASSERT_TRUE(r.ok()) << r.detail.toStdString();
    EXPECT_TRUE(r.file.fire == f.fire);
    EXPECT_EQ(r.file.materials[0].G_mean, 690.0f);
    EXPECT_EQ(r.file.materials[0].ft0k, 14.5f);
    EXPECT_EQ(r.file.materials[2].G0_05, 400.0f);
    EXPECT_EQ(r.file.materials[1].ft0k, 0.0f);

    f.fire.loadCentred = kFalse;  // version 1 again, 46 bytes
    EXPECT_EQ(EncodeProjectFile(f).size(), bytes.size() - 2);
    f.materials[2].G0_05 = -400;
    r = DecodeProjectFile(EncodeProjectFile(f));
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.detail.toStdString().find("materials[2].G0_05"), std::string::npos) << r.detail.toStdString();
}

TEST(ProjectFireBlock, LaterSectionsAndLaterFieldsAreSkipped) {
    const std::string old = test::smallProjectBytes();
    ProjectFile f = test::smallProjectFile();
    f.fire = typedFire();
    const std::string good = EncodeProjectFile(f);
    const std::string fireContent = good.substr(old.size() + 22, 46);
    // Version 2 added loadCentred (Int16, here -1); a version 3 adds a field after it.
    const std::string bytes =
        old +
        EncodeExtensionBlock({ExtensionSection{7, 1, "load cases of a later program"},
                              ExtensionSection{static_cast<int16_t>(ExtensionId::Fire), 3,
                                               fireContent + std::string("\xff\xff", 2) + "a field added later"}});
    const ProjectReadResult r = DecodeProjectFile(bytes);
    ASSERT_TRUE(r.ok()) << r.detail.toStdString();
    FireInputs expected = typedFire();
    expected.loadCentred = kTrue;
    EXPECT_TRUE(r.file.fire == expected);
}

}  // namespace
}  // namespace stavrex
